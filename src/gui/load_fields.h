// The two load tables of the page "Lasten", one row each: the widgets, the task values of a
// row (its real columns, the variable switch and the stage), the count and the switch that say
// whether the task has such loads, the table's number in its undo items, its relayout code, its
// help key and its picture. The fill, the reader, the row buttons and the handler of the page
// loop over this table.
#pragma once

#include "core/types.h"
#include "core/widget_handles.h"
#include "task/task_data.h"

namespace gui {

struct LoadTableField {
  int32 core::LoadsPageWidgets::*table;
  int32 core::LoadsPageWidgets::*insert_button;
  int32 core::LoadsPageWidgets::*delete_button;
  int32 rows;
  int32 value_columns;    // the real columns before the toggle and the stage columns
  int32 cleared_columns;  // the columns the fill empties
  int32 relayout;
  int32 undo_table;  // the column of the table's load row undo items
  int32& (*count)();
  int32& (*present)();
  real& (*value)(int32 row, int32 column);
  int32& (*variable)(int32 row);
  int32& (*from_stage)(int32 row);
  int32 (*toggle)(int32 row);
  int32 (*stage_list)(int32 row);
  const char* help;
  int32 picture;  // its variant: the touched column

  int32 widget() const { return core::loads_page_widgets.*table; }
  int32 toggle_column() const { return value_columns + 1; }
  int32 stage_column() const { return value_columns + 2; }
};

inline constexpr LoadTableField load_fields[] = {
    {&core::LoadsPageWidgets::line_load_table, &core::LoadsPageWidgets::insert_line_load_button,
     &core::LoadsPageWidgets::delete_line_load_button, core::line_load_rows, 2, 3, 5, 1,
     []() -> int32& { return task::line_load_table.load_count; },
     []() -> int32& { return task::option_switches[task::switch_line_loads_present]; },
     [](int32 r, int32 c) -> real& { return c == 1 ? task::line_load_table.x[r] : task::line_load_table.load[r]; },
     [](int32 r) -> int32& { return task::line_load_table.load_variable[r]; },
     [](int32 r) -> int32& { return task::line_load_table.from_stage[r]; },
     [](int32 r) { return core::loads_page_widgets.line_load_variable_toggles[r]; },
     [](int32 r) { return core::loads_page_widgets.line_load_stage_lists[r]; }, "[HELP LiLa]", 11},
    {&core::LoadsPageWidgets::area_load_table, &core::LoadsPageWidgets::insert_area_load_button,
     &core::LoadsPageWidgets::delete_area_load_button, core::area_load_rows, 4, 6, 6, 2,
     []() -> int32& { return task::area_load_table.load_count; },
     []() -> int32& { return task::option_switches[task::switch_area_loads_present]; },
     [](int32 r, int32 c) -> real& {
       task::AreaLoadTable& t = task::area_load_table;
       switch (c) {
         case 1:
           return t.x_start[r];
         case 2:
           return t.x_end[r];
         case 3:
           return t.load_start[r];
         default:
           return t.load_end[r];
       }
     },
     [](int32 r) -> int32& { return task::area_load_table.load_variable[r]; },
     [](int32 r) -> int32& { return task::area_load_table.from_stage[r]; },
     [](int32 r) { return core::loads_page_widgets.area_load_variable_toggles[r]; },
     [](int32 r) { return core::loads_page_widgets.area_load_stage_lists[r]; }, "[HELP FlLa]", 13},
};

inline constexpr const LoadTableField& line_load_field = load_fields[0];
inline constexpr const LoadTableField& area_load_field = load_fields[1];

}  // namespace gui
