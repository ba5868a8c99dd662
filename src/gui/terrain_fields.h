// The fields of the page "GOK, GW", one row each: the widget, the line of the task it shows
// (none for the toggle), the reader that takes the page back with its undo entries, its help
// key, its picture and the sketch that follows a touch. The fill and the handler of the page
// loop over this table.
#pragma once

#include "core/types.h"
#include "core/widget_handles.h"
#include "gui/masks.h"
#include "task/task_data.h"

namespace gui {

// A line of the task as its point table shows it.
struct PointLine {
  int32* count;
  task::PointCoords* x;
  task::PointCoords* y;
};

// How the picture of a field is chosen.
inline constexpr int32 picture_by_column = 0;      // variant: the touched column, 1 or 2; else none
inline constexpr int32 picture_any_column = -1;    // variant: the touched column, whatever it is

struct TerrainField {
  int32 core::TerrainPageWidgets::*widget;
  PointLine (*line)();  // nullptr: no point table
  void (*read)();
  const char* help;
  int32 picture;
  int32 picture_variant;  // a fixed variant, or picture_by_column, picture_any_column
  int32 sketch_element;   // the element highlighted in the terrain sketch
  bool layers_sketch;     // the layers' sketch with nothing highlighted instead
};

template <class Line>
PointLine point_line(Line& line) {
  return {&line.point_count, &line.x, &line.y};
}

inline constexpr TerrainField terrain_fields[] = {
    {&core::TerrainPageWidgets::surfaces_identical_toggle, nullptr, read_ground_surface_table, "[HELP GOK]", 6, 1, 0,
     false},
    {&core::TerrainPageWidgets::initial_surface_table,
     [] { return point_line(task::ground_surface_lines.initial_surface); }, read_ground_surface_table, "[HELP GOKA]",
     55, picture_by_column, -10, false},
    {&core::TerrainPageWidgets::final_surface_table, [] { return point_line(task::ground_surface_lines.final_surface); },
     read_ground_surface_table, "[HELP GOKE]", 6, picture_by_column, 0, false},
    {&core::TerrainPageWidgets::groundwater_table, [] { return point_line(task::groundwater_lines); },
     read_groundwater_table, "[HELP GW]", 10, picture_any_column, -1, true},
};

}  // namespace gui
