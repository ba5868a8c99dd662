// The parts of the cross-section every system picture shares: the soil layers as
// filled areas with their names, the groundwater line, the wall body (with its
// middle-third bands), the grid of slip-circle centres, and a picture's world extents.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "calc/geometry/intersections.h"
#include "calc/geometry/wall_outline_data.h"
#include "core/number_edit.h"
#include "core/program_state.h"
#include "core/shared_helpers.h"
#include "core/text.h"
#include "graphics/graphics.h"
#include "graphics/plot_state_data.h"
#include "pictures/pictures.h"
#include "task/task_data.h"

namespace pictures {

using namespace graphics;
namespace {

constexpr int32 selected_colour = 12;
constexpr int32 layer_name_colour = 15;
// Fill of the wall body, except that draw_polyline_markers swaps in 92 when own_wall_colour comes
// with kind -1.
constexpr int32 wall_fill_colour = 90;
// Works as a marker more than a colour: draw_polyline_markers recognises it and draws the outline
// in 15 instead.
constexpr int32 own_wall_colour = 16;
constexpr int32 outer_band_colour = 93;
constexpr int32 inner_band_colour = 94;
// Option switch of the circular slip surfaces (1 on).
constexpr int switch_circles = 14;
// Upper limit on the chord list. Reaching it makes collect_band_chords return false, and then
// neither band is drawn.
constexpr int32 max_chords = 500;
// Below this thickness a layer counts as pinched out, and draw_layer_name takes no samples there
// for its name.
constexpr real min_layer_thickness = 0.001f;

core::SketchState& sketch() { return core::program_state.sketch_state; }

// Point number j as the pictures write it: two columns, right-aligned.
std::string point_number(int32 j) { return core::edit_integer(j, 2); }

// The level of line k at x over the last segment that contains x; false when none does.
bool level_on_line(const task::LayerLines& lines, int32 k, real x, real& level) {
  // Both segment ends are inclusive, so at a shared point the later segment wins: with points at x
  // 0, 5 and 10, x = 5 matches both segments and the second one sets the level. Segments that run
  // towards smaller x match nothing. When nothing matches, level keeps its old value, and
  // draw_layer_name relies on that.
  bool found = false;
  const int32 count = std::min<int32>(lines.point_count[k], task::max_points);
  for (int32 j = 2; j <= count; ++j) {
    const real xa = lines.line_x[k][j - 1];
    const real xb = lines.line_x[k][j];
    if (xa <= x && x <= xb) {
      level = core::interpolate_linear(lines.line_y[k][j - 1], lines.line_y[k][j], xa, xb, x);
      found = true;
    }
  }
  return found;
}

// A world point where a label drawn there starts, in the units of the device drawn into.
struct DevicePos {
  real x, y;
};
// Output mode 2 goes through the metafile scale, the other modes through the screen scale. Label
// boxes and drawn segments must both pass through here, or their overlap tests would compare
// different units.
DevicePos label_device_point(real x, real y) {
  if (core::program_state.output_mode == 2) return {world_to_metafile_x(x), world_to_metafile_y(y)};
  return {world_to_screen_x(x), world_to_screen_y(y)};
}

// Edges in device units with x0 <= x1 and y0 <= y1. The overlap and clipping tests depend on that
// order and do not sort the edges themselves.
struct LabelBox {
  real x0, x1, y0, y1;
};

// Whether the segment a-e passes through the box.
bool segment_meets_box(const LabelBox& b, DevicePos a, DevicePos e) {
  // Clips the segment, taken as parameter 0 to 1, against the four box edges and sees whether a
  // piece is left. For a box 0..10 by 0..4 and a segment from (-5, 2) to (5, 2), the left edge
  // raises t0 to 0.5, the right edge leaves t1 at 1, and the segment meets the box.
  real t0 = 0.0f, t1 = 1.0f;
  const real dx = e.x - a.x, dy = e.y - a.y;
  const real p[4] = {-dx, dx, -dy, dy};
  const real q[4] = {a.x - b.x0, b.x1 - a.x, a.y - b.y0, b.y1 - a.y};
  for (int k = 0; k < 4; ++k) {
    // The segment runs parallel to this edge, so dividing by p is impossible. It is either outside
    // for its whole length (q negative) or this edge sets no limit. Lying exactly on the edge
    // counts as meeting the box.
    if (p[k] == 0.0f) {
      if (q[k] < 0.0f) return false;
      continue;
    }
    const real t = q[k] / p[k];
    if (p[k] < 0.0f) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
    if (t0 > t1) return false;
  }
  return true;
}

// Where along a level a label of `characters` characters (size class 1) starting at (x, y)
// lies off the labels already placed (`taken`, to which its box is added): at x itself, or moved
// along the level behind the labels it would cover there (points close together beside the wall).
real free_label_place(real x, real y, int32 characters, std::vector<LabelBox>& taken) {
  real w = 0.0f, h = 0.0f;
  label_character_size(1, w, h);
  const DevicePos at = label_device_point(x, y);
  // Device units per world unit along x, measured over one unit. It turns the shift found in
  // device units back into a world x at the end. If it is not positive, the label stays at x.
  const real per_unit = label_device_point(x + 1.0f, y).x - at.x;
  const real length = static_cast<real>(characters) * w;
  LabelBox box{at.x, at.x + length, at.y - 0.25f * h, at.y + h};
  if (per_unit > 0.0f) {
    // A move puts the box just behind the label it hit, so that label cannot be hit again while
    // moves go towards larger x. One pass per placed label plus a final pass without a move is
    // therefore enough.
    for (std::size_t pass = 0; pass <= taken.size(); ++pass) {
      bool moved = false;
      for (const LabelBox& t : taken) {
        if (t.x0 < box.x1 && box.x0 < t.x1 && t.y0 < box.y1 && box.y0 < t.y1) {
          // Leaves a quarter of a character as a gap. With w = 8, a two-character label at 104
          // that meets one covering 100..116 moves to 118..134.
          box.x0 = t.x1 + 0.25f * w;
          box.x1 = box.x0 + length;
          moved = true;
        }
      }
      if (!moved) break;
    }
  }
  taken.push_back(box);
  return per_unit > 0.0f ? x + (box.x0 - at.x) / per_unit : x;
}

// A segment drawn across the layers, in device units, and how much a label on it hides: a wall
// or a bar drawn over a name hides it, a layer or groundwater line only crosses it.
struct DrawnSegment {
  DevicePos a, b;
  int32 weight;
};
// The weights are added up per segment met, so they rank the places: one wall or bar segment costs
// as much as 100 line segments, and one covered name as much as ten wall or bar segments.
constexpr int32 line_weight = 1;
constexpr int32 body_weight = 100;
constexpr int32 name_weight = 1000;

// What the system pictures draw across the layers: the layer lines, the groundwater line, the
// levels of the construction stages, the wall's outline and the nail and anchor bars.
std::vector<DrawnSegment> drawn_across_layers(const PictureTerrain& terrain, int32 layer_count,
                                              const task::AllNailRows& all) {
  const task::LayerLines& lines = terrain.lines;
  std::vector<DrawnSegment> out;
  // The lambda below captures this by reference, so a run gets the weight in force when it is
  // called. Lines have to be added before the switch to body_weight, the wall and bars after it.
  int32 weight = line_weight;
  auto run = [&](const real* x, const real* y, int32 n, bool closed) {
    for (int32 j = 1; j < n; ++j)
      out.push_back({label_device_point(x[j - 1], y[j - 1]), label_device_point(x[j], y[j]), weight});
    if (closed && n > 2) out.push_back({label_device_point(x[n - 1], y[n - 1]), label_device_point(x[0], y[0]), weight});
  };
  for (int32 k = 0; k <= layer_count; ++k) {
    const int32 n = std::clamp<int32>(lines.point_count[k], 0, task::max_points);
    run(lines.line_x[k].range(1, n), lines.line_y[k].range(1, n), n, false);
  }
  if (task::option_switches[task::switch_groundwater_present] == task::toggle_on) {
    const task::GroundwaterWorkLines& w = terrain.water;
    const int32 n = std::clamp<int32>(w.point_count[1], 0, task::max_points);
    const std::vector<real> x(w.x[1].begin(), w.x[1].begin() + n), y(w.y[1].begin(), w.y[1].begin() + n);
    run(x.data(), y.data(), n, false);
  }
  // The levels of the construction stages, as the loads sketch draws them.
  const task::WallSectionTable& t = task::wall_section_table;
  const int32 sections = std::clamp<int32>(t.section_count, 0, task::max_sections);
  if (sections >= 1 && t.section_values.contains(1) && t.section_values.contains(sections)) {
    // The stage levels reach a fortieth of the window width beyond the foot of the last section on
    // one side and the head of the first section on the other.
    const real d = (plot_state.world_xmax - plot_state.world_xmin) / 40.0f;
    const real stage_x[2] = {t.section_values[sections][task::sv_foot_x] - d, t.section_values[1][task::sv_head_x] + d};
    const int32 stages = std::clamp<int32>(task::construction_stage_table.stage_count, 0, task::max_stages);
    for (int32 k = 1; k <= stages; ++k) {
      const real level = task::construction_stage_table.stage_level[k];
      const real stage_y[2] = {level, level};
      run(stage_x, stage_y, 2, false);
    }
  }
  weight = body_weight;
  const calc::WallOutline& o = calc::wall_outline;
  const int32 n = std::clamp<int32>(o.point_count, 0, calc::max_outline_points);
  // The outline is closed back to its first point only when it has points beyond first_base_index,
  // the same condition under which draw_polyline_markers fills and closes it.
  if (n > 0) run(o.x.range(1, n), o.y.range(1, n), n, n > o.first_base_index);
  const int32 rows = std::clamp<int32>(all.entry_count, 0, task::max_all_rows);
  for (int32 r = 1; r <= rows; ++r) {
    const NailBar bar = nail_bar(all, r);
    run(bar.x.data(), bar.y.data(), static_cast<int32>(bar.x.size()), false);
  }
  return out;
}

// Writes the name of layer i inside the layer where nothing else is drawn: from the first point,
// counted from the mean of the layer's mid-depth points outwards, whose label box lies inside the
// window and meets no layer line, groundwater line, wall or nail and no name already written
// (`taken`). Where every place meets something (a layer thinner than its name), at the first
// that hides least: off the names, the wall and the bars before off the lines; at the mean
// itself when no place lies inside the window. The mid-depth points are sampled along the ground
// surface up to where the layer first becomes thinner than 0.001.
void draw_layer_name(const task::LayerLines& lines, int32 i, const std::string& name,
                     const std::vector<DrawnSegment>& drawn, std::vector<LabelBox>& taken) {
  const int32 surface_count = lines.point_count[0];
  if (surface_count < 2) return;
  const real x0 = lines.line_x[0][1];
  const real width = lines.line_x[0][surface_count] - x0;
  if (width == 0.0f || !std::isfinite(width)) return;
  // A hundredth of the surface width, so about 101 samples including both ends: width 40 gives
  // step 0.4 and (40 + 0.4) / 0.4 = 101. The step is negative when the surface runs towards
  // smaller x, and the count stays positive.
  const real step = width / 100.0f;
  // A width whose hundredth is no step (it rounds to 0) or that overflows a step beyond it:
  // no samples to take, no name.
  const real steps = (width + step) / step;
  if (!std::isfinite(steps) || steps < 1.0f || steps > 1000.0f) return;
  const int32 samples = static_cast<int32>(steps);
  real x = x0;
  real top = 0.0f, bottom = 0.0f;
  bool top_found = false, bottom_found = false;
  real sum_x = 0.0f, sum_y = 0.0f;
  int32 count = 0;
  std::vector<std::pair<real, real>> middles;
  for (int32 n = 1; n <= samples; ++n) {
    // The call stands to the left of || so that it runs for each sample and refreshes the level.
    // Once a line has been found, its last level stays in use where the line does not cover x.
    top_found = level_on_line(lines, i - 1, x, top) || top_found;
    bottom_found = level_on_line(lines, i, x, bottom) || bottom_found;
    const real thickness = top_found && bottom_found ? std::fabs(top - bottom) : 0.0f;
    if (thickness < min_layer_thickness) {
      // Thin samples before the layer has opened up are skipped, but the first thin one after that
      // ends the sampling. The name thus belongs to the first connected stretch that is thick
      // enough, not to a mean across a gap.
      if (count > 0) break;
    } else {
      // Counts the top and the bottom point as two points at the same x. With top 10 and bottom 6,
      // sum_y grows by 16 and count by 2, which gives the mid-depth 8.
      sum_x += 2.0f * x;
      sum_y += top + bottom;
      count += 2;
      middles.emplace_back(x, (top + bottom) / 2.0f);
    }
    x += step;
  }
  if (count == 0) return;
  const real n = static_cast<real>(count);
  const real mean_x = sum_x / n, mean_y = sum_y / n;
  const std::string shown = core::pad_right(name, task::layer_name_length);
  const real characters = static_cast<real>(core::trimmed_length(shown));
  real label_x = mean_x, label_y = mean_y;
  const PlotState& p = plot_state;
  const real span_x = p.world_xmax - p.world_xmin, span_y = p.world_ymax - p.world_ymin;
  // The search for a free place needs a name that is not blank, a window with a positive size and
  // large_picture at 0. Otherwise the name goes to the mean, and no box is added to taken.
  if (characters > 0.0f && sketch().large_picture == 0 && span_x > 0.0f && span_y > 0.0f) {
    real w = 0.0f, h = 0.0f;
    label_character_size(0, w, h);
    // The window in device units.
    const DevicePos low = label_device_point(p.world_xmin, p.world_ymin);
    const DevicePos high = label_device_point(p.world_xmax, p.world_ymax);
    // The corners are sorted because a device axis may run against the world axis, while the
    // window test below needs ordered edges.
    const LabelBox window{std::min(low.x, high.x), std::max(low.x, high.x), std::min(low.y, high.y),
                          std::max(low.y, high.y)};
    // Orders the candidates by horizontal distance from the mean. The sort is stable, so two
    // equally distant points keep their sampling order. The mean itself goes in front afterwards
    // and is tried first.
    std::stable_sort(middles.begin(), middles.end(), [&](const auto& a, const auto& b) {
      return std::fabs(a.first - mean_x) < std::fabs(b.first - mean_x);
    });
    middles.insert(middles.begin(), {mean_x, mean_y});
    const real length = characters * w;
    int32 best = -1;
    LabelBox best_box{};
    for (const auto& [mx, my] : middles) {
      // The label starts at the point; its box reaches a quarter of the height below the baseline.
      const DevicePos c = label_device_point(mx, my);
      const LabelBox box{c.x, c.x + length, c.y - 0.25f * h, c.y + h};
      // A label that would stick out of the window is no candidate at all, however little it
      // hides. If this rejects every place, best stays -1 and the name is written at the mean
      // without reserving a box.
      if (box.x0 < window.x0 || box.x1 > window.x1 || box.y0 < window.y0 || box.y1 > window.y1) continue;
      int32 hidden = 0;
      for (const DrawnSegment& d : drawn)
        if (segment_meets_box(box, d.a, d.b)) hidden += d.weight;
      for (const LabelBox& t : taken)
        if (t.x0 < box.x1 && box.x0 < t.x1 && t.y0 < box.y1 && box.y0 < t.y1) hidden += name_weight;
      // An equal score does not replace the earlier place, so among equally bad places the one
      // nearest to the mean wins.
      if (best >= 0 && hidden >= best) continue;
      best = hidden;
      best_box = box;
      label_x = mx;
      label_y = my;
      if (hidden == 0) break;
    }
    // Reserves the chosen box so that the names of the following layers keep clear of it.
    if (best >= 0) taken.push_back(best_box);
  }
  draw_text_label(0, 0, label_x, label_y, 2, shown, layer_name_colour, 0, 1, task::layer_name_length);
}

// Starts the line at point 1 and draws to point 1 again, so a line with a single point still
// issues a drawing call. In contrast, draw_layer_line needs two points.
void draw_line_through(const task::LayerLines& lines, int32 k, int32 colour) {
  const int32 count = std::min<int32>(lines.point_count[k], task::max_points);
  if (count < 1) return;
  plot_move_to(lines.line_x[k][1], lines.line_y[k][1]);
  for (int32 p = 1; p <= count; ++p) plot_line_to(lines.line_x[k][p], lines.line_y[k][p], colour);
}

}  // namespace

// Passes the strength values of the layers on so that their fill colours can be defined. Column 3
// of the parameters goes in as cohesion and column 4 as friction, moved from the 1-based table
// into 0-based arrays. Without a ground surface it does nothing.
void define_soil_layer_colours() {
  const task::SoilLayerTable& layers = task::soil_layer_table;
  if (task::layer_lines.point_count[0] < 1) return;
  const int32 layer_count = std::clamp<int32>(layers.layer_count, 0, task::max_layers);
  real friction[task::max_layers]{};
  real cohesion[task::max_layers]{};
  for (int32 i = 1; i <= task::max_layers; ++i) {
    cohesion[i - 1] = layers.layer_parameters[i][3];
    friction[i - 1] = layers.layer_parameters[i][4];
  }
  define_layer_colours(layer_count, friction, cohesion);
}

namespace {

// The layer drawing proper: fills, lines, the edited line with its point numbers, names.
void draw_layer_polygons(int32 line_colour, int32 label_colour, const task::AllNailRows& rows,
                         const PictureTerrain& terrain) {
  const task::LayerLines& lines = terrain.lines;
  const task::SoilLayerTable& layers = task::soil_layer_table;
  if (lines.point_count[0] < 1) return;
  const int32 layer_count = std::clamp<int32>(layers.layer_count, 0, task::max_layers);
  define_soil_layer_colours();

  const int32 colour_output = sketch().colour_output;
  // Layer i lies between line i - 1 and line i. Its polygon runs forwards along the upper line and
  // backwards along the lower one, which gives one closed ring; running both forwards would make
  // the sides cross. The vertices go into the shared polygon buffer from index 1.
  for (int32 i = 1; i <= layer_count; ++i) {
    int32 n = 0;
    const int32 upper = std::clamp<int32>(lines.point_count[i - 1], 0, task::max_points);
    const int32 lower = std::clamp<int32>(lines.point_count[i], 0, task::max_points);
    for (int32 p = 1; p <= upper; ++p) {
      ++n;
      plot_state.polygon_x[n] = lines.line_x[i - 1][p];
      plot_state.polygon_y[n] = lines.line_y[i - 1][p];
    }
    for (int32 p = lower; p >= 1; --p) {
      ++n;
      plot_state.polygon_x[n] = lines.line_x[i][p];
      plot_state.polygon_y[n] = lines.line_y[i][p];
    }
    // The colour number depends on the output setting: layer 3 is filled with 23 for setting 1 and
    // with 63 for setting 2. Other settings leave the layers unfilled.
    if (colour_output == 1) {
      plot_polygon(n, 20 + i, 20 + i, 1);
    } else if (colour_output == 2) {
      plot_polygon(n, 60 + i, 60 + i, 1);
    }
  }
  // Lines come after all the fills, since a fill drawn later would cover the boundary it shares
  // with its neighbour.
  for (int32 k = 0; k <= layer_count; ++k) draw_line_through(lines, k, line_colour);

  // The line being edited is drawn once more on top of the others, with its points numbered. An
  // index outside 0 to max_layers means that no line is marked.
  const int32 edited = sketch().current_element;
  if (edited >= 0 && edited <= task::max_layers) {
    draw_line_through(lines, edited, selected_colour);
    const int32 count = std::min<int32>(lines.point_count[edited], task::max_points);
    for (int32 j = 1; j <= count; ++j) {
      draw_text_label(0, 0, lines.line_x[edited][j], lines.line_y[edited][j], 2, point_number(j), label_colour, 0, 1,
                      2);
    }
  }
  // A label colour of 0 switches off the layer names. The point numbers of the edited line have
  // already been drawn by then.
  if (label_colour == 0) return;
  const auto drawn = drawn_across_layers(terrain, layer_count, rows);
  // One list for all layers, filled in layer order: an upper layer picks its place first and the
  // lower ones avoid it.
  std::vector<LabelBox> taken;
  for (int32 i = 1; i <= layer_count; ++i) {
    if (lines.point_count[i] >= 2) draw_layer_name(lines, i, layers.layer_names[i], drawn, taken);
  }
}

// The crossings of level y with one face of the outline, chosen as the Part's pick says.
bool cut_segment_at_line(real level, int32 face, int32 direction, int32 pick, real& x_out, real& y_out) {
  // Points 1 to e1 form face 1 and points e2 to n form face 2; the base between them is left out.
  // The face is walked in the given direction, which matters just for ties, because a later
  // crossing must be strictly better to replace an earlier one. Without a crossing the outputs
  // stay untouched.
  const calc::WallOutline& o = calc::wall_outline;
  const int32 n = o.point_count;
  const int32 e1 = o.first_base_index;
  const int32 e2 = o.second_base_index;
  std::vector<int32> run;
  if (face == 1 && direction == 1) {
    for (int32 k = 1; k <= e1; ++k) run.push_back(k);
  } else if (face == 1) {
    for (int32 k = e1; k >= 1; --k) run.push_back(k);
  } else if (direction == 1) {
    for (int32 k = n; k >= e2; --k) run.push_back(k);
  } else {
    for (int32 k = e2; k <= n; ++k) run.push_back(k);
  }
  bool found = false;
  real best_x = 0.0f, best_y = 0.0f;
  // Pick 1 takes the smallest x on face 1 and the largest x on face 2; pick 2 does the reverse.
  // With face 1 on the side of smaller x, pick 1 is the outermost crossing and pick 2 the
  // innermost.
  const bool take_smallest = (face == 1) == (pick == 1);
  for (std::size_t i = 0; i + 1 < run.size(); ++i) {
    const int32 a = run[i], b = run[i + 1];
    real cx = 0.0f, cy = 0.0f;
    int32 flag = 0;
    calc::intersect_line_segment(o.x[1], level, 0.0f, o.x[a], o.y[a], o.x[b], o.y[b], cx, cy, flag);
    if (flag != calc::crossing_found) continue;
    if (!found || (take_smallest ? cx < best_x : cx > best_x)) {
      best_x = cx;
      best_y = cy;
      found = true;
    }
  }
  if (!found) return false;
  x_out = best_x;
  y_out = best_y;
  return true;
}

// A horizontal cut through the wall at height y. Chords are kept in the order in which they are
// found, and fill_band joins their ends in that order.
struct Chord {
  real back_x, front_x, y;
};

// The chords of the middle-third bands; false when the construction ends early.
bool collect_band_chords(std::vector<Chord>& chords) {
  const calc::WallOutline& o = calc::wall_outline;
  const int32 n = o.point_count;
  const int32 e1 = o.first_base_index;
  const int32 e2 = o.second_base_index;
  auto add = [&](real back_x, real front_x, real y) {
    if (static_cast<int32>(chords.size()) >= max_chords) return false;
    chords.push_back({back_x, front_x, y});
    return true;
  };
  for (int32 i = 1; i <= e1 - 1; ++i) {
    real ax = o.x[i], ay = o.y[i];
    real bx = o.x[i + 1], by = o.y[i + 1];
    real dy = ay - by;
    // The front may reach lower than the back base point e2. The piece is then ended at that
    // level, as there is no back face below it: with e2 at height 1, a segment from 3 to 0 is
    // treated as 3 to 1.
    if (by < o.y[e2]) {
      real cy = 0.0f;
      if (!cut_segment_at_line(o.y[e2], 1, 2, 1, bx, cy)) return false;
      by = o.y[e2];
      dy = ay - by;
    }
    bool again = true;
    while (again) {
      again = false;
      bool split = false;
      if (dy != 0.0f) {
        if (dy > 0.0f) {
          // Looks from the top of the back face for a point strictly between the ends of the
          // piece. With a front piece from 6 to 0 and back points at 4 and 2, the pieces become 6
          // to 4, 4 to 2 and 2 to 0. The strict comparison keeps a height from splitting twice, so
          // the loop ends.
          for (int32 j = n; j >= e2; --j) {
            if (ay > o.y[j] && o.y[j] > by) {
              by = o.y[j];
              bx = core::interpolate_linear(o.x[i], o.x[i + 1], o.y[i], o.y[i + 1], by);
              split = true;
              break;
            }
          }
        } else {
          real cy = 0.0f;
          if (!cut_segment_at_line(ay, 1, 2, 2, bx, cy)) return false;
          by = ay;
          dy = ay - by;
        }
      }
      // Steps 4 and 5: chords at the upper end of the piece.
      bool step6 = false;
      int32 state = 2;
      for (int32 j = n; j > e2 && !step6; --j) {
        // Searches for a horizontal step of the back face at this height. Exact comparison works
        // after a split, because the height was copied from the back point and not computed.
        if (o.y[j] != ay || o.y[j - 1] != ay) continue;
        if (o.x[j] > o.x[j - 1]) {
          state = 2;
        } else if (o.x[j] < o.x[j - 1]) {
          real cx = 0.0f, cy = 0.0f;
          if (!cut_segment_at_line(ay, 2, 2, 1, cx, cy)) {
            step6 = true;
            break;
          }
          if (!add(cx, bx, by)) return false;
          state = 1;
        }
      }
      if (!step6) {
        real cx = 0.0f, cy = 0.0f;
        // A level that the back face does not reach gives no chord here, and the construction goes
        // on. A full chord list, on the other hand, ends it.
        if (cut_segment_at_line(ay, 2, 2, state == 1 ? 1 : 2, cx, cy)) {
          if (!add(cx, ax, ay)) return false;
        }
      }
      // Steps 6 and 7: chords at the lower end of the piece.
      bool step8 = false;
      state = 1;
      for (int32 j = n; j > e2 && !step8; --j) {
        if (o.y[j] != ay || o.y[j - 1] != ay) continue;
        if (o.x[j] < o.x[j - 1]) {
          state = 1;
        } else if (o.x[j] > o.x[j - 1]) {
          real cx = 0.0f, cy = 0.0f;
          if (!cut_segment_at_line(ay, 2, 2, 2, cx, cy)) {
            step8 = true;
            break;
          }
          if (!add(cx, bx, by)) return false;
          state = 2;
        }
      }
      if (!step8) {
        real cx = 0.0f, cy = 0.0f;
        if (cut_segment_at_line(by, 2, 2, state == 1 ? 1 : 2, cx, cy)) {
          if (!add(cx, bx, by)) return false;
        }
      }
      // Carries on with the rest of the same front segment, from the split point down to its
      // original end.
      if (split) {
        ax = bx;
        ay = by;
        bx = o.x[i + 1];
        by = o.y[i + 1];
        dy = ay - by;
        again = dy > 0.0f;
      }
    }
  }
  return true;
}

void fill_band(const std::vector<Chord>& chords, real share, int32 colour) {
  if (chords.empty()) return;
  int32 v = 0;
  const int32 limit = max_polygon_vertices;
  auto put = [&](real x, real y) {
    // Vertices beyond the size of the shared polygon buffer are dropped instead of written past
    // its end.
    if (v >= limit) return;
    ++v;
    plot_state.polygon_x[v] = x;
    plot_state.polygon_y[v] = y;
  };
  // One side of the strip is stored in chord order and the other in reverse, so that the vertices
  // form a closed ring.
  for (const Chord& c : chords) put((c.back_x + c.front_x) / 2.0f + (c.front_x - c.back_x) * share, c.y);
  for (auto it = chords.rbegin(); it != chords.rend(); ++it) {
    put((it->back_x + it->front_x) / 2.0f - (it->front_x - it->back_x) * share, it->y);
  }
  plot_polygon(v, -1, colour, 1);
}

}  // namespace

PictureTerrain task_terrain() { return {task::layer_lines, task::groundwater_work_lines}; }

PictureTerrain cut_terrain(const calc::ExcavationCut& cut) { return {cut.lines, cut.water}; }

void draw_soil_layers(int32 line_colour, int32 label_colour, const task::AllNailRows& rows,
                      const PictureTerrain& terrain) {
  draw_layer_polygons(line_colour, label_colour, rows, terrain);
}

// Draws one line without its fill, names or point numbers. Fewer than two points draw nothing.
void draw_layer_line(int32 k, int32 colour, const task::LayerLines& l) {
  const int32 n = std::clamp<int32>(l.point_count[k], 0, task::max_points);
  if (n < 2) return;
  plot_move_to(l.line_x[k][1], l.line_y[k][1]);
  for (int32 p = 2; p <= n; ++p) plot_line_to(l.line_x[k][p], l.line_y[k][p], colour);
}

void draw_groundwater(int32 colour, const task::GroundwaterWorkLines& w) {
  if (task::option_switches[task::switch_groundwater_present] == task::toggle_off) return;
  const int32 n = std::clamp<int32>(w.point_count[1], 0, task::max_points);
  std::vector<real> x(w.x[1].begin(), w.x[1].begin() + n);
  std::vector<real> y(w.y[1].begin(), w.y[1].begin() + n);
  draw_groundwater_line_labels(colour, 1, n, x.data(), y.data());
}

// The arrays are 0-based: point j sits at index j - 1. The selected colour goes to the line whose
// number equals the current subelement, but the point numbers appear whenever any subelement is
// selected.
void draw_groundwater_line_labels(int32 colour, int32 line_number, int32 n, const real* x, const real* y) {
  const int32 sub = sketch().current_subelement;
  const int32 c = sub > 0 && sub == line_number ? selected_colour : colour;
  for (int32 j = 2; j <= n; ++j) {
    plot_move_to(x[j - 2], y[j - 2]);
    draw_dashed_line(x[j - 1], y[j - 1], 1, c);
  }
  if (sub > 0) {
    // Starts empty on each call, so the numbers avoid one another within this line but not those
    // of another line. The 2 passed as length matches the two columns of point_number.
    std::vector<LabelBox> taken;
    for (int32 j = 1; j <= n; ++j)
      draw_text_label(0, 0, free_label_place(x[j - 1], y[j - 1], 2, taken), y[j - 1], 2, point_number(j),
                      selected_colour, 1, 1, 2);
  }
}

void draw_polyline_markers(const real* x, const real* y, int32 n, int32 e1, int32 e2, int32 colour, int32 kind) {
  // Keeps the copy below within the shared polygon buffer. An empty outline returns before x[0] is
  // read.
  n = std::clamp<int32>(n, 0, max_polygon_vertices);
  if (n < 1) return;
  int32 line_colour = colour;
  int32 fill_colour = wall_fill_colour;
  if (colour == own_wall_colour) {
    line_colour = 15;
    if (kind == -1) fill_colour = 92;
  }
  // The size of kind is the fill mode, while -1 also asks for the middle-third bands on top of a
  // mode 1 fill.
  const int32 fill_mode = std::abs(kind);
  for (int32 i = 1; i <= n; ++i) {
    plot_state.polygon_x[i] = x[i - 1];
    plot_state.polygon_y[i] = y[i - 1];
  }
  if (n > e1) plot_polygon(n, line_colour, fill_colour, fill_mode);
  if (kind == -1) {
    // The chords come from the global wall outline, not from the x and y passed in. Kind -1
    // therefore suits a call that draws that very outline, as draw_wall_outline does.
    std::vector<Chord> chords;
    if (collect_band_chords(chords)) {
      // The wider band goes first, since the inner one lies within it and would be covered in the
      // other order.
      fill_band(chords, 1.0f / 3.0f, outer_band_colour);
      fill_band(chords, 1.0f / 6.0f, inner_band_colour);
    }
  }
  (void)e2;
  // The outline is drawn last so that the fills do not hide it. It is read from x and y because
  // fill_band has overwritten the polygon buffer.
  plot_move_to(x[0], y[0]);
  for (int32 i = 1; i <= n; ++i) plot_line_to(x[i - 1], y[i - 1], line_colour);
  if (n > e1) plot_line_to(x[0], y[0], line_colour);
}

// Copies the 1-based outline into the 0-based arrays that draw_polyline_markers expects.
void draw_wall_outline(int32 colour, int32 kind) {
  const calc::WallOutline& o = calc::wall_outline;
  const int32 n = std::clamp<int32>(o.point_count, 0, calc::max_outline_points);
  std::vector<real> x, y;
  for (int32 i = 1; i <= n; ++i) {
    x.push_back(o.x[i]);
    y.push_back(o.y[i]);
  }
  draw_polyline_markers(x.data(), y.data(), n, o.first_base_index, o.second_base_index, colour, kind);
}

void draw_frame_rectangle(int32 colour) {
  const task::CircleSearchInput& g = task::circle_search_input;
  const real x1 = g.grid_x[1], x2 = g.grid_x[3], y1 = g.grid_y[1], y2 = g.grid_y[3];
  plot_move_to(x1, y1);
  plot_line_to(x1, y2, colour);
  plot_line_to(x2, y2, colour);
  plot_line_to(x2, y1, colour);
  plot_line_to(x1, y1, colour);
  // A grid finer than the check allows (a damaged file) is drawn as its frame alone.
  const bool drawable =
      g.grid_divisions_h <= task::max_grid_divisions && g.grid_divisions_v <= task::max_grid_divisions;
  const int32 nx = drawable ? g.grid_divisions_h : 0, ny = drawable ? g.grid_divisions_v : 0;
  // The number of divisions counts the inner lines, which cut the frame into nx + 1 strips: from 0
  // to 10 with nx = 4, the lines stand at 2, 4, 6 and 8.
  for (int32 i = 1; i <= nx; ++i) {
    const real x = x1 + static_cast<real>(i) * (x2 - x1) / static_cast<real>(nx + 1);
    plot_move_to(x, y1);
    plot_line_to(x, y2, colour);
  }
  for (int32 i = 1; i <= ny; ++i) {
    const real y = y1 + static_cast<real>(i) * (y2 - y1) / static_cast<real>(ny + 1);
    plot_move_to(x1, y);
    plot_line_to(x2, y, colour);
  }
}

GridCorner task_grid_corner() {
  const task::CircleSearchInput& g = task::circle_search_input;
  return {g.grid_x[3], g.grid_y[3]};
}

// Starts from the box of the wall outline and then adjusts or replaces it according to the size of
// mode. A negative mode returns this plain box; a positive one goes on to fit it to the
// height-to-width ratio of the selected frame.
void wall_drawing_extents(int32 mode, real& xmin, real& xmax, real& ymin, real& ymax, GridCorner grid_corner,
                          const task::LayerLines& lines) {
  const calc::WallOutline& o = calc::wall_outline;
  const task::WallSectionTable& t = task::wall_section_table;
  const core::SketchState& s = sketch();
  const int32 m = std::abs(mode);
  // A section missing from the table reads as 0, so the box formulas below need no check of their
  // own.
  auto value = [&](int32 section, int n) {
    return t.section_values.contains(section) ? t.section_values[section][n] : 0.0f;
  };
  auto widen = [&](real x, real y) {
    if (x < xmin) xmin = x;
    if (x > xmax) xmax = x;
    if (y < ymin) ymin = y;
    if (y > ymax) ymax = y;
  };
  // Starts inside out, so that the first point sets all four limits. If no point follows, the box
  // stays inverted, which is how an empty picture is recognised later.
  xmin = ymin = 1e11f;
  xmax = ymax = -1e11f;
  const int32 n_outline = std::clamp<int32>(o.point_count, 0, calc::max_outline_points);
  for (int32 i = 1; i <= n_outline; ++i) widen(o.x[i], o.y[i]);
  const int32 count = t.section_count;
  const int32 c = t.current_section;
  if (m == 12) {
    const int32 last = std::clamp<int32>(count, 1, task::max_sections);
    if (s.section_drawn > 0 && count > 1) {
      xmax = xmax + (value(c, task::sv_head_y) - value(c, task::sv_foot_y)) / 4.0f;
    }
    // The cases of mode 12 run one after another and a later one may overwrite the limits set by
    // an earlier one, so their order matters. This one shows all sections with margins: a wall 8
    // high gives d = 2, and the right side gets 5.
    if (s.current_subelement > 0 && count > 1) {
      xmin = value(last, task::sv_foot_x);
      xmax = value(1, task::sv_head_x);
      ymax = value(1, task::sv_head_y);
      ymin = value(last, task::sv_foot_y);
      const real d = (ymax - ymin) / 4.0f;
      ymin -= d;
      ymax += d;
      xmin -= d;
      xmax += 2.5f * d;
    }
    if ((s.current_subelement == 0 || s.section_drawn == 0) && count > 1) {
      xmax = value(1, task::sv_head_x) + (value(1, task::sv_head_y) - value(1, task::sv_foot_y)) / 4.0f;
      ymin = value(last, task::sv_foot_y);
      ymax = std::max(ymax, value(1, task::sv_head_y) + (ymax - ymin) / 8.0f);
    }
    // A negative subelement narrows the view to the current section. The right side is then
    // stretched to the farthest nail row of the section drawn.
    if (s.current_subelement < 0) {
      xmin = value(c, task::sv_foot_x);
      xmax = value(c, task::sv_head_x);
      ymax = value(c, task::sv_head_y);
      ymin = value(c, task::sv_foot_y);
      const real d = (ymax - ymin) / 8.0f;
      ymin -= d;
      ymax += d;
      xmin -= d;
      const int32 drawn = s.section_drawn;
      if (drawn > 0 && t.nail_row_count.contains(drawn)) {
        const int32 rows = std::clamp<int32>(t.nail_row_count[drawn], 0, task::max_rows);
        for (int32 r = 1; r <= rows; ++r) {
          const task::RowValues& row = t.nail_tables[drawn][r];
          xmax = std::max(xmax, row[9] + row[2] + row[3]);
        }
      }
    }
    // With a single section this replaces whatever the cases above have set. A height of 10 adds 5
    // on the right and 2 at the top.
    if (count == 1) {
      const real h = value(1, task::sv_head_y) - value(1, task::sv_foot_y);
      xmin = value(1, task::sv_foot_x);
      xmax = value(1, task::sv_head_x) + h / 2.0f;
      ymin = value(1, task::sv_foot_y);
      ymax = value(1, task::sv_head_y) + h / 5.0f;
    }
  } else if (m == 13) {
    xmin = value(c, task::sv_foot_x);
    ymin = value(c, task::sv_foot_y);
    const int32 last = std::clamp<int32>(lines.point_count[0], 0, task::max_points);
    if (last >= 1) {
      xmax = lines.line_x[0][last];
      ymax = lines.line_y[0][last];
    }
  } else if (m == 15) {
    // Makes the box two and a half times as wide, with the extra room on the right: 0 to 10
    // becomes 0 to 25.
    xmax += 1.5f * (xmax - xmin);
  } else if (m != 18) {
    const int32 layer_count = std::clamp<int32>(task::soil_layer_table.layer_count, 0, task::max_layers);
    for (int32 k = 0; k <= layer_count; ++k) {
      const int32 points = std::clamp<int32>(lines.point_count[k], 0, task::max_points);
      for (int32 p = 1; p <= points; ++p) widen(lines.line_x[k][p], lines.line_y[k][p]);
    }
    if (m == 11 && task::option_switches[switch_circles] == task::toggle_on &&
        task::option_switches[task::switch_circle_centres] == task::centres_grid) {
      xmin = std::min(xmin, task::circle_search_input.grid_x[1]);
      xmax = std::max(xmax, grid_corner.x);
      ymax = std::max(ymax, grid_corner.y);
    }
  }
  // Modes 2 to 9 add m quarters of the height above the picture, so mode 4 doubles it.
  if (m > 1 && m < 10) ymax += (ymax - ymin) * static_cast<real>(m) / 4.0f;
  widen_degenerate_box(xmin, xmax, ymin, ymax);
  const real raw_xmin = xmin, raw_xmax = xmax;
  if (mode < 0) return;
  // An empty box (nothing to draw) stays empty, so that the callers can tell.
  if (xmin > xmax && ymin > ymax) return;
  const PlotState& p = plot_state;
  if (p.selected_frame_xmax == 0.0f) return;
  real r = p.selected_frame_ymax / p.selected_frame_xmax;
  // For output other than mode 0, the ratio is corrected by pixel height over window height and
  // window width over pixel width. The zero checks guard the two divisors.
  if (core::program_state.output_mode != 0 && s.pixel_width != 0 && s.window_height != 0) {
    r = r * static_cast<real>(s.pixel_height) / static_cast<real>(s.window_height) * static_cast<real>(s.window_width) /
        static_cast<real>(s.pixel_width);
  }
  // Written as a negation so that a ratio that is not a number also returns here.
  if (!(r > 0.0f)) return;
  fit_box_to_ratio(r, xmin, xmax, ymin, ymax);
  // These modes keep the picture centred on the width it had before the fit: limits 0 to 10 fitted
  // to a width of 20 become -5 to 15.
  if (m == 12 || m == 18) {
    const real width = xmax - xmin;
    const real middle = (raw_xmin + raw_xmax) / 2.0f;
    xmin = middle - width / 2.0f;
    xmax = middle + width / 2.0f;
  }
}

}  // namespace pictures
