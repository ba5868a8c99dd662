// The tab pages' widgets in the compare chain and in the common tail: each widget's codes
// resolve to the handler and kind its row names (own 1, select 0, change 2) and codes it does
// not define to nothing; a choice in a list in a table's cell reaches the table's handler as a
// change of its cell; the per-layer steps on a middle and the last layer page; typed values
// of a terrain table, a layer field and a load table reach the task with one undo entry; the
// load rows' toggles only once the masks are ready; and the handlers of these pages on an
// unchanged page change nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/app.h"
#include "app/undo_buffer.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "core/undo_buffer.h"
#include "core/undo_buffer_data.h"
#include "core/undo_items.h"
#include "core/widget_handles.h"
#include "gui/main_window.h"
#include "gui/masks.h"
#include "gui/page_dispatch.h"
#include "gui/table_grid_helpers.h"
#include "gui/widget_names.h"
#include "gui/widget_table.h"
#include "kit/gm.h"
#include "kit/gm_input.h"
#include "kit/headless.h"
#include "mask_fixture.h"
#include "support/golden.h"
#include "support/page_rows.h"
#include "support/random_task.h"
#include "task/task.h"
#include "task/task_data.h"
#include "task/task_file.h"

namespace {

using gui::row_handler;
using test_support::MaskFixture;

constexpr int32 select_offset = gm::select_code_offset;
constexpr int32 change_offset = gm::change_code_offset;
constexpr int32 move_offset = gm::move_code_offset;

using test_support::chain_page_rows;
using test_support::layer_page_rows;

// Where a code of a row is resolved: the chain, a layer page of the tail, or the bearing panel.
bool resolve(const gui::NamedHandle& row, int32 code, gui::PageTarget& target) {
  if (row.element > 0) return gui::find_layer_target(row.element, code, target);
  if (row.handler == row_handler::bearing_factor_field) return gui::find_bearing_factor_target(code, target);
  return gui::find_chain_target(code, target);
}

const char* codes_text(unsigned callbacks) {
  static std::string text;
  text.clear();
  if (callbacks & gui::plain) text += " own";
  if (callbacks & gui::select) text += " select";
  if (callbacks & gui::change) text += " change";
  if (callbacks & gui::move) text += " move";
  if (callbacks & gui::cell_lists) text += " cell_lists";
  return text.c_str();
}

class PageDispatch : public MaskFixture {};

// Every widget of every page: each code its row defines gives its handler, its own handle and
// the kind of the code; the codes it does not define are compared by no row.
TEST_F(PageDispatch, EveryWidgetCodeReachesItsRowsHandlerWithTheKindOfTheCode) {
  std::vector<gui::NamedHandle> rows = chain_page_rows();
  for (const gui::NamedHandle& row : layer_page_rows()) rows.push_back(row);
  int compared = 0;
  for (const gui::NamedHandle& row : rows) {
    ASSERT_NE(*row.slot, 0) << row.name;
    const struct {
      unsigned callback;
      int32 offset;
      int32 kind;
    } codes[] = {{gui::plain, 0, 1},
                 {gui::select, select_offset, 0},
                 {gui::change, change_offset, 2},
                 {gui::move, move_offset, -1}};
    for (const auto& c : codes) {
      gui::PageTarget target;
      const bool found = resolve(row, *row.slot + c.offset, target);
      if ((row.callbacks & c.callback) == 0 || c.kind < 0) {
        EXPECT_FALSE(found) << row.name << " offset " << c.offset << " reaches " << gui::widget_name(target.widget);
        continue;
      }
      ++compared;
      ASSERT_TRUE(found) << row.name << " offset " << c.offset;
      EXPECT_EQ(target.widget, *row.slot) << row.name;
      EXPECT_EQ(target.handler, row.handler) << row.name;
      EXPECT_EQ(target.kind, c.kind) << row.name;
      EXPECT_EQ(target.layer, row.element) << row.name;
    }
  }
  EXPECT_GT(compared, 600);
}

// The codes and handlers the pages' rows give, as a list to read against the pages' tables.
TEST_F(PageDispatch, TheRowsCodesAndHandlersAreTheListed) {
  static const char* handler_names[] = {"none",
                                        "main_tab_change",
                                        "wall_sections_mask",
                                        "terrain_tab",
                                        "ground_point_insert",
                                        "ground_point_delete",
                                        "water_point_insert",
                                        "water_point_delete",
                                        "loads_tab",
                                        "design_tab",
                                        "design_factor_frame",
                                        "output_tab",
                                        "layer_fields",
                                        "layer_point_insert",
                                        "layer_point_delete",
                                        "layer_copy_polygon",
                                        "layer_course_in_wall",
                                        "layer_insert",
                                        "layer_delete",
                                        "methods_tab",
                                        "checks_page_states",
                                        "layer_tab_change",
                                        "output_page_frame",
                                        "bearing_factor_field"};
  std::string listed;
  std::vector<gui::NamedHandle> rows = chain_page_rows();
  for (const gui::NamedHandle& row : layer_page_rows())
    if (row.element == 1) rows.push_back(row);
  for (const gui::NamedHandle& row : rows) {
    if (row.callbacks == gui::no_callbacks) continue;
    listed += row.name + ":" + codes_text(row.callbacks) + " -> " + handler_names[static_cast<int>(row.handler)] + "\n";
  }
  EXPECT_TRUE(test_support::matches_golden(listed, "gui/golden/page_dispatch_rows.txt"));
  // The other layer pages compare the same codes as page 1.
  std::vector<std::string> first, page;
  for (const gui::NamedHandle& row : layer_page_rows()) {
    if (row.callbacks == gui::no_callbacks) continue;
    std::string entry = std::string(codes_text(row.callbacks)) + handler_names[static_cast<int>(row.handler)];
    (row.element == 1 ? first : page).push_back(entry);
  }
  ASSERT_EQ(page.size(), first.size() * (core::soil_layer_page_count - 1));
  for (std::size_t i = 0; i < page.size(); ++i) EXPECT_EQ(page[i], first[i % first.size()]) << i;
}

// Widgets named by the pages' tables, with the codes compared and the handler reached.
struct NamedCase {
  const char* widget;
  unsigned codes;
  row_handler handler;
};

TEST_F(PageDispatch, TheNamedWidgetsCompareTheirCodesOnly) {
  const NamedCase cases[] = {
      {"wall_page.wall_page", gui::plain, row_handler::none},
      {"wall_page.wall_tab_box", gui::plain, row_handler::main_tab_change},
      {"wall_page.foot_x_field", gui::plain_select, row_handler::wall_sections_mask},
      {"wall_page.unit_weight_field", gui::plain_select, row_handler::wall_sections_mask},
      {"wall_page.insert_section_button", gui::plain_select, row_handler::wall_sections_mask},
      {"wall_page.section_table", gui::plain_select_change | gui::cell_lists, row_handler::wall_sections_mask},
      {"wall_page.anchor_yield_field", gui::plain_select, row_handler::wall_sections_mask},
      {"wall_page.row_table", gui::plain_select_change, row_handler::wall_sections_mask},
      {"wall_page.insert_row_button", gui::select, row_handler::wall_sections_mask},
      {"wall_page.delete_row_button", gui::select, row_handler::wall_sections_mask},
      {"terrain_page.terrain_tab_box", gui::plain, row_handler::layer_tab_change},
      {"terrain_page.initial_surface_table", gui::plain_select_change, row_handler::terrain_tab},
      {"terrain_page.final_surface_table", gui::plain_select_change, row_handler::terrain_tab},
      {"terrain_page.groundwater_table", gui::plain_select_change, row_handler::terrain_tab},
      {"terrain_page.surfaces_identical_toggle", gui::plain_select, row_handler::terrain_tab},
      {"terrain_page.course_in_wall_button", gui::plain, row_handler::terrain_tab},
      {"terrain_page.initial_insert_point_button", gui::plain, row_handler::ground_point_insert},
      {"terrain_page.final_delete_point_button", gui::plain, row_handler::ground_point_delete},
      {"terrain_page.groundwater_insert_point_button", gui::plain, row_handler::water_point_insert},
      {"terrain_page.groundwater_delete_point_button", gui::plain, row_handler::water_point_delete},
      {"checks_page.checks_page", gui::select, row_handler::checks_page_states},
      {"checks_page.checks_tab_box", gui::plain, row_handler::main_tab_change},
      {"checks_page.bearing_toggle", gui::plain_select, row_handler::methods_tab},
      {"checks_page.bearing_method_list", gui::plain_select, row_handler::methods_tab},
      {"checks_page.bearing_initial_values_button", gui::select, row_handler::methods_tab},
      {"checks_page.bearing_class_list", gui::plain_select, row_handler::methods_tab},
      {"checks_page.reduction_factor_field", gui::plain_select, row_handler::methods_tab},
      {"checks_page.bearing_phi_factor_entry", gui::plain_select, row_handler::bearing_factor_field},
      {"checks_page.sliding_resistance_factor_entry", gui::plain_select, row_handler::bearing_factor_field},
      {"loads_page.line_load_table", gui::plain_select_change | gui::cell_lists, row_handler::loads_tab},
      {"loads_page.area_load_table", gui::plain_select_change | gui::cell_lists, row_handler::loads_tab},
      {"loads_page.insert_line_load_button", gui::select, row_handler::loads_tab},
      {"loads_page.delete_area_load_button", gui::select, row_handler::loads_tab},
      {"design_page.onorm_factor_frame", gui::select, row_handler::design_factor_frame},
      {"design_page.onorm_permanent_field", gui::plain_select, row_handler::design_tab},
      {"design_page.onorm_initial_values_button", gui::select, row_handler::design_tab},
      {"output_page.output_frame", gui::select, row_handler::output_page_frame},
      {"output_page.results_numeric_heading", gui::plain, row_handler::none},
      {"output_page.picture_switches[1]", gui::plain_select, row_handler::output_tab},
      {"output_page.large_picture_toggles[1]", gui::plain_select, row_handler::output_tab},
      {"output_page.scale_entries[1]", gui::plain_select, row_handler::output_tab},
      {"soil_layer_mask.layer_name_entries[10]", gui::plain_select, row_handler::layer_fields},
      {"soil_layer_mask.layer_friction_entries[20]", gui::plain_select, row_handler::layer_fields},
      {"soil_layer_mask.layer_bottom_tables[10]", gui::plain_select_change, row_handler::terrain_tab},
      {"soil_layer_mask.layer_insert_point_buttons[20]", gui::plain, row_handler::layer_point_insert},
      {"soil_layer_mask.copy_polygon_buttons[1]", gui::plain, row_handler::layer_copy_polygon},
      {"soil_layer_mask.course_in_wall_buttons[5]", gui::plain, row_handler::layer_course_in_wall},
      {"soil_layer_mask.insert_layer_buttons[20]", gui::plain, row_handler::layer_insert},
      {"soil_layer_mask.delete_layer_buttons[1]", gui::plain, row_handler::layer_delete},
  };
  std::vector<gui::NamedHandle> rows = chain_page_rows();
  for (const gui::NamedHandle& row : layer_page_rows()) rows.push_back(row);
  for (const NamedCase& c : cases) {
    const gui::NamedHandle* row = nullptr;
    for (const gui::NamedHandle& r : rows)
      if (r.name == c.widget) row = &r;
    ASSERT_NE(row, nullptr) << c.widget;
    EXPECT_EQ(row->callbacks, c.codes) << c.widget;
    EXPECT_EQ(row->handler, c.handler) << c.widget;
  }
}

// Every list embedded in a cell of a page's table: a choice in it (the list's own code) reaches the
// table's handler as a change of its cell; its select code (the focus) and a list taken out of
// its cell (a load row without a load) reach nothing, and no other table claims the list.
TEST_F(PageDispatch, AChoiceInACellListReachesItsTablesHandlerAsAChangeOfItsCell) {
  const core::WallPageWidgets& wall = core::wall_page_widgets;
  const core::LoadsPageWidgets& loads = core::loads_page_widgets;
  const core::DesignPageWidgets& design = core::design_page_widgets;
  struct Column {
    int32 table;
    int32 column;
    row_handler handler;
    int32 rows;
    int32 (*list)(int32 row);
  };
  const Column columns[] = {
      {wall.section_table, 2, row_handler::wall_sections_mask, core::wall_section_rows,
       [](int32 r) { return core::wall_page_widgets.wall_type_lists[r]; }},
      {loads.line_load_table, 4, row_handler::loads_tab, core::line_load_rows,
       [](int32 r) { return core::loads_page_widgets.line_load_stage_lists[r]; }},
      {loads.area_load_table, 6, row_handler::loads_tab, core::area_load_rows,
       [](int32 r) { return core::loads_page_widgets.area_load_stage_lists[r]; }},
      {design.design_section_table, 1, row_handler::design_tab, core::wall_section_rows,
       [](int32 r) { return core::design_page_widgets.concrete_grade_lists[r]; }},
      {design.design_section_table, 2, row_handler::design_tab, core::wall_section_rows,
       [](int32 r) { return core::design_page_widgets.steel_grade_lists[r]; }},
      {design.din_plate_table, 1, row_handler::design_tab, core::wall_section_rows,
       [](int32 r) { return core::design_page_widgets.din_nail_plate_lists[r]; }},
      {design.din_plate_table, 4, row_handler::design_tab, core::wall_section_rows,
       [](int32 r) { return core::design_page_widgets.din_anchor_plate_lists[r]; }},
      {design.ec2_plate_table, 1, row_handler::design_tab, core::wall_section_rows,
       [](int32 r) { return core::design_page_widgets.ec2_nail_plate_lists[r]; }},
      {design.ec2_plate_table, 4, row_handler::design_tab, core::wall_section_rows,
       [](int32 r) { return core::design_page_widgets.ec2_anchor_plate_lists[r]; }},
  };
  for (const Column& c : columns) {
    for (int32 row = 1; row <= c.rows; ++row) {
      const int32 list = c.list(row);
      const std::string where = gui::widget_name(list);
      ASSERT_NE(list, 0) << where;
      gui::embed_in_cell(c.table, c.column, row, list);
      gui::PageTarget target;
      ASSERT_TRUE(gui::find_chain_target(list, target)) << where;
      EXPECT_EQ(target.handler, c.handler) << where;
      EXPECT_EQ(target.widget, c.table) << where;
      EXPECT_EQ(target.kind, 2) << where;
      EXPECT_EQ(target.column, c.column) << where;
      EXPECT_EQ(target.row, row) << where;
      EXPECT_FALSE(gui::find_chain_target(list + select_offset, target)) << where;
      gui::embed_in_cell(c.table, c.column, row, 0);
      EXPECT_FALSE(gui::find_chain_target(list, target)) << where << " out of its cell";
      gui::embed_in_cell(c.table, c.column, row, list);
    }
  }
  // Every table whose cells hold a list says so in its row, and only those.
  for (const gui::NamedHandle& row : chain_page_rows()) {
    bool holds = false;
    for (const Column& c : columns) holds = holds || c.table == *row.slot;
    EXPECT_EQ((row.callbacks & gui::cell_lists) != 0, holds) << row.name;
  }
}

// Entering a value into a field of the page and sending its own code, as the kit does.
void type_value(int32 entry, real value) { gm::set_value_setting_real(entry, value); }

int32 entries() { return core::undo_buffer.entry_count; }

class PageHandlers : public MaskFixture {
 protected:
  void SetUp() override {
    MaskFixture::SetUp();
    app::load_task_defaults(1);
    gui::fill_all_masks(1);
    gui::read_all_masks();
    core::program_state.data_modified = 0;
    core::undo_buffer.entry_count = 0;
  }
  // A line load in row 1 of the table, taken into the task; the undo buffer emptied after it.
  static void enter_line_load() {
    const int32 table = core::loads_page_widgets.line_load_table;
    gm::set_cell_setting(table, 1, 1, 5.0f);
    gm::set_cell_setting(table, 2, 1, 10.0f);
    dispatch(table + change_offset);
    ASSERT_EQ(task::line_load_table.load_count, 1);
    core::program_state.data_modified = 0;
    core::undo_buffer.entry_count = 0;
  }
  // The code through the chain and the tail, as the event loop passes it.
  static void dispatch(int32 code) {
    gui::dispatch_page_widgets(code);
    gui::dispatch_page_tail(code);
  }
};

TEST_F(PageHandlers, AValueTypedIntoTheFinalSurfaceReachesTheTaskWithOneUndoEntry) {
  const int32 table = core::terrain_page_widgets.final_surface_table;
  ASSERT_GE(task::ground_surface_lines.final_surface.point_count, 2);
  gm::set_cell_setting(table, 2, 2, 31.25f);
  dispatch(table + change_offset);
  EXPECT_EQ(task::ground_surface_lines.final_surface.y[2], 31.25f);
  EXPECT_EQ(task::layer_lines.line_y[0][2], 31.25f);
  EXPECT_EQ(entries(), 1);
  EXPECT_EQ(core::program_state.data_modified, 1);
  EXPECT_EQ(core::program_state.active_widget, table);
  EXPECT_EQ(core::program_paths.last_help_key, "[HELP GOKE]");
}

TEST_F(PageHandlers, AGroundwaterTableEditSetsTheGroundwaterSwitch) {
  const int32 table = core::terrain_page_widgets.groundwater_table;
  for (int32 row = 1; row <= 2; ++row) {
    gm::set_cell_setting(table, 1, row, row == 1 ? 0.0f : 3.0f);
    gm::set_cell_setting(table, 2, row, row == 1 ? 5.0f : 4.0f);
  }
  for (int32 row = 3; row <= task::max_points; ++row) {
    gm::clear_array_cell(table, 1, row);
    gm::clear_array_cell(table, 2, row);
  }
  dispatch(table + select_offset);
  EXPECT_EQ(task::groundwater_lines.point_count, 2);
  EXPECT_EQ(task::option_switches[task::switch_groundwater_present], 1);
  EXPECT_EQ(core::program_paths.last_help_key, "[HELP GW]");
}

TEST_F(PageHandlers, AValueTypedIntoALineLoadReachesTheTaskWithOneUndoEntry) {
  const int32 table = core::loads_page_widgets.line_load_table;
  enter_line_load();
  gm::set_cell_setting(table, 2, 1, 12.5f);
  dispatch(table + change_offset);
  EXPECT_EQ(task::line_load_table.load[1], 12.5f);
  EXPECT_EQ(entries(), 1);
  EXPECT_EQ(core::program_state.data_modified, 1);
  EXPECT_EQ(core::program_paths.last_help_key, "[HELP LiLa]");
}

// A length larger than the 60 m wide sample model is taken, as its field allows, and named in
// pane 0 of the status bar; a sound length puts back the text the warning covered.
TEST_F(PageHandlers, ALengthBeyondTheModelIsTakenWithAWarningInTheStatusBar) {
  const core::WallPageWidgets& w = core::wall_page_widgets;
  const int32 bar = core::master_window_widgets.status_bar;
  task::CurrentWallSection& c = task::current_wall_section;
  ASSERT_GE(c.current_row_count, 1);
  struct Case {
    const char* what;
    int32 field;  // 0: the "L" cell of row 1
    real too_long, sound;
    real* taken;
    const char* named;
  };
  const Case cases[] = {
      {"wall thickness", w.thickness_field, 100.0f, 0.25f, &c.wall_thickness, "Wanddicke 100,00 m"},
      {"nail length", w.nail_length_field, 80.0f, 4.5f, &c.nail_length, "Nagellänge 80,00 m"},
      {"row length", 0, 80.0f, 4.5f, &c.nail_row_table[1][task::col_length], "Reihe 1: Länge 80,00 m"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    gm::set_status_bar_text(bar, 0, "Bereit");
    auto enter = [&](real value) {
      if (k.field != 0) {
        type_value(k.field, value);
        dispatch(k.field);
      } else {
        gm::set_cell_setting(w.row_table, task::col_length, 1, value);
        dispatch(w.row_table + change_offset);
      }
    };
    enter(k.too_long);
    EXPECT_EQ(*k.taken, k.too_long);
    const std::string warning = gm::enq_status_bar_text(bar, 0);
    EXPECT_NE(warning.find(k.named), std::string::npos) << warning;
    EXPECT_NE(warning.find("> Modellbreite 60,00 m"), std::string::npos) << warning;
    enter(k.sound);
    EXPECT_EQ(*k.taken, k.sound);
    EXPECT_EQ(gm::enq_status_bar_text(bar, 0), "Bereit");
  }
}

// A negative coordinate of the final ground surface or of a layer bottom is refused at the cell
// with its reason in the status bar (the run's input check would refuse it later); 0 is taken.
TEST_F(PageHandlers, ANegativeLayerCoordinateIsRefusedAtTheCell) {
  const core::SoilLayerMaskWidgets& layers = core::soil_layer_mask_widgets;
  const int32 bar = core::master_window_widgets.status_bar;
  struct Case {
    const char* what;
    int32 table, column, row;
    const char* text;
    bool taken;
  };
  const Case cases[] = {
      {"final surface x", core::terrain_page_widgets.final_surface_table, 1, 1, "-1", false},
      {"final surface y", core::terrain_page_widgets.final_surface_table, 2, 1, "-0,01", false},
      {"layer 1 y", layers.layer_bottom_tables[1], 2, 1, "-0,5", false},
      {"layer 20 x", layers.layer_bottom_tables[task::max_layers], 1, 1, "-3", false},
      {"layer 1 y at 0", layers.layer_bottom_tables[1], 2, 1, "0", true},
      {"layer 1 x far out", layers.layer_bottom_tables[1], 1, 1, "250", true},
      // "Listen": a line a row, its points the columns.
      {"Listen, GOK-e", core::lists_page_widgets.polygon_table, 1, 3, "-2", false},
      {"Listen, layer 1", core::lists_page_widgets.polygon_table, 1, 5, "-2", false},
      {"Listen, layer 1 at 0", core::lists_page_widgets.polygon_table, 1, 5, "0", true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    gm::set_status_bar_text(bar, 0, "Bereit");
    float before = 0.0f;
    gm::enq_cell_setting_real(k.table, k.column, k.row, before);
    EXPECT_EQ(gm::input::edit_cell(k.table, k.column, k.row, std::string(k.text)), k.taken);
    float after = 0.0f;
    gm::enq_cell_setting_real(k.table, k.column, k.row, after);
    if (k.taken) {
      EXPECT_EQ(gm::enq_status_bar_text(bar, 0), "Bereit");
    } else {
      EXPECT_EQ(after, before);
      EXPECT_EQ(gm::enq_status_bar_text(bar, 0), "Wert außerhalb der Grenzen 0 bis 100000000");
    }
  }
  gm::flush_callback_queue();
}

// Every widget of the pages that takes the focus shows a help topic of its own when it gets the
// focus: the topic does not depend on the widget focused before (none lags one widget behind), and
// no widget leaves the topic of another in the pane.
TEST_F(PageHandlers, EveryFocusedWidgetShowsItsOwnHelpTopic) {
  std::vector<int32> widgets;
  std::vector<int32> open = {core::master_window_widgets.main_tab_box};
  while (!open.empty()) {
    const int32 h = open.back();
    open.pop_back();
    const std::vector<int32> children = gm::children_of(h);
    open.insert(open.end(), children.rbegin(), children.rend());
    const gm::Widget* w = gm::find_widget(h);
    if (w == nullptr) continue;
    switch (w->kind) {
      case gm::widget_kind::value_entry:
      case gm::widget_kind::text_entry:
      case gm::widget_kind::combo_box:
      case gm::widget_kind::toggle_button:
      case gm::widget_kind::value_array:
      case gm::widget_kind::text_array:
        if (w->kind != gm::widget_kind::text_entry || w->mode != gm::text_mode_label) widgets.push_back(h);
        break;
      default:
        break;
    }
  }
  ASSERT_GT(widgets.size(), 100u);
  const std::string none = "[HELP -]";
  // The topic shown when the widget gets the focus; "" when it cannot take it (greyed, hidden).
  auto topic_of = [&](int32 h) -> std::string {
    gm::flush_callback_queue();
    core::program_paths.last_help_key = none;
    if (!gm::input::focus(h)) return "";
    for (int i = 0; i < 10 && gm::check_callback() != 0; ++i) dispatch(gm::action());
    return core::program_paths.last_help_key;
  };
  std::map<int32, std::string> first;
  int failures = 0;
  for (int32 h : widgets) {
    const std::string key = topic_of(h);
    if (key.empty()) continue;
    first[h] = key;
    if (key == none && ++failures <= 400) {
      const gm::Widget* w = gm::find_widget(h);
      ADD_FAILURE() << gui::widget_name(h) << " (" << static_cast<int>(w->kind) << ", \"" << w->tool_tip << "\", in "
                    << gui::widget_name(w->parent) << ") shows no topic of its own";
    }
  }
  ASSERT_GT(first.size(), 100u);
  for (auto it = widgets.rbegin(); it != widgets.rend(); ++it) {
    if (first.count(*it) == 0) continue;
    const std::string key = topic_of(*it);
    if (key != first[*it] && ++failures <= 400)
      ADD_FAILURE() << gui::widget_name(*it) << " shows " << key << " after another widget, " << first[*it] << " first";
  }
}

// A page brought to the front shows the topic of the widget that keeps the focus on it, else the
// page's own, never the topic of the page left: "Nagel-/Ankerdefinition" with the focus in
// "Länge", a layer page with the focus on the layer's name, "Tragfähigkeit" after
// "Grundbr./Erddr.".
TEST_F(PageHandlers, APageInFrontShowsTheTopicOfItsFocusedWidget) {
  const core::WallPageWidgets& wall = core::wall_page_widgets;
  const core::ChecksPageWidgets& checks = core::checks_page_widgets;
  const core::TerrainPageWidgets& terrain = core::terrain_page_widgets;
  const core::SoilLayerMaskWidgets& layers = core::soil_layer_mask_widgets;
  const int32 main_tabs = core::master_window_widgets.main_tab_box;
  auto run_queue = [] {
    for (int i = 0; i < 10 && gm::check_callback() != 0; ++i) dispatch(gm::action());
  };
  auto choose = [&](int32 tab_box, int32 page) {
    ASSERT_TRUE(gm::input::choose_page(tab_box, page));
    run_queue();
  };
  struct Case {
    const char* what;
    int32 main_page, tab_box, page, focused, other_page;
    const char* topic;
  };
  const Case cases[] = {
      {"Länge on Nagel-/Ankerdefinition", wall.wall_page, wall.wall_tab_box, wall.definition_subpage,
       wall.nail_length_field, wall.geometry_subpage, "[HELP lNagl]"},
      {"the name on the page of layer 1", terrain.terrain_page, terrain.terrain_tab_box, layers.layer_pages[1],
       layers.layer_name_entries[1], terrain.surface_subpage, "[HELP Bez]"},
      {"Tragfähigkeit", checks.checks_page, checks.checks_tab_box, checks.capacity_subpage, 0,
       checks.bearing_subpage, "[HELP LastBem2]"},
  };
  // "Tragfähigkeit" is open under partial factors.
  task::slip_surface_options.safety_standard = task::standard_ec7_2009;
  gui::fill_all_masks(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    choose(main_tabs, c.main_page);
    choose(c.tab_box, c.page);
    if (c.focused != 0) {
      ASSERT_TRUE(gm::input::focus(c.focused));
      run_queue();
      ASSERT_EQ(core::program_paths.last_help_key, c.topic);
    }
    choose(c.tab_box, c.other_page);
    ASSERT_NE(core::program_paths.last_help_key, c.topic);
    choose(c.tab_box, c.page);
    EXPECT_EQ(core::program_paths.last_help_key, c.topic);
  }
}

// The per-layer steps on a page in the middle and on the last page: the typed parameter is
// taken, a point typed below the bottom polygon raises the line's point count.
class LayerPages : public PageHandlers, public ::testing::WithParamInterface<int> {};

TEST_P(LayerPages, AFieldAndABottomTableReachTheTask) {
  const int layer = GetParam();
  const core::SoilLayerMaskWidgets& w = core::soil_layer_mask_widgets;
  // The layer's line needs points for its fields to be read.
  gm::set_cell_setting(w.layer_bottom_tables[layer], 1, 1, 0.0f);
  gm::set_cell_setting(w.layer_bottom_tables[layer], 2, 1, 20.0f);
  gm::set_cell_setting(w.layer_bottom_tables[layer], 1, 2, 40.0f);
  gm::set_cell_setting(w.layer_bottom_tables[layer], 2, 2, 21.0f);
  dispatch(w.layer_bottom_tables[layer] + change_offset);
  EXPECT_EQ(task::layer_lines.point_count[layer], 2);
  EXPECT_EQ(task::layer_lines.line_y[layer][2], 21.0f);
  EXPECT_EQ(task::soil_layer_table.layer_count, layer);
  EXPECT_EQ(core::program_paths.last_help_key, "[HELP UK]");
  EXPECT_EQ(core::program_state.sketch_state.current_element, layer);

  core::undo_buffer.entry_count = 0;
  core::program_state.data_modified = 0;
  type_value(w.layer_unit_weight_entries[layer], 19.5f);
  dispatch(w.layer_unit_weight_entries[layer]);
  EXPECT_EQ(task::soil_layer_table.layer_parameters[layer][1], 19.5f);
  EXPECT_EQ(entries(), 1);
  EXPECT_EQ(core::program_state.data_modified, 1);
  EXPECT_EQ(core::program_state.active_widget, w.layer_unit_weight_entries[layer]);
  // The highlighted layer is kept; the own code shows no help, the select code does.
  EXPECT_EQ(core::program_state.sketch_state.current_element, layer);
  core::program_paths.last_help_key.clear();
  dispatch(w.layer_unit_weight_entries[layer] + select_offset);
  EXPECT_EQ(core::program_paths.last_help_key, "[HELP Kennw]");
  core::program_paths.last_help_key.clear();
  dispatch(w.layer_unit_weight_entries[layer]);
  EXPECT_EQ(core::program_paths.last_help_key, "");
}

INSTANTIATE_TEST_SUITE_P(MiddleAndLast, LayerPages, ::testing::Values(10, 20));

// The tab box of "Schichten" keeps the layer page now in front, as the kit's action state names it.
TEST_F(PageHandlers, TheLayerTabBoxKeepsThePageShown) {
  const int32 box = core::terrain_page_widgets.terrain_tab_box;
  const int32 page = core::soil_layer_mask_widgets.layer_pages[5];
  gm::ActionState state;
  gm::set_action_state_word(state, 1, page);
  gm::queue_action(box, state);
  int32 code = 0;
  gm::action(code);
  ASSERT_EQ(code, box);
  dispatch(code);
  EXPECT_EQ(core::program_state.selected_layer_page, page);
}

TEST_F(PageHandlers, TheSevenBearingFactorsReachTheMethodsHandler) {
  const core::ChecksPageWidgets& w = core::checks_page_widgets;
  for (int32 entry :
       {w.bearing_phi_factor_entry, w.bearing_c_factor_entry, w.bearing_g_factor_entry, w.bearing_q_factor_entry,
        w.bearing_water_factor_entry, w.bearing_resistance_factor_entry, w.sliding_resistance_factor_entry}) {
    for (int32 offset : {0, select_offset}) {
      core::program_state.active_widget = -7;
      dispatch(entry + offset);
      EXPECT_EQ(core::program_state.active_widget, entry) << gui::widget_name(entry);
    }
    core::program_state.active_widget = -7;
    dispatch(entry + change_offset);
    EXPECT_EQ(core::program_state.active_widget, -7) << gui::widget_name(entry);
  }
}

TEST_F(PageHandlers, TheLoadRowTogglesReachTheLoadsHandlerOnlyOnceTheMasksAreReady) {
  const core::LoadsPageWidgets& w = core::loads_page_widgets;
  for (int32 toggle : {w.line_load_variable_toggles[1], w.line_load_variable_toggles[20],
                       w.area_load_variable_toggles[1], w.area_load_variable_toggles[50]}) {
    ASSERT_NE(toggle, 0);
    core::program_state.masks_ready = 0;
    core::program_state.active_widget = -7;
    gui::dispatch_page_tail(toggle);
    EXPECT_EQ(core::program_state.active_widget, -7);
    core::program_state.masks_ready = 1;
    gui::dispatch_page_tail(toggle);
    EXPECT_EQ(core::program_state.active_widget, toggle);
    // Their select code is not compared.
    core::program_state.active_widget = -7;
    gui::dispatch_page_tail(toggle + select_offset);
    EXPECT_EQ(core::program_state.active_widget, -7);
  }
}

TEST_F(PageHandlers, AVariableLoadSwitchedOnThroughItsRowToggleReachesTheTask) {
  const core::LoadsPageWidgets& w = core::loads_page_widgets;
  enter_line_load();
  const int32 toggle = w.line_load_variable_toggles[1];
  const int32 before = task::line_load_table.load_variable[1];
  gm::set_toggle_switch(toggle, before == task::toggle_on ? 0 : 1);
  gui::dispatch_page_tail(toggle);
  EXPECT_NE(task::line_load_table.load_variable[1], before);
  EXPECT_EQ(core::program_state.data_modified, 1);
}

// The point buttons read their table back without undo entries of their own: what Undo takes
// back is the lines as they were before the press, kept whole in one entry.
TEST_F(PageHandlers, APointButtonReadsItsTableBackWithoutUndoEntries) {
  const core::TerrainPageWidgets& w = core::terrain_page_widgets;
  const struct {
    int32 table;
    int32 button;
  } buttons[] = {{w.initial_surface_table, w.initial_insert_point_button},
                 {w.final_surface_table, w.final_delete_point_button},
                 {w.groundwater_table, w.groundwater_insert_point_button},
                 {core::soil_layer_mask_widgets.layer_bottom_tables[1],
                  core::soil_layer_mask_widgets.layer_insert_point_buttons[1]}};
  for (const auto& b : buttons) {
    core::undo_buffer.entry_count = 0;
    gm::set_active_cell(b.table, 1, 2);
    dispatch(b.button);
    // One entry that keeps the lines before the press whole, none from the read-back.
    ASSERT_EQ(entries(), 1) << gui::widget_name(b.button);
    EXPECT_EQ(core::undo_buffer.kind[1], core::undo_item::terrain_lines) << gui::widget_name(b.button);
    EXPECT_EQ(core::undo_buffer.recording_suspended, 0);
  }
}

// Line loads typed into rows 1.. of the table and taken into the task: x, load, variable.
struct TypedLoad {
  real x;
  real load;
  int32 toggle;
};

void type_line_loads(const std::vector<TypedLoad>& loads) {
  const core::LoadsPageWidgets& w = core::loads_page_widgets;
  int32 row = 0;
  for (const TypedLoad& l : loads) {
    ++row;
    gm::set_cell_setting(w.line_load_table, 1, row, l.x);
    gm::set_cell_setting(w.line_load_table, 2, row, l.load);
    // The row's toggle is read once the row holds a load.
    gui::read_load_tables();
    gm::set_toggle_switch(w.line_load_variable_toggles[row], l.toggle);
  }
  gui::read_load_tables();
}

TEST_F(PageHandlers, InsertingALoadDuplicatesTheSelectedRowAndOneUndoTakesItBack) {
  const core::LoadsPageWidgets& w = core::loads_page_widgets;
  type_line_loads({{5.0f, 10.0f, 1}, {8.0f, 20.0f, 0}});
  ASSERT_EQ(task::line_load_table.load_count, 2);
  gm::set_list_entry(w.line_load_stage_lists[1], gm::list_select, 2);
  gui::read_load_tables();
  const task::LineLoadTable before = task::line_load_table;
  core::undo_buffer.entry_count = 0;
  core::program_state.data_modified = 0;
  gm::set_active_cell(w.line_load_table, 2, 1);
  dispatch(w.insert_line_load_button + select_offset);
  const task::LineLoadTable& t = task::line_load_table;
  ASSERT_EQ(t.load_count, 3);
  for (int r : {1, 2}) {
    EXPECT_EQ(t.x[r], 5.0f) << r;
    EXPECT_EQ(t.load[r], 10.0f) << r;
    EXPECT_EQ(t.load_variable[r], task::toggle_on) << r;
    EXPECT_EQ(t.from_stage[r], 2) << r;
  }
  EXPECT_EQ(t.x[3], 8.0f);
  EXPECT_EQ(t.load_variable[3], task::toggle_off);
  EXPECT_EQ(core::program_state.data_modified, 1);
  EXPECT_EQ(core::program_state.active_row, 1);
  app::undo_last_input();
  EXPECT_EQ(task::line_load_table.load_count, 2);
  EXPECT_EQ(task::line_load_table.x[2], before.x[2]);
  EXPECT_EQ(task::line_load_table.load_variable[2], before.load_variable[2]);
}

TEST_F(PageHandlers, DeletingALoadMovesTheRowsBelowItUp) {
  const core::LoadsPageWidgets& w = core::loads_page_widgets;
  type_line_loads({{5.0f, 10.0f, 1}, {8.0f, 20.0f, 0}, {9.0f, 30.0f, 1}});
  gm::set_active_cell(w.line_load_table, 1, 2);
  dispatch(w.delete_line_load_button + select_offset);
  const task::LineLoadTable& t = task::line_load_table;
  ASSERT_EQ(t.load_count, 2);
  EXPECT_EQ(t.x[2], 9.0f);
  EXPECT_EQ(t.load[2], 30.0f);
  EXPECT_EQ(t.load_variable[2], task::toggle_on);
  EXPECT_EQ(t.x[1], 5.0f);
}

TEST_F(PageHandlers, DeletingTheOnlyLoadsEmptiesTheTablesAndSwitchesTheirReportOff) {
  const core::LoadsPageWidgets& w = core::loads_page_widgets;
  type_line_loads({{5.0f, 10.0f, 0}});
  for (int32 row = 1; row <= core::area_load_rows; ++row)
    for (int32 c = 1; c <= 4; ++c) gm::clear_array_cell(w.area_load_table, c, row);
  gui::read_load_tables();
  gm::set_active_cell(w.line_load_table, 1, 1);
  dispatch(w.delete_line_load_button + select_offset);
  EXPECT_EQ(task::line_load_table.load_count, 0);
  EXPECT_EQ(task::option_switches[task::switch_line_loads_present], 2);
  EXPECT_EQ(task::option_switches[task::switch_area_loads_present], 2);
  EXPECT_EQ(task::report_section_flags[3], 2);
  // The buttons of an empty table do nothing.
  core::program_state.data_modified = 0;
  dispatch(w.delete_line_load_button + select_offset);
  dispatch(w.insert_line_load_button + select_offset);
  EXPECT_EQ(core::program_state.data_modified, 0);
}

// Under each design code: switching the only load to variable through its row toggle advises
// new partial factors under EC 2 (A) and EC 2 (D) only.
TEST_F(PageHandlers, AVariableLoadAdvisesNewFactorsUnderEurocode2Only) {
  const core::LoadsPageWidgets& w = core::loads_page_widgets;
  for (int32 code : {task::code_on_b_4700, task::code_din_1045_1, task::code_ec2_a, task::code_ec2_d}) {
    app::load_task_defaults(1);
    task::facing_design_input.design_code = code;
    task::area_load_table.load_count = 0;
    gui::fill_all_masks(1);
    gui::read_all_masks();
    type_line_loads({{5.0f, 10.0f, 0}});
    gm::headless::clear_boxes();
    gm::set_toggle_switch(w.line_load_variable_toggles[1], 1);
    dispatch(w.line_load_variable_toggles[1]);
    EXPECT_EQ(task::line_load_table.load_variable[1], task::toggle_on) << code;
    const bool advised = !gm::headless::boxes().empty() && gm::headless::boxes()[0].title == "Teilsicherheiten EC 2";
    EXPECT_EQ(advised, code == task::code_ec2_a || code == task::code_ec2_d) << code;
  }
}

TEST_F(PageHandlers, AFullLoadTableRefusesAnotherRow) {
  const core::LoadsPageWidgets& w = core::loads_page_widgets;
  std::vector<TypedLoad> loads;
  for (int r = 1; r <= core::line_load_rows; ++r) loads.push_back({static_cast<real>(r), 1.0f, 0});
  type_line_loads(loads);
  ASSERT_EQ(task::line_load_table.load_count, core::line_load_rows);
  const task::LineLoadTable before = task::line_load_table;
  core::program_state.data_modified = 0;
  gm::headless::clear_boxes();
  gm::set_active_cell(w.line_load_table, 1, 3);
  dispatch(w.insert_line_load_button + select_offset);
  ASSERT_EQ(gm::headless::boxes().size(), 1u);
  EXPECT_EQ(gm::headless::boxes()[0].title, "Eingabefehler");
  EXPECT_EQ(gm::headless::boxes()[0].text, "Die Zeile 20 wird verwendet, daher kann keine weitere eingefügt werden");
  EXPECT_EQ(task::line_load_table, before);
  EXPECT_EQ(core::program_state.data_modified, 0);
}

// The final surface typed into its table (the rows below it emptied) and read.
void type_final_surface(const std::vector<std::pair<real, real>>& points) {
  const int32 table = core::terrain_page_widgets.final_surface_table;
  for (int32 row = 1; row <= task::max_points; ++row) {
    if (row <= static_cast<int32>(points.size())) {
      gm::set_cell_setting(table, 1, row, points[static_cast<std::size_t>(row - 1)].first);
      gm::set_cell_setting(table, 2, row, points[static_cast<std::size_t>(row - 1)].second);
    } else {
      gm::clear_array_cell(table, 1, row);
      gm::clear_array_cell(table, 2, row);
    }
  }
  gui::read_ground_surface_table();
}

// The button "Verlauf für End-GOK in der Wand erzeugen" on one section: the points between the
// wall's foot and its head become two points of the wall's front; pressed again, nothing moves.
TEST_F(PageHandlers, TheCourseOfTheFinalSurfaceThroughTheWall) {
  task::WallSectionTable& walls = task::wall_section_table;
  walls.section_count = 1;
  walls.section_values[1][task::sv_foot_x] = 32.0f;
  walls.section_values[1][task::sv_foot_y] = 30.0f;
  walls.section_values[1][task::sv_head_x] = 33.0f;
  walls.section_values[1][task::sv_head_y] = 36.0f;
  walls.section_values[1][task::sv_wall_thickness] = 0.25f;
  type_final_surface({{0.0f, 30.2f}, {31.91f, 30.2f}, {33.0f, 36.0f}, {60.0f, 40.0f}});
  core::undo_buffer.entry_count = 0;
  const int32 button = core::terrain_page_widgets.course_in_wall_button;
  dispatch(button);
  const task::Polyline& s = task::ground_surface_lines.final_surface;
  ASSERT_EQ(s.point_count, 4);
  EXPECT_EQ(s.x[1], 0.0f);
  EXPECT_NEAR(s.x[2], 31.8854f, 5e-4f);
  EXPECT_NEAR(s.y[2], 30.0625f, 5e-4f);
  EXPECT_EQ(s.x[3], 33.0f);
  EXPECT_EQ(s.y[3], 36.0f);
  EXPECT_EQ(s.x[4], 60.0f);
  EXPECT_EQ(task::layer_lines.point_count[0], 4);
  EXPECT_GT(entries(), 0);
  const task::Polyline once = s;
  dispatch(button);
  EXPECT_EQ(task::ground_surface_lines.final_surface, once);
}

// Two stacked sections: above the joint the point inside the upper wall would lie left of the
// lower section's head; it is left out, so that the course rises in x through the joint.
TEST_F(PageHandlers, TheCourseThroughStackedSectionsRisesInX) {
  task::WallSectionTable& walls = task::wall_section_table;
  walls.section_count = 2;
  const real sections[3][5] = {{}, {32.5f, 32.0f, 33.0f, 36.0f, 0.32f}, {32.0f, 28.0f, 32.5f, 32.0f, 0.32f}};
  for (int32 s = 1; s <= 2; ++s) {
    walls.section_values[s][task::sv_foot_x] = sections[s][0];
    walls.section_values[s][task::sv_foot_y] = sections[s][1];
    walls.section_values[s][task::sv_head_x] = sections[s][2];
    walls.section_values[s][task::sv_head_y] = sections[s][3];
    walls.section_values[s][task::sv_wall_thickness] = sections[s][4];
  }
  type_final_surface({{0.0f, 28.0f}, {31.0f, 28.0f}, {33.0f, 36.0f}, {60.0f, 37.0f}});
  dispatch(core::terrain_page_widgets.course_in_wall_button);
  const task::Polyline& s = task::ground_surface_lines.final_surface;
  // 0/28 and 31/28 before the wall's front, the point above the lower foot, the joint (the
  // lower section's head), the top head, 60/37.
  ASSERT_EQ(s.point_count, 6);
  for (int32 p = 1; p < s.point_count; ++p) EXPECT_LT(s.x[p], s.x[p + 1]) << "point " << p;
  EXPECT_EQ(s.x[4], 32.5f);
  EXPECT_EQ(s.y[4], 32.0f);
  EXPECT_EQ(s.x[5], 33.0f);
  EXPECT_EQ(s.y[5], 36.0f);
  EXPECT_EQ(task::layer_lines.point_count[0], 6);
  const task::Polyline once = s;
  dispatch(core::terrain_page_widgets.course_in_wall_button);
  EXPECT_EQ(task::ground_surface_lines.final_surface, once);
}

TEST_F(PageHandlers, TheCourseThroughAWallWithoutHeightIsRefusedAndChangesNothing) {
  task::wall_section_table.section_values[1][task::sv_head_y] =
      task::wall_section_table.section_values[1][task::sv_foot_y];
  const task::Polyline before = task::ground_surface_lines.final_surface;
  gm::headless::clear_boxes();
  dispatch(core::terrain_page_widgets.course_in_wall_button);
  EXPECT_EQ(task::ground_surface_lines.final_surface, before);
  EXPECT_EQ(gm::headless::boxes().size(), 1u);
}

// The handlers of these pages on a task the masks show unchanged: every code of every widget of
// "Wand", "Schichten" with its layer pages and "Lasten" changes the task in nothing, records no
// undo entry and leaves the task unmodified; for the example tasks and random tasks.
bool is_load_row_button(int32 widget) {
  const core::LoadsPageWidgets& w = core::loads_page_widgets;
  return widget == w.insert_line_load_button || widget == w.delete_line_load_button ||
         widget == w.insert_area_load_button || widget == w.delete_area_load_button;
}

// The buttons that insert or delete points, rows or sections.
bool is_row_button(const gui::NamedHandle& row) {
  const core::WallPageWidgets& w = core::wall_page_widgets;
  const int32 widget = *row.slot;
  return row.handler == row_handler::ground_point_insert || row.handler == row_handler::ground_point_delete ||
         row.handler == row_handler::water_point_insert || row.handler == row_handler::water_point_delete ||
         row.handler == row_handler::layer_point_insert || row.handler == row_handler::layer_point_delete ||
         widget == w.insert_section_button || widget == w.delete_section_button || widget == w.insert_row_button ||
         widget == w.delete_row_button;
}

void expect_handlers_change_nothing(const std::string& where) {
  gui::fill_all_masks(1);
  gui::read_all_masks();
  const task::TaskData before = task::capture_task_data();
  core::program_state.data_modified = 0;
  const int32 entry_count = core::undo_buffer.entry_count;
  std::vector<gui::NamedHandle> rows;
  gui::append_wall_page_names(rows);
  gui::append_terrain_page_names(rows);
  gui::append_loads_page_names(rows);
  gui::append_soil_layer_page_names(rows);
  for (const gui::NamedHandle& row : rows) {
    // The buttons that change the task on purpose are left out (their own tests press them).
    if (row.handler == row_handler::layer_insert || row.handler == row_handler::layer_delete ||
        row.handler == row_handler::layer_copy_polygon || row.handler == row_handler::layer_course_in_wall ||
        *row.slot == core::terrain_page_widgets.course_in_wall_button || is_load_row_button(*row.slot) ||
        is_row_button(row))
      continue;
    for (int32 offset : {0, select_offset, change_offset}) {
      gui::dispatch_page_widgets(*row.slot + offset);
      gui::dispatch_page_tail(*row.slot + offset);
    }
  }
  EXPECT_TRUE(task::capture_task_data() == before) << where;
  EXPECT_EQ(core::undo_buffer.entry_count, entry_count) << where;
  EXPECT_EQ(core::program_state.data_modified, 0) << where;
}

TEST_F(PageHandlers, OnAnUnchangedPageTheHandlersChangeNothing) {
  int opened = 0;
  const std::filesystem::path root = PELLISTO_SOURCE_ROOT;
  for (const char* folder : {"examples", "tests"}) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
      if (entry.path().extension() != ".plx") continue;
      app::load_task_defaults(1);
      core::program_state.run_status = 0;
      core::program_paths.task_path = entry.path().string();
      app::open_task_file();
      if (core::program_state.run_status != 0) continue;  // a damaged file of the fuzz corpus
      expect_handlers_change_nothing(entry.path().filename().string());
      ++opened;
    }
  }
  EXPECT_GE(opened, 10);
  for (std::uint32_t seed : {5u, 99u, 4711u}) {
    app::load_task_defaults(1);
    test_support::generate_random_task(seed);
    expect_handlers_change_nothing("seed " + std::to_string(seed));
  }
}

// The entry each list in a cell of "Wand", "Lasten" and "Bemessung" shows, chosen again: the
// task stays as it is, no undo entry, unmodified.
void expect_cell_lists_change_nothing(const std::string& where) {
  gui::fill_all_masks(1);
  gui::read_all_masks();
  const task::TaskData before = task::capture_task_data();
  core::program_state.data_modified = 0;
  const int32 entry_count = core::undo_buffer.entry_count;
  std::vector<gui::NamedHandle> tables;
  gui::append_wall_page_names(tables);
  gui::append_loads_page_names(tables);
  gui::append_design_page_names(tables);
  int chosen = 0;
  for (const gui::NamedHandle& row : tables) {
    if ((row.callbacks & gui::cell_lists) == 0) continue;
    const gm::Widget* table = gm::find_widget(*row.slot);
    ASSERT_NE(table, nullptr) << row.name;
    for (int32 r = 1; r <= table->rows; ++r) {
      for (int32 c = 1; c <= table->columns; ++c) {
        gm::CellAttributes a;
        gm::enq_cell_attribs(*row.slot, c, r, a);
        if (a.embedded_widget == 0) continue;
        gm::flush_callback_queue();
        if (!gm::input::choose_list_entry(a.embedded_widget, gm::enq_list_status(a.embedded_widget))) continue;
        const int32 code = gm::action();
        gui::dispatch_page_widgets(code);
        gui::dispatch_page_tail(code);
        ++chosen;
      }
    }
  }
  EXPECT_GT(chosen, 0) << where;
  EXPECT_TRUE(task::capture_task_data() == before) << where;
  EXPECT_EQ(core::undo_buffer.entry_count, entry_count) << where;
  EXPECT_EQ(core::program_state.data_modified, 0) << where;
}

// On the same tasks, in a fixture of its own: a choice leaves its cell current, and the bare
// select codes sent above would act on that cell.
TEST_F(PageHandlers, ChoosingTheShownEntryOfACellListChangesNothing) {
  int opened = 0;
  const std::filesystem::path root = PELLISTO_SOURCE_ROOT;
  for (const char* folder : {"examples", "tests"}) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
      if (entry.path().extension() != ".plx") continue;
      app::load_task_defaults(1);
      core::program_state.run_status = 0;
      core::program_paths.task_path = entry.path().string();
      app::open_task_file();
      if (core::program_state.run_status != 0) continue;
      expect_cell_lists_change_nothing(entry.path().filename().string());
      ++opened;
    }
  }
  EXPECT_GE(opened, 10);
  for (std::uint32_t seed : {5u, 99u, 4711u}) {
    app::load_task_defaults(1);
    test_support::generate_random_task(seed);
    expect_cell_lists_change_nothing("seed " + std::to_string(seed));
  }
}

}  // namespace
