// The graphic editor's own record: the view it edits, its edit points and the selected one, the
// state of the mouse tools between two events, and the backup to which "abbrechen" returns.
// Records only.
#pragma once

#include <cstdint>

#include "core/fixed_array.h"
#include "core/types.h"
#include "graphics/plot_state_data.h"
#include "task/task_data.h"

namespace editor {

// The load view's edit points at most: 20 line loads and two points of each of 50 area loads.
inline constexpr int32 load_edit_points = task::max_line_loads + 2 * task::max_area_loads;

// The views the editor edits, by the sketch shown (core::SketchState::graphic_kind).
enum class View : int32 {
  terrain = 1,               // the ground surfaces and the layer bottoms
  groundwater = 2,           // the groundwater line
  loads = 3,                 // the positions of the line and area loads
  recalculation_circle = 4,  // the circle of a recalculation
  given_slip_surface = 6,    // the kink and end of a recalculated slip surface
  wall = 8,                  // the wall section: head, foot, rows and anchor bodies
  circle_grid = 9,           // the corners of the circle grid
  stages = 18,               // the levels of the construction stages
};

// The state of the mouse in the editor's drawing.
enum class PointTool : int32 {
  idle = 0,          // a press picks a point or starts a pan
  holding = 1,       // a picked point is held; the release moves it
  panning = 2,       // the press found no point; the release moves the picture
  insert_armed = 3,  // "Punkt einfügen" was pressed; the next release inserts
};

// What reaches the editor's handler: a (re)start on the view shown, the mouse in the drawing, or a
// widget of its window.
enum class EventKind : int32 {
  start = 0,    // the editor takes its backup and its fields afresh
  press = 1,    // the mouse pressed in the drawing
  move = 2,     // the mouse moved in the drawing
  release = 3,  // the mouse released in the drawing
  widget = 4,   // a widget of the window acted
};

// One event of the editor: the mouse position in the frame's device pixels as the kit gave it
// (press, move, release) and the widget that acted (widget).
struct EditorEvent {
  EventKind kind = EventKind::start;
  real x = 0.0f;
  real y = 0.0f;
  int32 widget = 0;
};

struct EditorState {
  // The edit points of the sketch shown, collected after each redraw, and the selected one (0 none).
  graphics::EditPoints points;
  int32 selected_point;
  PointTool tool;
  int32 previous_edit_point;
  // Unsnapped world position of the last press, and the picked point's coordinates then.
  real press_world_x;
  real press_world_y;
  real grabbed_point_x;
  real grabbed_point_y;
  // The hold timer: 1 while a press is timed, and the time of that press in hundredths of a
  // second of a steady clock (a clock of the time of day would run back at midnight).
  int32 timer_running;
  std::int64_t press_time;
  // The load view: the load position each edit point stands for, numbered as if every load gave
  // its points (i the line load i, m + 2a - 1 and m + 2a start and end of area load a, m line
  // loads). A load position on no segment of the surface gives no point, and the points behind
  // it would otherwise edit the load before theirs.
  core::fixed_array<int32, 1, load_edit_points, "load_position_of_point"> load_position_of_point;
  // The main-window page the editor last brought to the front.
  int32 current_page;
  // The input table drawn again when the editor closes (0: none).
  int32 current_table_widget;
};

// The geometry as it stood at the editor's last (re)start.
struct EditorBackup {
  core::fixed_array<real, 1, 4, "backup_wall_points"> wall_points;  // head x, head y, foot x, foot y
  int32 row_count;
  task::NailRowTable rows;  // columns 1 to 10 are restored
  decltype(task::LayerLines::point_count) line_counts;
  decltype(task::LayerLines::line_x) line_x;
  decltype(task::LayerLines::line_y) line_y;
  int32 initial_count;
  task::PointCoords initial_x;
  task::PointCoords initial_y;
  int32 water_count;
  task::PointCoords water_x;
  task::PointCoords water_y;
  int32 line_load_count;
  decltype(task::LineLoadTable::x) line_load_x;
  int32 area_load_count;
  decltype(task::AreaLoadTable::x_start) area_start_x;
  decltype(task::AreaLoadTable::x_end) area_end_x;
  decltype(task::CircleSearchInput::grid_x) grid_x;
  decltype(task::CircleSearchInput::grid_y) grid_y;
  core::fixed_array<real, 1, 5, "backup_recalc_points"> recalc_points;  // kink x, y, end x, centre x, y
};

extern EditorState editor_state;
extern EditorBackup editor_backup;

}  // namespace editor
