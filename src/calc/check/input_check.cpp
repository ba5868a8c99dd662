// The plausibility check of the task input before a calculation and when a
// page of the masks is left: every finding becomes a numbered message, and a
// few inputs are mended in place so that the calculation sees valid data.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "calc/calc.h"
#include "calc/geometry/levels.h"
#include "calc/geometry/polyline_combination.h"
#include "calc/geometry/wall_outline.h"
#include "calc/geometry/wall_outline_data.h"
#include "calc/slip/slip_methods.h"
#include "core/constants.h"
#include "core/messages.h"
#include "core/program_state.h"
#include "core/widget_handles.h"
#include "graphics/graphics.h"
#include "task/task.h"
#include "task/task_data.h"

namespace calc {

namespace {

using core::report_message;
using core::report_message_with_int;
using core::report_message_with_real;
using core::report_message_with_int_and_reals;
using core::report_message_with_values;
using task::final_state;
using task::stages_state;

// Pages whose input a mode checks besides everything that mode 0 checks.
constexpr int32 page_wall_sections = 1;
constexpr int32 page_terrain = 2;
constexpr int32 page_loads = 3;
constexpr int32 page_design = 4;
constexpr int32 page_verifications = 5;
constexpr int32 page_output = 6;

// Replacements of zero inputs that would later divide or vanish.
constexpr real zero_weight_replacement = 0.001f;
constexpr real zero_friction_replacement = 0.0001f;
// A friction angle must lie below this (degrees).
constexpr real largest_friction_angle = 90.0f;
constexpr int32 message_friction_angle_too_large = 9992;
// A point of the final ground exactly on the foot of a section (the section and the point).
constexpr int32 message_point_on_foot = 9934;
// No point of the final ground on the head of a section (the section and its head point).
constexpr int32 message_no_point_on_head = 7079;
// The ground point nearest to a section's foot far above or below it (the section and its foot).
constexpr int32 message_ground_far_from_foot = 7101;
// Rows whose heads lie outside their section's height (the section, the first such row and how
// many there are).
constexpr int32 message_row_outside_section = 9911;
// How far a row head may lie outside its section's height before it counts as outside (m).
constexpr real row_head_tolerance = 0.0005f;
// A point of the final ground lies to the right of the one after it.
constexpr int32 message_final_ground_x_order = 9933;
// A layer without weight: 0 as entered, or the replacement a mend has stored for it.
constexpr int32 message_weightless_layer = 9928;
// Shifts that part coinciding abscissae.
constexpr real foot_point_shift = 0.0005f;
constexpr real equal_x_shift = 0.0001f;
constexpr real water_equal_x_shift = 0.001f;
// Tolerances of the terrain tests (m).
constexpr real initial_surface_tolerance = 0.001f;
constexpr real head_point_tolerance = 0.0005f;
constexpr real boundary_crossing_tolerance = 0.005f;
// The first layer boundary tested against the one above it and clipped under it.
constexpr int first_clipped_boundary = 2;
constexpr real after_clip_offset = 0.01f;
constexpr real load_distance_limit = 0.02f;
// Admissible inclinations of rows and of the back face (degrees).
constexpr real inclination_limit = 60.0f;
// Capacity of the abscissa list: every point of every layer line.
constexpr int max_abscissae = (task::max_layers + 1) * task::max_points;
// Mask code of the layer tables for the relayout.
// Output flag of the nail and anchor capacity report.
constexpr int capacity_report_flag = 25;

bool checks_page(int32 mode, int32 page) { return mode == 0 || mode == page; }

int32 bounded(int32 count, int32 capacity) { return std::clamp<int32>(count, 0, capacity); }

bool outside_inclination(real degrees) { return degrees < -inclination_limit || degrees > inclination_limit; }

bool stages_exist() { return task::construction_stage_table.stage_count > 0; }

int32 section_count() { return bounded(task::wall_section_table.section_count, task::max_sections); }

bool is_current(int32 s) { return s == task::wall_section_table.current_section; }

// A section value: the working copy for the current section, else the section table.
real section_value(int32 s, int n) {
  if (is_current(s)) return task::section_value(task::current_wall_section, n);
  return task::wall_section_table.section_values[s][n];
}

const task::NailRowTable& rows_of(int32 s) {
  return is_current(s) ? task::current_wall_section.nail_row_table : task::wall_section_table.nail_tables[s];
}

int32 row_count_of(int32 s) {
  const int32 n =
      is_current(s) ? task::current_wall_section.current_row_count : task::wall_section_table.nail_row_count[s];
  return bounded(n, task::max_rows);
}

bool is_nail_row(const task::RowValues& row) { return row[task::col_body_length] == 0.0f; }
bool is_anchor_row(const task::RowValues& row) { return row[task::col_body_length] > 0.0f; }

struct RowTally {
  int32 nails = 0;
  int32 anchors = 0;
};

// Nail and anchor rows of a section, optionally only those whose head lies above a level.
RowTally tally_rows(int32 s, bool above_only = false, real level = 0.0f) {
  RowTally t;
  const task::NailRowTable& rows = rows_of(s);
  for (int32 r = 1; r <= row_count_of(s); ++r) {
    if (above_only && !(rows[r][task::col_head_y] > level)) continue;
    if (is_nail_row(rows[r])) ++t.nails;
    if (is_anchor_row(rows[r])) ++t.anchors;
  }
  return t;
}

int32 wall_type(int32 s) { return task::wall_section_table.wall_type[s]; }

// The foot of section s is the head of another section: a joint of stacked sections.
bool is_joint(int32 s) {
  for (int32 o = 1; o <= section_count(); ++o) {
    if (o != s && section_value(o, task::sv_head_x) == section_value(s, task::sv_foot_x) &&
        section_value(o, task::sv_head_y) == section_value(s, task::sv_foot_y)) {
      return true;
    }
  }
  return false;
}

// The rows of every section whose heads lie outside its height: below its foot or above the top
// of its centre line, from which the first row's distance is measured. The calculation would
// count such a row as holding the section. One message per section names the first of them.
void check_rows_within_sections() {
  for (int32 s = 1; s <= section_count(); ++s) {
    const real foot = section_value(s, task::sv_foot_y);
    const real head = section_value(s, task::sv_head_y);
    const real dy = head - foot;
    const real a = dy != 0.0f ? std::atan((section_value(s, task::sv_head_x) - section_value(s, task::sv_foot_x)) / dy)
                              : 0.0f;
    const real top = head + 0.5f * section_value(s, task::sv_wall_thickness) * std::sin(a);
    const task::NailRowTable& rows = rows_of(s);
    int32 first = 0;
    int32 outside = 0;
    for (int32 r = 1; r <= row_count_of(s); ++r) {
      const real y = rows[r][task::col_head_y];
      if (y < foot - row_head_tolerance || y > top + row_head_tolerance) {
        if (first == 0) first = r;
        ++outside;
      }
    }
    if (outside > 0) {
      report_message_with_int_and_reals(message_row_outside_section, s, static_cast<real>(first),
                                        static_cast<real>(outside));
    }
  }
}

real wall_length(int32 s) {
  const real dx = section_value(s, task::sv_head_x) - section_value(s, task::sv_foot_x);
  const real dy = section_value(s, task::sv_head_y) - section_value(s, task::sv_foot_y);
  return std::sqrt(dx * dx + dy * dy);
}

// The layer line k as a polyline.
int32 line_count(int k) { return bounded(task::layer_lines.point_count[k], task::max_points); }

// The number the message of a repeated point gives the groundwater line (the layer lines have
// theirs; the initial surface's own message names its point).
constexpr int32 groundwater_line = -1;
constexpr int32 message_repeated_point = 9930;
constexpr int32 message_grid_too_fine = 9931;

// A point that repeats the one before it (a row inserted as a copy and never changed) is named
// with its line and its number: such a line has a segment of no length.
void report_repeated_point(int32 line, int32 count, const task::PointCoords& x, const task::PointCoords& y) {
  for (int32 p = 2; p <= count; ++p) {
    if (x[p] == x[p - 1] && y[p] == y[p - 1]) {
      report_message_with_values(message_repeated_point, line, static_cast<real>(p));
      return;
    }
  }
}

// Level of line k at x on its segment that contains x; 0 where none does.
real line_level_or_zero(int k, real x) {
  real level = 0.0f;
  if (!polyline_level_at(line_count(k), task::layer_lines.line_x[k], task::layer_lines.line_y[k], x, level)) {
    return 0.0f;
  }
  return level;
}

bool line_level(int k, real x, real& level) {
  return polyline_level_at(line_count(k), task::layer_lines.line_x[k], task::layer_lines.line_y[k], x, level);
}

// The layers whose lines the check visits (the count may lie outside its range).
int32 layers_visited() { return bounded(task::soil_layer_table.layer_count, task::max_layers); }

// ---- 1. wall sections ---------------------------------------------------------------------------
void check_wall_sections(int32 mode) {
  const bool w = checks_page(mode, page_wall_sections);
  task::CurrentWallSection& c = task::current_wall_section;
  task::WallSectionTable& table = task::wall_section_table;
  const int32 cs = table.current_section;
  const int32 sections = section_count();

  if (w) {
    for (int32 s = 1; s <= sections; ++s) {
      if (wall_type(s) != task::nail_wall && wall_type(s) != task::anchor_wall) report_message_with_int(7108, s);
    }
  }
  // A weightless wall: the working copy and every section the calculation will load.
  if (c.wall_unit_weight == 0.0f) c.wall_unit_weight = zero_weight_replacement;
  for (int32 s = 1; s <= sections; ++s) {
    real& weight = table.section_values[s][task::sv_wall_unit_weight];
    if (weight == 0.0f) weight = zero_weight_replacement;
  }
  if (w) {
    if (c.wall_unit_weight < 0.0f) report_message_with_int(7004, cs);
    if (c.wall_thickness <= 0.0f) report_message_with_int(7005, cs);
    if (c.foot_x > c.head_x) report_message_with_int(7006, cs);
    if (c.foot_y >= c.head_y) report_message_with_int(7007, cs);
    for (int32 s = 2; s <= sections; ++s) {
      if (section_value(s, task::sv_head_x) > section_value(s - 1, task::sv_foot_x)) report_message_with_int(7105, s);
      if (section_value(s, task::sv_head_y) > section_value(s - 1, task::sv_foot_y)) report_message_with_int(7106, s);
    }
    if (c.first_row_distance <= 0.0f) report_message_with_int(7008, cs);
    if (c.row_spacing <= 0.0f) report_message_with_int(7009, cs);
    if (c.horizontal_spacing <= 0.0f) report_message_with_int(7010, cs);
  }

  const int32 rows = bounded(c.current_row_count, task::max_rows);
  bool nails = false;
  bool anchors = false;
  for (int32 r = 1; r <= rows; ++r) {
    nails = nails || is_nail_row(c.nail_row_table[r]);
    anchors = anchors || is_anchor_row(c.nail_row_table[r]);
  }
  if (w) {
    for (int32 s = 1; s <= sections; ++s) {
      const RowTally t = tally_rows(s);
      if ((wall_type(s) == task::nail_wall && t.nails == 0) || (wall_type(s) == task::anchor_wall && t.anchors == 0)) {
        report_message_with_int(7150, s);
      }
    }
    if ((nails && c.nail_length <= 0.0f) || (anchors && c.anchor_length <= 0.0f)) report_message(7011);
    if ((nails && outside_inclination(c.nail_inclination)) || (anchors && outside_inclination(c.anchor_inclination))) {
      report_message_with_int(7012, cs);
    }
    if ((nails && c.bond_limit_force <= 0.0f) || (anchors && c.anchor_force <= 0.0f)) report_message(7013);
    if (outside_inclination(c.body_back_inclination)) report_message_with_int(7014, cs);
    if (rows == 0) report_message_with_int(7016, cs);
    check_rows_within_sections();
  }

  // Punching plates that do not fit above the first row or below the last.
  const task::FacingDesignInput& f = task::facing_design_input;
  const real dy = c.head_y - c.foot_y;
  if (f.punching_check == task::toggle_on && dy != 0.0f && f.nail_plate_size.contains(cs)) {
    const real m = std::cos(std::atan((c.head_x - c.foot_x) / dy));
    const real plate = table.wall_type.contains(cs) && wall_type(cs) == task::anchor_wall ? f.anchor_plate_size[cs]
                                                                                          : f.nail_plate_size[cs];
    const real half_width = plate * 0.5f / 100.0f;
    if (m != 0.0f) {
      if (half_width > c.first_row_distance / m) report_message(7117);
      real distances = 0.0f;
      for (int32 r = 1; r <= rows; ++r) distances += c.nail_row_table[r][task::col_distance];
      if (half_width > (dy / m - distances / m) / m) report_message(7118);
    }
  }

  if (w) {
    for (int32 r = 1; r <= rows; ++r) {
      const task::RowValues& row = c.nail_row_table[r];
      if (r == 1 && row[task::col_distance] <= 0.0f) report_message_with_int(7017, cs);
      if (r > 1 && row[task::col_distance] <= 0.0f) report_message_with_int(7018, r);
      if (row[task::col_length] <= 0.0f) report_message_with_int(7019, r);
      if (row[task::col_body_length] < 0.0f) report_message_with_int(7020, r);
      if (outside_inclination(row[task::col_inclination])) report_message_with_int(7021, r);
      if (is_nail_row(row) && row[task::col_nail_force] <= 0.0f) report_message_with_int(7022, r);
      if (is_anchor_row(row)) {
        if (row[task::col_anchor_force] <= 0.0f) report_message_with_int(7023, r);
        if (row[task::col_prestress] < 0.0f) report_message_with_int(7024, r);
        if (row[task::col_spring] < 0.0f) report_message_with_int(7025, r);
      }
    }
  }
}

// ---- 2. terrain and layer lines -------------------------------------------------------------------
// Every boundary from the second on is laid under the boundary above it where it
// rises above it at one of the abscissae of the lines' points. The first boundary may
// lie above the excavated final ground (the stages cut it at their own ground), so
// it is neither tested nor clipped here.
// The layer lines that the check clipped, to be shown again in their point tables (0: none).
int32 clipped_layers = 0;

void clip_crossing_boundaries(int32 layers) {
  std::vector<real> abscissae;
  abscissae.reserve(max_abscissae);
  if (line_count(0) >= 1) abscissae.push_back(task::layer_lines.line_x[0][1]);
  for (int k = 0; k <= layers; ++k) {
    for (int32 p = 1; p <= line_count(k); ++p) {
      const real x = task::layer_lines.line_x[k][p];
      if (std::find(abscissae.begin(), abscissae.end(), x) == abscissae.end()) abscissae.push_back(x);
    }
  }

  bool crossing = false;
  std::vector<real> levels(static_cast<std::size_t>(layers) + 1);
  for (real x : abscissae) {
    for (int k = 0; k <= layers; ++k) levels[static_cast<std::size_t>(k)] = line_level_or_zero(k, x);
    for (int k = first_clipped_boundary; k <= layers; ++k) {
      const std::size_t i = static_cast<std::size_t>(k);
      if (levels[i - 1] < levels[i] - boundary_crossing_tolerance) {
        report_message_with_values(5558, k, x);
        crossing = true;
      }
    }
  }
  if (!crossing) return;
  clip_layer_boundaries(first_clipped_boundary);
  clipped_layers = layers;

  // A boundary still above the one over it beside the left end could not be clipped.
  if (line_count(0) >= 1) {
    const real x = task::layer_lines.line_x[0][1] + after_clip_offset;
    for (int k = 0; k <= layers; ++k) levels[static_cast<std::size_t>(k)] = line_level_or_zero(k, x);
    for (int k = first_clipped_boundary; k <= layers; ++k) {
      const std::size_t i = static_cast<std::size_t>(k);
      if (levels[i] > levels[i - 1]) report_message_with_int(6, k);
    }
  }
}

void check_terrain(int32 mode) {
  const bool t = checks_page(mode, page_terrain);
  const bool all = mode == 0;
  task::LayerLines& lines = task::layer_lines;
  task::SoilLayerTable& soil = task::soil_layer_table;
  const task::CurrentWallSection& c = task::current_wall_section;
  const task::InitialSurface& initial = task::ground_surface_lines.initial_surface;
  const int32 initial_count = bounded(initial.point_count, task::max_points);

  if (t && (soil.layer_count < 1 || soil.layer_count > task::max_layers)) report_message(1);
  const int32 layers = layers_visited();

  if (t) {
    for (int32 p = 1; p <= initial_count; ++p) {
      real ground = 0.0f;
      int32 flag = 0;
      ground_level_at(initial.x[p], ground, flag);
      if (flag == 0 && initial.y[p] < ground - initial_surface_tolerance) report_message(7026);
    }
    for (int k = 0; k <= layers; ++k) {
      if (lines.point_count[k] < 2 || lines.point_count[k] > task::max_points) report_message_with_int(2, k);
      report_repeated_point(k, line_count(k), lines.line_x[k], lines.line_y[k]);
    }
    const int32 n0 = line_count(0);
    for (int k = 1; k <= layers; ++k) {
      const int32 n = line_count(k);
      if (n0 < 1 || n < 1) continue;
      if (lines.line_x[k][1] != lines.line_x[0][1] || lines.line_x[k][n] != lines.line_x[0][n0]) {
        report_message_with_int(3, k);
      }
    }
  }

  // A vertical step of the ground surface that ends at a section's foot is tilted a little;
  // the current section's outline is built last, as the checks below read it.
  {
    const int32 cs = task::wall_section_table.current_section;
    if (task::wall_section_table.section_values.contains(cs)) {
      core::SketchState& sketch = core::program_state.sketch_state;
      const int32 shown_stage = sketch.current_subelement;
      sketch.current_subelement = 0;  // the whole wall, not a construction stage
      const auto tilt_step_at_foot = [&lines](int32 section) {
        build_wall_outline(section);
        const real fx = wall_outline.x[2];
        const real fy = wall_outline.y[2];
        for (int32 p = 2; p <= line_count(0); ++p) {
          if (lines.line_x[0][p] == fx && lines.line_y[0][p] == fy && lines.line_x[0][p - 1] == lines.line_x[0][p]) {
            lines.line_x[0][p - 1] -= foot_point_shift;
          }
        }
      };
      for (int32 s = 1; s <= section_count(); ++s) {
        if (s != cs) tilt_step_at_foot(s);
      }
      tilt_step_at_foot(cs);
      sketch.current_subelement = shown_stage;
    }
  }

  // The final ground against every section, whichever is current: its head on the ground, and
  // no point exactly on its foot, unless that foot is the head of the section below (the
  // joint of stacked sections, through which the ground is led up the wall).
  // Each message names the section and the point it is about.
  if (t) {
    for (int32 s = 1; s <= section_count(); ++s) {
      const real hx = section_value(s, task::sv_head_x);
      const real hy = section_value(s, task::sv_head_y);
      bool found = false;
      for (int32 p = 1; p <= line_count(0); ++p) {
        if (std::fabs(lines.line_x[0][p] - hx) <= head_point_tolerance &&
            std::fabs(lines.line_y[0][p] - hy) <= head_point_tolerance) {
          found = true;
        }
      }
      if (!found) report_message_with_int_and_reals(message_no_point_on_head, s, hx, hy);
    }
    for (int32 s = 1; s <= section_count(); ++s) {
      const real fx = section_value(s, task::sv_foot_x);
      const real fy = section_value(s, task::sv_foot_y);
      if (is_joint(s)) continue;
      for (int32 p = 1; p <= line_count(0); ++p) {
        if (lines.line_x[0][p] == fx && lines.line_y[0][p] == fy) {
          report_message_with_int_and_reals(message_point_on_foot, s, fx, fy);
        }
      }
    }
  }

  // Vertical steps further along a line are tilted a little.
  for (int k = 0; k <= layers; ++k) {
    const int32 n = line_count(k);
    for (int32 p = 3; p < n; ++p) {
      if (lines.line_x[k][p] == lines.line_x[k][p + 1]) lines.line_x[k][p] -= equal_x_shift;
    }
  }

  if (t) {
    for (int k = 0; k <= layers; ++k) {
      const int32 n = line_count(k);
      if (n >= 2 && lines.line_x[k][1] == lines.line_x[k][2]) report_message_with_int(14, k);
      for (int32 p = 1; p < n; ++p) {
        if (lines.line_x[k][p] > lines.line_x[k][p + 1]) {
          // The final ground by its name, a layer bottom by its number.
          if (k == 0) {
            report_message_with_real(message_final_ground_x_order, static_cast<real>(p + 1));
          } else {
            report_message_with_values(4, k, static_cast<real>(p + 1));
          }
        }
      }
    }
    for (int32 p = 1; p < initial_count; ++p) {
      if (initial.x[p] >= initial.x[p + 1]) report_message_with_real(7126, static_cast<real>(p + 1));
    }
  }
  if (all) {
    for (int k = 0; k <= layers; ++k) {
      for (int32 p = 1; p <= line_count(k); ++p) {
        if (lines.line_x[k][p] < 0.0f || lines.line_y[k][p] < 0.0f) report_message_with_int(15, k);
      }
    }
    clip_crossing_boundaries(layers);

    if (layers >= 1) {
      for (int32 i : {wall_outline.first_base_index, wall_outline.second_base_index}) {
        if (!wall_outline.y.contains(i)) continue;
        real level = 0.0f;
        if (line_level(layers, wall_outline.x[i], level) && level > wall_outline.y[i]) {
          report_message_with_int(7027, task::wall_section_table.current_section);
        }
      }
    }
    // The ground surface should meet every section near its foot (a section without height has
    // its own error).
    for (int32 s = 1; s <= section_count(); ++s) {
      const real fx = section_value(s, task::sv_foot_x);
      const real fy = section_value(s, task::sv_foot_y);
      const real height = section_value(s, task::sv_head_y) - fy;
      if (!(height > 0.0f)) continue;
      real nearest = core::big_value;
      int32 nearest_point = 0;
      for (int32 p = 1; p <= line_count(0); ++p) {
        const real dx = lines.line_x[0][p] - fx;
        const real dy = lines.line_y[0][p] - fy;
        const real d = std::sqrt(dx * dx + dy * dy);
        if (d < nearest) {
          nearest = d;
          nearest_point = p;
        }
      }
      if (nearest_point > 0 && std::fabs(lines.line_y[0][nearest_point] - fy) > height / 5.0f) {
        report_message_with_int_and_reals(message_ground_far_from_foot, s, fx, fy);
      }
    }
  }

  for (int k = 1; k <= layers; ++k) {
    auto& p = soil.layer_parameters[k];
    if (t && (p[1] == 0.0f || p[1] == zero_weight_replacement)) report_message_with_int(message_weightless_layer, k);
    if (p[1] == 0.0f) p[1] = zero_weight_replacement;
    if (p[2] == 0.0f) p[2] = zero_weight_replacement;
    if (soil.layer_extra_parameter[k] == 0.0f) soil.layer_extra_parameter[k] = zero_weight_replacement;
    if (p[4] == 0.0f) p[4] = zero_friction_replacement;
  }
  if (t) {
    for (int k = 1; k <= layers; ++k) {
      const auto& p = soil.layer_parameters[k];
      if (p[1] < 0.0f || p[2] < 0.0f) report_message_with_int(7028, k);
      if (p[3] < 0.0f || p[4] < 0.0f) report_message_with_int(7029, k);
      // tan(phi) has no value at 90 degrees and turns negative beyond.
      if (p[4] >= largest_friction_angle) report_message_with_int(message_friction_angle_too_large, k);
    }
    // The wall may lean back no steeper than the friction angle of the layer at its foot.
    const real dy = c.head_y - c.foot_y;
    if (task::option_switches[task::switch_earth_pressure_and_forces] == task::toggle_on && dy != 0.0f) {
      const real inclination = std::atan((c.head_x - c.foot_x) / dy) * 180.0f / core::pi;
      for (int k = 1; k <= layers; ++k) {
        real level = 0.0f;
        if (line_level(k, c.foot_x, level) && level <= c.foot_y) {
          if (inclination > soil.layer_parameters[k][4]) report_message_with_int(7111, k);
          break;
        }
      }
    }
  }
}

// ---- 3. groundwater -----------------------------------------------------------------------------
void check_groundwater(int32 mode) {
  task::GroundwaterWorkLines& water = task::groundwater_work_lines;
  if (task::option_switches[task::switch_groundwater_present] != task::toggle_on || water.point_count[1] <= 0) return;
  const bool t = checks_page(mode, page_terrain);
  const task::LayerLines& lines = task::layer_lines;
  const int32 layers = layers_visited();

  if (t && (water.point_count[1] < 2 || water.point_count[1] > task::max_points)) report_message(9);
  const int32 n = bounded(water.point_count[1], task::max_points);
  task::PointCoords& x = water.x[1];
  task::PointCoords& y = water.y[1];
  const int32 n0 = line_count(0);
  if (t && n0 >= 1 && (x[1] != lines.line_x[0][1] || x[n] != lines.line_x[0][n0])) report_message(10);
  if (t) report_repeated_point(groundwater_line, n, x, y);
  for (int32 p = 1; p < n; ++p) {
    if (x[p + 1] == x[p]) x[p + 1] += water_equal_x_shift;
  }
  if (t) {
    for (int32 p = 1; p < n; ++p) {
      if (x[p] > x[p + 1]) report_message_with_real(11, static_cast<real>(p + 1));
    }
    if (layers >= 1) {
      for (int32 p = 1; p <= n; ++p) {
        real level = 0.0f;
        if (line_level(layers, x[p], level) && level > y[p]) report_message(12);
      }
    }
  }

  // Water that lies on the bottom of the lowest layer along its whole length is no water.
  real first = 0.0f;
  real last = 0.0f;
  if (layers >= 1 && line_level(layers, x[1], first) && line_level(layers, x[n], last) && y[1] == first &&
      y[n] == last) {
    task::option_switches[task::switch_groundwater_present] = task::toggle_off;
    water.point_count[1] = 0;
    return;
  }
  if (t) {
    // The water at the foot of every section, whichever is current, each section named.
    for (int32 s = 1; s <= section_count(); ++s) {
      const real fx = section_value(s, task::sv_foot_x);
      real level1 = 0.0f;
      real level2 = 0.0f;
      int32 code = water_levels_found;
      water_line_levels_at(fx, level1, level2, code);
      const bool line1_found = code == water_levels_found || code == water_line2_missing;
      if (line1_found && level1 > section_value(s, task::sv_foot_y)) report_message_with_int(7151, s);
    }
  }
}

// ---- 4. loads -----------------------------------------------------------------------------------
void check_loads(int32 mode) {
  const bool l = checks_page(mode, page_loads);
  const bool all = mode == 0;
  const task::LineLoadTable& line = task::line_load_table;
  const task::AreaLoadTable& area = task::area_load_table;
  const bool line_present = task::option_switches[task::switch_line_loads_present] == task::toggle_on;
  const bool area_present = task::option_switches[task::switch_area_loads_present] == task::toggle_on;
  const int32 nl = line_present ? bounded(line.load_count, task::max_line_loads) : 0;
  const int32 na = area_present ? bounded(area.load_count, task::max_area_loads) : 0;

  const int32 n0 = line_count(0);
  const bool ground_known = n0 >= 1;
  const real x_min = ground_known ? task::layer_lines.line_x[0][1] : 0.0f;
  const real x_max = ground_known ? task::layer_lines.line_x[0][n0] : 0.0f;

  if (all && line_present && line.load_count > task::max_line_loads) report_message(7030);
  if (l) {
    for (int32 i = 1; i <= nl; ++i) {
      if (ground_known && (line.x[i] < x_min || line.x[i] > x_max)) report_message_with_int(7031, i);
      if (line.load[i] < 0.0f) report_message_with_int(7032, i);
    }
  }
  if (all && area_present && area.load_count > 20) report_message(7033);
  if (l) {
    for (int32 i = 1; i <= na; ++i) {
      if (ground_known && (area.x_start[i] < x_min || area.x_end[i] > x_max)) report_message_with_int(7034, i);
      if (area.x_end[i] <= area.x_start[i]) report_message_with_int(7035, i);
      if (area.load_start[i] < 0.0f || area.load_end[i] < 0.0f) report_message_with_int(7036, i);
    }
  }
  for (int32 i = 1; i <= nl; ++i) {
    for (int32 j = i + 1; j <= nl; ++j) {
      if (std::fabs(line.x[i] - line.x[j]) < load_distance_limit) report_message(4074);
    }
    for (int32 j = 1; j <= na; ++j) {
      if (std::fabs(line.x[i] - area.x_start[j]) < load_distance_limit) report_message(4075);
    }
  }
  bool unset = false;
  for (int32 i = 1; i <= nl; ++i) unset = unset || line.load_variable[i] == 0;
  for (int32 i = 1; i <= na; ++i) unset = unset || area.from_stage[i] == 0;
  if (unset) report_message(7152);
}

// ---- 5. verification options --------------------------------------------------------------------
bool any_at_most_zero(std::initializer_list<real> factors) {
  return std::any_of(factors.begin(), factors.end(), [](real f) { return f <= 0.0f; });
}

bool polygon1_factor_missing(int state) {
  const task::Polygon1FactorSet& p = task::partial_factor_sets.polygon1_factor_set[state];
  return any_at_most_zero({p.polygon1_gamma_g, p.polygon1_gamma_q, p.polygon1_gamma_phi, p.polygon1_gamma_c,
                           p.polygon1_gamma_anchor, p.polygon1_gamma_nail, p.polygon1_gamma_water});
}

bool polygon2_factor_missing(int state) {
  const task::Polygon2FactorSet& p = task::partial_factor_sets.polygon2_factor_set[state];
  return any_at_most_zero({p.polygon2_gamma_g, p.polygon2_gamma_q, p.polygon2_gamma_water, p.polygon2_gamma_phi,
                           p.polygon2_gamma_c, p.polygon2_gamma_anchor, p.polygon2_gamma_nail, p.polygon2_gamma_e_g,
                           p.polygon2_gamma_e_q});
}

bool circle_factor_missing(int state) {
  const task::CircleFactorSet& p = task::partial_factor_sets.circle_factor_set[state];
  return any_at_most_zero({p.circle_gamma_g, p.circle_gamma_q, p.circle_gamma_phi, p.circle_gamma_c,
                           p.circle_gamma_anchor, p.circle_gamma_nail, p.circle_gamma_water, p.circle_gamma_e_g,
                           p.circle_gamma_e_q});
}

bool capacity_factor_missing(int state) {
  const task::CapacityFactorSet& p = task::partial_factor_sets.capacity_factor_set[state];
  return any_at_most_zero({p.capacity_gamma_g_nail, p.capacity_gamma_q_nail, p.capacity_gamma_g_anchor,
                           p.capacity_gamma_q_anchor, p.capacity_gamma_phi, p.capacity_gamma_c, p.capacity_gamma_anchor,
                           p.capacity_gamma_nail, p.capacity_eta_anchor, p.capacity_eta_nail, p.capacity_gamma_steel});
}

// A selection that is missing for the construction stages (while there are
// stages) or for the final state.
template <typename Pair>
bool choice_missing(const Pair& choice) {
  return (stages_exist() && choice[stages_state] == 0) || choice[final_state] == 0;
}

// The selections and factors of one polygonal method; `first` is its first message.
template <typename LoadCases, typename Situations, typename Classes>
void check_polygon_method(const LoadCases& load_case, const Situations& situation, const Classes& cls,
                          bool (*factor_missing)(int), int32 first) {
  const int32 standard = task::slip_surface_options.safety_standard;
  if (standard == task::standard_din_1054 && choice_missing(load_case)) report_message(first);
  if ((standard == task::standard_ec7_2009 || standard == task::standard_ec7_2014) && choice_missing(situation))
    report_message(first + 1);
  if (standard == task::standard_ec7_2009 && choice_missing(cls)) report_message(first + 2);
  if (standard >= task::standard_ec7_2009 && standard <= task::standard_ec7_2014) {
    if (stages_exist() && factor_missing(stages_state)) report_message(first + 3);
    if (factor_missing(final_state)) report_message(first + 4);
  }
}

void check_stages() {
  const task::ConstructionStageTable& st = task::construction_stage_table;
  if (st.stage_count > task::max_stages) report_message(7041);
  const int32 stages = bounded(st.stage_count, task::max_stages);
  const int32 sections = section_count();

  for (int32 k = 2; k <= stages; ++k) {
    if (st.stage_level[k] >= st.stage_level[k - 1]) report_message(7042);
  }
  // A level lies in a section between its foot and its head, or on the joint of two sections:
  // the foot of one at the height of the head of another.
  for (int32 k = 1; k <= stages; ++k) {
    bool within = false;
    const real level = st.stage_level[k];
    for (int32 s = 1; s <= sections; ++s) {
      within = within || (level < section_value(s, task::sv_head_y) && level > section_value(s, task::sv_foot_y));
      for (int32 o = 1; o <= sections; ++o) {
        within = within || (o != s && level == section_value(s, task::sv_foot_y) &&
                            level == section_value(o, task::sv_head_y));
      }
    }
    if (!within) report_message_with_int(7100, k);
  }

  RowTally total;
  for (int32 s = 1; s <= sections; ++s) {
    const RowTally t = tally_rows(s);
    total.nails += t.nails;
    total.anchors += t.anchors;
  }
  int32 row_total = 0;
  for (int32 s = 1; s <= sections; ++s) row_total += row_count_of(s);
  task::all_nail_rows.entry_count = std::min<int32>(row_total, task::max_all_rows);

  for (int32 k = 1; k <= stages; ++k) {
    const int32 nails = st.stage_nail_rows[k];
    const int32 anchors = st.stage_anchor_rows[k];
    if (nails > total.nails || anchors > total.anchors || nails + anchors > row_total) {
      report_message_with_int(7044, k);
    }
  }
  for (int32 k = 1; k <= stages; ++k) {
    if (st.stage_nail_rows[k] < 0 || st.stage_anchor_rows[k] < 0) report_message_with_int(7045, k);
  }
  for (int32 k = 1; k <= stages; ++k) {
    RowTally above;
    for (int32 s = 1; s <= sections; ++s) {
      const RowTally t = tally_rows(s, true, st.stage_level[k]);
      above.nails += t.nails;
      above.anchors += t.anchors;
    }
    if (above.nails < st.stage_nail_rows[k] || above.anchors < st.stage_anchor_rows[k]) {
      report_message_with_int(7110, k);
    }
  }
}

void check_recalculation() {
  const task::RecalculationInput& r = task::recalculation_input;
  const int32 last = section_count();
  const int32 n0 = line_count(0);
  const real x_max = n0 >= 1 ? task::layer_lines.line_x[0][n0] : 0.0f;
  if (last >= 1 &&
      (section_value(last, task::sv_foot_x) >= r.kink_x || section_value(last, task::sv_foot_y) >= r.kink_y)) {
    report_message(7094);
  }
  int32 position = above_ground;
  position_relative_to_ground(r.kink_x, r.kink_y, position);
  if (position == above_ground || r.kink_x > x_max) report_message(7095);
  if (r.sliding_bodies == task::two_sliding_bodies && (r.end_x <= r.kink_x || r.end_x > x_max)) report_message(7096);
}

void check_circles(bool v) {
  task::CircleSearchInput& ci = task::circle_search_input;
  const task::LoadCaseSelections& sel = task::load_case_selections;
  const task::PartialFactorSets& pf = task::partial_factor_sets;
  const int32 standard = task::slip_surface_options.safety_standard;

  if (v && task::option_switches[task::switch_circle_centres] == 0) report_message(7053);
  // The grid is a rectangle given by its corners 1 and 3.
  ci.grid_x[2] = ci.grid_x[3];
  ci.grid_y[2] = ci.grid_y[1];
  ci.grid_x[4] = ci.grid_x[1];
  ci.grid_y[4] = ci.grid_y[3];
  if (!v) return;

  // The grid of centres and the step of the automatic search are checked only where the chosen
  // way of finding the centres uses them: the masks hide the other's fields.
  const int32 centres = task::option_switches[task::switch_circle_centres];
  const int32 n0 = line_count(0);
  if (centres == task::centres_grid) {
    if (n0 >= 1 &&
        (ci.grid_x[1] < task::layer_lines.line_x[0][1] || ci.grid_x[3] > task::layer_lines.line_x[0][n0])) {
      report_message(7054);
    }
    if (ci.grid_x[1] >= ci.grid_x[3] || ci.grid_y[1] >= ci.grid_y[3]) report_message(7055);
    for (int corner = 1; corner <= task::grid_corner_count; ++corner) {
      int32 position = above_ground;
      position_relative_to_ground(ci.grid_x[corner], ci.grid_y[corner], position);
      if (position == below_ground) report_message(7056);
    }
    if (ci.grid_divisions_h < 0 || ci.grid_divisions_v < 0) report_message(7057);
    if (ci.grid_divisions_h > task::max_grid_divisions || ci.grid_divisions_v > task::max_grid_divisions) {
      report_message_with_int(message_grid_too_fine, std::max(ci.grid_divisions_h, ci.grid_divisions_v));
    }
  }
  if (ci.arc_wedges == 0) report_message(7058);
  if (task::slip_surface_options.optimise_lengths == task::toggle_on && ci.lengths_used == 0) report_message(7059);
  const bool passive = ci.arc_wedges == task::arc_passive_pressure || ci.arc_wedges == task::arc_passive_and_active;
  if (passive && ci.earth_resistance_factor < 0.0f) report_message(7060);
  if (passive && ci.earth_resistance_factor == 0.0f) report_message(7061);
  if (centres == task::centres_automatic && ci.centre_step < 0.0f) report_message(7062);
  if ((standard == task::standard_ec7_2009 || standard == task::standard_ec7_2014) &&
      choice_missing(sel.circle_situation))
    report_message(7063);
  if (standard == task::standard_ec7_2009 && choice_missing(sel.circle_class)) report_message(7064);
  if (standard == task::standard_din_1054 && choice_missing(sel.circle_load_case)) report_message(7065);
  if (stages_exist() && circle_factor_missing(stages_state)) report_message(7066);
  if (standard == task::standard_ec7_2009) {
    bool nail_wall = false;
    for (int32 s = 1; s <= section_count(); ++s) nail_wall = nail_wall || wall_type(s) == task::nail_wall;
    const task::CircleFactorSet& stage = pf.circle_factor_set[stages_state];
    const task::CircleFactorSet& final = pf.circle_factor_set[final_state];
    const bool stage_low = stages_exist() && (stage.circle_gamma_phi < 1.2f || stage.circle_gamma_c < 1.2f);
    const bool final_low = final.circle_gamma_phi < 1.3f || final.circle_gamma_c < 1.3f;
    if (nail_wall && (stage_low || final_low)) report_message(7116);
  }
  if (circle_factor_missing(final_state)) report_message(7067);
}

void check_bearing() {
  const task::OptionSwitches& sw = task::option_switches;
  const int32 method = sw[task::switch_bearing_method];
  const bool bearing_on = sw[task::switch_bearing_check] == task::toggle_on;
  const bool sliding_on = sw[task::switch_sliding_check] == task::toggle_on;
  const bool overturning_on = sw[task::switch_overturning_check] == task::toggle_on;
  const int32 situation = task::load_case_selections.bearing_situation;
  const task::BearingPartialFactors& b = task::partial_factor_sets.bearing_partial_factors;
  const int32 standard = task::slip_surface_options.safety_standard;

  if (bearing_on && method < task::bearing_global_on_b_4432) report_message(7068);
  if (method >= task::bearing_partial_on_b_4435 && method <= task::bearing_partial_din_4017_2006 && situation == 0)
    report_message(7069);
  if ((method == task::bearing_ec7_a_on_b_4435 || method == task::bearing_ec7_a_on_b_1997) && situation == 0)
    report_message(7070);
  if (method == task::bearing_partial_on_b_4435 && (b.bearing_gamma_phi <= 0.0f || b.bearing_gamma_c <= 0.0f))
    report_message(7071);
  if (method > task::bearing_partial_on_b_4435 &&
      any_at_most_zero({b.bearing_gamma_phi, b.bearing_gamma_c, b.bearing_gamma_g, b.bearing_gamma_q, b.bearing_gamma_r,
                        b.bearing_gamma_sliding, b.bearing_gamma_water})) {
    report_message(7072);
  }
  if (bearing_on || sliding_on) {
    if (standard == task::standard_global && method >= task::bearing_partial_din_4017_1979) report_message(7084);
    if (standard == task::standard_ec7_2009 && method != task::bearing_ec7_a_on_b_1997) report_message(7085);
    if (standard == task::standard_din_1054 && method != task::bearing_partial_din_4017_1979 &&
        method != task::bearing_partial_din_4017_2006)
      report_message(7086);
    if (standard == task::standard_ec7_2014 && method != task::bearing_ec7_d_din_1054) report_message(7098);
  }
  if (method == task::bearing_ec7_a_on_b_1997 && overturning_on && !bearing_on) report_message(1079);
}

void check_capacity() {
  if (task::report_section_flags[capacity_report_flag] != task::toggle_on) return;
  const task::LoadCaseSelections& sel = task::load_case_selections;
  const task::SlipSurfaceOptions& so = task::slip_surface_options;
  const task::OptionSwitches& sw = task::option_switches;
  const int32 standard = so.safety_standard;

  if (standard == task::standard_din_1054 && choice_missing(sel.capacity_load_case)) report_message(7123);
  if ((standard == task::standard_ec7_2009 || standard == task::standard_ec7_2014) &&
      choice_missing(sel.capacity_situation))
    report_message(7124);
  if (standard == task::standard_ec7_2009 && choice_missing(sel.capacity_class)) report_message(7125);
  if ((stages_exist() && capacity_factor_missing(stages_state)) || capacity_factor_missing(final_state)) {
    report_message(7122);
  }

  // The capacity report needs the Eurocode chain throughout.
  const bool block_checked =
      sw[task::switch_bearing_check] == task::toggle_on || sw[task::switch_sliding_check] == task::toggle_on;
  const task::FacingDesignInput& f = task::facing_design_input;
  const bool national_facing = f.facing_design_on == task::toggle_on &&
                               (f.design_code == task::code_on_b_4700 || f.design_code == task::code_din_1045_1);
  if (standard == task::standard_global || standard == task::standard_din_1054) {
    report_message(22);
  } else if ((standard == task::standard_ec7_2009 || standard == task::standard_ec7_2014) &&
             ((block_checked && sw[task::switch_bearing_method] < task::bearing_ec7_d_din_1054) || national_facing)) {
    report_message(22);
  }

  if (standard == task::standard_ec7_2009 && stages_exist()) {
    const bool two_bodies = method_on(two_body_method);
    const bool capacity = so.capacity_check == task::toggle_on;
    const bool circles = method_on(circle_method);
    if (two_bodies && capacity) {
      if (sel.polygon2_situation[stages_state] != sel.capacity_situation[stages_state]) report_message(7141);
      if (sel.polygon2_situation[final_state] != sel.capacity_situation[final_state]) report_message(7142);
    }
    if (circles && capacity && sel.circle_situation[stages_state] != sel.capacity_situation[stages_state]) {
      report_message(7143);
    }
    if (circles && two_bodies && sel.circle_situation[stages_state] != sel.polygon2_situation[stages_state]) {
      report_message(7145);
    }
  }
  if (standard == task::standard_ec7_2009) {
    const bool two_bodies = method_on(two_body_method);
    const bool capacity = so.capacity_check == task::toggle_on;
    const bool circles = method_on(circle_method);
    if (circles && capacity && sel.circle_situation[final_state] != sel.capacity_situation[final_state]) {
      report_message(7144);
    }
    if (circles && two_bodies && sel.circle_situation[final_state] != sel.polygon2_situation[final_state]) {
      report_message(7146);
    }
  }
}

void check_verifications(int32 mode) {
  const bool v = checks_page(mode, page_verifications);
  const task::SlipSurfaceOptions& so = task::slip_surface_options;
  const task::LoadCaseSelections& sel = task::load_case_selections;
  const bool search = so.slip_surface_mode == task::search_slip_surfaces;
  const bool optimise = so.optimise_lengths == task::toggle_on;

  if (v) {
    if (so.safety_standard < task::standard_global) report_message(7037);
    if (so.slip_surface_mode == 0) report_message(7093);
    if (so.kink_point_position < task::kink_inside) report_message(7082);
    if (so.safety_standard == task::standard_global && optimise && so.required_safety <= 0.0f && search)
      report_message(7046);
    if (optimise && search) {
      for (int32 s = 1; s <= section_count(); ++s) {
        const real limit = 2.0f / 3.0f * wall_length(s);
        if ((wall_type(s) == task::nail_wall && section_value(s, task::sv_nail_length) > limit) ||
            (wall_type(s) == task::anchor_wall && section_value(s, task::sv_anchor_length) > limit)) {
          report_message_with_int(7090, s);
        }
      }
    }
    const int32 cs = task::wall_section_table.current_section;
    if (so.kink_point_position == task::kink_at_edge && so.optimise_lengths == task::toggle_off && search &&
        task::wall_section_table.section_values.contains(cs) &&
        task::current_wall_section.nail_length > 2.0f / 3.0f * wall_length(cs)) {
      report_message(7091);
    }
    if (task::earth_pressure_options.redistribution < 1) report_message(7038);
    if (task::earth_pressure_options.active_pressure_reduction <= 0.0f) report_message(7039);
    if (task::earth_pressure_options.active_pressure_reduction > 1.0f) report_message(7040);
    check_stages();

    if (method_on(one_body_method)) {
      check_polygon_method(sel.polygon1_load_case, sel.polygon1_situation, sel.polygon1_class, polygon1_factor_missing,
                           7048);
    }
    if (method_on(two_body_method)) {
      check_polygon_method(sel.polygon2_load_case, sel.polygon2_situation, sel.polygon2_class, polygon2_factor_missing,
                           7127);
    }
    if (so.slip_surface_mode == task::recalculate_slip_surfaces) check_recalculation();
  }
  if (search && method_on(circle_method)) check_circles(v);
  if (v) {
    check_bearing();
    check_capacity();
  }
}

// ---- 6. facing design ---------------------------------------------------------------------------
void check_facing_design(int32 mode) {
  if (!checks_page(mode, page_design)) return;
  const task::FacingDesignInput& f = task::facing_design_input;
  const task::DesignFactorSet& g = task::partial_factor_sets.design_factor_set;
  const int32 sections = section_count();
  const bool on = f.facing_design_on == task::toggle_on;

  if (f.design_code < task::code_on_b_4700) report_message(7073);
  for (int32 s = 1; s <= sections; ++s) {
    if (f.concrete_grade[s] < 1) report_message_with_int(7074, s);
  }
  if (!on) return;
  for (int32 s = 1; s <= sections; ++s) {
    if (f.steel_grade[s] < 1) report_message_with_int(7075, s);
    if (f.cover_air[s] <= 0.0f || f.cover_earth[s] <= 0.0f) report_message_with_int(7076, s);
    const real half_thickness = section_value(s, task::sv_wall_thickness) / 2.0f;
    if (f.cover_air[s] >= half_thickness || f.cover_earth[s] >= half_thickness) report_message_with_int(7088, s);
  }
  if (f.design_code == task::code_on_b_4700) {
    if (f.reinforcement_layout <= 0) report_message(3807);
    if (f.result_extent <= 0) report_message(3808);
  }
  if (f.design_code == task::code_din_1045_1) {
    if (f.din_symmetric <= 0) report_message(3820);
    if (f.din_minimum_mode <= 0) report_message(3821);
    if (f.din_minimum_size <= 0) report_message(3822);
    if (f.din_neutral_axis_limit <= 0) report_message(3824);
    if (f.lightweight_concrete == task::lightweight && f.lightweight_density <= 0.0f) report_message(3823);
    // A given minimum reinforcement ("Eingabewert") needs its value.
    if (f.din_minimum_size == 2 && f.din_minimum_value <= 0.0f) report_message(3825);
    if (task::load_case_selections.design_situation_din <= 0) report_message(3826);
  }
  if (g.design_gamma_g <= 0.0f) report_message(3812);
  if (g.design_gamma_q < 0.0f) report_message(3813);
  if (g.design_gamma_c <= 0.0f) report_message(3814);
  if (g.design_gamma_s <= 0.0f) report_message(3815);
  if (f.punching_check == task::toggle_on && f.design_code == task::code_ec2_a) {
    for (int32 s = 1; s <= sections; ++s) {
      const RowTally t = tally_rows(s);
      if (t.nails > 0) {
        if (f.nail_plate_shape[s] == 0) report_message(3827);
        if (f.nail_plate_size[s] <= 0.0f) report_message(3828);
        if (f.nail_plate_shape[s] == task::plate_rectangle && f.nail_plate_width[s] <= 0.0f) report_message(3829);
      }
      if (t.anchors > 0) {
        if (f.anchor_plate_shape[s] == 0) report_message(3830);
        if (f.anchor_plate_size[s] <= 0.0f) report_message(3831);
        if (f.anchor_plate_shape[s] == task::plate_rectangle && f.anchor_plate_width[s] <= 0.0f) report_message(3832);
      }
    }
  }
}

// ---- 7. output, 8. variable loads ----------------------------------------------------------------
void check_output(int32 mode) {
  if (!checks_page(mode, page_output)) return;
  const task::ReportSectionFlags& r = task::report_section_flags;
  bool none = true;
  for (int flag : {15, 16, 18, 19, 20, 21, 22, 30, 31, 32, 33, 34}) none = none && r[flag] != 1;
  if (none && r[17] <= 1 && r[29] == 2) report_message(13);
}

void check_variable_loads() {
  if (task::slip_surface_options.variable_loads != task::toggle_off) return;
  bool variable = false;
  if (task::option_switches[task::switch_line_loads_present] == task::toggle_on) {
    for (int32 i = 1; i <= bounded(task::line_load_table.load_count, task::max_line_loads); ++i) {
      variable = variable || task::line_load_table.load_variable[i] == task::toggle_on;
    }
  }
  if (task::option_switches[task::switch_area_loads_present] == task::toggle_on) {
    for (int32 i = 1; i <= bounded(task::area_load_table.load_count, task::max_area_loads); ++i) {
      variable = variable || task::area_load_table.load_variable[i] == task::toggle_on;
    }
  }
  if (variable) report_message(4050);
}

// A value that is no number (set in memory, not typed) stops the check before anything sorts,
// searches or mends with it: one error names it.
bool every_value_finite() {
  std::string name;
  int32 message = 0;
  int32 index = 0;
  if (!task::find_non_finite_value(name, message, index)) return true;
  report_message_with_int(message, index);
  return false;
}

void check_all(int32 mode) {
  if (!every_value_finite()) return;
  check_wall_sections(mode);
  check_terrain(mode);
  check_groundwater(mode);
  check_loads(mode);
  check_verifications(mode);
  check_facing_design(mode);
  check_output(mode);
  check_variable_loads();
}

}  // namespace

int32 check_input_data(int32 mode) {
  clipped_layers = 0;
  check_all(mode);
  return clipped_layers;
}

bool input_check_marks_page(int32 mode) {
  const core::ProgramState& state = core::program_state;
  return mode > 0 && state.run_status > 0 && state.messages_enabled == 1;
}

}  // namespace calc
