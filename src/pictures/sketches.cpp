// The sketches beside the input masks: the cross-section as the mask in use needs it (ground
// surfaces and layers, groundwater, loads, wall sections with their nails and anchors, the
// slip-surface methods, the general view), drawn into the sketch frame, or into the graphic
// editor's frame while it is open, with the element being edited marked; and the redraw of
// whichever sketch is current, after which the open editor collects and marks its edit points
// (through its hooks, pictures/editor_hooks.h).
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "calc/geometry/levels.h"
#include "calc/geometry/stage_geometry.h"
#include "calc/geometry/wall_outline.h"
#include "calc/geometry/wall_outline_data.h"
#include "calc/slip/slip_results_data.h"
#include "core/number_edit.h"
#include "core/output_texts.h"
#include "core/program_state.h"
#include "core/shared_helpers.h"
#include "core/text.h"
#include "graphics/graphics.h"
#include "graphics/plot_state_data.h"
#include "kit/display_list.h"
#include "kit/gino_graphics.h"
#include "kit/gm_frames.h"
#include "pictures/editor_hooks.h"
#include "pictures/pictures.h"
#include "task/task_data.h"

namespace pictures {

using namespace graphics;

namespace {

constexpr int32 selected_colour = 12;
constexpr int32 warning_colour = 4;
constexpr int32 initial_surface_element = -10;
constexpr int32 label_length = 80;

core::SketchState& sketch() { return core::program_state.sketch_state; }
int32 colour_entry(int n) { return sketch().drawing_colours[n]; }

int32 section_count() { return std::clamp<int32>(task::wall_section_table.section_count, 1, task::max_sections); }
int32 layer_count() { return std::clamp<int32>(task::soil_layer_table.layer_count, 0, task::max_layers); }
int32 stage_count() { return std::clamp<int32>(task::construction_stage_table.stage_count, 0, task::max_stages); }
real section_value(int32 s, int n) {
  const auto& v = task::wall_section_table.section_values;
  return v.contains(s) ? v[s][n] : 0.0f;
}

// A cell of sketch_state set for one drawing call and put back after it.
class Held {
 public:
  Held(int32& cell, int32 value) : cell_(cell), kept_(cell) { cell = value; }
  ~Held() { cell_ = kept_; }
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;

 private:
  int32& cell_;
  int32 kept_;
};

// The terrain a sketch draws: the layer lines cut at the excavation. A sketch gives no messages:
// a line the cut cannot lay under the ground is drawn as it is.
calc::ExcavationCut sketch_terrain() { return calc::excavation_cut(calc::unset_point); }

void dashed_polyline(int32 n, const real* x, const real* y, int32 colour) {
  if (n < 2) return;
  plot_move_to(x[0], y[0]);
  for (int32 p = 1; p < n; ++p) draw_dashed_line(x[p], y[p], 1, colour);
}

void dashed_initial_surface(int32 colour) {
  const task::InitialSurface& s = task::ground_surface_lines.initial_surface;
  dashed_polyline(std::clamp<int32>(s.point_count, 0, task::max_points), s.x.begin(), s.y.begin(), colour);
}

// Layer lines 1..layer_count of `l` dashed; the line `selected` in colour 12.
void dashed_layer_lines(const task::LayerLines& l, int32 colour, int32 selected) {
  for (int32 k = 1; k <= layer_count(); ++k) {
    dashed_polyline(std::clamp<int32>(l.point_count[k], 0, task::max_points), l.line_x[k].begin(), l.line_y[k].begin(),
                    k == selected ? selected_colour : colour);
  }
}

// The wall of the sketches but the wall sketch: section `section_drawn` drawn, every section
// with 0, none when negative. The outline is built from the sections; the working copy keeps the
// current section, which the page shows and its reader compares with (the section drawn is
// another one after an undo of rows in a section not shown).
void draw_walls(int32 colour) {
  const int32 drawn = sketch().section_drawn;
  if (drawn > 0 && drawn <= task::max_sections) {
    calc::build_wall_outline(drawn);
    draw_wall_outline(colour, 1);
  } else if (drawn == 0) {
    for (int32 s = 1; s <= section_count(); ++s) {
      calc::build_wall_outline(s);
      draw_wall_outline(colour, 1);
    }
  }
}

void draw_nails_and_anchors() { draw_loads_scaled(7, colour_entry(2), colour_entry(6)); }

// Steps 1 to 7 of every sketch: the kind, the editor's fields, the frame cleared, the extents,
// the window with its axes and caption, the heading. False when the extents are empty and the
// sketch ends there (with `stop_when_empty`).
struct Frame {
  int32 kind;
  int32 extents_mode;
  bool stop_when_empty;
  int32 caption;
  int32 heading;
  int32 heading_y = 20;
  bool editor_fields = true;
};

// How far a sketch's extents are widened on each side (world units) while it is drawn again
// because something of it lay beyond its frame or over its heading; and where the heading went.
struct FitState {
  real left = 0.0f, right = 0.0f, bottom = 0.0f, top = 0.0f;
  real xmin = 0.0f, xmax = 0.0f, ymin = 0.0f, ymax = 0.0f;  // the extents last used
  std::size_t heading_item = 0;
  bool heading_drawn = false;
  std::size_t caption_item = 0;  // the caption and what it was drawn from
  bool caption_drawn = false;
  int32 caption_record = 0, caption_colour = 0;
};
FitState fit_state;

// Share of the picture's height added above it for the heading.
constexpr real heading_band_share = 0.2f;

// The frame a sketch draws into (drawing target 5).
int32 plot_frame() {
  const core::SketchState& s = sketch();
  return s.graphic_editor_open == 1 ? s.editor_frame : s.sketch_frame;
}

bool open_sketch(const Frame& f, real xmin, real xmax, real ymin, real ymax) {
  if (f.stop_when_empty && xmin > xmax && ymin > ymax) return false;
  xmin -= fit_state.left;
  xmax += fit_state.right;
  ymin -= fit_state.bottom;
  ymax += fit_state.top;
  fit_state.xmin = xmin, fit_state.xmax = xmax, fit_state.ymin = ymin, fit_state.ymax = ymax;
  // The heading keeps a band at the top: the window reaches that much above the picture.
  if (ymin <= ymax) ymax += (ymax - ymin) * heading_band_share;
  set_sketch_window(xmin, xmax, ymin, ymax, f.caption, colour_entry(2));
  if (const gino::DisplayList* list = plot_frame() != 0 ? gm::graphics_frame_picture(plot_frame()) : nullptr;
      list != nullptr && !list->items.empty() && list->items.back().kind == gino::primitive_kind::text) {
    fit_state.caption_item = list->items.size() - 1;
    fit_state.caption_drawn = true;
    fit_state.caption_record = f.caption;
    fit_state.caption_colour = colour_entry(2);
  }
  // The heading in the enlarged size, or smaller where a narrow frame cannot hold it so.
  std::string heading(label_length, ' ');
  int32 heading_length = 0;
  core::read_output_text(f.heading, heading, heading_length);
  heading = core::fit(core::char_substr(heading, 0, std::max<int32>(heading_length, 0)), label_length);
  const real room = plot_state.device_xmax - plot_state.device_xmax * 10.0f / 320.0f;
  int32 size = 2;
  for (; size > 0; --size) {
    real w = 0.0f, h = 0.0f;
    label_character_size(size, w, h);
    if (static_cast<real>(core::trimmed_length(heading)) * w <= room) break;
  }
  draw_text_label(10, f.heading_y, 0.0f, 0.0f, 1, heading, colour_entry(1), size, 1, label_length);
  const int32 frame = plot_frame();
  if (const gino::DisplayList* list = frame != 0 ? gm::graphics_frame_picture(frame) : nullptr;
      list != nullptr && !list->items.empty() && list->items.back().kind == gino::primitive_kind::text) {
    fit_state.heading_item = list->items.size() - 1;
    fit_state.heading_drawn = true;
  }
  return true;
}

// Kind, editor fields and the cleared frame; the extents of the frame's mode.
void begin_sketch(const Frame& f, real& xmin, real& xmax, real& ymin, real& ymax,
                  GridCorner grid_corner = task_grid_corner()) {
  sketch().graphic_kind = f.kind;
  if (f.editor_fields) editor_sketch_begins(f.kind);
  select_drawing_frame(5, 0);
  wall_drawing_extents(f.extents_mode, xmin, xmax, ymin, ymax, grid_corner);
}

bool start_sketch(const Frame& f) {
  real xmin = 0.0f, xmax = 0.0f, ymin = 0.0f, ymax = 0.0f;
  begin_sketch(f, xmin, xmax, ymin, ymax);
  return open_sketch(f, xmin, xmax, ymin, ymax);
}

// The device box a primitive covers; a text by its characters, from a quarter of its height
// below the baseline to its height above, turned by its angle.
struct DeviceBox {
  float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f;
  void take(float x, float y) {
    x0 = std::min(x0, x);
    x1 = std::max(x1, x);
    y0 = std::min(y0, y);
    y1 = std::max(y1, y);
  }
  bool empty() const { return x0 > x1; }
};

void take_primitive(const gino::Primitive& p, DeviceBox& box) {
  if (p.kind != gino::primitive_kind::text) {
    for (const gino::DevicePoint& q : p.points) box.take(q.x, q.y);
    return;
  }
  if (p.points.empty()) return;
  const int32 shown = core::trimmed_length(p.text);
  if (shown <= 0) return;
  const double a = static_cast<double>(p.angle) * std::numbers::pi / 180.0;
  const float c = static_cast<float>(std::cos(a)), sn = static_cast<float>(std::sin(a));
  const float length = static_cast<float>(core::char_count(p.text.substr(0, p.text.find_last_not_of(' ') + 1))) *
                       p.char_width;
  const gino::DevicePoint o = p.points[0];
  for (const float along : {0.0f, length}) {
    for (const float across : {-0.25f * p.char_height, p.char_height}) {
      box.take(o.x + along * c - across * sn, o.y + along * sn + across * c);
    }
  }
}

// Whether the sketch just drawn lies inside its frame and below its heading; where it does
// not, the world box that takes in what was drawn is kept for the next pass.
bool sketch_fits() {
  const int32 frame = plot_frame();
  const gino::DisplayList* list = frame != 0 ? gm::graphics_frame_picture(frame) : nullptr;
  if (list == nullptr || list->items.empty()) return true;
  const PlotState& p = plot_state;
  if (p.window_empty == 1 || !(p.plot_scale > 0.0f)) return true;
  float top = list->y1;
  if (fit_state.heading_drawn && fit_state.heading_item < list->items.size()) {
    const gino::Primitive& h = list->items[fit_state.heading_item];
    if (!h.points.empty()) top = std::min(top, h.points[0].y - 0.5f * h.char_height);
  }
  DeviceBox drawn;
  for (std::size_t i = 0; i < list->items.size(); ++i) {
    if (fit_state.heading_drawn && i == fit_state.heading_item) continue;
    take_primitive(list->items[i], drawn);
  }
  if (drawn.empty()) return true;
  // What lies within a sketch's extents lies inside its frame and below its heading, since the
  // window adds its margins and the band to them. So what lies beyond a side widens the extents
  // there up to it, and by a tenth more for the texts, which keep their size as the scale drops.
  const float slack = 0.5f;
  if (drawn.x0 >= list->x0 - slack && drawn.x1 <= list->x1 + slack && drawn.y0 >= list->y0 - slack &&
      drawn.y1 <= top + slack)
    return true;
  auto world_x = [&](float x) { return p.world_xmin + (x - p.device_xmin - p.offset_x) / p.plot_scale; };
  auto world_y = [&](float y) { return p.world_ymin + (y - p.device_ymin - p.offset_y) / p.plot_scale; };
  FitState& f = fit_state;
  auto widen = [](real& side, real beyond) {
    if (beyond > 0.0f) side += 1.1f * beyond;
  };
  if (drawn.x0 < list->x0 - slack) widen(f.left, f.xmin - world_x(drawn.x0));
  if (drawn.x1 > list->x1 + slack) widen(f.right, world_x(drawn.x1) - f.xmax);
  if (drawn.y0 < list->y0 - slack) widen(f.bottom, f.ymin - world_y(drawn.y0));
  if (drawn.y1 > top + slack) widen(f.top, world_y(drawn.y1) - f.ymax);
  return false;
}

// The caption drawn again, on top, where a fill drawn after it covers it: in a zoomed view the
// soil reaches the window's foot, where the caption stands.
void raise_covered_caption() {
  const int32 frame = plot_frame();
  const gino::DisplayList* list = frame != 0 ? gm::graphics_frame_picture(frame) : nullptr;
  const FitState& f = fit_state;
  if (list == nullptr || !f.caption_drawn || f.caption_item >= list->items.size()) return;
  DeviceBox caption;
  take_primitive(list->items[f.caption_item], caption);
  if (caption.empty()) return;
  for (std::size_t i = f.caption_item + 1; i < list->items.size(); ++i) {
    if (list->items[i].kind != gino::primitive_kind::polygon) continue;
    DeviceBox fill;
    take_primitive(list->items[i], fill);
    if (fill.x0 < caption.x1 && caption.x0 < fill.x1 && fill.y0 < caption.y1 && caption.y0 < fill.y1) {
      draw_sketch_caption(f.caption_record, f.caption_colour);
      return;
    }
  }
}

// A sketch drawn, and drawn again with a wider window while something of it lies outside its
// frame or over its heading: a long nail, a load arrow, a label near the edge. A zoomed view
// of the editor shows the part the user chose and is drawn once; so is a metafile.
template <class Draw>
void draw_fitted(Draw draw) {
  fit_state = FitState{};
  draw();
  const bool held = sketch().view_held != 0 || core::program_state.output_mode == 2;
  for (int pass = 0; pass < 3 && !held && !sketch_fits(); ++pass) {
    fit_state.heading_drawn = false;
    fit_state.caption_drawn = false;
    draw();
  }
  raise_covered_caption();
  fit_state = FitState{};
}

}  // namespace

namespace {
void terrain_sketch_pass() {
  core::SketchState& s = sketch();
  if (!start_sketch({.kind = 1, .extents_mode = 1, .stop_when_empty = true, .caption = 7, .heading = 1506})) return;
  const int32 layer_colour = colour_entry(1);
  const calc::ExcavationCut cut = sketch_terrain();
  {
    // A layer being edited is shown by its dashed bottom, not by the fill.
    Held element(s.current_element, s.current_element > 0 ? -1 : s.current_element);
    draw_soil_layers(colour_entry(1), colour_entry(2), task::all_nail_rows, cut_terrain(cut));
  }
  dashed_initial_surface(s.current_element == initial_surface_element ? selected_colour : layer_colour);
  dashed_layer_lines(cut.lines, layer_colour, s.current_element);
  s.current_subelement = 0;
  draw_groundwater(colour_entry(4), cut.water);
  if (s.current_element == initial_surface_element) {
    const task::InitialSurface& initial = task::ground_surface_lines.initial_surface;
    const int32 n = std::clamp<int32>(initial.point_count, 0, task::max_points);
    for (int32 i = 1; i <= n; ++i) {
      draw_text_label(0, 0, initial.x[i], initial.y[i], 2, core::edit_integer(i, 2), selected_colour, 0, 1,
                      label_length);
    }
  }
  gino::flush_graphics();
  draw_walls(colour_entry(9));
  {
    Held element(s.current_element, 0);
    draw_nails_and_anchors();
  }
  gino::flush_graphics();
}
}  // namespace

void draw_terrain_sketch() { draw_fitted(terrain_sketch_pass); }

namespace {
void layers_sketch_pass() {
  core::SketchState& s = sketch();
  if (task::option_switches[task::switch_groundwater_present] != task::toggle_on) return;
  if (!start_sketch({.kind = 2, .extents_mode = 1, .stop_when_empty = true, .caption = 7, .heading = 1502})) return;
  s.current_element = -1;
  const int32 layer_colour = colour_entry(1);
  const calc::ExcavationCut cut = sketch_terrain();
  draw_soil_layers(colour_entry(1), colour_entry(2), task::all_nail_rows, cut_terrain(cut));
  dashed_initial_surface(layer_colour);
  dashed_layer_lines(cut.lines, layer_colour, 0);
  {
    Held numbered(s.current_subelement, 2);
    draw_groundwater(colour_entry(4), cut.water);
  }
  draw_walls(colour_entry(9));
  Held element(s.current_element, 0);
  draw_nails_and_anchors();
}
}  // namespace

void draw_layers_sketch() { draw_fitted(layers_sketch_pass); }

namespace {
void loads_sketch_pass() {
  core::SketchState& s = sketch();
  if (!start_sketch({.kind = 3, .extents_mode = 2, .stop_when_empty = true, .caption = 7, .heading = 1504})) return;
  const int32 layer_colour = colour_entry(1);
  {
    const calc::ExcavationCut cut = sketch_terrain();
    Held element(s.current_element, -1);
    draw_soil_layers(colour_entry(1), colour_entry(2), task::all_nail_rows, cut_terrain(cut));
    dashed_initial_surface(layer_colour);
    dashed_layer_lines(cut.lines, layer_colour, 0);
    draw_groundwater(colour_entry(4), cut.water);
    draw_walls(colour_entry(9));
    draw_nails_and_anchors();
  }
  draw_loads_scaled(2, colour_entry(6), layer_colour);

  const PlotState& p = plot_state;
  const real d = (p.world_xmax - p.world_xmin) / 40.0f;
  const real foot_x = section_value(section_count(), task::sv_foot_x);
  const real head_x = section_value(1, task::sv_head_x);
  for (int32 k = 1; k <= stage_count(); ++k) {
    const real level = task::construction_stage_table.stage_level[k];
    plot_move_to(foot_x - d, level);
    draw_dashed_line(head_x + d, level, 1, colour_entry(2));
    draw_text_label(0, 0, foot_x - 1.5f * d, level, 2, core::edit_integer(k, 2), colour_entry(2), 1, 1, label_length);
  }
}
}  // namespace

void draw_loads_sketch() { draw_fitted(loads_sketch_pass); }

namespace {
void methods_sketch_pass() {
  core::SketchState& s = sketch();
  const int32 mode = task::slip_surface_options.slip_surface_mode;
  const bool recalculation = mode == task::recalculate_slip_surfaces;
  int32 kind = s.graphic_kind;
  if (recalculation) kind = 4;
  if (mode == task::search_slip_surfaces) kind = 9;
  const Frame f{.kind = kind, .extents_mode = 11, .stop_when_empty = false, .caption = 712, .heading = 1505,
                .heading_y = 25};
  real xmin = 0.0f, xmax = 0.0f, ymin = 0.0f, ymax = 0.0f;
  // In recalculation the window reaches above the given centre.
  GridCorner corner = task_grid_corner();
  const real given_y = task::recalculation_input.circle_y;
  if (recalculation) corner.y = given_y + given_y / 10.0f;
  begin_sketch(f, xmin, xmax, ymin, ymax, corner);
  open_sketch(f, xmin, xmax, ymin, ymax);
  const int32 layer_colour = colour_entry(1);
  const calc::ExcavationCut cut = sketch_terrain();
  s.current_element = -1;
  draw_soil_layers(colour_entry(1), colour_entry(2), task::all_nail_rows, cut_terrain(cut));
  draw_walls(colour_entry(2));
  dashed_initial_surface(layer_colour);
  dashed_layer_lines(cut.lines, layer_colour, 0);
  {
    Held unnumbered(s.current_subelement, -1);
    draw_groundwater(colour_entry(4), cut.water);
  }
  draw_loads_scaled(2, colour_entry(6), layer_colour);
  draw_nails_and_anchors();
  if (mode == task::search_slip_surfaces && task::option_switches[task::switch_circle_centres] == task::centres_grid)
    draw_frame_rectangle(colour_entry(7));
  if (!recalculation) return;

  // The given circle: its centre, and the part of it on or below the ground surface.
  const task::RecalculationInput& r = task::recalculation_input;
  const PlotState& p = plot_state;
  draw_circle(r.circle_x, r.circle_y, (p.world_xmax - p.world_xmin) / 300.0f, warning_colour, warning_colour, 0);
  bool started = false;
  for (int32 a = 0; a <= 360; a += 2) {
    const double t = static_cast<double>(a) * std::numbers::pi / 180.0;
    const real x = r.circle_x + r.circle_radius * static_cast<real>(std::sin(t));
    const real y = r.circle_y + r.circle_radius * static_cast<real>(std::cos(t));
    real ground = 0.0f;
    int32 flag = 0;
    calc::ground_level_at(x, ground, flag);
    if (flag != 0 || y > ground) continue;
    if (started) {
      plot_line_to(x, y, warning_colour);
    } else {
      plot_move_to(x, y);
      started = true;
    }
  }
}
}  // namespace

void draw_methods_sketch() { draw_fitted(methods_sketch_pass); }

namespace {
void general_sketch_pass() {
  core::SketchState& s = sketch();
  if (!start_sketch({.kind = 5, .extents_mode = 11, .stop_when_empty = true, .caption = 7, .heading = 9,
                     .editor_fields = false}))
    return;
  const int32 layer_colour = colour_entry(1);
  const calc::ExcavationCut cut = sketch_terrain();
  s.current_element = -1;
  draw_soil_layers(colour_entry(1), colour_entry(2), task::all_nail_rows, cut_terrain(cut));
  gino::flush_graphics();
  {
    Held unnumbered(s.current_subelement, -1);
    draw_groundwater(colour_entry(4), cut.water);
  }
  gino::flush_graphics();
  gino::flush_graphics();
  draw_walls(colour_entry(9));
  gino::flush_graphics();
  draw_loads_scaled(2, colour_entry(6), layer_colour);
  gino::flush_graphics();
  draw_nails_and_anchors();
  gino::flush_graphics();
  if (task::option_switches[task::switch_circle_centres] == task::centres_grid) draw_frame_rectangle(colour_entry(7));
}
}  // namespace

void draw_general_sketch() { draw_fitted(general_sketch_pass); }

namespace {
void given_slip_surface_sketch_pass() {
  core::SketchState& s = sketch();
  const task::RecalculationInput& r = task::recalculation_input;
  const int32 bodies = r.sliding_bodies;
  const Frame f{.kind = 6, .extents_mode = 12, .stop_when_empty = false, .caption = 7, .heading = 7176};
  s.graphic_kind = f.kind;
  editor_sketch_begins(f.kind);
  if (bodies >= 1 && bodies <= calc::result_set_count) {
    const calc::StageRecord& v = calc::polygonal_stage_results.values[bodies][0];
    calc::picture_extents.slip_extent_x = v[calc::sq_wedge_end_x];
    calc::picture_extents.slip_extent_y = v[calc::sq_wedge_end_y];
  }
  const calc::ExcavationCut cut = sketch_terrain();
  select_drawing_frame(5, 0);
  real xmin = 0.0f, xmax = 0.0f, ymin = 0.0f, ymax = 0.0f;
  wall_drawing_extents(f.extents_mode, xmin, xmax, ymin, ymax, task_grid_corner(), cut.lines);
  open_sketch(f, xmin, xmax, ymin, ymax);
  const int32 layer_colour = colour_entry(1);
  s.current_element = -1;
  draw_soil_layers(colour_entry(1), colour_entry(2), task::all_nail_rows, cut_terrain(cut));
  s.current_subelement = -1;
  draw_groundwater(7, cut.water);
  draw_walls(colour_entry(9));
  s.current_element = -1;
  draw_loads_scaled(2, colour_entry(6), layer_colour);
  core::program_state.show_extreme = 0;
  draw_nails_and_anchors();

  // The given surface: from the foot of the last section to the kink point, with two bodies on
  // to the end point on the ground, and the joint up from the kink to the ground.
  plot_move_to(section_value(section_count(), task::sv_foot_x), section_value(section_count(), task::sv_foot_y));
  plot_line_to(r.kink_x, r.kink_y, warning_colour);
  if (bodies == 2) plot_line_to(r.end_x, calc::ground_level_or_last_point(r.end_x), warning_colour);
  real ground = 0.0f;
  int32 flag = 0;
  calc::ground_level_at(r.kink_x, ground, flag);
  // Where the kink lies outside the final ground surface there is no level to reach: no joint.
  if (flag == 0) {
    plot_move_to(r.kink_x, r.kink_y);
    plot_line_to(r.kink_x, ground, warning_colour);
  }
}
}  // namespace

void draw_given_slip_surface_sketch() { draw_fitted(given_slip_surface_sketch_pass); }

namespace {
void wall_sketch_pass() {
  core::SketchState& s = sketch();
  const int32 stage = s.current_subelement;
  const Frame f{.kind = stage > 0 ? 18 : 8, .extents_mode = 12, .stop_when_empty = true, .caption = 7,
                .heading = 7001};
  s.graphic_kind = f.kind;
  editor_sketch_begins(f.kind);
  select_drawing_frame(5, 0);
  const int32 last = section_count();
  calc::WallOutline& o = calc::wall_outline;
  if (s.section_drawn > 0) {
    calc::build_wall_outline(s.section_drawn);
  } else if (s.section_drawn == 0) {
    o.point_count = 4;
    o.first_base_index = 2;
    o.second_base_index = 3;
    o.x[1] = section_value(1, task::sv_head_x), o.y[1] = section_value(1, task::sv_head_y);
    o.x[2] = section_value(last, task::sv_foot_x), o.y[2] = section_value(last, task::sv_foot_y);
    o.x[3] = o.x[2] + 0.25f, o.y[3] = o.y[2];
    o.x[4] = o.x[1] + 0.25f, o.y[4] = o.y[1];
  }
  real xmin = 0.0f, xmax = 0.0f, ymin = 0.0f, ymax = 0.0f;
  wall_drawing_extents(f.extents_mode, xmin, xmax, ymin, ymax);
  if (xmin > xmax && ymin > ymax) return;
  const task::AllNailRows& rows = task::all_nail_rows;
  const int32 entries = std::clamp<int32>(rows.entry_count, 0, task::max_all_rows);
  for (int32 e = 1; e <= entries; ++e) {
    const task::RowValues& row = rows.rows[e];
    xmax = std::max(xmax, row[task::col_head_x] + row[task::col_length] + row[task::col_body_length]);
  }
  open_sketch(f, xmin, xmax, ymin, ymax);

  const bool staged = stage > 0 && stage_count() > 0;
  const PlotState& p = plot_state;
  real stage_level = 0.0f;
  // The ground line of the stage shown, built beside the task's.
  task::LayerLines lines = task::layer_lines;
  if (staged) {
    const int32 c = std::clamp<int32>(task::wall_section_table.current_section, 1, task::max_sections);
    const real t = task::current_wall_section.wall_thickness;
    for (int32 k = 1; k <= stage_count(); ++k) {
      const real level = task::construction_stage_table.stage_level[k];
      if (k == stage) {
        const calc::StageGroundLine g = calc::stage_ground_line(k, task::layer_lines,
                                                                task::ground_surface_lines.initial_surface,
                                                                task::current_wall_section);
        if (g.too_long) calc::report_stage_surface_too_long(k);
        lines = g.lines;
        stage_level = level;
        plot_move_to(p.world_xmin, level);
        draw_dashed_line(p.world_xmax, level, 1, warning_colour);
        continue;
      }
      const real x_face = core::interpolate_linear(section_value(c, task::sv_foot_x), section_value(c, task::sv_head_x),
                                                   section_value(c, task::sv_foot_y), section_value(c, task::sv_head_y),
                                                   level);
      plot_move_to(x_face - t, level);
      draw_dashed_line(x_face, level, 1, colour_entry(2));
    }
  }
  if (lines.point_count[0] >= 2) draw_layer_line(0, colour_entry(3), lines);
  const calc::ExcavationCut cut = calc::excavation_cut(lines, task::groundwater_work_lines, calc::unset_point);
  for (int32 k = 1; k <= layer_count(); ++k) draw_layer_line(k, colour_entry(3), cut.lines);

  // With a stage: the sections down to the lowest one that spans the stage's level.
  int32 shown = last;
  if (staged) {
    shown = 0;
    for (int32 sec = 1; sec <= last; ++sec) {
      if (section_value(sec, task::sv_foot_y) < stage_level && section_value(sec, task::sv_head_y) > stage_level)
        shown = sec;
    }
  }
  for (int32 sec = 1; sec <= shown; ++sec) {
    calc::build_wall_outline(sec);
    draw_wall_outline(colour_entry(9), 1);
  }
  draw_nails_and_anchors();
}
}  // namespace

void draw_wall_sketch() { draw_fitted(wall_sketch_pass); }

void redraw_current_graphic() {
  core::SketchState& s = sketch();
  switch (s.graphic_kind) {
    case 1:
      draw_terrain_sketch();
      break;
    case 2:
      draw_layers_sketch();
      break;
    case 3:
      draw_loads_sketch();
      break;
    case 4:
    case 9:
      draw_methods_sketch();
      break;
    case 5:
      draw_general_sketch();
      break;
    case 6:
      draw_given_slip_surface_sketch();
      break;
    case 8:
    case 18:
      draw_wall_sketch();
      break;
    case 11:
      draw_safety_summary();
      break;
    default:
      break;
  }
  if (s.graphic_editor_open == 1) editor_sketch_redrawn();
  gino::flush_graphics();
}

}  // namespace pictures
