// Seeded random tasks that the input check accepts: terraced walls of nail and
// anchor sections over layered soil, water, loads, stages and every option, each
// group kept only where the check reports no error.
#include "support/random_task.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <vector>

#include "calc/calc.h"
#include "core/program_state.h"
#include "gui/section_geometry.h"
#include "support/polylines.h"
#include "task/task.h"
#include "task/task_data.h"
#include "task/task_file.h"

namespace test_support {

namespace {

using namespace task;

// A small generator whose values are the same on every platform and library.
class Dice {
 public:
  // The standard fixes the number sequence of mt19937 but not the algorithms of its distributions,
  // so the members below derive their values from the raw output themselves.
  explicit Dice(std::uint32_t seed) : engine_(seed) {}
  real uniform(real low, real high) {
    // The upper 24 of the 32 bits over 2^24 give u in [0, 1): a raw 0x80000000 becomes 8388608 /
    // 16777216 = 0.5, and uniform(2, 4) returns 3. The cast to real can still round a value just
    // below high up to high.
    const double u = static_cast<double>(engine_() >> 8) / 16777216.0;
    return static_cast<real>(low + (high - low) * u);
  }
  // Both ends are included: for pick(2, 5) a raw 10 gives 10 % 4 = 2 and so 4. high must not be
  // below low; high = low - 1 would divide by zero.
  int32 pick(int32 low, int32 high) {
    return low + static_cast<int32>(engine_() % static_cast<std::uint32_t>(high - low + 1));
  }
  // Takes one draw whatever p is; the quotient stays below 1, so p = 1 is always true and p = 0
  // never.
  bool chance(double p) { return static_cast<double>(engine_() >> 8) / 16777216.0 < p; }
  // Takes no draw. The nearest multiple can pass a bound that is no multiple of step itself: 1.23
  // at step 0.05 becomes 1.25.
  real round(real value, real step) { return std::round(value / step) * step; }

 private:
  std::mt19937 engine_;
};

// Calls fx on every x coordinate of the task and fy on every y coordinate: the terrain,
// layers, water, walls and rows, loads, stage levels, circle grid and the recalculated
// slip surface, each copy of them alike.
void for_each_coordinate(const std::function<void(real&)>& fx, const std::function<void(real&)>& fy) {
  // Only points 1..count are visited, so cleared points beyond the count stay 0; the second bound
  // keeps an oversized count inside the arrays.
  auto line = [&](PointCoords& xs, PointCoords& ys, int32 count) {
    for (int32 p = 1; p <= count && p <= max_points; ++p) {
      fx(xs[p]);
      fy(ys[p]);
    }
  };
  GroundSurfaceLines& g = ground_surface_lines;
  line(g.initial_surface.x, g.initial_surface.y, g.initial_surface.point_count);
  for (int32 p = 1; p <= g.initial_surface.point_count && p <= max_points; ++p) fy(g.initial_surface.y_e[p]);
  line(g.final_surface.x, g.final_surface.y, g.final_surface.point_count);
  for (int32 k = 0; k <= max_layers; ++k)
    line(layer_lines.line_x[k], layer_lines.line_y[k], layer_lines.point_count[k]);
  line(groundwater_lines.x, groundwater_lines.y, groundwater_lines.point_count);
  // The copies made by copy_work_lines(), water in 1 and initial ground in 2. They have to move
  // with their sources or the two would disagree.
  for (int32 k = 1; k <= 2; ++k) {
    line(groundwater_work_lines.x[k], groundwater_work_lines.y[k], groundwater_work_lines.point_count[k]);
  }
  // Sections, rows, loads and stages are walked over their full tables, not up to their counts, so
  // an unused slot holding 0 becomes dx or dy after move_task().
  for (int32 s = 1; s <= max_sections; ++s) {
    auto& v = wall_section_table.section_values[s];
    fx(v[sv_foot_x]);
    fx(v[sv_head_x]);
    fy(v[sv_foot_y]);
    fy(v[sv_head_y]);
    for (int32 r = 1; r <= max_rows; ++r) {
      fx(wall_section_table.nail_tables[s][r][col_head_x]);
      fy(wall_section_table.nail_tables[s][r][col_head_y]);
    }
  }
  // The working copy of the current section repeats values of the table above and must get the
  // same change.
  CurrentWallSection& c = current_wall_section;
  fx(c.foot_x);
  fx(c.head_x);
  fy(c.foot_y);
  fy(c.head_y);
  for (int32 r = 1; r <= max_rows; ++r) {
    fx(c.nail_row_table[r][col_head_x]);
    fy(c.nail_row_table[r][col_head_y]);
  }
  for (int32 r = 1; r <= max_all_rows; ++r) {
    fx(all_nail_rows.rows[r][col_head_x]);
    fy(all_nail_rows.rows[r][col_head_y]);
  }
  for (int32 i = 1; i <= max_line_loads; ++i) fx(line_load_table.x[i]);
  for (int32 i = 1; i <= max_area_loads; ++i) {
    fx(area_load_table.x_start[i]);
    fx(area_load_table.x_end[i]);
  }
  for (int32 k = 1; k <= max_stages; ++k) fy(construction_stage_table.stage_level[k]);
  for (int32 corner = 1; corner <= grid_corner_count; ++corner) {
    fx(circle_search_input.grid_x[corner]);
    fy(circle_search_input.grid_y[corner]);
  }
  RecalculationInput& r = recalculation_input;
  fx(r.kink_x);
  fy(r.kink_y);
  fx(r.end_x);
  // The radius is a length, not a position, so it is left out: a shift of the task must not alter
  // it.
  fx(r.circle_x);
  fy(r.circle_y);
}

// Where the generated task's coordinates lie (set for each task by generate_random_task).
Coordinates placement = Coordinates::as_drawn;

// A coordinate as the task will hold it.
real placed(real v) { return placement == Coordinates::as_drawn ? v : on_coordinate_grid(v); }

// Every coordinate of the task as placed.
void place_coordinates() {
  if (placement == Coordinates::as_drawn) return;
  const auto place = [](real& v) { v = placed(v); };
  // x and y share one grid. Rounding a value already on it changes nothing, so the repeated calls
  // after each group leave the coordinates of earlier groups alone.
  for_each_coordinate(place, place);
}

// The working lines of the calculations: the entered water line and the initial ground.
void copy_work_lines() {
  GroundwaterWorkLines& w = groundwater_work_lines;
  // These are copies, not views: whoever changes the water line or the initial ground has to call
  // this again, as terrain_sections_layers() and groundwater() do.
  w.point_count[1] = groundwater_lines.point_count;
  w.x[1] = groundwater_lines.x;
  w.y[1] = groundwater_lines.y;
  const InitialSurface& initial = ground_surface_lines.initial_surface;
  w.point_count[2] = initial.point_count;
  w.x[2] = initial.x;
  w.y[2] = initial.y;
}

// Geometry the later groups place their input on.
struct Frame {
  // The defaults stay in force when every attempt at the terrain is refused, because
  // generate_random_task() then restores the frame along with the task.
  real x_max = 60.0f;
  real foot_x = 32.0f;  // foot of the lowest section
  real foot_y = 30.0f;
  real head_x = 33.0f;  // head of the highest section
  real head_y = 36.0f;
  real top_y = 40.0f;  // highest ground
};

// Section s as the working copy, its rows laid out and stored in the section table.
void lay_out_section(Dice& d, int32 s, int32 type, Point foot, Point head, bool anchors_in_nail_wall) {
  WallSectionTable& t = wall_section_table;
  t.current_section = s;
  t.section_names[s] = "A " + std::to_string(s);
  t.wall_type[s] = type;
  CurrentWallSection& c = current_wall_section;
  // Starts from a blank record, so that no anchor values or rows of the section laid out before it
  // carry over into this one.
  c = CurrentWallSection{};
  c.foot_x = foot.x;
  c.foot_y = foot.y;
  c.head_x = head.x;
  c.head_y = head.y;
  c.wall_thickness = d.round(d.uniform(0.15f, 0.4f), 0.01f);
  c.wall_unit_weight = d.chance(0.3) ? 0.0f : 25.0f;
  const real height = head.y - foot.y;
  c.first_row_distance = d.round(d.uniform(0.4f, std::min(1.2f, 0.4f * height)), 0.05f);
  c.row_spacing = d.round(d.uniform(0.7f, 1.8f), 0.05f);
  c.horizontal_spacing = d.round(d.uniform(1.0f, 2.5f), 0.1f);
  // The longest nail grows with the wall: a height of 5 allows lengths from 2.0 to 6.5.
  c.nail_length = d.round(d.uniform(2.0f, 0.9f * height + 2.0f), 0.1f);
  c.nail_inclination = d.round(d.uniform(0.0f, 25.0f), 1.0f);
  c.bond_limit_force = d.round(d.uniform(8.0f, 60.0f), 0.5f);
  c.nail_spring = d.chance(0.3) ? d.round(d.uniform(1000.0f, 50000.0f), 100.0f) : 0.0f;
  c.nail_area = d.chance(0.5) ? d.round(d.uniform(3.0f, 8.0f), 0.1f) : 0.0f;
  // Follows the area without a draw of its own: the two are either both set or both 0.
  c.nail_yield = c.nail_area > 0.0f ? 500.0f : 0.0f;
  c.body_back_inclination = d.chance(0.3) ? d.round(d.uniform(-10.0f, 15.0f), 1.0f) : 0.0f;
  const bool anchors = type == anchor_wall;
  if (anchors || anchors_in_nail_wall) {
    c.anchor_extra = d.round(d.uniform(0.0f, 1.0f), 0.1f);
    c.anchor_length = d.round(d.uniform(6.0f, 14.0f), 0.5f);
    c.anchor_body_length = d.round(d.uniform(3.0f, 6.0f), 0.5f);
    c.anchor_inclination = d.round(d.uniform(10.0f, 30.0f), 1.0f);
    c.anchor_force = d.round(d.uniform(100.0f, 600.0f), 10.0f);
    // Stays below the anchor force even after rounding: a force of 330 with the factor 0.8 gives
    // 264, rounded to 260. At the smallest force of 100 the limit is 80.
    c.prestress_force = d.round(d.uniform(0.0f, 0.8f) * c.anchor_force, 10.0f);
    c.anchor_spring = d.chance(0.5) ? d.round(d.uniform(5000.0f, 80000.0f), 100.0f) : 0.0f;
    c.anchor_area = d.round(d.uniform(5.0f, 15.0f), 0.1f);
    c.anchor_yield = 1570.0f;
  }
  // Has to come before the branches below, which read current_row_count and overwrite single rows;
  // the count was reset with the rest of the record.
  gui::compute_section_geometry(0);
  if (anchors) {
    for (int32 mode : {14, 12, 13, 10}) gui::compute_section_geometry(mode);
  } else if (anchors_in_nail_wall && c.current_row_count >= 2) {
    // One row of the nail wall becomes an anchor row.
    const int32 r = d.pick(1, c.current_row_count);
    // The whole set of anchor values replaces the nail values of the row, and its nail force goes
    // to 0. The positive body length is what makes stages() count it as an anchor row.
    RowValues& row = c.nail_row_table[r];
    row[col_length] = c.anchor_length;
    row[col_body_length] = c.anchor_body_length;
    row[col_inclination] = c.anchor_inclination;
    row[col_anchor_force] = c.anchor_force;
    row[col_prestress] = c.prestress_force;
    row[col_spring] = c.anchor_spring;
    row[col_nail_force] = 0.0f;
  }
  // This and the store come after the row changes, so that what is stored is the finished section.
  gui::compute_section_geometry(7);
  store_mask_copies();
}

// Terraced sections on a matching ground surface, and the layers under it.
void terrain_sections_layers(Dice& d, Frame& f) {
  const int32 sections = d.chance(0.4) ? 1 : d.pick(1, max_sections);
  // From the lowest section upwards: foot, head, then a berm to the next foot.
  std::vector<Point> feet(static_cast<std::size_t>(sections + 1));
  // Both lists are indexed by section number from 1; element 0 is unused.
  std::vector<Point> heads(static_cast<std::size_t>(sections + 1));
  Point p{32.0f, 30.0f};
  // The highest section number is the lowest wall and section 1 the top one, so the walk upwards
  // counts down.
  for (int32 s = sections; s >= 1; --s) {
    const real height = d.round(d.uniform(3.0f, sections == 1 ? 10.0f : 6.0f), 0.1f);
    const real batter = d.chance(0.4) ? 0.0f : d.round(d.uniform(0.05f, 0.35f), 0.01f);
    feet[static_cast<std::size_t>(s)] = p;
    // From the foot (32, 30), a height of 5 and a batter of 0.2 put the head at (33, 35); a berm
    // of 1.5 then puts the next foot at (34.5, 35).
    heads[static_cast<std::size_t>(s)] = {p.x + d.round(batter * height, 0.01f), p.y + height};
    p = {heads[static_cast<std::size_t>(s)].x + d.round(d.uniform(1.0f, 3.0f), 0.1f),
         heads[static_cast<std::size_t>(s)].y};
  }
  f.foot_x = feet[static_cast<std::size_t>(sections)].x;
  f.foot_y = feet[static_cast<std::size_t>(sections)].y;
  f.head_x = heads[1].x;
  f.head_y = heads[1].y;
  // The ground behind the top wall rises by 0 to 5 over the 15 to 30 up to the right edge, which
  // leaves the room that loads() needs for its spacing.
  f.top_y = f.head_y + d.round(d.uniform(0.0f, 5.0f), 0.1f);
  f.x_max = f.head_x + d.round(d.uniform(15.0f, 30.0f), 1.0f);

  // The final ground: level in front, each wall, the berms, the slope behind.
  const real front = f.foot_y + 0.2f;
  // The ground in front lies 0.2 above the foot, so the lowest wall is embedded by that much. The
  // last point stops 0.09 short of the foot, which keeps x increasing when the wall is vertical.
  std::vector<Point> final_surface{{0.0f, front}, {f.foot_x - 7.0f, front}, {f.foot_x - 0.09f, front}};
  for (int32 s = sections; s >= 1; --s) {
    final_surface.push_back(heads[static_cast<std::size_t>(s)]);
    // The berm ends 0.01 before the next foot, so x still increases if that wall is vertical: foot
    // 34.5, berm end 34.49, head 34.5. The top wall has no berm.
    if (s > 1)
      final_surface.push_back({feet[static_cast<std::size_t>(s - 1)].x - 0.01f, heads[static_cast<std::size_t>(s)].y});
  }
  final_surface.push_back({f.x_max, f.top_y});
  // The initial ground: the excavated wedge in front of the walls still stands.
  std::vector<Point> initial = final_surface;
  for (std::size_t i = 2; i + 1 < initial.size(); ++i) {
    // A straight line from the second point to the top head, applied only where it lies above the
    // final ground. With the foot at 32, the head at (33, 35) and the front at 30.2, the point at
    // x 31.91 has the share 6.91 / 8 = 0.864 and rises to about 34.35. The first two points and
    // the last stay as they are.
    const real share = (initial[i].x - initial[1].x) / (f.head_x - initial[1].x);
    initial[i].y = std::max(initial[i].y, front + share * (f.head_y - front));
  }
  GroundSurfaceLines& g = ground_surface_lines;
  set_polyline(g.final_surface.x, g.final_surface.y, g.final_surface.point_count, final_surface);
  set_polyline(g.initial_surface.x, g.initial_surface.y, g.initial_surface.point_count, initial);
  // Copies the whole array, so the second set of heights matches the first beyond the last point
  // too.
  g.initial_surface.y_e = g.initial_surface.y;
  set_polyline(layer_lines.line_x[0], layer_lines.line_y[0], layer_lines.point_count[0], final_surface);

  // Layer bottoms falling from near the wall's foot; the last one deep down.
  SoilLayerTable& soil = soil_layer_table;
  const int32 layers = d.chance(0.3) ? 1 : d.pick(1, max_layers);
  std::vector<real> bottoms;
  for (int32 k = 1; k < layers; ++k) bottoms.push_back(d.round(d.uniform(f.foot_y - 12.0f, f.top_y - 0.5f), 0.01f));
  // Layers are numbered from the top down, so the bottoms must fall with k.
  std::sort(bottoms.begin(), bottoms.end(), std::greater<>());
  // Two equal bottoms would enclose a layer without thickness. Dropping one makes layer_count
  // smaller than the number drawn.
  bottoms.erase(std::unique(bottoms.begin(), bottoms.end()), bottoms.end());
  // Every drawn bottom lies at least 12 below a foot at 30, or higher, thus from 18 up, so 0 at
  // the end keeps the falling order.
  bottoms.push_back(0.0f);
  soil.layer_count = static_cast<int32>(bottoms.size());
  // All slots are emptied first, because the task before may have had more layers than this one.
  for (int32 k = 1; k <= max_layers; ++k) {
    soil.layer_names[k].clear();
    layer_lines.point_count[k] = 0;
    layer_lines.line_x[k].fill(0.0f);
    layer_lines.line_y[k].fill(0.0f);
    for (int c = 1; c <= layer_parameter_count; ++c) soil.layer_parameters[k][c] = 0.0f;
  }
  for (int32 k = 1; k <= soil.layer_count; ++k) {
    const real y = bottoms[static_cast<std::size_t>(k - 1)];
    soil.layer_names[k] = "Schicht " + std::to_string(k);
    set_polyline(layer_lines.line_x[k], layer_lines.line_y[k], layer_lines.point_count[k], {{0.0f, y}, {f.x_max, y}});
    const real gamma = d.round(d.uniform(16.0f, 23.0f), 0.5f);
    soil.layer_parameters[k][1] = gamma;
    soil.layer_parameters[k][2] = gamma - 10.0f;
    const bool clay = d.chance(0.15);  // phi 0, cohesion only
    // Parameters 3 and 4 are never both 0: clay gets at least 10 in the third and 0 in the fourth,
    // any other soil at least 20 in the fourth.
    soil.layer_parameters[k][3] =
        clay ? d.round(d.uniform(10.0f, 60.0f), 0.5f) : (d.chance(0.5) ? 0.0f : d.round(d.uniform(0.0f, 20.0f), 0.5f));
    soil.layer_parameters[k][4] = clay ? 0.0f : d.round(d.uniform(20.0f, 40.0f), 0.5f);
  }

  wall_section_table.section_count = sections;
  for (int32 s = 1; s <= sections; ++s) {
    const int32 type = d.chance(0.3) ? anchor_wall : nail_wall;
    // The last argument takes a draw only for a nail wall, since an anchor wall ends the condition
    // early.
    lay_out_section(d, s, type, feet[static_cast<std::size_t>(s)], heads[static_cast<std::size_t>(s)],
                    type == nail_wall && d.chance(0.15));
  }
  // The loop leaves the last section in the working copy; the first is made current again.
  wall_section_table.current_section = 1;
  get_wall_section_data(1);

  // What lay on the sample's terrain: its water line, stages and loads go; the later groups
  // draw their own.
  const real water = f.foot_y - 2.0f;
  set_polyline(groundwater_lines.x, groundwater_lines.y, groundwater_lines.point_count,
               {{0.0f, water}, {f.x_max, water}});
  // Needed here because both sources, the water line and the initial ground, have just been
  // replaced.
  copy_work_lines();
  construction_stage_table = ConstructionStageTable{};
  line_load_table.load_count = 0;
  area_load_table.load_count = 0;
  // The switches go off together with the counts, so the task stays consistent if loads() is
  // refused later.
  option_switches[switch_line_loads_present] = toggle_off;
  option_switches[switch_area_loads_present] = toggle_off;
  // Gives every new section a grade even if facing() is refused, since there may be more sections
  // than before.
  for (int32 s = 1; s <= sections; ++s) {
    facing_design_input.concrete_grade[s] = 5;
    facing_design_input.steel_grade[s] = 1;
  }
}

void groundwater(Dice& d, const Frame& f) {
  if (d.chance(0.4)) {
    // The line itself stays as terrain_sections_layers() left it; only the switch says that there
    // is no water.
    option_switches[switch_groundwater_present] = toggle_off;
    return;
  }
  option_switches[switch_groundwater_present] = toggle_on;
  const real level = d.round(d.uniform(f.foot_y - 6.0f, f.foot_y - 0.1f), 0.01f);
  std::vector<Point> line{{0.0f, level}};
  // The optional rise of at most 0.1 matches the gap of 0.1 kept below the foot, so the water does
  // not climb above about foot level.
  if (d.chance(0.5)) line.push_back({f.head_x, level + d.round(d.uniform(0.0f, 0.1f), 0.01f)});
  // Ends at the x of the last ground point as stored, which may have been placed on the grid,
  // rather than at the drawn f.x_max. The height repeats the point before, so the last stretch is
  // level.
  line.push_back({layer_lines.line_x[0][layer_lines.point_count[0]], line.back().y});
  set_polyline(groundwater_lines.x, groundwater_lines.y, groundwater_lines.point_count, line);
  copy_work_lines();
}

int32 random_stage_code(Dice& d) {
  const int32 stages = construction_stage_table.stage_count;
  // Reads the stage count, so stages() has to run before loads(). With 3 stages the code is drawn
  // from 1 to 5.
  return d.chance(0.7) ? load_for_all_stages : d.pick(1, stages + 2);
}

void loads(Dice& d, const Frame& f) {
  LineLoadTable& line = line_load_table;
  AreaLoadTable& area = area_load_table;
  line.load_count = d.chance(0.5) ? 0 : d.pick(1, 4);
  option_switches[switch_line_loads_present] = line.load_count > 0 ? toggle_on : toggle_off;
  std::vector<real> xs;
  for (int32 i = 1; i <= line.load_count; ++i) {
    real x = 0.0f;
    // Draws again until the load is at least 0.5 from the line loads before it. This ends, because
    // at most three earlier loads block about 1 each of a stretch of at least 14.
    do {
      x = d.round(d.uniform(f.head_x + 0.5f, f.x_max - 0.5f), 0.1f);
    } while (std::any_of(xs.begin(), xs.end(), [x](real o) { return std::fabs(o - x) < 0.5f; }));
    xs.push_back(x);
    line.x[i] = x;
    line.load[i] = d.round(d.uniform(5.0f, 150.0f), 1.0f);
    line.load_variable[i] = d.chance(0.5) ? toggle_on : toggle_off;
    line.from_stage[i] = random_stage_code(d);
  }
  area.load_count = d.chance(0.3) ? 0 : d.pick(1, 4);
  option_switches[switch_area_loads_present] = area.load_count > 0 ? toggle_on : toggle_off;
  for (int32 i = 1; i <= area.load_count; ++i) {
    real start = 0.0f;
    // xs holds line loads only: an area load may not start near one of them, but area loads may
    // overlap each other.
    do {
      start = d.round(d.uniform(f.head_x, f.x_max - 2.0f), 0.1f);
    } while (std::any_of(xs.begin(), xs.end(), [start](real o) { return std::fabs(o - start) < 0.5f; }));
    area.x_start[i] = start;
    // The start lies about 2 or more before the right edge, so the lower bound start + 1 stays
    // below the upper one.
    area.x_end[i] = d.chance(0.5) ? f.x_max : d.round(d.uniform(start + 1.0f, f.x_max), 0.1f);
    area.load_start[i] = d.round(d.uniform(2.0f, 40.0f), 0.5f);
    area.load_end[i] = d.chance(0.6) ? area.load_start[i] : d.round(d.uniform(0.0f, 40.0f), 0.5f);
    area.load_variable[i] = d.chance(0.6) ? toggle_on : toggle_off;
    area.from_stage[i] = random_stage_code(d);
  }
}

// Stage levels falling within the walls, each with at most the rows above it.
void stages(Dice& d, const Frame& f) {
  ConstructionStageTable& st = construction_stage_table;
  st = ConstructionStageTable{};
  const int32 count = d.chance(0.15) ? 0 : d.pick(1, max_stages);
  std::vector<real> levels;
  for (int32 k = 0; k < count; ++k) {
    // Placed on the grid already here, because the levels are compared below for equality with
    // section heights that place_coordinates() has put there; the raw decimals would miss a match.
    levels.push_back(placed(d.round(d.uniform(f.foot_y + 0.05f, f.head_y - 0.05f), 0.01f)));
  }
  std::sort(levels.begin(), levels.end(), std::greater<>());
  levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
  // A level at a berm lies inside no section.
  std::erase_if(levels, [](real y) {
    for (int32 s = 1; s <= wall_section_table.section_count; ++s) {
      if (y == wall_section_table.section_values[s][sv_foot_y] || y == wall_section_table.section_values[s][sv_head_y])
        return true;
    }
    return false;
  });
  // Can be fewer than drawn, even 0, after duplicates and berm levels are gone.
  st.stage_count = static_cast<int32>(levels.size());
  for (int32 k = 1; k <= st.stage_count; ++k) {
    const real level = levels[static_cast<std::size_t>(k - 1)];
    int32 nails = 0;
    int32 anchors = 0;
    for (int32 s = 1; s <= wall_section_table.section_count; ++s) {
      for (int32 r = 1; r <= wall_section_table.nail_row_count[s]; ++r) {
        const RowValues& row = wall_section_table.nail_tables[s][r];
        // A row has to lie more than 0.01 above the level to count: for the level 33.0 a head at
        // 33.5 counts and one at 32.9 does not.
        if (row[col_head_y] <= level + 0.01f) continue;
        (row[col_body_length] > 0.0f ? anchors : nails) += 1;
      }
    }
    st.stage_level[k] = level;
    // Now and then one row fewer than there is, never below 0 because the subtraction needs at
    // least one row.
    st.stage_nail_rows[k] = nails > 0 && d.chance(0.3) ? nails - 1 : nails;
    st.stage_anchor_rows[k] = anchors > 0 && d.chance(0.3) ? anchors - 1 : anchors;
  }
}

int32 toggle(Dice& d, double on) { return d.chance(on) ? toggle_on : toggle_off; }

void pairs_to(SelectionPair& p, int32 v) {
  p[stages_state] = v;
  p[final_state] = v;
}

void options(Dice& d, const Frame& f) {
  SlipSurfaceOptions& so = slip_surface_options;
  // Drawing between two constants relies on their being consecutive integers; a value added
  // between them would be drawn as well.
  so.safety_standard = d.pick(standard_global, standard_ec7_2014);
  so.safety_rule = d.pick(rule_force_comparison, rule_fellenius);
  so.minimum_earth_pressure = toggle(d, 0.5);
  so.variable_loads = toggle(d, 0.7);
  so.optimise_lengths = toggle(d, 0.3);
  so.required_safety = d.round(d.uniform(1.2f, 1.6f), 0.05f);
  so.kink_point_position = d.pick(kink_inside, kink_at_edge);
  so.method_one_body = toggle(d, 0.7);
  so.method_two_bodies = toggle(d, 0.5);
  so.method_circles = toggle(d, 0.5);
  so.capacity_check = toggle_off;
  so.capacity_lengths = d.pick(1, 2);

  LoadCaseSelections& sel = load_case_selections;
  // One draw serves all selections and, through pairs_to(), both the stages and the final state,
  // so they never contradict each other.
  const int32 v = d.pick(1, 2);
  for (SelectionPair* p :
       {&sel.polygon1_load_case, &sel.polygon2_load_case, &sel.polygon1_situation, &sel.polygon1_class,
        &sel.polygon2_situation, &sel.polygon2_class, &sel.circle_load_case, &sel.circle_situation, &sel.circle_class,
        &sel.capacity_load_case, &sel.capacity_situation, &sel.capacity_class}) {
    pairs_to(*p, v);
  }
  sel.bearing_situation = v;
  sel.design_situation_din = v;
  // The Eurocode of 2009 asks 1.3 of the circles' soil factors in the final state, 1.2 in the stages.
  for (int state : {stages_state, final_state}) {
    CircleFactorSet& c = partial_factor_sets.circle_factor_set[state];
    // Only raises a factor: 1.25 becomes 1.3 in the final state but stays 1.25 in the stages, and
    // a larger one is kept.
    c.circle_gamma_phi = std::max(c.circle_gamma_phi, state == final_state ? 1.3f : 1.2f);
    c.circle_gamma_c = std::max(c.circle_gamma_c, state == final_state ? 1.3f : 1.2f);
  }

  // The bearing method has to belong to the safety standard, so it is chosen after the standard is
  // drawn.
  switch (so.safety_standard) {
    case standard_global:
      option_switches[switch_bearing_method] = d.pick(1, 3);
      break;
    case standard_ec7_2009:
      option_switches[switch_bearing_method] = bearing_ec7_a_on_b_1997;
      break;
    case standard_din_1054:
      option_switches[switch_bearing_method] = d.pick(5, 6);
      break;
    default:
      option_switches[switch_bearing_method] = bearing_ec7_d_din_1054;
      break;
  }
  for (int sw : {switch_bearing_check, switch_sliding_check, switch_overturning_check})
    option_switches[sw] = toggle(d, 0.5);

  CircleSearchInput& ci = circle_search_input;
  option_switches[switch_circle_centres] = d.chance(0.7) ? centres_grid : centres_automatic;
  // Corner 3 is drawn from corner 1, at least 1 further right and higher, so the grid keeps an
  // extent. With the foot at 32 and the head at 33, corner 1 at 28 leaves 29 to 37 for corner 3.
  ci.grid_x[1] = d.round(d.uniform(f.foot_x - 6.0f, f.foot_x), 0.1f);
  ci.grid_x[3] = d.round(d.uniform(ci.grid_x[1] + 1.0f, f.head_x + 4.0f), 0.1f);
  // Counted from the highest ground, so the grid starts at least 1 above it.
  ci.grid_y[1] = d.round(f.top_y + d.uniform(1.0f, 4.0f), 0.1f);
  ci.grid_y[3] = d.round(ci.grid_y[1] + d.uniform(1.0f, 8.0f), 0.1f);
  ci.grid_divisions_h = d.pick(0, 4);
  ci.grid_divisions_v = d.pick(0, 4);
  ci.arc_wedges = d.pick(arc_without_wedges, arc_passive_and_active);
  ci.earth_resistance_factor = d.round(d.uniform(0.3f, 1.0f), 0.05f);
  ci.centre_step = d.chance(0.5) ? 0.0f : d.round(d.uniform(0.2f, 1.0f), 0.1f);
  ci.radius_step = d.chance(0.5) ? 0.0f : d.round(d.uniform(0.2f, 1.0f), 0.1f);
  ci.lengths_used = d.pick(1, 3);

  earth_pressure_options.redistribution = d.pick(1, 4);
  earth_pressure_options.active_pressure_reduction = d.round(d.uniform(0.5f, 1.0f), 0.05f);
}

void facing(Dice& d) {
  FacingDesignInput& fd = facing_design_input;
  fd.facing_design_on = toggle(d, 0.6);
  fd.design_code = d.pick(code_on_b_4700, code_ec2_d);
  fd.punching_check = toggle(d, 0.5);
  fd.reinforcement_layout = d.pick(1, 2);
  fd.result_extent = d.pick(1, 2);
  fd.din_symmetric = d.pick(1, 2);
  fd.din_minimum_mode = 1;
  fd.din_minimum_size = 1;
  fd.din_neutral_axis_limit = 1;
  fd.bar_diameter = d.round(d.uniform(8.0f, 16.0f), 2.0f);
  for (int32 s = 1; s <= wall_section_table.section_count; ++s) {
    const real half = wall_section_table.section_values[s][sv_wall_thickness] / 2.0f;
    fd.concrete_grade[s] = d.pick(1, 5);
    fd.steel_grade[s] = 1;
    // The cover is capped at 0.9 of half the wall. A wall of 0.15 gives 0.0675, so the fixed 0.06
    // decides; the cap takes over below a thickness of about 0.133.
    fd.cover_earth[s] = d.round(d.uniform(0.02f, std::min(0.06f, 0.9f * half)), 0.005f);
    fd.cover_air[s] = d.round(d.uniform(0.02f, std::min(0.06f, 0.9f * half)), 0.005f);
    fd.min_row_spacing[s] = 0.0f;
    fd.nail_plate_shape[s] = d.pick(plate_circle, plate_rectangle);
    fd.nail_plate_size[s] = d.round(d.uniform(10.0f, 25.0f), 1.0f);
    fd.nail_plate_width[s] = d.round(d.uniform(10.0f, 25.0f), 1.0f);
    fd.anchor_plate_shape[s] = d.pick(plate_circle, plate_rectangle);
    fd.anchor_plate_size[s] = d.round(d.uniform(20.0f, 40.0f), 1.0f);
    fd.anchor_plate_width[s] = d.round(d.uniform(20.0f, 40.0f), 1.0f);
  }
}

// The recalculation of one slip surface behind the lowest wall.
void recalculation(Dice& d, const Frame& f) {
  if (!d.chance(0.2)) return;
  slip_surface_options.slip_surface_mode = recalculate_slip_surfaces;
  RecalculationInput& r = recalculation_input;
  r.sliding_bodies = d.pick(one_sliding_body, two_sliding_bodies);
  // The kink stays at least about 1 before the right edge, so that the end point drawn from it,
  // 0.5 further on, still has a valid range.
  r.kink_x = d.round(d.uniform(f.foot_x + 1.0f, std::min(f.foot_x + 10.0f, f.x_max - 1.0f)), 0.1f);
  r.kink_y = d.round(d.uniform(f.foot_y + 0.1f, f.foot_y + 2.0f), 0.1f);
  r.end_x = d.round(d.uniform(r.kink_x + 0.5f, f.x_max), 0.1f);
  r.circle_x = f.foot_x;
  r.circle_y = f.top_y + 3.0f;
  // The centre stands above the foot and the circle reaches 1 below it: with the top at 40 and the
  // foot at 30, the centre is at 43, the radius 14 and the lowest point at 29.
  r.circle_radius = f.top_y + 3.0f - f.foot_y + 1.0f;
}

}  // namespace

std::string RandomTaskSummary::text() const {
  std::ostringstream s;
  s << "seed " << seed << ": " << sections << " sections, " << layers << " layers, " << stages << " stages, "
    << rejected_groups << " groups refused by the input check";
  return s.str();
}

bool task_passes_input_check() {
  core::ProgramState& state = core::program_state;
  const int32 messages = state.messages_enabled;
  state.messages_enabled = 1;
  // Cleared before the check, so that the status and the messages read afterwards come from this
  // check alone.
  state.run_status = 0;
  state.reported_messages = {};
  state.run_message_list = {};
  calc::check_input_data(0);
  const bool passed = state.run_status <= 0;
  // Only the presence of the variable counts, not its value.
  if (!passed && std::getenv("PELLISTO_RANDOM_DEBUG") != nullptr) {
    // The count is bounded by the size of the list before it is used as an index.
    for (int32 i = 1; i <= state.reported_messages.reported_count && i <= core::max_reported_messages; ++i) {
      std::fprintf(stderr, " %d", state.reported_messages.reported_numbers[i]);
    }
    std::fprintf(stderr, " refused\n");
    for (int32 s = 1; s <= task::wall_section_table.section_count; ++s) {
      const auto& v = task::wall_section_table.section_values[s];
      std::fprintf(stderr, "  section %d foot %g %g head %g %g rows %d\n", s, v[task::sv_foot_x], v[task::sv_foot_y],
                   v[task::sv_head_x], v[task::sv_head_y], task::wall_section_table.nail_row_count[s]);
    }
  }
  // Cleared again, so that a refused group leaves no error behind for the next check or a run; the
  // caller's message setting returns as well.
  state.run_status = 0;
  state.reported_messages = {};
  state.run_message_list = {};
  state.messages_enabled = messages;
  return passed;
}

RandomTaskSummary generate_random_task(std::uint32_t seed, Coordinates coordinates) {
  // Set before any group runs, since stages() and place_coordinates() read it through placed().
  placement = coordinates;
  // One generator serves all groups in turn, so adding, removing or moving a draw changes what
  // comes after it for every seed.
  Dice d(seed);
  Frame f;
  RandomTaskSummary summary;
  summary.seed = seed;
  // Each group draws its values whether or not an earlier one was refused, so a seed's
  // groups stay the same; a refused group leaves the task as before it.
  auto group = [&](const std::function<void()>& apply) {
    const auto before = std::make_unique<TaskData>(capture_task_data());
    // The frame is saved with the task: otherwise the later groups would place their input on
    // walls that were refused.
    const Frame frame = f;
    apply();
    // Before the check, so that it judges the coordinates the task will keep. The frame itself
    // keeps the drawn values.
    place_coordinates();
    if (task_passes_input_check()) return;
    install_task_data(*before);
    f = frame;
    ++summary.rejected_groups;
  };
  // The terrain, sections and layers are tried a few times before the sample's are kept.
  for (int attempt = 0; attempt < 4; ++attempt) {
    // An unchanged count means that the attempt was accepted. A new attempt goes on with the next
    // draws and so gives another terrain; each refusal counts, up to four here.
    const int32 refused = summary.rejected_groups;
    group([&] { terrain_sections_layers(d, f); });
    if (summary.rejected_groups == refused) break;
  }
  group([&] { groundwater(d, f); });
  // Needs the rows of the accepted sections, and must precede the loads, which draw their stage
  // codes from the stage count.
  group([&] { stages(d, f); });
  group([&] { loads(d, f); });
  group([&] { options(d, f); });
  group([&] { facing(d); });
  group([&] { recalculation(d, f); });
  // Read from the records, so the summary gives what was kept, not what was drawn.
  summary.sections = wall_section_table.section_count;
  summary.layers = soil_layer_table.layer_count;
  summary.stages = construction_stage_table.stage_count;
  return summary;
}

real on_coordinate_grid(real v) {
  // Scaling by 2^16 in double is exact, so only the rounding changes the value: 31.81 becomes
  // about 2084700.16, then 2084700, and returns as about 31.809998.
  const double scaled = std::ldexp(static_cast<double>(v), coordinate_grid_exponent);
  return static_cast<real>(std::ldexp(std::round(scaled), -coordinate_grid_exponent));
}

void move_task(real dx, real dy) {
  for_each_coordinate([dx](real& x) { x += dx; }, [dy](real& y) { y += dy; });
}

void write_task_fixture(const std::filesystem::path& path) {
  // The snapshot undoes whatever building the file's bytes may change in the records.
  const auto before = std::make_unique<TaskData>(capture_task_data());
  const std::string bytes = task_file_bytes();
  install_task_data(*before);
  // Binary mode keeps the bytes free of line-end translation; an existing file is replaced.
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace test_support
