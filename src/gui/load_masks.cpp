// The load tables of the page "Lasten" and the task data: their fill with the row toggles and
// stage lists, and the reader that takes both tables back, derives the counts and switches and
// embeds or removes the row widgets. The calculation restores its loads through the same reader.
#include <algorithm>
#include <iterator>
#include <string>

#include "core/area_registry.h"
#include "core/program_state.h"
#include "core/undo_buffer.h"
#include "core/undo_buffer_data.h"
#include "core/widget_handles.h"
#include "gui/load_fields.h"
#include "gui/mask_pages.h"
#include "gui/masks.h"
#include "gui/table_grid_helpers.h"
#include "gui/undo_recorders.h"
#include "kit/gm.h"
#include "kit/gm_frames.h"
#include "task/task_data.h"

namespace gui {

namespace {

// Without masks the loads are what was last filled in: the calculation restores them from here.
struct LoadMaskContents {
  task::LineLoadTable line_loads;
  task::AreaLoadTable area_loads;
};
LoadMaskContents load_mask_contents{};
PELLISTO_RESET_AREA(load_mask_contents);

constexpr int32 report_surface_loads = 3;

bool any_variable_in(const LoadTableField& v) {
  for (int r = 1; r <= std::min(v.count(), v.rows); ++r)
    if (v.variable(r) == task::toggle_on) return true;
  return false;
}

void show_variable(int32 toggle, int32 variable) {
  if (variable == task::toggle_on) {
    gm::set_toggle_switch(toggle, 1);
    gm::set_text_setting(toggle, "ja");
  } else if (variable == task::toggle_off) {
    gm::set_toggle_switch(toggle, 0);
    gm::set_text_setting(toggle, "nein");
  }
}

void fill_table(const LoadTableField& v) {
  const int32 stages = task::construction_stage_table.stage_count;
  for (int r = 1; r <= v.rows; ++r)
    for (int c = 1; c <= v.cleared_columns; ++c) gm::clear_array_cell(v.widget(), c, r);
  for (int r = 1; r <= std::min(v.count(), v.rows); ++r) {
    for (int c = 1; c <= v.value_columns; ++c) gm::set_cell_setting(v.widget(), c, r, v.value(r, c));
    show_variable(v.toggle(r), v.variable(r));
    embed_in_cell(v.widget(), v.toggle_column(), r, v.toggle(r));
    gm::set_list_entry(v.stage_list(r), gm::list_select, v.from_stage(r));
    if (v.from_stage(r) >= 1)
      gm::set_cell_setting(v.widget(), v.stage_column(), r, stage_cell_text(v.from_stage(r), stages));
    embed_in_cell(v.widget(), v.stage_column(), r, v.stage_list(r));
  }
}

// The variable switch of a counted row; switching one on also switches on the methods page's
// toggle "veränderl. Lasten berücksichtigen".
void read_variable(const LoadTableField& v, int r) {
  core::undo_group_begin();
  int32 value = v.variable(r);
  gui::undo_track_toggle(v.toggle(r), value, 1, gui::undo_record);
  gm::set_text_setting(v.toggle(r), value == task::toggle_on ? "ja" : "nein");
  if (value == task::toggle_on && v.variable(r) != task::toggle_on) set_variable_loads_switch(task::toggle_on);
  core::undo_group_end();
  v.variable(r) = value;
}

void read_stage(const LoadTableField& v, int r) {
  const int32 stages = task::construction_stage_table.stage_count;
  core::undo_group_begin();
  const int32 old = v.from_stage(r);
  int32 code = old;
  gui::undo_track_list(v.stage_list(r), v.stage_column(), r, code, gui::undo_record);
  if (code != old) {
    std::string old_text = stage_cell_text(old, stages);
    if (code >= 1) gm::set_cell_setting(v.widget(), v.stage_column(), r, stage_cell_text(code, stages));
    gui::undo_track_text_cell(v.widget(), v.stage_column(), r, old_text, 8, gui::undo_record);
  }
  core::undo_group_end();
  v.from_stage(r) = code;
}

void read_table(const LoadTableField& v) {
  const int32 old_count = v.count();
  v.count() = 0;
  for (int r = 1; r <= v.rows; ++r) {
    bool empty = true;
    for (int c = 1; c <= v.value_columns; ++c) {
      read_real_cell(v.widget(), c, r, v.value(r, c), r <= old_count);
      if (v.value(r, c) != 0.0f) empty = false;
    }
    if (empty) break;
    read_variable(v, r);
    read_stage(v, r);
    v.count() = r;
  }
  v.present() = v.count() > 0 ? 1 : 2;
  if (v.count() != old_count) {
    core::program_state.sketch_state.current_element = std::min(v.count() + 1, v.rows);
    relayout_input_tables(v.relayout);
  }
  for (int r = 1; r <= v.rows; ++r) {
    const bool used = r <= v.count();
    embed_in_cell(v.widget(), v.toggle_column(), r, used ? v.toggle(r) : 0);
    embed_in_cell(v.widget(), v.stage_column(), r, used ? v.stage_list(r) : 0);
  }
}

void read_both_tables() {
  const bool before = any_variable_load_row();
  bool loads = false;
  for (const LoadTableField& v : load_fields) {
    read_table(v);
    loads = loads || v.present() != 2;
  }
  if (!loads) task::report_section_flags[report_surface_loads] = 2;
  gm::clear_graphics_frame(core::calculation_page_widgets.calculation_frame);
  const bool after = any_variable_load_row();
  // The last variable load gone: the slip surfaces are taken without variable loads. An Undo
  // gives the switch back through its own entry.
  if (before && !after && core::undo_buffer.replaying != 1) set_variable_loads_switch(task::toggle_off);
  const int32 code = task::facing_design_input.design_code;
  const bool ec2 = code == task::code_ec2_a || code == task::code_ec2_d;
  // A notice only for the user at the masks: never during a calculation or a document output.
  const bool interactive = core::program_state.calculation_running != 1 && core::program_state.output_mode != 2;
  if (after != before && ec2 && interactive)
    gm::display_info_box("Teilsicherheiten EC 2",
                         "Eine Lastart wurde verändert, die Anfangswerte für die Teilsicherheiten nach Eurocode 2 "
                         "sollten neu gesetzt werden.");
}

}  // namespace

bool any_variable_load_row() { return std::any_of(std::begin(load_fields), std::end(load_fields), any_variable_in); }

// The toggle "veränderl. Lasten berücksichtigen" of the methods page and its field, set as the
// loads ask: recorded in the loads' step, so that its Undo gives the switch back with the loads
// (the methods page's rules would otherwise switch it off later, outside any step).
void set_variable_loads_switch(int32 value) {
  const int32 toggle = core::checks_page_widgets.variable_loads_toggle;
  const int32 on = value == task::toggle_on ? 1 : 0;
  int32 shown = 0;
  gm::enq_toggle_switch(toggle, shown);
  if (shown != on) gui::undo_record_widget(toggle, core::undo_kind_toggle, 0, 0, static_cast<real>(shown));
  task::slip_surface_options.variable_loads = value;
  gm::set_toggle_switch(toggle, on);
}

void fill_load_tables() {
  load_mask_contents = {task::line_load_table, task::area_load_table};
  if (!masks_active()) return;
  // The stage lists offer the stages of this task before a row's code is selected in them.
  fill_stage_choice_lists(0);
  for (const LoadTableField& v : load_fields) fill_table(v);
}

void read_load_tables() {
  if (!masks_active()) {
    task::line_load_table = load_mask_contents.line_loads;
    task::area_load_table = load_mask_contents.area_loads;
    return;
  }
  // The calculation restores its loads from the tables: that is no edit of the task.
  if (core::program_state.calculation_running == 1) {
    struct Quiet {
      int32 modified = core::program_state.data_modified;
      int32 suspended = core::undo_buffer.recording_suspended;
      Quiet() { core::undo_buffer.recording_suspended = 1; }
      ~Quiet() {
        core::undo_buffer.recording_suspended = suspended;
        core::program_state.data_modified = modified;
      }
    } quiet;
    read_both_tables();
    return;
  }
  read_both_tables();
}

}  // namespace gui
