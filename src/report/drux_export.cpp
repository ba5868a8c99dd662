// The task file of the retaining-structure program (*.drx): the chosen wall section as a
// retaining wall with its outline, its rows as anchor rows with forces per metre of wall,
// the soil, loads, earth-pressure settings and circle search of the last calculation.
#include <algorithm>
#include <cmath>
#include <string>

#include "calc/block/block_results_data.h"
#include "calc/earth/earth_pressure_data.h"
#include "calc/geometry/stage_geometry.h"
#include "calc/geometry/wall_outline.h"
#include "calc/geometry/wall_outline_data.h"
#include "calc/slip/slip_methods.h"
#include "calc/slip/slip_results_data.h"
#include "core/constants.h"
#include "core/shared_helpers.h"
#include "report/export_files.h"
#include "task/framed_records.h"
#include "task/task.h"
#include "task/task_data.h"
#include "task/task_file.h"

namespace report {

using namespace task;

namespace {

// Stage arguments of set_stage_geometry.
constexpr int32 final_state_geometry = 0;
// Passed once the soil records are written, to end the span that the final-state call opened.
constexpr int32 restore_geometry = -1;
// Kinds of the exported rows, as the calculation's list of nail loads codes them.
constexpr int32 row_kind_anchor = 1;
constexpr int32 row_kind_nail = 2;

int32 export_section_number() { return export_choices.export_section; }

// The wall friction angle at the wall base: 2/3 phi of the first layer whose bottom lies
// below the middle of the base, 0 without one. A vertical piece of a bottom line has no
// single height; the pieces beside it meet the point at their ends.
real base_friction_angle() {
  // Outline points 2 and 3 are the ends of the wall base, so build_wall_outline must have run.
  // With a base from (0, 0) to (2, -0.2) the middle is (1, -0.1): a layer bottom at height 0 there
  // is passed over, and the next one at -3 supplies the angle.
  const calc::WallOutline& o = calc::wall_outline;
  const real mx = (o.x[2] + o.x[3]) / 2.0f;
  const real my = (o.y[2] + o.y[3]) / 2.0f;
  const LayerLines& lines = layer_lines;
  for (int32 i = 1; i <= std::clamp<int32>(soil_layer_table.layer_count, 0, max_layers); ++i) {
    const int32 n = std::clamp<int32>(lines.point_count[i], 0, max_points);
    for (int32 p = 2; p <= n; ++p) {
      const real x1 = lines.line_x[i][p - 1], x2 = lines.line_x[i][p];
      // Skipping equal x values also keeps the interpolation from dividing by a zero width. The
      // bounds are inclusive, so a point exactly below the middle of the base is found.
      if (x1 == x2 || mx < std::min(x1, x2) || mx > std::max(x1, x2)) continue;
      const real y = core::interpolate_linear(lines.line_y[i][p - 1], lines.line_y[i][p], x1, x2, mx);
      if (y < my) return two_thirds_friction(i);
      // The line's height at the middle is known and not below the base, so its remaining pieces
      // need no look and the next layer follows.
      break;
    }
  }
  return 0.0f;
}

// The length m of entry n of all rows found by the polygonal methods that are on.
real polygonal_length(int32 n) {
  return calc::larger_polygonal_length([&](int32 m) { return calc::governing_row_lengths.lengths[m][0][n]; }, 0.0f);
}

// One row as exported: head position, horizontal and vertical force per metre of wall, the length
// including the added half of an anchor body, and one of the row_kind codes.
struct AnchorRow {
  real head_x, head_y, h, v, length;
  int32 kind;
};

// Row r of the working copy as an anchor row of the retaining-structure program.
AnchorRow anchor_row(int32 s, int32 r, real theta) {
  // Reads the working copy, so get_wall_section_data must have loaded section s first.
  const CurrentWallSection& c = current_wall_section;
  const RowValues& row = c.nail_row_table[r];
  const int32 n = all_nail_rows.position[s][r];
  // n is the row's place in the list of all rows. Outside the list's range there is no calculated
  // length, and the entered one stands alone.
  const real m = n >= 1 && n <= max_all_rows ? polygonal_length(n) : 0.0f;
  // The inclination is stored in degrees; theta, the wall's tilt in radians, is added after
  // conversion. 10 degrees and a tilt of 0.1 give about 0.2745.
  const real alpha = row[col_inclination] / 180.0f * program_identity.pi_value + theta;
  const real length = row[col_length];
  const real body = row[col_body_length];
  AnchorRow a{row[col_head_x], row[col_head_y], 0.0f, 0.0f, std::max(m, length), row_kind_nail};
  real force = 0.0f;
  // No body length means a nail, which is how the row kinds are told apart here.
  if (body == 0.0f) {
    const real circle = n >= 1 && n <= max_all_rows ? calc::circle_row_results.characteristic_force[0][n] : 0.0f;
    // A nail takes its force from the critical circle of the final state. Without a positive one
    // it falls back to half its entered length times its nail force: 6 and 20 give 60.
    force = circle > 0.0f ? circle : 0.5f * length * row[col_nail_force];
  } else {
    force = row[col_anchor_force];
    // Half the body is added to the larger of calculated and entered length: 8 with a body of 4
    // becomes 10.
    a.length += body / 2.0f;
    a.kind = row_kind_anchor;
  }
  // Dividing by the horizontal spacing turns the force of one nail or anchor into a force per
  // metre: 60 at angle 0 and spacing 1.5 gives h = -40 and v = 0. The spacing must not be 0, which
  // drux_export_refusal checks for sections with rows.
  a.h = -force * std::cos(alpha) / c.horizontal_spacing;
  a.v = force * std::sin(alpha) / c.horizontal_spacing;
  return a;
}

// The one source of the row count, used for the count record and for the later per-row records, so
// that they agree.
int32 row_count() { return std::clamp<int32>(current_wall_section.current_row_count, 0, max_rows); }

void point_record(RecordWriter& out, real x, real y) { out.r4_record({x, y}); }

// The count record holds the clamped number, so it matches the point records that follow even if
// the stored count is out of range.
void polyline_records(RecordWriter& out, int32 count, const PointCoords& xs, const PointCoords& ys) {
  const int32 n = std::clamp<int32>(count, 0, max_points);
  out.i4_record(n);
  for (int32 p = 1; p <= n; ++p) point_record(out, xs[p], ys[p]);
}

// A load's singles and its variable flag in one record.
void load_record(RecordWriter& out, std::initializer_list<real> values, int32 variable) {
  out.begin_record();
  for (const real v : values) out.r4(v);
  out.i4(variable);
  out.end_record();
}

// Switches 1..20 as the retaining-structure program takes them.
OptionSwitches drux_switches() {
  // Works on a copy, so the task's own switches stay as they are. Entries not assigned below pass
  // through with the task's values.
  OptionSwitches sw = option_switches;
  const int32 standard = slip_surface_options.safety_standard;
  // The condition groups as (global or EC7 2009) ? 1 : 2, so every other standard gives 2.
  sw[switch_earth_pressure_rules] = standard == standard_global || standard == standard_ec7_2009 ? 1 : 2;
  sw[switch_nail_forces_present] = 1;
  sw[10] = 1;
  sw[switch_bearing_check] = 2;
  sw[switch_sliding_check] = 2;
  sw[switch_overturning_check] = 2;
  sw[15] = 2;
  sw[switch_pressure_redistribution] = 2;
  sw[18] = 2;
  sw[19] = 1;
  return sw;
}

// Report flags 1..40 as the retaining-structure program takes them.
ReportSectionFlags drux_report_flags() {
  ReportSectionFlags flags = report_section_flags;
  // The order matters: 1 to 33 are first set to 1, then five of them to 2. Flags 34 and 36 to 39
  // are not touched and keep the task's values.
  for (int i = 1; i <= 33; ++i) flags[i] = 1;
  for (int i : {19, 20, 21, 28, 29}) flags[i] = 2;
  flags[35] = 1;
  flags[40] = 1;
  return flags;
}

void write_soil(RecordWriter& out) {
  const int32 n = std::clamp<int32>(soil_layer_table.layer_count, 0, max_layers);
  out.i4_record(n);
  for (int32 i = 1; i <= n; ++i) out.text_record(soil_layer_table.layer_names[i], layer_name_length);
  for (int32 i = 1; i <= n; ++i)
    polyline_records(out, layer_lines.point_count[i], layer_lines.line_x[i], layer_lines.line_y[i]);
  for (int32 i = 1; i <= n; ++i) {
    const auto& p = soil_layer_table.layer_parameters[i];
    const real delta = two_thirds_friction(i);
    // The same two-thirds friction angle fills two neighbouring fields.
    out.r4_record({p[1], p[2], p[3], p[4], delta, delta, soil_layer_table.layer_extra_parameter[i]});
  }
}

// A kind of load that is switched off writes nothing, not even a count of 0.
void write_loads(RecordWriter& out) {
  if (option_switches[switch_line_loads_present] == toggle_on) {
    const LineLoadTable& l = line_load_table;
    const int32 n = std::clamp<int32>(l.load_count, 0, max_line_loads);
    out.i4_record(n);
    for (int32 i = 1; i <= n; ++i) load_record(out, {l.x[i], l.load[i]}, l.load_variable[i]);
  }
  if (option_switches[switch_area_loads_present] == toggle_on) {
    const AreaLoadTable& a = area_load_table;
    const int32 n = std::clamp<int32>(a.load_count, 0, max_area_loads);
    out.i4_record(n);
    // Only the load at the start of the strip fits this record; drux_bytes sends the end values
    // near the end of the file.
    for (int32 i = 1; i <= n; ++i) load_record(out, {a.x_start[i], a.x_end[i], a.load_start[i]}, a.load_variable[i]);
  }
}

void write_rows(RecordWriter& out, int32 s, real theta) {
  out.i4_record(row_count());
  for (int32 r = 1; r <= row_count(); ++r) {
    const AnchorRow a = anchor_row(s, r, theta);
    out.begin_record();
    out.r4(a.head_x);
    out.r4(a.head_y);
    out.r4(a.h);
    out.r4(a.v);
    out.r4(a.length);
    out.i4(1);
    out.i4(a.kind);
    out.end_record();
  }
}

void write_wall_point_forces(RecordWriter& out) {
  // As with the loads, the switch decides whether the count record exists at all.
  if (option_switches[switch_wall_face_loads_present] != toggle_on) return;
  const calc::NailLoadArrays& f = calc::nail_load_arrays;
  const int32 n = std::clamp<int32>(f.point_force_count, 0, calc::max_wall_forces);
  out.i4_record(n);
  for (int32 i = 1; i <= n; ++i) {
    out.begin_record();
    out.r4(f.nail_force_x[i]);
    out.r4(f.nail_force_y[i]);
    out.r4(f.nail_force_hv[1][i]);
    out.r4(f.nail_force_hv[2][i]);
    out.i4(f.nail_force_variable[i]);
    out.end_record();
  }
}

// The selections and factors of the final state of the polygonal method with one sliding
// body, which the sibling takes for its partial safety factors.
void write_partial_factor_choice(RecordWriter& out) {
  // With the eta definition the record pair is left out entirely, and drux_bytes goes straight on
  // to the next record.
  if (slip_surface_options.safety_definition <= 1) return;
  const LoadCaseSelections& s = load_case_selections;
  out.i4_record(s.polygon1_load_case[final_state]);
  const Polygon1FactorSet& p = partial_factor_sets.polygon1_factor_set[final_state];
  out.r4_record(
      {p.polygon1_gamma_g, p.polygon1_gamma_phi, p.polygon1_gamma_anchor, p.polygon1_gamma_water, 1.0f, 1.0f});
}

// Builds the whole file in memory. The records carry values without names, so their order is the
// format: moving, adding or dropping one shifts the meaning of those behind it. The section is
// loaded and its outline built first, because the friction angle, the tilt and the rows are read
// from these shared areas. That overwrites calculation state, which is why drux_export_bytes does
// not call this function directly.
std::string drux_bytes() {
  const int32 s = export_section_number();
  get_wall_section_data(s);
  calc::build_wall_outline(s);
  const CurrentWallSection& c = current_wall_section;
  const real friction = base_friction_angle();
  // The wall's tilt from the vertical, with the horizontal offset as first argument: a head 0.5
  // beside and 5 above the foot gives about 0.1, a vertical wall 0.
  const real theta = std::atan2(c.head_x - c.foot_x, c.head_y - c.foot_y);
  const calc::WallOutline& o = calc::wall_outline;

  RecordWriter out;
  // The surface, groundwater, outline and soil records are written between this call and the
  // restoring one, so new records that need the final-state geometry belong in this span.
  calc::set_stage_geometry(final_state_geometry);
  common_task_header(out);
  polyline_records(out, layer_lines.point_count[0], layer_lines.line_x[0], layer_lines.line_y[0]);
  polyline_records(out, groundwater_lines.point_count, groundwater_lines.x, groundwater_lines.y);
  out.r4_record({c.wall_unit_weight, friction});
  const int32 no = std::clamp<int32>(o.point_count, 0, calc::max_outline_points);
  out.i4_record({no, o.first_base_index, o.second_base_index});
  for (int32 p = 1; p <= no; ++p) point_record(out, o.x[p], o.y[p]);
  // This is the work resultant; permanent_resultant has its own record further down, and the two
  // are not interchangeable.
  const calc::BaseForce& bearing = calc::block_base_resultants.permanent_resultant_work;
  out.r4_record({bearing.x, bearing.h, bearing.v});
  write_soil(out);
  calc::set_stage_geometry(restore_geometry);

  const OptionSwitches sw = drux_switches();
  // One record per switch, from the adapted copy. Switch 21 follows much later and comes straight
  // from the task.
  for (int i = 1; i <= 20; ++i) out.i4_record(sw[i]);
  write_loads(out);
  write_rows(out, s, theta);
  write_wall_point_forces(out);
  const FacingDesignInput& d = facing_design_input;
  // The grades belong to section s, and the steel grade fills two fields.
  out.i4_record({1, d.concrete_grade[s], d.steel_grade[s], d.steel_grade[s]});
  out.i4_record({0, 2});
  const calc::PressureFigure& fig = calc::pressure_figure;
  out.r4_record(fig.wall_step_length);
  out.r4_record(fig.slip_angle_factor);
  out.r4_record({fig.wedge_percent, fig.cohesion_wedge_percent});
  out.i4_record(fig.minimum_pressure_active);
  // The earth-pressure run keeps no adjusted factor: the value the facing steps reset it to.
  out.r4_record(0.0f);
  const int32 nf = std::clamp<int32>(fig.figure_count, 0, calc::max_figure_points);
  out.i4_record(nf);
  for (int32 p = 1; p <= nf; ++p) point_record(out, fig.figure_level[p], fig.figure_factor[p]);
  out.r4_record(0.25f);
  const CircleSearchInput& ci = circle_search_input;
  // No count record precedes the corners, unlike the polylines, because their number is fixed.
  for (int k = 1; k <= grid_corner_count; ++k) point_record(out, ci.grid_x[k], ci.grid_y[k]);
  out.i4_record({ci.grid_divisions_h, ci.grid_divisions_v});
  out.i4_record(ci.arc_wedges);
  out.r4_record(ci.centre_step);
  out.r4_record(ci.radius_step);
  const LoadCaseSelections& sel = load_case_selections;
  out.i4_record(sel.bearing_situation);
  const BearingPartialFactors& f = partial_factor_sets.bearing_partial_factors;
  out.r4_record({f.bearing_action_factor, f.bearing_resistance_factor, f.bearing_gamma_phi, f.bearing_gamma_c});
  out.i4_record(sel.retaining_export_selection);
  out.r4_record(0.5f);
  out.i4_record(report_section_flags.report_flag_0);
  out.i4_record(slip_surface_options.variable_loads);
  const ReportSectionFlags flags = drux_report_flags();
  // Each flag is a record of its own; flag 0 went out separately above.
  for (int i = 1; i <= report_flag_count; ++i) out.i4_record(flags[i]);
  out.i4_record({2, 2, 2, 2, 2, 2, 2, 2});
  out.i4_record({0, 0, 0, 0, 0, 0, 0, 0});
  out.i4_record(0);
  const calc::BaseForce& permanent = calc::block_base_resultants.permanent_resultant;
  out.r4_record({permanent.x, permanent.h, permanent.v});
  out.i4_record(slip_surface_options.safety_definition);
  write_partial_factor_choice(out);
  // The comparison relies on the numbering of the bearing methods: this one and those with higher
  // values get the extra record, the others get none.
  if (option_switches[switch_bearing_method] >= bearing_partial_din_4017_1979)
    out.r4_record({f.bearing_gamma_g, f.bearing_gamma_q, f.bearing_gamma_r});
  out.i4_record(0);
  out.i4_record(option_switches[21]);
  const DesignFactorSet& design = partial_factor_sets.design_factor_set;
  out.r4_record({design.design_gamma_c, design.design_gamma_s});
  out.i4_record(0);
  out.r4_record({d.cover_air[s], d.min_row_spacing[s]});
  out.r4_record(f.bearing_gamma_sliding);
  out.i4_record(1);
  out.i4_record({sel.polygon1_class[final_state], sel.polygon1_situation[final_state]});
  out.r4_record(ci.earth_resistance_factor);
  out.i4_record(2);
  out.i4_record({0, 0});
  out.i4_record({2, 0});
  // The groundwater line appears a second time, now after the restoring call, while the first copy
  // was written under the final-state geometry.
  polyline_records(out, groundwater_lines.point_count, groundwater_lines.x, groundwater_lines.y);
  out.r4_record(1.0f);
  // One record per exported row, with the same row_count as in write_rows.
  for (int32 r = 1; r <= row_count(); ++r) out.i4_record(2);
  out.r4_record({0.0f, 0.0f});
  out.i4_record(2);
  // The earth-pressure run keeps no flagged values, so their record is never written.
  for (int32 r = 1; r <= row_count(); ++r) out.r4_record(0.0f);
  out.i4_record(2);
  out.i4_record({1, 0, 0});
  out.r4_record(0.0f);
  out.r4_record({1.0f, 1.0f, 1.0f, 1.0f});
  if (option_switches[switch_area_loads_present] == toggle_on) {
    const AreaLoadTable& a = area_load_table;
    // The counterpart to the area load records of write_loads, with the same switch and the same
    // clamp: a load rising from 10 to 20 has its 10 there and its 20 here.
    for (int32 i = 1; i <= std::clamp<int32>(a.load_count, 0, max_area_loads); ++i) out.r4_record(a.load_end[i]);
  }
  return out.bytes();
}

}  // namespace

// Returns the message that stops the export, or an empty string when nothing stands against it.
std::string drux_export_refusal() {
  const int32 s = export_section_number();
  // Has to come first, because s indexes the section tables in the next test.
  if (s < 1 || s > wall_section_table.section_count || s > max_sections)
    return "Es muss für den Datenexport ein Wandabschnitt gewählt werden.";
  // The spacing matters only with rows, since anchor_row divides by it. The negated comparison
  // also turns away a value that is not a number.
  if (wall_section_table.nail_row_count[s] > 0 && !(wall_section_table.section_values[s][sv_horizontal_spacing] > 0.0f))
    return "Der horizontale Abstand der Reihen des Wandabschnittes ist nicht größer als 0.|Die Kräfte je Meter Wand "
           "können nicht bestimmt werden.";
  return {};
}

// Goes through bytes_with_task_kept because drux_bytes loads a section into the shared working
// copy. The refusal is not asked here, so the caller must have a valid section chosen.
std::string drux_export_bytes() { return bytes_with_task_kept(drux_bytes); }

// The refusal is worked out before write_export_file starts, while drux_bytes is handed over as a
// function and has not run at that point.
void export_drux_task(const std::string& path) { write_export_file(path, drux_export_refusal(), drux_bytes); }

}  // namespace report
