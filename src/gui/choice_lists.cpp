// The choice lists and toggles embedded in table cells: created once at start-up with their
// fixed entries, the stage lists of the load rows rebuilt for the number of construction
// stages, and the loads' stage codes kept on their stages when that number changes.
#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/program_state.h"
#include "core/undo_buffer.h"
#include "core/undo_buffer_data.h"
#include "core/widget_handles.h"
#include "gui/mask_pages.h"
#include "gui/masks.h"
#include "gui/table_grid_helpers.h"
#include "gui/undo_recorders.h"
#include "kit/gm.h"
#include "task/task_data.h"

namespace gui {

namespace {

// Builds the combo boxes and toggles that sit in table cells and keeps each load's stage code in
// step with the construction stages. A stage code is also a position in the row's list: 1 for all,
// k + 1 from stage k on, stage count + 2 for the final state. So the final state's code moves
// whenever the count changes. The widgets are created once and kept in the shared page structures;
// later calls only refill, select and embed them. Codes travel as vectors, read from the task,
// shifted, then written back with undo entries.
constexpr int32 list_mode_fixed = 1;
constexpr int32 toggle_type = 7;
constexpr const char* for_all = "für alle";
constexpr const char* final_state_text = "Endzust.";

// The widget's own handle serves as its callback code, and the handle plus the select offset as
// its select code, so a handler can tell both which list and which kind of event it got. The list
// starts without entries; the caller fills and embeds it.
int32 create_list(int32 table, const char* tool_tip) {
  const int32 list = gm::create_combo_box(table, 200, 110, 100, 120, list_mode_fixed, tool_tip);
  gm::define_callback(list, list);
  gm::define_select_callback(list, list + gm::select_code_offset);
  return list;
}

int32 create_toggle(int32 table) {
  const int32 toggle = gm::create_toggle_button(table, 10, 10, 30, 25, " ", 0, toggle_type, "Verkehrslast wählen");
  gm::define_callback(toggle, toggle);
  gm::define_select_callback(toggle, toggle + gm::select_code_offset);
  return toggle;
}

// The order of the entries is a rule, not a matter of looks: the task holds choices as list
// positions, so reordering the texts would change what held values mean.
void append_entries(int32 list, std::initializer_list<const char*> entries) {
  for (const char* entry : entries) gm::set_list_entry(list, gm::list_append, entry);
}

// The stage entries of one load row's list for n stages.
void fill_stage_list(int32 list, int32 stages) {
  // Emptied first, since the entries are appended and would otherwise pile up with each change of
  // the stage count. With 0 stages the loop adds nothing and the list has the same two entries as
  // at start-up.
  gm::set_list_entry(list, gm::list_empty, 0);
  gm::set_list_entry(list, gm::list_append, for_all);
  for (int32 k = 1; k <= stages; ++k) gm::set_list_entry(list, gm::list_append, "ab BZ " + two_digits(k));
  gm::set_list_entry(list, gm::list_append, final_state_text);
}

}  // namespace

// Turns a code into its cell text. With 3 stages, 0 gives an empty text, 1 the text for all, 2 to
// 4 the stages 1 to 3, and 5 or more the final state. The spacing differs from that of the list
// entries, so the two texts can't be compared with each other.
std::string stage_cell_text(int32 code, int32 stage_count) {
  if (code < 1) return "";
  if (code == 1) return for_all;
  if (code <= stage_count + 1) return " ab BZ" + two_digits(code - 1);
  return final_state_text;
}

// Meant to run once: a second call would create new widgets and overwrite the handles held for the
// first ones. Rows count from 1, as do the handle arrays.
void fill_choice_lists() {
  if (!masks_active()) return;
  core::WallPageWidgets& wall = core::wall_page_widgets;
  for (int32 r = 1; r <= core::wall_section_rows; ++r) {
    wall.wall_type_lists[r] = create_list(wall.section_table, "Auswahl der Wandart");
    append_entries(wall.wall_type_lists[r], {"Nagelwand", "Ankerwand"});
    embed_in_cell(wall.section_table, 2, r, wall.wall_type_lists[r]);
  }
  core::LoadsPageWidgets& loads = core::loads_page_widgets;
  // Each load row: its variable-load toggle, then its stage list, in the last two columns.
  const auto load_rows = [](int32 table, int32 rows, int32 toggle_column, auto& toggles, auto& lists) {
    for (int32 r = 1; r <= rows; ++r) {
      toggles[r] = create_toggle(table);
      embed_in_cell(table, toggle_column, r, toggles[r]);
      lists[r] = create_list(table, "Bauzustand wählen");
      // The entries for zero stages; fill_stage_choice_lists replaces them once the stage count is
      // known.
      append_entries(lists[r], {for_all, final_state_text});
      embed_in_cell(table, toggle_column + 1, r, lists[r]);
    }
  };
  // The list goes one column behind the toggle, so into column 4 here and column 6 for the area
  // loads. The functions below use these numbers directly and must change with them.
  load_rows(loads.line_load_table, core::line_load_rows, 3, loads.line_load_variable_toggles,
            loads.line_load_stage_lists);
  load_rows(loads.area_load_table, core::area_load_rows, 5, loads.area_load_variable_toggles,
            loads.area_load_stage_lists);
  core::DesignPageWidgets& design = core::design_page_widgets;
  const auto plate_lists = [](int32 table, auto& nail, auto& anchor) {
    for (int32 r = 1; r <= core::wall_section_rows; ++r) {
      nail[r] = create_list(table, "Form der Nagelplatte wählen");
      append_entries(nail[r], {"Kreis", "Rechteck"});
      embed_in_cell(table, 1, r, nail[r]);
    }
    for (int32 r = 1; r <= core::wall_section_rows; ++r) {
      anchor[r] = create_list(table, "Form der Ankerplatte wählen");
      append_entries(anchor[r], {"Kreis", "Rechteck"});
      embed_in_cell(table, 4, r, anchor[r]);
    }
  };
  plate_lists(design.din_plate_table, design.din_nail_plate_lists, design.din_anchor_plate_lists);
  plate_lists(design.ec2_plate_table, design.ec2_nail_plate_lists, design.ec2_anchor_plate_lists);
  for (int32 r = 1; r <= core::wall_section_rows; ++r) {
    // Created without entries, because the grades depend on the design code.
    design.concrete_grade_lists[r] = create_list(design.design_section_table, "");
    embed_in_cell(design.design_section_table, 1, r, design.concrete_grade_lists[r]);
  }
  for (int32 r = 1; r <= core::wall_section_rows; ++r) {
    design.steel_grade_lists[r] = create_list(design.design_section_table, "");
    embed_in_cell(design.design_section_table, 2, r, design.steel_grade_lists[r]);
  }
}

void fill_stage_choice_lists(int32 /*mode*/) {
  if (!masks_active()) return;
  const int32 stages = task::construction_stage_table.stage_count;
  const core::LoadsPageWidgets& w = core::loads_page_widgets;
  // Every row is refilled, also those without a load, so that a load entered later finds the
  // current stages.
  for (int32 r = 1; r <= core::line_load_rows; ++r) fill_stage_list(w.line_load_stage_lists[r], stages);
  for (int32 r = 1; r <= core::area_load_rows; ++r) fill_stage_list(w.area_load_stage_lists[r], stages);
  const task::LineLoadTable& lines = task::line_load_table;
  // The smaller of count and array limit keeps the index inside the task's arrays.
  for (int32 r = 1; r <= std::min(lines.load_count, task::max_line_loads); ++r) {
    // Refilling emptied the list, so the load's choice has to be selected again.
    gm::set_list_entry(w.line_load_stage_lists[r], gm::list_select, lines.from_stage[r]);
    // A load without a code leaves its cell text as it is.
    if (lines.from_stage[r] >= 1)
      gm::set_cell_setting(w.line_load_table, 4, r, stage_cell_text(lines.from_stage[r], stages));
    embed_in_cell(w.line_load_table, 4, r, w.line_load_stage_lists[r]);
  }
  const task::AreaLoadTable& areas = task::area_load_table;
  for (int32 r = 1; r <= std::min(areas.load_count, task::max_area_loads); ++r) {
    gm::set_list_entry(w.area_load_stage_lists[r], gm::list_select, areas.from_stage[r]);
    if (areas.from_stage[r] >= 1)
      gm::set_cell_setting(w.area_load_table, 6, r, stage_cell_text(areas.from_stage[r], stages));
    embed_in_cell(w.area_load_table, 6, r, w.area_load_stage_lists[r]);
  }
}

// Line loads come first, then area loads, without gaps: with 3 line loads, index 3 is area load 1.
// set_load_stage_codes walks the same order, so the loads must not change in number between the
// two calls.
std::vector<int32> load_stage_codes() {
  std::vector<int32> codes;
  const task::LineLoadTable& lines = task::line_load_table;
  for (int32 r = 1; r <= std::min(lines.load_count, task::max_line_loads); ++r) codes.push_back(lines.from_stage[r]);
  const task::AreaLoadTable& areas = task::area_load_table;
  for (int32 r = 1; r <= std::min(areas.load_count, task::max_area_loads); ++r) codes.push_back(areas.from_stage[r]);
  return codes;
}

// The vectors are matched by index. Each new code is stored in the task, but only a changed one
// touches list, cell and undo. As the code is also the list position, it points at the right entry
// once the lists are filled for the new count.
void set_load_stage_codes(const std::vector<int32>& old_codes, const std::vector<int32>& new_codes) {
  const int32 stages = task::construction_stage_table.stage_count;
  const core::LoadsPageWidgets& w = core::loads_page_widgets;
  std::size_t i = 0;
  auto set = [&](int32 table, int32 column, int32 row, int32 list, int32& code) {
    // Loads beyond the end of the shorter vector keep their code.
    if (i >= old_codes.size() || i >= new_codes.size()) return;
    const int32 old_code = old_codes[i];
    // The index moves on before the comparison, so an unchanged load still uses up its pair.
    code = new_codes[i++];
    if (code == old_code) return;
    gm::set_list_entry(list, gm::list_select, code);
    std::string old_text = stage_cell_text(old_code, stages);
    if (code >= 1) gm::set_cell_setting(table, column, row, stage_cell_text(code, stages));
    // The list and the cell text recorded against what they showed, so that Undo shows the old
    // code again and the loads' reader takes it back.
    int32 shown = old_code;
    undo_track_list(list, column, row, shown, undo_record);
    undo_track_text_cell(table, column, row, old_text, 8, undo_record);
  };
  task::LineLoadTable& lines = task::line_load_table;
  for (int32 r = 1; r <= std::min(lines.load_count, task::max_line_loads); ++r)
    set(w.line_load_table, 4, r, w.line_load_stage_lists[r], lines.from_stage[r]);
  task::AreaLoadTable& areas = task::area_load_table;
  for (int32 r = 1; r <= std::min(areas.load_count, task::max_area_loads); ++r)
    set(w.area_load_table, 6, r, w.area_load_stage_lists[r], areas.from_stage[r]);
}

// Works on a copy. With 3 stages and an insertion at row 2, codes 3, 4 and 5 become 4, 5 and 6,
// while 1 and 2 stay. Deleting row 2 turns 4 into 3 and 5 into 4; code 3 stays and now means the
// stage that moved up. A load starting at a deleted last stage thereby becomes one of the final
// state.
std::vector<int32> stage_codes_after_row_operation(const std::vector<int32>& codes, int32 row, int32 old_stage_count,
                                                   bool inserted) {
  std::vector<int32> moved = codes;
  const int32 old_final = old_stage_count + 2;
  for (int32& code : moved) {
    if (code == old_final) {
      code = old_stage_count + (inserted ? 3 : 1);
    } else if (inserted && code >= row + 1 && code <= old_stage_count + 1) {
      code += 1;  // from a stage at or behind the inserted row: that stage moved one on
    } else if (!inserted && code >= row + 2 && code <= old_stage_count + 1) {
      code -= 1;  // from a stage behind the deleted one
    }
  }
  return moved;
}

void remap_final_stage_codes(int32 old_stage_count, int32 new_stage_count) {
  // While Undo reads back, the loads' lists already show the codes as they were; a table re-read
  // after its rows were moved follows the codes its operation gave the loads.
  const core::UndoBuffer& u = core::undo_buffer;
  if (old_stage_count == new_stage_count || u.replaying == 1 || u.recording_suspended == 1) return;
  // From 3 to 5 stages, code 5 becomes 7, while code 4 still means stage 3 and stays.
  const int32 old_final = old_stage_count + 2;
  const std::vector<int32> old_codes = load_stage_codes();
  std::vector<int32> new_codes = old_codes;
  for (int32& code : new_codes)
    if (code == old_final) code = new_stage_count + 2;
  set_load_stage_codes(old_codes, new_codes);
}

}  // namespace gui
