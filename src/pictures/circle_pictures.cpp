// The pictures of the circle analysis: the window of a search, the cross-section and the
// caption under each trial circle, the centre markers, the drawn arc, and the caption and
// force labels of an evaluated circle. With no frame to draw into each returns at once, and
// those drawn per trial circle also where nothing keeps what is drawn (gino::drawing_kept). The
// cross-section under each trial circle is the frame's backdrop: the frame keeps it once, and it
// is drawn again only where what it is drawn from changed.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>

#include "calc/earth/earth_pressure_data.h"
#include "calc/geometry/wall_outline.h"
#include "calc/geometry/wall_outline_data.h"
#include "calc/slip/polygonal_slip.h"
#include "calc/slip/slip_circle_data.h"
#include "calc/slip/slip_circles.h"
#include "core/constants.h"
#include "core/number_edit.h"
#include "core/output_texts.h"
#include "core/program_state.h"
#include "core/text.h"
#include "graphics/graphics.h"
#include "graphics/plot_state_data.h"
#include "kit/gino_graphics.h"
#include "kit/unit_log.h"
#include "pictures/pictures.h"
#include "task/task_data.h"

namespace pictures {

using namespace calc;

namespace {

using core::program_state;

int32 colour_of(int32 n) { return program_state.sketch_state.drawing_colours[n]; }

// The ground level at x on the last segment of the ground surface that spans it.
bool ground_surface_level(real x, real& level) {
  const task::LayerLines& lines = task::layer_lines;
  bool found = false;
  for (int32 j = 2; j <= lines.point_count[0]; ++j) {
    const real xa = lines.line_x[0][j - 1], xb = lines.line_x[0][j];
    if (xa > x || x > xb) continue;
    const real ya = lines.line_y[0][j - 1], yb = lines.line_y[0][j];
    level = xb != xa ? ya + (yb - ya) * (x - xa) / (xb - xa) : std::max(ya, yb);
    found = true;
  }
  return found;
}

// Record text of the output texts, without its trailing blanks.
std::string record_text(int32 record) {
  std::string text;
  int32 length = 0;
  core::read_output_text(record, text, length);
  return core::trim_right(text);
}

void draw_caption_lines(int32 stage, int32 output) {
  const int32 definition = task::slip_surface_options.safety_definition;
  int32 record = 0;
  if (output == output_critical) record = definition == 1 ? 4040 : 4041;
  if (output == output_search_trial && slip_circle_data.call_counter == 1) record = 4043;
  if (record == 0) return;
  graphics::draw_text_record_label(10, 20, 0.0f, 0.0f, 1, record, colour_of(1), 1, 1);
  const int32 title = definition <= 1 ? 4045 : 4046;
  graphics::draw_text_record_label(10, 35, 0.0f, 0.0f, 1, title, colour_of(2), 1, 1);
  // The stage caption stands at column 100 of the line, or behind the title where a narrow frame
  // would make the two run into each other.
  const int32 column = std::max(100, graphics::design_column_after_label(10, core::char_count(record_text(title)), 1));
  const std::string text = record_text(7074) + (stage > 0 ? core::edit_integer(stage, 3) : std::string("  E"));
  graphics::draw_text_label(column, 35, 0.0f, 0.0f, 1, text, colour_of(2), 1, 1, core::char_count(text));
}

void draw_picture_axes() {
  const graphics::PlotState& p = graphics::plot_state;
  const real width = p.world_xmax - p.world_xmin, height = p.world_ymax - p.world_ymin;
  real xa = p.world_xmin, xb = p.world_xmax, ya = p.world_ymin, yb = p.world_ymax;
  real dx = width / 80.0f, dy = height / 40.0f;
  graphics::draw_axes_with_scale(2, xa, xb, ya, yb, dx, dy, colour_of(1));
  xa = p.world_xmin, xb = p.world_xmax, ya = p.world_ymin, yb = p.world_ymax - height / 4.0f;
  dx = width / 80.0f, dy = height / 40.0f;
  graphics::draw_axes_with_scale(3, xa, xb, ya, yb, dx, dy, colour_of(1));
  graphics::draw_text_record_label(0, 0, p.world_xmin + width / 160.0f, p.world_ymin + height / 40.0f, 2, 7,
                                   colour_of(1), 1, 1);
  gino::flush_graphics();
}

// The outlines of the wall sections built before the current one (in the final state up to
// the current one), then the current outline once more; with `draw` false only what building
// them leaves behind.
void draw_wall_sections(int32 stage, bool draw) {
  const int32 section = task::wall_section_table.current_section;
  save_varied_input();
  // Nothing built: putting back what was just saved changes nothing.
  if (!draw && section <= 1) return;
  if (section > 1) {
    const int32 last = stage == 0 ? section : section - 1;
    for (int32 s = 1; s <= last; ++s) {
      build_wall_outline(s);
      if (!draw) continue;
      pictures::draw_polyline_markers(&wall_outline.x[1], &wall_outline.y[1], wall_outline.point_count,
                                      wall_outline.first_base_index, wall_outline.second_base_index, colour_of(3), 1);
    }
  }
  restore_varied_input();
  if (!draw) return;
  pictures::draw_polyline_markers(&wall_outline.x[1], &wall_outline.y[1], wall_outline.point_count,
                                  wall_outline.first_base_index, wall_outline.second_base_index, colour_of(3), 1);
  gino::flush_graphics();
}

// Plain records compare byte for byte (stricter than by value, and quicker), the others by value.
template <class T>
bool same_value(const T& a, const T& b) {
  if constexpr (std::is_trivially_copyable_v<T>) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
  } else {
    return a == b;
  }
}

// Everything the cross-section under a trial circle is drawn from (captions, axes, layers and
// their colours, wall outlines, water, loads, rows, the grid of centres, the window and the
// palette), as it was when the frame's backdrop, numbered `backdrop`, was drawn from it. While
// all of it is the same, the backdrop stands for a new copy.
struct CrossSectionInputs {
  // The settings of the picture, taken anew for each trial.
  struct Settings {
    int32 frame = 0;
    int32 stage = 0;
    bool axes = false;
    bool captions = false;
    int32 marker_flag = 0;
    int32 show_extreme = 0;
    int32 colour_scheme = 0;
    int32 window_empty = 0;
    bool operator==(const Settings&) const = default;
  };
  static Settings settings_now(int32 stage_now, int32 output) {
    const graphics::PlotState& p = graphics::plot_state;
    const core::ProgramState& ps = program_state;
    return {gino::graphics_device.active_frame,
            stage_now,
            output != output_search_trial,
            slip_circle_data.call_counter == 1,
            slip_circle_data.marker_flag,
            ps.show_extreme,
            ps.colour_scheme,
            p.window_empty};
  }
  // The world and device window of the picture, compared byte for byte.
  static std::array<real, 11> window_now() {
    const graphics::PlotState& p = graphics::plot_state;
    return {p.world_xmin,  p.world_xmax,  p.world_ymin, p.world_ymax, p.device_xmin, p.device_xmax,
            p.device_ymin, p.device_ymax, p.plot_scale, p.offset_x,   p.offset_y};
  }

  std::int64_t backdrop = 0;
  Settings settings{};
  std::array<real, 11> window{};
  core::SketchState sketch{};
  std::array<gino::Rgb, gino::palette_size> palette{};
  task::OptionSwitches switches{};
  task::SlipSurfaceOptions slip_options{};
  task::CircleSearchInput grid{};
  task::LayerLines layer_lines{};
  task::SoilLayerTable layers{};
  task::WallSectionTable sections{};
  task::CurrentWallSection current_section{};
  task::AllNailRows rows{};
  task::ConstructionStageTable stages{};
  task::GroundwaterWorkLines water{};
  task::LineLoadTable line_loads{};
  task::AreaLoadTable area_loads{};
  WallOutline outline{};
  NailLoadArrays forces{};

  // Each kept record with the area it is kept from (with `other`, the same record of another set
  // instead), in one list for taking and comparing; `each` returns false to stop.
  template <typename Self, typename Each>
  static bool each_record(Self& self, const CrossSectionInputs* other, Each&& each) {
    const auto pair = [&](auto member, const auto& now) {
      return each(self.*member, other != nullptr ? other->*member : now);
    };
    using C = CrossSectionInputs;
    return pair(&C::sketch, program_state.sketch_state) && pair(&C::palette, gino::graphics_device.palette) &&
           pair(&C::switches, task::option_switches) && pair(&C::slip_options, task::slip_surface_options) &&
           pair(&C::grid, task::circle_search_input) && pair(&C::layer_lines, task::layer_lines) &&
           pair(&C::layers, task::soil_layer_table) && pair(&C::sections, task::wall_section_table) &&
           pair(&C::current_section, task::current_wall_section) && pair(&C::rows, task::all_nail_rows) &&
           pair(&C::stages, task::construction_stage_table) && pair(&C::water, task::groundwater_work_lines) &&
           pair(&C::line_loads, task::line_load_table) && pair(&C::area_loads, task::area_load_table) &&
           pair(&C::outline, wall_outline) && pair(&C::forces, nail_load_arrays);
  }

  // The inputs now, for the backdrop drawn next.
  void take(int32 stage_now, int32 output) {
    settings = settings_now(stage_now, output);
    window = window_now();
    each_record(*this, nullptr, [](auto& kept, const auto& now) {
      kept = now;
      return true;
    });
  }
  // Whether the inputs now are the ones taken.
  bool same(int32 stage_now, int32 output) const {
    return backdrop > 0 && settings == settings_now(stage_now, output) && same_value(window, window_now()) &&
           each_record(*this, nullptr, [](const auto& kept, const auto& now) { return same_value(kept, now); });
  }
  // Whether another set holds the same inputs.
  bool same_as(const CrossSectionInputs& other) const {
    return settings == other.settings && same_value(window, other.window) &&
           each_record(*this, &other, [](const auto& kept, const auto& theirs) { return same_value(kept, theirs); });
  }
};

// The inputs of the backdrop last drawn on the main thread.
CrossSectionInputs& kept_cross_section() {
  static CrossSectionInputs inputs;
  return inputs;
}

// A backdrop a unit on a worker thread drew: the inputs it was drawn from and its drawing, noted
// apart from the unit's log. The unit's log gets a call that raises the frame's backdrop where
// that was drawn from the same inputs, else draws this one; a worker draws a backdrop again only
// where its inputs changed since the last one it drew.
struct UnitBackdrop {
  CrossSectionInputs inputs;
  kit::UnitLog drawing;
};
thread_local std::shared_ptr<const UnitBackdrop> last_unit_backdrop;
// The unit's backdrop the frame's backdrop was last drawn or raised for (on the main thread).
std::shared_ptr<const UnitBackdrop>& backdrop_shown() {
  static std::shared_ptr<const UnitBackdrop> shown;
  return shown;
}

void show_unit_backdrop(const std::shared_ptr<const UnitBackdrop>& unit) {
  CrossSectionInputs& kept = kept_cross_section();
  std::shared_ptr<const UnitBackdrop>& shown = backdrop_shown();
  const bool same = kept.backdrop > 0 && (shown == unit || kept.same_as(unit->inputs));
  if (same && gino::raise_backdrop(kept.backdrop)) {
    shown = unit;
    return;
  }
  gino::begin_backdrop();
  for (const auto& call : unit->drawing) call();
  const std::int64_t backdrop = gino::end_backdrop();
  kept = unit->inputs;
  kept.backdrop = backdrop;
  shown = unit;
}

}  // namespace

void draw_circle_centre_marker(int32 colour) {
  if (!circle_picture_open() || !gino::drawing_kept()) return;
  const SlipCircleData& d = slip_circle_data;
  const graphics::PlotState& p = graphics::plot_state;
  const bool automatic = task::option_switches[task::switch_circle_centres] == 2;
  const int32 pixels = automatic ? 1 : 2;
  const real r = graphics::device_to_world_x(static_cast<int32>(p.device_xmin) + pixels) - p.world_xmin;
  if (automatic) {
    graphics::draw_circle(d.trial_centre_x, d.trial_centre_y, r, colour, 0, 0);
  } else {
    graphics::draw_circle(d.trial_centre_x, d.trial_centre_y, r, colour, colour, 1);
  }
}

void draw_slip_arc_line(int32 colour) {
  if (!circle_picture_open() || !gino::drawing_kept()) return;
  const SlipCircleData& d = slip_circle_data;
  const real cx = d.trial_centre_x, cy = d.trial_centre_y, r = d.trial_radius;
  const real xa = d.arc_end_x[1], xb = d.arc_end_x[2];
  const auto angle = [&](real x, real limit) {
    const real s = (x - cx) / r;
    const real c2 = 1.0f - s * s;
    return c2 < 1e-4f ? limit : std::atan(s / std::sqrt(c2));
  };
  const real t1 = angle(xa, -core::pi / 2.0f);
  const real t2 = angle(xb, core::pi / 2.0f);
  graphics::plot_move_to(xa, cy - r * std::cos(t1));
  const int32 n = static_cast<int32>((t2 - t1 + 0.05f) / 0.05f);
  real t = t1;
  for (int32 i = 1; i <= n; ++i) {
    graphics::plot_line_to(cx + r * std::sin(t), cy - r * std::cos(t), colour);
    t += 0.05f;
  }
  const real yb = cy - r * std::cos(t2);
  graphics::plot_line_to(xb, yb, colour);
  real level = 0.0f;
  if (ground_surface_level(xb, level) && level > cy) graphics::plot_line_to(xb, level, colour);
  gino::flush_graphics();
}

namespace {
void draw_backdrop(int32 stage, int32 output);
}  // namespace

void draw_trial_circle_picture(int32 stage, int32 output) {
  if (!circle_picture_open()) return;
  core::SketchState& sketch = program_state.sketch_state;
  const int32 section = task::wall_section_table.current_section;
  sketch.current_element = stage;
  sketch.section_drawn = -section;
  if (!gino::drawing_kept()) {
    // Nothing keeps the picture (a run whose screen no one sees, one per trial circle): only
    // what drawing it leaves behind besides the picture, the layer colours and the saved input.
    sketch.current_element = -1;
    pictures::define_soil_layer_colours();
    save_varied_input();
    return;
  }
  // What is drawn here under every trial circle is the frame's backdrop: an unchanged one is kept
  // once and raised over the arcs drawn since, not drawn again.
  // Only what drawing it leaves behind besides the picture, as drawing it would.
  const auto leave_as_drawn = [&] {
    sketch.current_element = -1;
    pictures::define_soil_layer_colours();
    draw_wall_sections(stage, false);
  };
  if (kit::UnitLog*& log = kit::unit_log(); log != nullptr) {
    std::shared_ptr<const UnitBackdrop>& last = last_unit_backdrop;
    if (last != nullptr && last->inputs.same(stage, output)) {
      leave_as_drawn();
    } else {
      auto made = std::make_shared<UnitBackdrop>();
      made->inputs.take(stage, output);
      made->inputs.backdrop = 1;  // drawn (same() compares only a drawn one)
      // Drawn into its own log, the unit's log put back also where the drawing throws.
      struct Into {
        kit::UnitLog*& log;
        kit::UnitLog* const unit;
        ~Into() { log = unit; }
      } into{log, log};
      log = &made->drawing;
      draw_backdrop(stage, output);
      last = std::move(made);
    }
    kit::note_in_unit([drawn = last] { show_unit_backdrop(drawn); });
    return;
  }
  CrossSectionInputs& kept = kept_cross_section();
  if (kept.same(stage, output) && gino::raise_backdrop(kept.backdrop)) {
    leave_as_drawn();
    return;
  }
  kept.take(stage, output);
  backdrop_shown() = nullptr;
  gino::begin_backdrop();
  draw_backdrop(stage, output);
  kept.backdrop = gino::end_backdrop();
}

namespace {

// The cross-section under a trial circle.
void draw_backdrop(int32 stage, int32 output) {
  core::SketchState& sketch = program_state.sketch_state;
  draw_caption_lines(stage, output);
  sketch.current_element = -1;
  pictures::draw_soil_layers(colour_of(1), 0);
  if (output != output_search_trial) draw_picture_axes();
  gino::flush_graphics();
  draw_wall_sections(stage, true);
  if (task::option_switches[task::switch_groundwater_present] == 1) {
    pictures::draw_groundwater(colour_of(4));
    gino::flush_graphics();
  }
  if (task::option_switches[task::switch_line_loads_present] == 1 ||
      task::option_switches[task::switch_area_loads_present] == 1) {
    pictures::draw_loads_scaled(2, colour_of(5), colour_of(1));
    gino::flush_graphics();
  }
  pictures::draw_loads_scaled(7, colour_of(5), colour_of(1));
  gino::flush_graphics();
  if (task::option_switches[task::switch_circle_centres] == 1 && slip_circle_data.marker_flag == 1) {
    pictures::draw_frame_rectangle(colour_of(7));
  }
}

}  // namespace

void set_circle_picture_window(int32 mode, real x_share, real y_share) {
  graphics::select_drawing_frame(6, 0);
  real x_min = 0.0f, x_max = 0.0f, y_min = 0.0f, y_max = 0.0f;
  layer_drawing_extents(mode, x_min, x_max, y_min, y_max);
  const core::SketchState& s = program_state.sketch_state;
  const bool large = (s.window_width > 0 && static_cast<real>(s.pixel_width) > 0.75f * s.window_width) ||
                     (s.window_height > 0 && static_cast<real>(s.pixel_height) > 0.75f * s.window_height);
  // A frame that fills most of the window needs half the margin of a small one.
  x_min -= (x_max - x_min) / (large ? x_share : x_share / 2.0f);
  y_min -= (y_max - y_min) / (large ? y_share : y_share / 2.0f);
  graphics::set_world_window(x_min, x_max, y_min, y_max);
}

void set_circle_search_window() { set_circle_picture_window(11, 16.0f, 8.0f); }

void draw_search_centre_marker(real x, real y) {
  if (!circle_picture_open() || !gino::drawing_kept()) return;
  const graphics::PlotState& p = graphics::plot_state;
  const real r = graphics::device_to_world_x(static_cast<int32>(p.device_xmin) + 5) - p.world_xmin;
  graphics::draw_circle(x, y, r, colour_of(8), 0, 0);
}

void draw_circle_caption(int32 colour) {
  SlipCircleData& d = slip_circle_data;
  const task::SlipSurfaceOptions& o = task::slip_surface_options;
  const real eta = d.circle_safety;
  std::string caption = core::edit_fixed(d.trial_radius, 6, 2) + "  ";
  if (eta > 99.999f) {
    caption += "------";
  } else {
    caption += core::edit_fixed(o.safety_definition == 1 ? eta : 1.0f / eta, 6, 3);
  }
  const core::SketchState& s = program_state.sketch_state;
  d.circle_caption_position[2] += 10;
  if ((d.circle_caption_position[2] - 35) / 10 > s.pixel_height / 18) {
    d.circle_caption_position[1] += 60;
    d.circle_caption_position[2] = 35;
  }
  if (!circle_picture_open()) return;
  caption += o.variable_loads == 1 ? "  mit veränd.Einw." : " ohne veränd.Einw.";
  graphics::draw_text_label(d.circle_caption_position[1], d.circle_caption_position[2], 0.0f, 0.0f, 1, caption, colour,
                            1, 1, static_cast<int32>(caption.size()));
  // The force labels at the far end of every nail and anchor acting in this circle.
  const graphics::PlotState& p = graphics::plot_state;
  const task::AllNailRows& rows = task::all_nail_rows;
  const task::WallSectionTable& sections = task::wall_section_table;
  const real drop = (p.world_xmax - p.world_xmin) / 80.0f;
  const int32 label_colour = o.safety_standard == 1 ? 4 : 9;
  for (int32 i = 1; i <= nail_load_arrays.nail_force_count; ++i) {
    const int32 e = d.circle_force_entry[i];
    if (e < 1 || e > rows.entry_count || e > task::max_all_rows) continue;
    const int32 sec = rows.entry_section[e];
    if (sec < 1 || sec > task::max_sections) continue;
    const auto& v = sections.section_values[sec];
    const real rise = v[task::sv_head_y] - v[task::sv_foot_y];
    const real omega = rise != 0.0f ? std::atan((v[task::sv_head_x] - v[task::sv_foot_x]) / rise) : 0.0f;
    const auto& row = rows.rows[e];
    const real b = omega + row[task::col_inclination] * core::pi / 180.0f;
    const real length = row[task::col_length];
    const real x = row[task::col_head_x] + length * std::cos(b);
    const real y = row[task::col_head_x + 1] - length * std::sin(b) - drop;
    const std::string label = core::edit_fixed(d.circle_row_design_forces[i], 8, 2);
    graphics::draw_text_label(0, 0, x, y, 2, label, label_colour, 0, 1, static_cast<int32>(label.size()));
  }
}

}  // namespace pictures
