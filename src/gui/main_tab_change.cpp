// The change of page in the main tab box and in the tab boxes of "Wand", "Schichten",
// "Nachweise" and "Bemessung": the input of the main page left is checked, the page now shown
// is remembered when it is a main page, and the page gets its help topic, its picture, its
// sketch, and for some pages its enabling rules and the sub-page brought to the front.
#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include "calc/calc.h"
#include "core/messages.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "core/shared_helpers.h"
#include "core/text.h"
#include "core/widget_handles.h"
#include "graphics/plot_state_data.h"
#include "gui/main_window.h"
#include "gui/masks.h"
#include "kit/gino_graphics.h"
#include "kit/gm.h"
#include "pictures/editor_hooks.h"
#include "pictures/pictures.h"
#include "task/task.h"
#include "task/task_data.h"

namespace gui {

namespace {

core::SketchState& sketch() { return core::program_state.sketch_state; }

void help(const char* key) { show_help_topic(core::program_paths.help_text_path, key); }

void picture(int32 number, int32 key) {
  pictures::draw_picture(core::master_window_widgets.graphic_help_frame, core::program_paths.picture_library_path,
                         number, key);
}

void to_front(int32 page) { gm::set_widget_status(page, 2); }

// The input-check mode of a main page, 0 for any other page.
int32 check_mode(int32 page) {
  const struct {
    int32 page;
    int32 mode;
  } pages[] = {
      {core::wall_page_widgets.wall_page, 1},     {core::terrain_page_widgets.terrain_page, 2},
      {core::loads_page_widgets.loads_page, 3},   {core::design_page_widgets.design_page, 4},
      {core::checks_page_widgets.checks_page, 5}, {core::output_page_widgets.output_page, 6},
  };
  if (page == 0) return 0;
  for (const auto& p : pages)
    if (p.page == page) return p.mode;
  return 0;
}

bool is_one_of(int32 page, std::initializer_list<int32> pages) {
  if (page == 0) return false;
  for (int32 p : pages)
    if (p == page) return true;
  return false;
}

// The layer whose page this is (1..20), 0 for any other page.
int32 layer_of_page(int32 page) {
  if (page == 0) return 0;
  for (int32 k = 1; k <= core::soil_layer_page_count; ++k)
    if (core::soil_layer_mask_widgets.layer_pages[k] == page) return k;
  return 0;
}

int32 layer_count() { return task::soil_layer_table.layer_count; }

// The picture of the wall pages by the wall type of the current section (none for another type).
void wall_picture() {
  const task::WallSectionTable& t = task::wall_section_table;
  if (!t.wall_type.contains(t.current_section)) return;
  const int32 type = t.wall_type[t.current_section];
  if (type == task::nail_wall) picture(66, 1);
  if (type == task::anchor_wall) picture(67, 1);
}

void set_sketch(int32 section, int32 element, int32 sub_element) {
  core::SketchState& s = sketch();
  s.section_drawn = section;
  s.current_element = element;
  s.current_subelement = sub_element;
}

void refresh_editor() { refresh_graphic_editor_frame(); }

// "Schichten", "GOK, GW" and the page of a layer: the sub-page kept for "Schichten" decides.
void prepare_layers_page() {
  core::ProgramState& ps = core::program_state;
  sketch().current_element = 0;
  relayout_input_tables(3);
  relayout_input_tables(4);
  const int32 subpage = ps.selected_layer_page;
  const int32 layer = layer_of_page(subpage);
  if (subpage == core::terrain_page_widgets.surface_subpage || subpage == 0) {
    help("[HELP GOK]");
    picture(6, ps.active_column);
    ps.active_widget = core::terrain_page_widgets.surface_subpage;
  } else if (layer >= 1 && layer <= layer_count()) {
    sketch().current_element = layer;
    help("[HELP UK]");
    picture(8, ps.active_column);
    ps.active_widget = core::soil_layer_mask_widgets.layer_bottom_tables[layer];
  }
  sketch().section_drawn = 0;
  pictures::draw_terrain_sketch();
  refresh_editor();
}

// "Listen": the row of one of its own tables is the layer the sketch marks; a row of a table of
// another page names no layer here, so the page's buttons act on nothing until a row is picked.
void prepare_lists_page() {
  const core::ProgramState& ps = core::program_state;
  const core::ListsPageWidgets& w = core::lists_page_widgets;
  const bool own_table = is_one_of(ps.active_widget, {w.layer_names_table, w.layer_parameters_table, w.polygon_table});
  const int32 row = own_table ? ps.active_row : 0;
  set_sketch(0, row, row);
  pictures::draw_terrain_sketch();
  refresh_editor();
  gino::flush_graphics();
  help("[HELP Bez]");
  picture(7, 1);
}

// Step 5 for the page P; false when P has no steps.
bool prepare_page(int32 page) {
  const core::WallPageWidgets& wall = core::wall_page_widgets;
  const core::ChecksPageWidgets& checks = core::checks_page_widgets;
  const core::DesignPageWidgets& design = core::design_page_widgets;
  core::SketchState& s = sketch();
  if (page == 0) return false;
  if (page == core::text_page_widgets.text_page) {
    help("[HELP AllgemText]");
    picture(45, 0);
    set_sketch(0, 0, 0);
    pictures::draw_general_sketch();
  } else if (is_one_of(page, {wall.wall_page, wall.geometry_subpage})) {
    help("[HELP WandAllgem]");
    wall_picture();
    set_sketch(0, 0, 0);
    pictures::draw_wall_sketch();
    refresh_editor();
  } else if (page == wall.row_table_subpage) {
    help("[HELP WandAllgem]");
    wall_picture();
    set_sketch(task::wall_section_table.current_section, 0, -1);
    pictures::draw_wall_sketch();
    refresh_editor();
  } else if (is_one_of(page, {core::terrain_page_widgets.terrain_page, core::terrain_page_widgets.surface_subpage}) ||
             (layer_of_page(page) >= 1 && layer_of_page(page) <= layer_count())) {
    prepare_layers_page();
  } else if (page == core::loads_page_widgets.loads_page) {
    help("[HELP LiLa]");
    picture(11, 1);
    // The element of the page left (a layer, a row) names no load here.
    s.current_element = 0;
    s.section_drawn = 0;
    pictures::draw_loads_sketch();
    refresh_editor();
  } else if (page == design.design_page) {
    update_widget_states(5);
    to_front(design.basics_subpage);
    help("[HELP Bemes]");
    picture(45, 1);
    s.section_drawn = 0;
    pictures::draw_general_sketch();
  } else if (page == checks.checks_page) {
    update_widget_states(6);
    to_front(checks.general_subpage);
    help("[HELP Verf1]");
    picture(45, 1);
    s.section_drawn = 0;
    pictures::draw_general_sketch();
  } else if (is_one_of(page, {checks.material_subpage, checks.pullout_subpage})) {
    if (task::slip_surface_options.slip_surface_mode == task::search_slip_surfaces) update_widget_states(6);
    to_front(page);
    help("[HELP VerGlei1]");
    picture(45, 1);
    s.section_drawn = 0;
    s.current_subelement = 0;
    pictures::draw_methods_sketch();
    refresh_editor();
  } else if (page == checks.recalc_subpage) {
    update_widget_states(6);
    to_front(page);
    help("[HELP GlNachr]");
    picture(62, 1);
    s.section_drawn = 0;
    task::recalculation_input.sliding_bodies = 1;
    pictures::draw_given_slip_surface_sketch();
    refresh_editor();
  } else if (page == checks.circle_subpage) {
    update_widget_states(9);
    to_front(page);
    help("[HELP Stan1]");
    picture(32, 1);
    s.section_drawn = 0;
    pictures::draw_methods_sketch();
    refresh_editor();
  } else if (page == checks.bearing_subpage) {
    update_widget_states(10);
    to_front(page);
    help("[HELP Grbra]");
    picture(38, 1);
    s.section_drawn = 0;
    pictures::draw_methods_sketch();
    refresh_editor();
  } else if (page == core::output_page_widgets.output_page) {
    update_widget_states(7);
    help("[HELP Ausg1]");
    picture(45, 1);
    s.section_drawn = 0;
    pictures::draw_general_sketch();
  } else if (page == core::lists_page_widgets.lists_page) {
    prepare_lists_page();
  } else {
    return false;
  }
  return true;
}

// The topic of a page or table of the tab pages itself, "" for any other widget.
std::string own_page_topic(int32 h) {
  const core::WallPageWidgets& wall = core::wall_page_widgets;
  const core::ChecksPageWidgets& checks = core::checks_page_widgets;
  const core::DesignPageWidgets& design = core::design_page_widgets;
  const core::LoadsPageWidgets& loads = core::loads_page_widgets;
  const struct {
    int32 widget;
    const char* key;
  } topics[] = {
      {loads.line_load_table, "[HELP LiLa]"},
      {loads.area_load_table, "[HELP FlLa]"},
      {wall.section_table, "[HELP Absch]"},
      {wall.row_table, "[HELP tNagl1]"},
      {design.design_section_table, "[HELP Bemes]"},
      {core::text_page_widgets.text_page, "[HELP AllgemText]"},
      {wall.wall_page, "[HELP WandAllgem]"},
      {core::terrain_page_widgets.terrain_page, "[HELP GOK]"},
      {loads.loads_page, "[HELP LiLa]"},
      {checks.general_subpage, "[HELP Verf1]"},
      {checks.material_subpage, "[HELP VerGlei1]"},
      {checks.pullout_subpage, "[HELP VerGlei1]"},
      {checks.recalc_subpage, "[HELP GlNachr]"},
      {checks.circle_subpage, "[HELP Stan1]"},
      {checks.bearing_subpage, "[HELP Grbra]"},
      {checks.capacity_subpage, "[HELP LastBem2]"},
      {checks.checks_page, "[HELP Verf1]"},
      {design.onorm_subpage, "[HELP Langs]"},
      {design.din_subpage, "[HELP LangsDIN1]"},
      {design.ec2_subpage, "[HELP LangsEC2]"},
      {design.design_page, "[HELP Bemes]"},
      {core::output_page_widgets.output_page, "[HELP Ausg1]"},
      {core::lists_page_widgets.lists_page, "[HELP Bez]"},
      {core::calculation_page_widgets.calculation_page, "[HELP Ergeb]"},
  };
  if (h == 0) return {};
  for (const auto& t : topics)
    if (t.widget == h) return t.key;
  if (layer_of_page(h) != 0) return "[HELP UK]";
  return {};
}

// Where the setting a finding of the page check asks for is made (page, sub-page and field as
// the window names them), "" for a finding whose message names its place itself. The message
// texts stay as they are: the box adds the line.
std::string setting_place(int32 number) {
  static const std::string capacity_fix =
      "\"Nachweise\" > \"Tragfähigkeit\": \"Grenzzustand Tragfähigkeit\" einschalten und ";
  static const std::string capacity_output =
      ", oder die Ausgabe \"Ausgabeumf.\" > \"Tragfähigkeit Nägel/Anker\" ausschalten.";
  static const std::string bearing_method = "\"Nachweise\" > \"Grundbr./Erddr.\" > \"Nachweis\".";
  static const std::string standard = " Die Norm: \"Nachweise\" > \"Allgem.\" > \"Norm\".";
  const struct {
    int32 number;
    std::string place;
  } places[] = {
      {7049, "\"Nachweise\" > \"Materialfest.\" > \"Bemessungssituation\"."},
      {7050, "\"Nachweise\" > \"Materialfest.\" > \"Schadensfolgeklasse\"."},
      {7128, "\"Nachweise\" > \"Herausziehw.\" > \"Bemessungssituation\"."},
      {7129, "\"Nachweise\" > \"Herausziehw.\" > \"Schadensfolgeklasse\"."},
      {7063, "\"Nachweise\" > \"kreisf.Gleitfl.\" > \"Bemessungssituation\"."},
      {7064, "\"Nachweise\" > \"kreisf.Gleitfl.\" > \"Schadensfolgeklasse\"."},
      {7065, "\"Nachweise\" > \"kreisf.Gleitfl.\" > \"Lastfallklasse\"."},
      {7069, "\"Nachweise\" > \"Grundbr./Erddr.\" > \"Lastfallklasse\"."},
      {7070, "\"Nachweise\" > \"Grundbr./Erddr.\" > \"Bemessungssituation\"."},
      {7068, bearing_method},
      {7084, bearing_method + standard},
      {7085, bearing_method + standard},
      {7086, bearing_method + standard},
      {7098, bearing_method + standard},
      {7123, capacity_fix + "die \"Lastfallklasse\" wählen" + capacity_output},
      {7124, capacity_fix + "die \"Bemessungssituation\" wählen" + capacity_output},
      {7125, capacity_fix + "die \"Schadensfolgeklasse\" wählen" + capacity_output},
      {22, "\"Ausgabeumf.\" > \"Tragfähigkeit Nägel/Anker\"; die Verfahren auf \"Nachweise\" > \"Allgem.\" > "
           "\"Norm\" und \"Grundbr./Erddr.\", die Bemessung auf \"Bemessung\"."},
  };
  for (const auto& p : places)
    if (p.number == number) return "Einstellung: " + p.place;
  return {};
}

// The messages the run's list took from entry `first` on, errors or warnings, each as its title,
// its lines and where its setting is made, a blank line between two.
std::string findings_from(int32 first, bool errors) {
  const core::RunMessageList& list = core::program_state.run_message_list;
  std::string text;
  for (int32 i = first; i <= std::min(list.message_count, core::max_run_messages); ++i) {
    if ((list.message_numbers[i] > 0) != errors) continue;
    const int32 number = std::abs(list.message_numbers[i]);
    int32 kind = 1;
    std::string title;
    std::vector<std::string> lines;
    if (core::read_message_record(number, kind, title, lines) != 0) {
      title = "Meldung " + core::message_number_digits(number);
      lines.clear();
    }
    if (!text.empty()) text += "||";
    text += core::trim_right(title) + ":";
    for (std::string& line : lines) {
      const int32 n = core::trimmed_length(line);
      core::expand_message_placeholders(line, n, list.message_value_kinds[i], list.message_int_values[i],
                                        list.message_real_values[i], list.message_second_real_values[i]);
      text += "|" + core::trim_right(line);
    }
    if (const std::string place = setting_place(number); !place.empty()) text += "|" + place;
  }
  return text;
}

// What the check of the page left found: its errors and its warnings as the boxes show them,
// and the caption of that page.
struct PageFindings {
  std::string errors;
  std::string warnings;
  std::string caption;
};

// The input of the main page left, checked without a box per message. The page chosen is the page
// shown: a page with errors is no longer brought back (its input may wait for data of the page
// chosen). Choosing a page is no edit: what the check sets in the task (the layer lines it clips
// to the surface) is put back, so that the task stays as the masks and the undo buffer know it.
PageFindings check_page_left(int32 mode, int32 left) {
  core::ProgramState& ps = core::program_state;
  ps.run_status = 0;
  const int32 first = ps.run_message_list.message_count + 1;
  const int32 output_mode = ps.output_mode;
  ps.output_mode = 2;
  const task::TaskData entered = task::capture_task_data();
  calc::check_input_data(mode);
  task::install_task_data(entered);
  ps.output_mode = output_mode;
  if (ps.messages_enabled != 1) return {};
  PageFindings found{findings_from(first, true), findings_from(first, false), {}};
  if (const gm::Widget* w = gm::find_widget(left); w != nullptr) found.caption = core::trim_right(w->title);
  return found;
}

// The findings in one box that names the page they concern, the errors in an error box, the
// warnings in a warning box of their own.
void show_findings(const PageFindings& f) {
  if (!f.errors.empty())
    gm::display_error_box("Fehler in der Eingabe", "Die Seite \"" + f.caption + "\" hat Fehler:||" + f.errors);
  if (!f.warnings.empty())
    gm::display_warning_box("Hinweise zur Eingabe", "Zur Seite \"" + f.caption + "\":||" + f.warnings);
}

// The page in front of the first tab box within `page`, 0 when it holds none.
int32 front_subpage(int32 page) {
  if (page == 0) return 0;
  for (int32 child : gm::children_of(page)) {
    const gm::Widget* c = gm::find_widget(child);
    if (c == nullptr || c->kind == gm::widget_kind::tab_page) continue;
    if (c->kind == gm::widget_kind::tab_box) return gm::enq_tab_page(child);
    if (const int32 inner = front_subpage(child); inner != 0) return inner;
  }
  return 0;
}

}  // namespace

bool lies_on_page(int32 widget, int32 page) {
  for (int32 h = widget; h != 0 && page != 0;) {
    if (h == page) return true;
    const gm::Widget* w = gm::find_widget(h);
    if (w == nullptr) return false;
    h = w->parent;
  }
  return false;
}

std::string page_help_topic(int32 widget) {
  for (int32 h = widget; h != 0;) {
    const std::string key = own_page_topic(h);
    if (!key.empty()) return key;
    const gm::Widget* w = gm::find_widget(h);
    if (w == nullptr || h == core::master_window_widgets.main_tab_box) break;
    h = w->parent;
  }
  return {};
}

int32 focused_widget_in_front() {
  const int32 focused = gm::enq_active_widget();
  if (focused == 0) return 0;
  bool on_pages = false;
  for (int32 h = focused; h != 0;) {
    const gm::Widget* w = gm::find_widget(h);
    if (w == nullptr) return 0;
    if (w->status == gm::status_hidden || w->status == gm::status_grey) return 0;
    if (w->kind == gm::widget_kind::tab_page && w->status != gm::status_selected) return 0;
    if (h == core::master_window_widgets.main_tab_box) on_pages = true;
    h = w->parent;
  }
  return on_pages ? focused : 0;
}

void show_focused_widget_help() {
  // The topic is read again even when it was the last one shown.
  core::program_paths.last_help_key.clear();
  if (const int32 focused = focused_widget_in_front(); focused != 0) {
    const gm::Widget* w = gm::find_widget(focused);
    // Its select callback runs its handler as the focus did, which shows its own topic; the
    // dispatch tail gives a field without one the topic of its page or table.
    if (w != nullptr && w->codes.select != 0) {
      gm::post_callback(focused, 1);
      return;
    }
    if (const std::string key = page_help_topic(focused); !key.empty()) {
      show_help_topic(core::program_paths.help_text_path, key);
      return;
    }
  }
  // The page in front, down to the sub-page in front of a tab box on it.
  int32 page = gm::enq_tab_page(core::master_window_widgets.main_tab_box);
  for (int32 sub = front_subpage(page); sub != 0; sub = front_subpage(page)) page = sub;
  if (const std::string key = page_help_topic(page); !key.empty())
    show_help_topic(core::program_paths.help_text_path, key);
}

void refresh_graphic_editor_frame() { pictures::editor_page_changed(sketch().editor_frame); }

void handle_main_tab_change() {
  core::ProgramState& ps = core::program_state;
  sketch().zoom_active = 0;
  graphics::plot_state.zoom_factor = 1.0f;

  gm::ActionState state;
  gm::enq_action_state(state);
  // The input of the main page left; the handler goes on with the page chosen.
  const int32 page = gm::action_state_word(state, 1);
  const int32 mode = check_mode(ps.active_page);
  PageFindings findings;
  if (mode != 0) findings = check_page_left(mode, ps.active_page);
  if (check_mode(page) != 0) ps.active_page = page;

  // A sub-page without steps of its own still shows its topic, never the page's left.
  if (prepare_page(page)) {
    gino::flush_graphics();
  } else if (const std::string key = page_help_topic(page); !key.empty()) {
    show_help_topic(core::program_paths.help_text_path, key);
  }
  // The page chosen is the page shown: a page with errors is no longer brought back (its input may
  // wait for data of the page chosen). Its findings come once the page chosen shows its topic,
  // picture and sketch, so that the pane beside the box describes the page in front.
  show_findings(findings);
  // The widget that keeps the focus on the page now in front has the last word: its topic and
  // picture come after the page's (a window view hands the focus back to it as the page shows).
  if (const int32 focused = focused_widget_in_front(); focused != 0 && focused != page) {
    gm::post_callback(focused, 1);
  }
}

}  // namespace gui
