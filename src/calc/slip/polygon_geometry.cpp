// The geometry shared by the polygonal searches: the wall angle and the rows' directions
// and ends, whether a row exists in a stage, the exit of the upper slip plane at the
// ground surface, the row a given surface is evaluated at, and the saved section data.
#include <algorithm>
#include <cmath>

#include "calc/geometry/intersections.h"
#include "calc/geometry/levels.h"
#include "calc/geometry/wall_outline_data.h"
#include "calc/slip/polygonal_slip.h"
#include "core/constants.h"
#include "core/messages.h"
#include "core/shared_helpers.h"
#include "task/task_data.h"

namespace calc {

namespace {

constexpr int32 report_block_section = 19;
constexpr int32 report_block_picture = 33;
constexpr int32 not_printed = 2;
// A row end cut this far beyond the kink point still counts as cut before it (m).
constexpr real kink_cut_tolerance = 0.0001f;

// The stored count is held within the array, so that loops from 1 to this count cannot index past
// the last row.
int32 entry_count() { return std::clamp<int32>(task::all_nail_rows.entry_count, 0, task::max_all_rows); }

real body_length(int32 r) { return task::all_nail_rows.rows[r][task::col_body_length]; }

}  // namespace

// Angle of the wall face from the vertical in radians, positive when the head lies at a larger x
// than the foot. A head 1 m further in x and 10 m higher gives atan(0.1), about 5.7 degrees. Equal
// heights return 0 and so avoid the division by zero.
real wall_face_angle() {
  const task::CurrentWallSection& c = task::current_wall_section;
  if (c.head_y == c.foot_y) return 0.0f;
  return std::atan((c.head_x - c.foot_x) / (c.head_y - c.foot_y));
}

real wall_face_x_at(real y) {
  const task::CurrentWallSection& c = task::current_wall_section;
  if (c.head_y == c.foot_y) return c.foot_x;
  return core::interpolate_linear(c.head_x, c.foot_x, c.head_y, c.foot_y, y);
}

// The inclination is entered in degrees from the normal to the wall face, so the face angle is
// added to get the angle below the horizontal in radians.
real row_direction(int32 r) {
  return task::all_nail_rows.rows[r][task::col_inclination] * core::pi / 180.0f + wall_face_angle();
}

// Length from the row head to its far end. A body length counts on top of the row length; a nail,
// with a body length of 0, reaches just its own length.
real row_reach(int32 r) {
  const task::RowValues& row = task::all_nail_rows.rows[r];
  const real la = row[task::col_body_length];
  return row[task::col_length] + (la > 0.0f ? la : 0.0f);
}

void row_end_point(int32 r, real& x, real& y) {
  const task::RowValues& row = task::all_nail_rows.rows[r];
  const real theta = row_direction(r);
  x = row[task::col_head_x] + row_reach(r) * std::cos(theta);
  y = row[task::col_head_y] - row_reach(r) * std::sin(theta);
}

// The wall type is that of the row's own section, not of the current one, because the list holds
// the rows of several sections.
bool row_matches_wall_type(int32 r) {
  const int32 s = std::clamp<int32>(task::all_nail_rows.entry_section[r], 1, task::max_sections);
  const real la = body_length(r);
  if (task::wall_section_table.wall_type[s] == task::anchor_wall) return la > 0.0f;
  return la == 0.0f;
}

void nail_row_active_in_stage(int32 row, int32 stage, int32& active) {
  active = row_active_in_stage_of(row, stage, task::wall_section_table.current_section) ? 1 : 0;
}

// Stage 0 takes the rows of the sections up to the given one. For a construction stage the row's
// rank among rows of its own kind decides. With the list nail, anchor, nail and a stage with one
// nail row and one anchor row, rows 1 and 2 are active, but row 3 is the second nail and is not.
bool row_active_in_stage_of(int32 row, int32 stage, int32 section) {
  // The rows reached once: each reach of a thread's task record goes through its access wrapper.
  const task::AllNailRows& all = task::all_nail_rows;
  if (row < 1 || row > std::clamp<int32>(all.entry_count, 0, task::max_all_rows)) return false;
  if (stage == 0) {
    const task::WallSectionTable& t = task::wall_section_table;
    int32 rows = 0;
    for (int32 s = 1; s <= std::clamp<int32>(section, 0, task::max_sections); ++s) rows += t.nail_row_count[s];
    return row <= rows;
  }
  if (stage < 1 || stage > task::max_stages) return false;
  int32 nails = 0;
  int32 anchors = 0;
  // The count includes the row itself, so the first nail has rank 1 and is active as soon as the
  // stage has one nail row.
  for (int32 i = 1; i <= row; ++i) {
    const real la = all.rows[i][task::col_body_length];
    if (la == 0.0f) ++nails;
    if (la > 0.0f) ++anchors;
  }
  const task::ConstructionStageTable& stages = task::construction_stage_table;
  const real la = all.rows[row][task::col_body_length];
  if (la == 0.0f) return nails <= stages.stage_nail_rows[stage];
  if (la > 0.0f) return anchors <= stages.stage_anchor_rows[stage];
  return false;
}

bool row_active_in_stage(int32 row, int32 stage) {
  int32 active = 0;
  nail_row_active_in_stage(row, stage, active);
  return active == 1;
}

// Follows the upper plane from the kink point to the ground without reporting a failure, which
// lets callers probe an exit silently. Mode 1 or a back inclination of 0 goes straight up, so x_e
// equals x_b.
bool ground_exit_of(int32 mode, real x_b, real y_b, real& x_e, real& y_e) {
  const real beta = task::current_wall_section.body_back_inclination;
  if (mode == 1 || beta == 0.0f) {
    x_e = x_b;
    int32 flag = 0;
    ground_level_at(x_b, y_e, flag);
    return flag == 0;
  }
  // The inclination is measured from the vertical, while the intersection needs a slope: 10
  // degrees gives tan(80 degrees), about 5.67, and -10 degrees gives about -5.67.
  const real slope = std::tan((0.5f - beta / 180.0f) * core::pi);
  const task::LayerLines& lines = task::layer_lines;
  int32 from = 1;
  int32 to = std::clamp<int32>(lines.point_count[0], 0, task::max_points);
  real x = 0.0f;
  real y = 0.0f;
  int32 flag = no_crossing;
  intersect_line_polyline(x_b, y_b, slope, from, to, points_from_one(lines.line_x[0]), points_from_one(lines.line_y[0]),
                          x, y, flag);
  // Without a crossing x_e and y_e keep the values the caller put in.
  if (flag != crossing_found) return false;
  x_e = x;
  y_e = y;
  return true;
}

// Same search as ground_exit_of, but a missing exit is reported and the section and picture blocks
// are switched off in the report.
bool slip_line_ground_exit(int32 /*row*/, int32 mode, real x_b, real y_b, real& x_e, real& y_e) {
  const bool found = ground_exit_of(mode, x_b, y_b, x_e, y_e);
  if (!found) {
    core::report_message(message_no_ground_exit);
    task::report_section_flags[report_block_section] = not_printed;
    task::report_section_flags[report_block_picture] = not_printed;
  }
  return found;
}

// Goes through the rows in list order and takes the first one that the line from the wall foot to
// the kink point cuts. The result is 0 when no row is cut.
void find_first_cut_nail_row(int32 row, int32& found_row, real& x_b, real& y_b, real& alpha) {
  const task::CurrentWallSection& c = task::current_wall_section;
  const real x_k = task::recalculation_input.kink_x;
  const real y_k = task::recalculation_input.kink_y;
  // A kink point straight above the foot would divide by zero, so a fixed steep slope stands for
  // the vertical line.
  const real slope = x_k == c.foot_x ? vertical_line_slope : (y_k - c.foot_y) / (x_k - c.foot_x);
  found_row = 0;
  for (int32 r = 1; r <= entry_count(); ++r) {
    if (!row_active_in_stage(r, 0) || !row_matches_wall_type(r)) continue;
    const task::RowValues& v = task::all_nail_rows.rows[r];
    real x_end = 0.0f;
    real y_end = 0.0f;
    row_end_point(r, x_end, y_end);
    real x = 0.0f;
    real y = 0.0f;
    int32 flag = no_crossing;
    intersect_line_segment(c.foot_x, c.foot_y, slope, v[task::col_head_x], v[task::col_head_y], x_end, y_end, x, y,
                           flag);
    // The intersection uses the unbounded line through the kink point, so a cut beyond the kink
    // point has to be ruled out here.
    if (flag == crossing_found && x_k >= x - kink_cut_tolerance) {
      found_row = r;
      break;
    }
  }
  // The kink point and angle are handed out just for the row asked for; otherwise x_b, y_b and
  // alpha stay unchanged and found_row alone tells the caller which row it is.
  if (found_row != 0 && found_row == row) {
    x_b = x_k;
    y_b = y_k;
    alpha = std::atan2(y_k - c.foot_y, x_k - c.foot_x);
  }
}

// Copies the section, the whole row list and the wall outline into one shared backup. A second
// save overwrites the first, so saves cannot be nested.
void save_varied_input() {
  VariedInputBackup& b = varied_input_backup;
  b.section = task::current_wall_section;
  const task::AllNailRows& rows = task::all_nail_rows;
  for (int32 r = 1; r <= task::max_all_rows; ++r) b.all_rows[r] = rows.rows[r];
  for (int32 p = 1; p <= 4; ++p) {
    b.outline_x[p] = wall_outline.x[p];
    b.outline_y[p] = wall_outline.y[p];
  }
  b.outline_count = wall_outline.point_count;
  b.outline_first_base = wall_outline.first_base_index;
  b.outline_second_base = wall_outline.second_base_index;
}

// Needs an earlier save_varied_input, since it copies back whatever the backup holds.
void restore_varied_input() {
  const VariedInputBackup& b = varied_input_backup;
  task::current_wall_section = b.section;
  task::AllNailRows& rows = task::all_nail_rows;
  for (int32 r = 1; r <= task::max_all_rows; ++r) {
    // Just the first shown_row_columns columns come back, although whole rows were saved; later
    // columns keep their present values.
    for (int32 col = 1; col <= task::shown_row_columns; ++col) rows.rows[r][col] = b.all_rows[r][col];
  }
  for (int32 p = 1; p <= 4; ++p) {
    wall_outline.x[p] = b.outline_x[p];
    wall_outline.y[p] = b.outline_y[p];
  }
  wall_outline.point_count = b.outline_count;
  wall_outline.first_base_index = b.outline_first_base;
  wall_outline.second_base_index = b.outline_second_base;
}

}  // namespace calc
