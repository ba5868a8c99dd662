// The page "Bemessung" and the task data: its fill, the reader that takes the design switch,
// the design code, the materials and covers of the wall sections and the sub-page of the
// current code into the task (one undo group per read, with the reactions of a changed switch,
// code or load-case class), and the page's handler with the help and picture of each field.
// All three loop over the page's fields (gui/design_fields.h).
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

#include "calc/factors/partial_factors_data.h"
#include "core/messages.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "core/undo_buffer.h"
#include "core/undo_buffer_data.h"
#include "core/undo_items.h"
#include "core/widget_handles.h"
#include "graphics/graphics.h"
#include "gui/design_fields.h"
#include "gui/main_window.h"
#include "gui/mask_data.h"
#include "gui/masks.h"
#include "gui/table_grid_helpers.h"
#include "gui/undo_recorders.h"
#include "kit/gm.h"
#include "pictures/pictures.h"
#include "task/task_data.h"

namespace gui {

namespace {

using task::toggle_off;
using task::toggle_on;

// The facing design switched on while the task computes no earth pressure on the facing.
constexpr int32 design_needs_earth_pressure = 7137;
// Report section of the output switch "Bemessung" among the results.
constexpr int design_results_section = 22;
// Mode of the default factors for the facing design.
constexpr int32 facing_design_factors = 1;
// Characters of a cell text kept for undo.
constexpr int32 cell_text_length = 80;

const core::DesignPageWidgets& widgets() { return core::design_page_widgets; }
task::FacingDesignInput& design() { return task::facing_design_input; }
int32 sections() { return std::clamp(task::wall_section_table.section_count, 0, task::max_sections); }
int32 widget_of(const DesignField& f) { return widgets().*f.widget; }

// While Undo reads the masks back, or a handler reads behind entries of its own, the widgets
// show what is restored: they are taken as they are, and no reaction writes over them.
bool restoring() { return core::undo_buffer.replaying == 1 || core::undo_buffer.recording_suspended == 1; }

// ---- Cells beneath the embedded lists ---------------------------------------------------------
// A list's chosen entry as the text of its cell; a position without an entry leaves the text.
void show_choice_in_cell(int32 table, int32 column, int32 row, int32 list) {
  std::string text;
  gm::enq_list_entry(list, gm::enq_list_status(list), text);
  if (!text.empty()) gm::set_cell_setting(table, column, row, text);
}

void show_choice_in_cell_with_undo(int32 table, int32 column, int32 row, int32 list) {
  std::string shown;
  gui::undo_track_text_cell(table, column, row, shown, cell_text_length, 0);
  show_choice_in_cell(table, column, row, list);
  gui::undo_track_text_cell(table, column, row, shown, cell_text_length, gui::undo_record);
}

// A list in a table cell read into its field; a new choice also becomes the cell's text.
void read_cell_list(int32 table, int32 list, int32 column, int32 row, int32& field) {
  int32 position = field;
  gui::undo_track_list(list, column, row, position, gui::undo_record);
  if (position != field) show_choice_in_cell_with_undo(table, column, row, list);
  field = position;
}

// The grade columns of the table of the wall sections: the fields of "Kenndaten" with a list in
// their cells.
bool grade_column(const DesignField& f) { return f.code_page == 0 && f.cell_list != nullptr; }

// ---- Writes of the reactions, each recorded for undo -----------------------------------------
void switch_with_undo(int32 toggle, bool on) {
  int32 state = 0;
  gui::undo_track_toggle(toggle, state, 1, 0);
  gm::set_toggle_switch(toggle, on ? 1 : 0);
  gui::undo_track_toggle(toggle, state, 1, gui::undo_record);
}

// A list of cell (column, row) moved from the position `before` to `now`.
void record_list_move(int32 list, int32 column, int32 row, int32 before, int32 now) {
  if (before == now) return;
  gm::set_list_entry(list, gm::list_select, before);
  int32 shown = 0;
  gui::undo_track_list(list, column, row, shown, 0);
  gm::set_list_entry(list, gm::list_select, now);
  gui::undo_track_list(list, column, row, shown, gui::undo_record);
}

// The output switch "Bemessung" of the results and its report section.
void set_design_results_switch(bool on) {
  task::report_section_flags[design_results_section] = on ? toggle_on : toggle_off;
  switch_with_undo(core::output_page_widgets.results_design_toggle, on);
}

// ---- The reactions --------------------------------------------------------------------------
void design_switched(int32 before) {
  if (design().facing_design_on == before) return;
  fill_grade_lists(1);
  update_widget_states(states_design_pages);
  // The factors pass to the fields that are read from now on; they show the task's. While Undo
  // reads back, the widgets already show what is restored.
  if (!restoring()) {
    show_design_factor_entries();
    show_earth_pressure_factor_fields();
  }
  // Switching the design on or off brings its results into the report. A field that held
  // neither state was never switched.
  if (!restoring() && (before == toggle_on || before == toggle_off)) set_design_results_switch(true);
}

// The design needs the earth pressure and the internal forces of the facing.
void refuse_design_without_earth_pressure() {
  task::FacingDesignInput& f = design();
  if (restoring() || f.facing_design_on != toggle_on) return;
  if (task::option_switches[task::switch_earth_pressure_and_forces] != toggle_off) return;
  core::report_message(design_needs_earth_pressure);
  set_design_results_switch(false);
  switch_with_undo(widgets().design_toggle, false);
  f.facing_design_on = toggle_off;
  update_widget_states(states_design_pages);
}

void fill_code_page();

// The grades a code offers differ: the lists are rebuilt for the new code. A grade the new
// code does not offer becomes its first, with the notice of the grade lists (the steel of the
// two codes with one steel grade among them), each move recorded for undo.
void change_design_code(int32 code) {
  task::FacingDesignInput& f = design();
  const int32 table = widgets().design_section_table;
  // The grade lists show the task's grades; when Undo reads back, the restored ones. They are
  // kept before the lists are rebuilt.
  std::vector<std::vector<int32>> before;
  for (const DesignField& g : design_fields) {
    if (!grade_column(g)) continue;
    std::vector<int32>& grades = before.emplace_back(sections() + 1, 0);
    for (int32 s = 1; s <= sections(); ++s) {
      if (const int32 shown = gm::enq_list_status(g.cell_list(s)); shown > 0) g.choice(s) = shown;
      grades[s] = g.choice(s);
    }
  }
  f.design_code = code;
  fill_grade_lists(1);
  update_widget_states(states_design_pages);
  for (int32 s = 1; s <= sections(); ++s) {
    std::size_t k = 0;
    for (const DesignField& g : design_fields) {
      if (!grade_column(g)) continue;
      if (!restoring()) record_list_move(g.cell_list(s), g.column, s, before[k][s], g.choice(s));
      ++k;
    }
    for (const DesignField& g : design_fields)
      if (grade_column(g)) show_choice_in_cell(table, g.column, s, g.cell_list(s));
  }
  gm::draw_widget(table);
  // The new code's sub-page last showed another task or another choice: it shows this task's
  // values before it is read, so that reading it changes none of them. A position its lists do
  // not offer becomes one they do, recorded with the exact old one: the sub-page of the code
  // that Undo puts back is not read again, and would not take it back.
  struct Kept {
    std::size_t field;
    int32 section;
    int32 position;
  };
  std::vector<Kept> kept;
  const int32 page = design_code_page(code);
  for (std::size_t k = 0; k < std::size(design_fields); ++k) {
    const DesignField& g = design_fields[k];
    if (g.code_page != page || g.choice == nullptr || g.undo_kind != core::undo_kind_list) continue;
    if (g.column == 0) {
      kept.push_back({k, 0, g.choice(0)});
    } else {
      for (int32 s = 1; s <= sections(); ++s) kept.push_back({k, s, g.choice(s)});
    }
  }
  fill_code_page();
  if (restoring()) return;
  for (const Kept& c : kept) {
    if (design_fields[c.field].choice(c.section) == c.position) continue;
    undo_record_item(core::undo_item::design_choice, static_cast<int32>(c.field), c.section,
                     static_cast<real>(c.position));
  }
}

// The factor on permanent actions also stands in the cells the earth-pressure calculation
// applies to permanent actions.
void hold_permanent_action_factor(real permanent) {
  calc::ActivePartialFactors& a = calc::active_partial_factors;
  a.gamma_g_weight = a.gamma_g_water = a.gamma_g_earth_pressure = a.gamma_g_e0 = a.gamma_g_resultant = a.gamma_g_loads =
      permanent;
}

// Another load-case class has other factors: its initial values replace the shown ones (those
// without an entry recorded with them, so that Undo gives them back exactly).
void load_case_class_changed() {
  if (!restoring()) set_default_factors(facing_design_factors, 0);
}

// ---- Reading --------------------------------------------------------------------------------
// One field into the task with its undo entry, then what follows it.
void read_field(const DesignField& f) {
  const int32 widget = widget_of(f);
  if (f.column != 0) {
    for (int32 s = 1; s <= sections(); ++s) {
      if (f.cell_list != nullptr) {
        read_cell_list(widget, f.cell_list(s), f.column, s, f.choice(s));
        continue;
      }
      gui::undo_track_real_cell(widget, f.column, s, f.value(s), gui::undo_record);
      if (f.step == design_step::no_circle_width && f.plate_shape(s) == task::plate_circle) f.value(s) = 0.0f;
    }
    return;
  }
  if (f.undo_kind == core::undo_kind_value_entry) {
    real& value = f.value(0);
    undo_track_value(widget, value, gui::undo_record);
    if (f.step == design_step::permanent_factor) hold_permanent_action_factor(value);
    return;
  }
  int32& choice = f.choice(0);
  const int32 before = choice;
  if (f.undo_kind == core::undo_kind_toggle) {
    gui::undo_track_toggle(widget, choice, 1, gui::undo_record);
  } else {
    int32 position = before - f.list_offset;
    gui::undo_track_list(widget, 0, 0, position, gui::undo_record);
    if (f.step == design_step::design_code) {
      // The new code is set by its change, with the grades it offers.
      if (position + f.list_offset != before) change_design_code(position + f.list_offset);
      return;
    }
    choice = position + f.list_offset;
  }
  if (f.step == design_step::design_switch) {
    design_switched(before);
    refuse_design_without_earth_pressure();
  }
  if (f.step == design_step::load_case_class && choice != before) load_case_class_changed();
}

// ---- Filling --------------------------------------------------------------------------------
// A choice into its list: one the list does not offer brought into its entries and recorded;
// while an undo restores, the list shows the choice as it stands.
void show_choice(int32 list, int32& choice, int32 offset) {
  if (restoring()) {
    gm::set_list_entry(list, gm::list_select, choice - offset);
    return;
  }
  const int32 before = choice;
  int32 position = choice - offset;
  show_list_field(list, position);
  choice = position + offset;
  record_design_choice(choice, before);
}

void fill_field(const DesignField& f) {
  const int32 widget = widget_of(f);
  if (f.column != 0) {
    for (int32 s = 1; s <= sections(); ++s) {
      if (f.cell_list != nullptr) {
        const int32 list = f.cell_list(s);
        // A section not yet given a choice (a section named on an empty row) shows none: the
        // fill is no edit, and the input check names what is missing.
        if (f.choice(s) == 0) {
          gm::set_list_entry(list, gm::list_select, 0);
          gm::clear_array_cell(widget, f.column, s);
        } else {
          show_choice(list, f.choice(s), 0);
          show_choice_in_cell(widget, f.column, s, list);
        }
        embed_in_cell(widget, f.column, s, list);
      } else {
        gm::set_cell_setting(widget, f.column, s, f.value(s));
      }
    }
  } else if (f.undo_kind == core::undo_kind_value_entry) {
    gm::set_value_setting_real(widget, f.value(0));
  } else if (f.undo_kind == core::undo_kind_toggle) {
    show_toggle_field(widget, f.choice(0));
  } else {
    // A position the list does not offer becomes the nearest one it does.
    show_choice(widget, f.choice(0), f.list_offset);
  }
  // The grades the table shows are those the code offers.
  if (f.step == design_step::design_code) fill_grade_lists(1);
}

// The sub-page of the design code from the task data.
void fill_code_page() {
  const int32 page = design_code_page(design().design_code);
  if (page == 0) return;
  for (const DesignField& f : design_fields)
    if (f.code_page == page) fill_field(f);
}

// ---- Help and pictures ----------------------------------------------------------------------
// The help and picture of a table column for the clicked wall section: the grades' by the
// design code, a plate's by its shape.
bool column_help(const DesignField& f, int32 section, DesignHelp& out) {
  out = f.help;
  switch (f.picture_by) {
    case design_picture::fixed:
      return true;
    case design_picture::grade: {
      const int32 code = design().design_code;
      if (code < task::code_on_b_4700 || code > task::code_ec2_d) return false;
      out = f.help_by_code[code - task::code_on_b_4700];
      out.variant += f.choice(section);
      return true;
    }
    case design_picture::shape:
      out.variant = f.choice(section);
      return true;
    case design_picture::plate:
      if (f.plate_shape(section) == task::plate_circle) out.picture = circular_plate_picture;
      return true;
  }
  return false;
}

bool field_help(int32 widget, DesignHelp& out) {
  const int32 section = core::program_state.active_row;
  const int32 column = core::program_state.active_column;
  for (const DesignField& f : design_fields) {
    if (widget_of(f) != widget) continue;
    if (f.column == 0) {
      out = f.help;
      return true;
    }
    if (section < 1 || section > task::max_sections) return false;
    if (f.column == column) return column_help(f, section, out);
  }
  return false;
}

void show_field_help(int32 widget) {
  DesignHelp help{};
  if (!field_help(widget, help)) return;
  show_help_topic(core::program_paths.help_text_path, help.key);
  pictures::draw_picture(core::master_window_widgets.graphic_help_frame, core::program_paths.picture_library_path,
                         help.picture, help.variant);
  if (widget == widgets().design_code_list) {
    gm::draw_widget(widgets().design_tab_box);
    gm::draw_widget(widgets().basics_frame);
  }
}

// A table of the wall sections: the touched cell is taken before the page is read.
bool is_section_table(int32 widget) {
  for (const DesignField& f : design_fields)
    if (f.column != 0 && widget_of(f) == widget) return true;
  return false;
}

}  // namespace

bool design_choices_restored() { return restoring(); }

void record_design_choice(const int32& choice, int32 before) {
  if (choice == before || restoring() || core::undo_buffer.group_open != 1) return;
  for (std::size_t k = 0; k < std::size(design_fields); ++k) {
    const DesignField& f = design_fields[k];
    if (f.choice == nullptr) continue;
    const int32 last = f.column == 0 ? 0 : task::max_sections;
    for (int32 s = f.column == 0 ? 0 : 1; s <= last; ++s) {
      if (&f.choice(s) != &choice) continue;
      undo_record_item(core::undo_item::design_choice, static_cast<int32>(k), s, static_cast<real>(before));
      return;
    }
  }
}

void fill_design_page() {
  if (!masks_active()) return;
  const core::DesignPageWidgets& d = widgets();
  for (const DesignField& f : design_fields)
    if (f.code_page == 0) fill_field(f);
  const int32 page = design_code_page(design().design_code);
  for (int32 p : {d.onorm_subpage, d.din_subpage, d.ec2_subpage}) gm::set_widget_status(p, 0);
  if (page == task::code_on_b_4700) gm::set_widget_status(d.onorm_subpage, 1);
  if (page == task::code_din_1045_1) gm::set_widget_status(d.din_subpage, 1);
  if (page == task::code_ec2_a) gm::set_widget_status(d.ec2_subpage, 1);
  fill_grade_lists(0);
  fill_code_page();
}

void show_design_factor_entries() {
  if (!masks_active()) return;
  const int32 page = design_code_page(design().design_code);
  for (const DesignField& f : design_fields)
    if (page != 0 && f.code_page == page && f.initial_factor) gm::set_value_setting_real(widget_of(f), f.value(0));
}

void read_design_mask() {
  if (!masks_active()) return;
  const bool own_group = core::undo_buffer.group_open != 1;
  if (own_group) core::undo_group_begin();
  for (const DesignField& f : design_fields)
    if (f.code_page == 0) read_field(f);
  gm::draw_widget(widgets().basics_frame);
  if (const int32 page = design_code_page(design().design_code); page != 0) {
    for (const DesignField& f : design_fields)
      if (f.code_page == page) read_field(f);
    update_widget_states(states_design_options);
  }
  if (own_group) core::undo_group_end();
}

void handle_design_tab(int32 widget, int32 /*kind*/) {
  const core::DesignPageWidgets& d = widgets();
  if (widget != 0 && is_section_table(widget)) store_active_cell();
  core::program_state.active_widget = widget;
  read_design_mask();
  if (widget != 0 && (widget == d.onorm_initial_values_button || widget == d.din_initial_values_button ||
                      widget == d.ec2_initial_values_button)) {
    core::undo_group_begin();
    set_default_factors(facing_design_factors, 0);
    core::undo_group_end();
    return;
  }
  if (widget != 0) show_field_help(widget);
}

}  // namespace gui
