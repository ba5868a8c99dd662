// One Undo after an edit gives the task back as the file saved before it, byte for byte, with
// everything the edit drove (row heads, lengths, the section's copy, the list of all rows, the
// terrain lines), and a Redo then gives back the file saved after the edit, with the masks as
// the edit left them and its Undo working again: every value field and every column of the nail
// and anchor table of the page "Wand", on the sample and on both sections of the terraced
// example; every field of the layer pages, every point table of the page "GOK, GW", every value
// column of the load tables and every field of the page "Bemessung" under each design code and of
// the page "Nachweise" under each standard; the page buttons and the clipboard commands on the
// sample and the terraced example; a line typed beyond the last layer; a choice in a list in a
// table cell as a step of its own before the next edit.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <filesystem>
#include <iterator>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/app.h"
#include "app/undo_buffer.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "core/undo_buffer_data.h"
#include "core/widget_handles.h"
#include "gui/design_fields.h"
#include "gui/masks.h"
#include "gui/methods_fields.h"
#include "gui/widget_names.h"
#include "kit/gm.h"
#include "kit/gm_input.h"
#include "kit/widget_contents.h"
#include "mask_fixture.h"
#include "support/task_file_difference.h"
#include "task/task.h"
#include "task/task_data.h"
#include "task/task_file.h"

namespace {

using W = core::WallPageWidgets;

std::string difference(const std::string& a, const std::string& b) {
  return test_support::task_file_difference(a, b);
}

void open_example(const std::string& file) {
  core::program_paths.task_path = (std::filesystem::path(PELLISTO_SOURCE_ROOT) / "examples" / file).string();
  core::program_state.run_status = 0;
  app::open_task_file();
  ASSERT_EQ(core::program_state.run_status, 0) << file;
}

// A click into a cell, as the kit reports it to the page's handler.
void click(int32 table, int32 column, int32 row) {
  gm::flush_callback_queue();
  ASSERT_TRUE(gm::input::click_cell(table, column, row));
  gm::action();
}

// The task as a user finds it: the example opened, a section chosen in the list, the masks
// read once (their first read takes the values as the entries show them), no undo entry.
void prepare(const std::string& file, int32 section) {
  open_example(file);
  if (section != task::wall_section_table.current_section) {
    const int32 table = core::wall_page_widgets.section_table;
    click(table, 1, section);
    gui::handle_wall_sections_mask(table, 0);
  }
  gui::read_all_masks();
  core::undo_buffer.entry_count = 0;
  core::program_state.data_modified = 0;
}

struct Example {
  const char* file;
  int32 section;
};
constexpr Example examples[] = {{"sample.plx", 1}, {"terrassen.plx", 1}, {"terrassen.plx", 2}};

// The masks show the task: reading them all back records nothing and changes nothing.
void expect_masks_show_the_task(const std::string& where) {
  const std::string shown = task::task_file_bytes();
  const int32 entries = core::undo_buffer.entry_count;
  gui::read_all_masks();
  EXPECT_EQ(core::undo_buffer.entry_count, entries) << where << ": the masks read back recorded a change";
  EXPECT_EQ(difference(task::task_file_bytes(), shown), "same") << where << ": the masks read back changed the task";
}

// The typed edit, then one Undo: the file before the edit again, and nothing left to undo. Then
// Redo: the file after the edit, and every widget of the masks as the edit left it, cell for
// cell; Undo and Redo once more give the same. `edit` returns false when the field cannot take
// the new value in this task.
template <class Edit>
void expect_undone(const std::string& where, Edit edit) {
  const std::string before = task::task_file_bytes();
  if (!edit()) return;
  const std::string after = task::task_file_bytes();
  const std::vector<gm::WidgetContents> masks = gm::capture_widget_contents(core::master_window_widgets.main_tab_box);
  ASSERT_FALSE(after == before) << where << ": the edit changed nothing";
  EXPECT_EQ(core::program_state.data_modified, 1) << where;
  app::undo_last_input();
  EXPECT_EQ(core::undo_buffer.entry_count, 0) << where << ": more than one step";
  EXPECT_EQ(difference(task::task_file_bytes(), before), "same") << where;
  for (int round = 1; round <= 2; ++round) {
    const std::string leg = where + (round == 1 ? "" : ", the second time");
    core::program_state.data_modified = 0;
    app::redo_last_input();
    EXPECT_EQ(difference(task::task_file_bytes(), after), "same") << leg << ", redone";
    EXPECT_EQ(core::program_state.data_modified, 1) << leg << ", redone";
    EXPECT_TRUE(gm::changed_widget_contents(masks).empty()) << leg << ", redone: the masks are not as the edit left them";
    app::undo_last_input();
    EXPECT_EQ(core::undo_buffer.entry_count, 0) << leg << ": the redone step undoes in more than one";
    EXPECT_EQ(difference(task::task_file_bytes(), before), "same") << leg << ", redone and undone";
  }
}

int32 W::*const wall_entries[] = {
    &W::foot_x_field,          &W::foot_y_field,
    &W::head_x_field,          &W::head_y_field,
    &W::thickness_field,       &W::unit_weight_field,
    &W::first_row_distance_field, &W::row_spacing_field,
    &W::horizontal_spacing_field, &W::body_inclination_field,
    &W::nail_length_field,     &W::anchor_length_field,
    &W::anchor_body_length_field, &W::nail_inclination_field,
    &W::anchor_inclination_field, &W::nail_force_field,
    &W::anchor_force_field,    &W::prestress_force_field,
    &W::nail_spring_field,     &W::anchor_spring_field,
    &W::nail_area_field,       &W::anchor_area_field,
    &W::nail_yield_field,      &W::anchor_yield_field,
};

class WallUndo : public test_support::MaskFixture {};

TEST_F(WallUndo, EveryValueFieldUndoesToTheFileBefore) {
  for (const Example& e : examples) {
    for (int32 W::*entry : wall_entries) {
      prepare(e.file, e.section);
      const int32 field = core::wall_page_widgets.*entry;
      const std::string where = std::string(e.file) + " section " + std::to_string(e.section) + " " +
                                gui::widget_name(field);
      expect_undone(where, [&] {
        const real old = gm::enq_value_setting(field);
        gm::set_value_setting_real(field, old + 0.5f);
        gui::handle_wall_sections_mask(field, 1);
        return true;
      });
    }
  }
}

TEST_F(WallUndo, EveryColumnOfTheRowTableUndoesToTheFileBefore) {
  for (const Example& e : examples) {
    for (int32 column = 1; column <= task::shown_row_columns; ++column) {
      for (int32 row : {1, 2}) {
        prepare(e.file, e.section);
        const int32 table = core::wall_page_widgets.row_table;
        const std::string where = std::string(e.file) + " section " + std::to_string(e.section) + " cell " +
                                  std::to_string(column) + "," + std::to_string(row);
        expect_undone(where, [&] {
          if (task::current_wall_section.current_row_count < row) return false;
          real old = 0.0f;
          gm::enq_cell_setting_real(table, column, row, old);
          click(table, column, row);
          gm::set_cell_setting(table, column, row, old + 0.5f);
          gui::handle_wall_sections_mask(table, 1);
          return true;
        });
      }
    }
  }
}

}  // namespace

namespace {

// ---- page buttons ------------------------------------------------------------------------------

const core::TerrainPageWidgets& terrain() { return core::terrain_page_widgets; }

// A press of a page's button as the event loop hands it on, the current cell first.
void press_at(int32 table, int32 row, int32 button) {
  gm::set_active_cell(table, 1, row);
  gui::dispatch_page_widgets(button);
  gui::dispatch_page_tail(button);
}

// One or more presses, each one step: Undo after Undo gives back the file before each.
using Step = std::function<void()>;
struct ButtonCase {
  std::string name;
  const char* file;
  std::vector<Step> steps;
};

// A button of a page pressed with the cell of `row` of its table current, handed to the page's
// handler with the action code the event loop passes.
void button_at(int32 table, int32 row, void (*handler)(int32, int32), int32 button, int32 kind = 1) {
  gm::set_active_cell(table, 1, row);
  handler(button, kind);
}

void wall_row_button(int32 row, bool insert) {
  const W& w = core::wall_page_widgets;
  button_at(w.row_table, row, gui::handle_wall_sections_mask, insert ? w.insert_row_button : w.delete_row_button,
            0);
}

void stage_button(int32 row, bool insert) {
  const core::ChecksPageWidgets& c = core::checks_page_widgets;
  button_at(c.stage_table, row, gui::handle_methods_tab, insert ? c.insert_stage_button : c.delete_stage_button);
}

void area_load_button(int32 row, bool insert) {
  const core::LoadsPageWidgets& l = core::loads_page_widgets;
  button_at(l.area_load_table, row, gui::handle_loads_tab,
            insert ? l.insert_area_load_button : l.delete_area_load_button);
}

// A point inserted before row 2 and then deleted there again. (Row 1 of the examples' lines lies
// at x = 0, and a copy of it in row 2 would end the line there.)
std::vector<Step> point_in_and_out(int32 (*table)(), int32 (*insert)(), int32 (*remove)()) {
  return {[=] { press_at(table(), 2, insert()); }, [=] { press_at(table(), 2, remove()); }};
}

// A value typed into the merged polygon table of "Listen": the shown value moved by `step`.
void polygon_cell(int32 column, int32 row, real step) {
  const int32 table = core::lists_page_widgets.polygon_table;
  real old = 0.0f;
  gm::enq_cell_setting_real(table, column, row, old);
  click(table, column, row);
  gm::set_cell_setting(table, column, row, old + step);
  gui::handle_layers_tab(table, 1);
}

// A clipboard command on a marked block of a table, as the menu runs it: the block marked and
// the table worked in last.
void mark(int32 table, int32 column, int32 row, int32 columns, int32 rows) {
  ASSERT_TRUE(gm::input::mark_cells(table, column, row, columns, rows));
  core::program_state.active_widget = table;
  core::program_state.active_column = column;
  core::program_state.active_row = row;
}

void cut_block(int32 table, int32 column, int32 row, int32 columns, int32 rows) {
  mark(table, column, row, columns, rows);
  int32 c = 0, r = 0;
  app::edit_cut(c, r);
}

void delete_block(int32 table, int32 column, int32 row, int32 columns, int32 rows) {
  mark(table, column, row, columns, rows);
  app::edit_delete();
}

// Row `from` copied whole and pasted over row `to`.
void copy_row(int32 table, int32 columns, int32 from, int32 to) {
  mark(table, 1, from, columns, 1);
  int32 c = 0, r = 0;
  app::edit_copy(c, r);
  mark(table, 1, to, 1, 1);
  app::edit_paste(c, r);
}

// Point 2 deleted, then the row below the line's last point deleted too.
std::vector<Step> point_out_twice(int32 (*table)(), int32 (*remove)()) {
  return {[=] { press_at(table(), 2, remove()); }, [=] { press_at(table(), 2, remove()); }};
}

std::vector<ButtonCase> button_cases() {
  std::vector<ButtonCase> cases;
  for (const char* file : {"sample.plx", "terrassen.plx"}) {
    const std::string f = file;
    auto add = [&](const std::string& name, std::vector<Step> steps) {
      cases.push_back({(f == "sample.plx" ? "sample_" : "terraced_") + name, file, std::move(steps)});
    };
    add("delete_wall_row_1", {[] { wall_row_button(1, false); }});
    add("delete_last_wall_row", {[] { wall_row_button(task::current_wall_section.current_row_count, false); }});
    add("insert_then_delete_wall_row_2", {[] { wall_row_button(2, true); }, [] { wall_row_button(2, false); }});
    add("delete_stage_1", {[] { stage_button(1, false); }});
    add("insert_stage_1", {[] { stage_button(1, true); }});
    add("insert_then_delete_area_load_1", {[] { area_load_button(1, true); }, [] { area_load_button(1, false); }});
    add("delete_area_load_1", {[] { area_load_button(1, false); }});
    add("final_surface_point_in_and_out",
        point_in_and_out([] { return terrain().final_surface_table; },
                         [] { return terrain().final_insert_point_button; },
                         [] { return terrain().final_delete_point_button; }));
    add("initial_surface_point_in_and_out",
        point_in_and_out([] { return terrain().initial_surface_table; },
                         [] { return terrain().initial_insert_point_button; },
                         [] { return terrain().initial_delete_point_button; }));
    add("groundwater_point_in_and_out",
        point_in_and_out([] { return terrain().groundwater_table; },
                         [] { return terrain().groundwater_insert_point_button; },
                         [] { return terrain().groundwater_delete_point_button; }));
    add("groundwater_point_2_out_twice", point_out_twice([] { return terrain().groundwater_table; },
                                                         [] { return terrain().groundwater_delete_point_button; }));
    add("final_surface_point_2_out_twice", point_out_twice([] { return terrain().final_surface_table; },
                                                           [] { return terrain().final_delete_point_button; }));
    // Row 1 copied into row 2 (x = 0 there ends the line), then deleted again.
    for (auto [name, table, insert, remove] :
         {std::tuple{"final_surface_point_1_in_and_out", &core::TerrainPageWidgets::final_surface_table,
                     &core::TerrainPageWidgets::final_insert_point_button,
                     &core::TerrainPageWidgets::final_delete_point_button},
          std::tuple{"initial_surface_point_1_in_and_out", &core::TerrainPageWidgets::initial_surface_table,
                     &core::TerrainPageWidgets::initial_insert_point_button,
                     &core::TerrainPageWidgets::initial_delete_point_button},
          std::tuple{"groundwater_point_1_in_and_out", &core::TerrainPageWidgets::groundwater_table,
                     &core::TerrainPageWidgets::groundwater_insert_point_button,
                     &core::TerrainPageWidgets::groundwater_delete_point_button}}) {
      add(name, {[=] { press_at(terrain().*table, 1, terrain().*insert); },
                 [=] { press_at(terrain().*table, 1, terrain().*remove); }});
    }
    add("groundwater_out_then_surfaces_and_polygon",
        {[] { press_at(terrain().groundwater_table, 2, terrain().groundwater_delete_point_button); },
         [] { press_at(terrain().final_surface_table, 2, terrain().final_insert_point_button); },
         [] { polygon_cell(3, 1, 0.03f); },
         [] { press_at(terrain().initial_surface_table, 2, terrain().initial_insert_point_button); }});
    add("cut_wall_row_1", {[] { cut_block(core::wall_page_widgets.row_table, 1, 1, 3, 1); }});
    add("copy_wall_row_1_over_row_2",
        {[] { copy_row(core::wall_page_widgets.row_table, task::shown_row_columns, 1, 2); }});
    add("delete_final_surface_point_2_y", {[] { delete_block(terrain().final_surface_table, 2, 2, 1, 1); }});
    add("cut_groundwater_point_2", {[] { cut_block(terrain().groundwater_table, 1, 2, 2, 1); }});
    add("copy_area_load_1_into_row_2", {[] { copy_row(core::loads_page_widgets.area_load_table, 4, 1, 2); }});
    add("cut_stage_1", {[] { cut_block(core::checks_page_widgets.stage_table, 1, 1, 3, 1); }});
    add("delete_layer_1_on_the_lists_page", {[] {
          core::program_state.active_widget = core::lists_page_widgets.layer_names_table;
          core::program_state.sketch_state.current_element = 1;
          gui::delete_layer_at_click();
        }});
  }
  return cases;
}

void PrintTo(const ButtonCase& c, std::ostream* out) { *out << c.name; }

class PageButtonUndo : public test_support::MaskFixture, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(PageButtonUndo, GivesBackTheFileBefore) {
  const ButtonCase& c = GetParam();
  prepare(c.file, 1);
  // The file before each press that changed it; a press that changes nothing is no step.
  std::vector<std::string> before;
  for (std::size_t k = 0; k < c.steps.size(); ++k) {
    const std::string was = task::task_file_bytes();
    const int32 entries = core::undo_buffer.entry_count;
    c.steps[k]();
    // The event loop's tail reads the masks after every action.
    gui::read_all_masks();
    if (task::task_file_bytes() != was) {
      before.push_back(was);
    } else {
      EXPECT_EQ(core::undo_buffer.entry_count, entries) << "press " << k + 1 << " changed nothing but recorded";
    }
  }
  ASSERT_FALSE(before.empty()) << "no press changed the task";
  // The file after each step: the file before the next one, and at the end the file now.
  std::vector<std::string> after(before.begin() + 1, before.end());
  after.push_back(task::task_file_bytes());
  for (std::size_t k = before.size(); k-- > 0;) {
    app::undo_last_input();
    EXPECT_EQ(difference(task::task_file_bytes(), before[k]), "same") << "Undo of step " << k + 1;
  }
  EXPECT_EQ(core::undo_buffer.entry_count, 0) << "more steps than the presses";
  for (std::size_t k = 0; k < after.size(); ++k) {
    app::redo_last_input();
    EXPECT_EQ(difference(task::task_file_bytes(), after[k]), "same") << "Redo of step " << k + 1;
    expect_masks_show_the_task("Redo of step " + std::to_string(k + 1));
  }
  // The redone steps undo as the presses did.
  for (std::size_t k = before.size(); k-- > 0;) {
    app::undo_last_input();
    EXPECT_EQ(difference(task::task_file_bytes(), before[k]), "same") << "Undo of redone step " << k + 1;
  }
  EXPECT_EQ(core::undo_buffer.entry_count, 0) << "more steps than the presses after the Redo";
}

INSTANTIATE_TEST_SUITE_P(Buttons, PageButtonUndo, ::testing::ValuesIn(button_cases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace

namespace {

// Choosing a section in the list changes no task data and records nothing: after "Oben" deleted
// and the remaining section chosen, one Undo gives the deleted section back.
TEST_F(WallUndo, AChoiceInTheSectionListIsNoStep) {
  prepare("terrassen.plx", 1);
  const std::string before = task::task_file_bytes();
  const W& w = core::wall_page_widgets;
  gui::handle_wall_sections_mask(w.delete_section_button, 1);
  gui::read_all_masks();
  ASSERT_EQ(task::wall_section_table.section_count, 1);
  const int32 entries = core::undo_buffer.entry_count;
  click(w.section_table, 1, 1);
  gui::handle_wall_sections_mask(w.section_table, 0);
  gui::read_all_masks();
  EXPECT_EQ(core::undo_buffer.entry_count, entries) << "the choice recorded an entry";
  app::undo_last_input();
  EXPECT_EQ(core::undo_buffer.entry_count, 0);
  EXPECT_EQ(difference(task::task_file_bytes(), before), "same");
}

}  // namespace

namespace {

// A line typed on the page of a layer beyond the last makes it the last layer; Undo takes the
// layers it added away with the line (the sample has one layer).
TEST_F(WallUndo, ALineTypedBeyondTheLastLayerUndoesWithTheLayerCount) {
  for (int32 layer : {2, 14}) {
    prepare("sample.plx", 1);
    ASSERT_EQ(task::soil_layer_table.layer_count, 1);
    const int32 table = core::soil_layer_mask_widgets.layer_bottom_tables[layer];
    expect_undone("layer " + std::to_string(layer), [&] {
      click(table, 2, 1);
      gm::set_cell_setting(table, 1, 1, 1.0f);
      gm::set_cell_setting(table, 2, 1, 25.0f);
      gui::handle_terrain_tab(table, 1);
      gui::read_all_masks();
      return true;
    });
    EXPECT_EQ(task::soil_layer_table.layer_count, 1);
  }
}

}  // namespace

namespace {

// Every field of the layer pages and every point table of the page "GOK, GW", typed and undone:
// the file before, on the sample (layer 1) and the terraced example (its layers 1 and 2).
using L = core::SoilLayerMaskWidgets;
L::per_layer L::*const layer_value_entries[] = {&L::layer_unit_weight_entries, &L::layer_buoyant_weight_entries,
                                                  &L::layer_cohesion_entries, &L::layer_friction_entries};

struct LayerCase {
  const char* file;
  int32 layer;
};
constexpr LayerCase layer_cases[] = {{"sample.plx", 1}, {"terrassen.plx", 1}, {"terrassen.plx", 2}};

TEST_F(WallUndo, EveryFieldOfALayerPageUndoesToTheFileBefore) {
  for (const LayerCase& c : layer_cases) {
    const std::string where = std::string(c.file) + " layer " + std::to_string(c.layer);
    for (L::per_layer L::*entries : layer_value_entries) {
      prepare(c.file, 1);
      const int32 entry = (core::soil_layer_mask_widgets.*entries)[c.layer];
      expect_undone(where + " " + gui::widget_name(entry), [&] {
        if (task::layer_lines.point_count[c.layer] <= 0) return false;
        gm::set_value_setting_real(entry, gm::enq_value_setting(entry) + 0.5f);
        gui::handle_layer_fields(entry, 1);
        return true;
      });
    }
    prepare(c.file, 1);
    const int32 name = core::soil_layer_mask_widgets.layer_name_entries[c.layer];
    expect_undone(where + " designation", [&] {
      if (task::layer_lines.point_count[c.layer] <= 0) return false;
      gm::set_text_setting(name, "Kies, sandig");
      gui::handle_layer_fields(name, 1);
      return true;
    });
  }
}

TEST_F(WallUndo, EveryCellOfTheTerrainTablesUndoesToTheFileBefore) {
  using T = core::TerrainPageWidgets;
  for (const char* file : {"sample.plx", "terrassen.plx"}) {
    for (int32 T::*table : {&T::initial_surface_table, &T::final_surface_table, &T::groundwater_table}) {
      for (int32 column : {1, 2}) {
        for (int32 row : {1, 2}) {
          prepare(file, 1);
          const int32 widget = terrain().*table;
          const std::string where = std::string(file) + " " + gui::widget_name(widget) + " cell " +
                                    std::to_string(column) + "," + std::to_string(row);
          expect_undone(where, [&] {
            real old = 0.0f;
            gm::enq_cell_setting_real(widget, column, row, old);
            click(widget, column, row);
            gm::set_cell_setting(widget, column, row, old + 0.5f);
            gui::handle_terrain_tab(widget, 1);
            return true;
          });
        }
      }
    }
  }
}

// Every value column of the two load tables, typed into a load row and undone.
TEST_F(WallUndo, EveryValueColumnOfTheLoadTablesUndoesToTheFileBefore) {
  using P = core::LoadsPageWidgets;
  struct LoadTable {
    int32 P::*table;
    int32 columns;
  };
  for (const char* file : {"sample.plx", "terrassen.plx"}) {
    for (const LoadTable t : {LoadTable{&P::line_load_table, 2}, LoadTable{&P::area_load_table, 4}}) {
      for (int32 column = 1; column <= t.columns; ++column) {
        prepare(file, 1);
        const int32 widget = core::loads_page_widgets.*t.table;
        const std::string where = std::string(file) + " " + gui::widget_name(widget) + " column " +
                                  std::to_string(column);
        expect_undone(where, [&] {
          const bool lines = t.table == &P::line_load_table;
          if ((lines ? task::line_load_table.load_count : task::area_load_table.load_count) < 1) return false;
          real old = 0.0f;
          gm::enq_cell_setting_real(widget, column, 1, old);
          click(widget, column, 1);
          gm::set_cell_setting(widget, column, 1, old + 0.5f);
          gui::handle_loads_tab(widget, 1);
          return true;
        });
      }
    }
  }
}

// Every field of the page "Nachweise" the user can change, changed as the user would (a value a
// few steps of its last decimal away, the other state of a toggle, the next entry of a list, a
// cell of the stage table) and undone: the file before, on the sample and the terraced example,
// under each safety standard and with the slip surfaces recalculated. A field the page does not
// offer (grey, hidden) takes no input and is left out.
struct ChecksVariant {
  const char* name;
  int32 core::ChecksPageWidgets::*list;  // nullptr: the example as stored
  int32 position;
};
constexpr ChecksVariant checks_variants[] = {
    {"as stored", nullptr, 0},
    {"global", &core::ChecksPageWidgets::standard_list, task::standard_global},
    {"EC7:2009", &core::ChecksPageWidgets::standard_list, task::standard_ec7_2009},
    {"DIN 1054", &core::ChecksPageWidgets::standard_list, task::standard_din_1054},
    {"EC7:2014", &core::ChecksPageWidgets::standard_list, task::standard_ec7_2014},
    {"recalculated", &core::ChecksPageWidgets::slip_surface_list, task::recalculate_slip_surfaces},
};

// The widget's code handled as the kit reports it.
bool handled(int32 widget, bool taken) {
  if (!taken) return false;
  gm::flush_callback_queue();
  gui::handle_methods_tab(widget, 1);
  return true;
}

bool type_step(int32 entry) {
  const real old = gm::enq_value_setting(entry);
  const real step = std::pow(10.0f, -static_cast<real>(gm::enq_value_decimals(entry)));
  for (real k : {3.0f, -3.0f, 1.0f, -1.0f, 20.0f, -20.0f})
    if (gm::input::type_value(entry, old + k * step)) return true;
  return false;
}

bool edit_stage_cell(int32 table, int32 column) {
  std::string text;
  gm::enq_cell_setting_text(table, column, 1, text);
  if (text.find_first_not_of(' ') == std::string::npos) return false;
  real old = 0.0f;
  gm::enq_cell_setting_real(table, column, 1, old);
  gm::CellAttributes attributes;
  gm::enq_cell_attribs(table, column, 1, attributes);
  const real step = std::pow(10.0f, -static_cast<real>(attributes.decimals));
  if (!gm::input::click_cell(table, column, 1)) return false;
  gm::flush_callback_queue();
  for (real k : {3.0f, -3.0f, 1.0f, -1.0f})
    if (gm::input::edit_cell(table, column, 1, old + k * step)) return true;
  return false;
}

// Changes the field as the user would; false when the page does not take it.
bool change_checks_field(const gui::ChecksField& f, int state, int32 column) {
  const int32 w = gui::field_widget(f, state);
  switch (f.recorder) {
    case gui::Recorder::value:
    case gui::Recorder::count:
      return handled(w, type_step(w));
    case gui::Recorder::toggle: {
      int32 on = 0;
      gm::enq_toggle_switch(w, on);
      return handled(w, gm::input::set_toggle(w, on == 1 ? 0 : 1));
    }
    case gui::Recorder::list: {
      int32 highest = 0, lowest = 0, selected = 0;
      gm::enq_list_status(w, highest, lowest, selected);
      if (highest < 2) return false;
      return handled(w, gm::input::choose_list_entry(w, selected % highest + 1));
    }
    case gui::Recorder::stage_table:
      return handled(w, edit_stage_cell(w, column));
  }
  return false;
}

class ChecksUndo : public WallUndo, public ::testing::WithParamInterface<std::tuple<const char*, ChecksVariant>> {};

TEST_P(ChecksUndo, EveryFieldUndoesToTheFileBefore) {
  const auto& [file, v] = GetParam();
  std::vector<std::string> faults;
  std::size_t undone = 0;
  for (const gui::ChecksField& f : gui::checks_fields) {
    const std::vector<int> states = f.per_state() ? std::vector<int>{1, 2} : std::vector<int>{0};
    const int32 columns = f.recorder == gui::Recorder::stage_table ? 3 : 1;
    for (int state : states) {
      for (int32 column = 1; column <= columns; ++column) {
        prepare(file, 1);
        if (v.list != nullptr) {
          const int32 list = core::checks_page_widgets.*v.list;
          ASSERT_TRUE(handled(list, gm::input::choose_list_entry(list, v.position))) << v.name;
          core::undo_buffer.entry_count = 0;
          core::program_state.data_modified = 0;
        }
        const int32 widget = gui::field_widget(f, state);
        const std::string name = gui::widget_name(widget);
        const std::string where = name + (columns > 1 ? " column " + std::to_string(column) : "");
        const std::string before = task::task_file_bytes();
        // A change the page takes back at once (the methods DIN 1054 prescribes) leaves nothing
        // to undo.
        if (!change_checks_field(f, state, column) || task::task_file_bytes() == before) continue;
        ++undone;
        EXPECT_EQ(core::program_state.data_modified, 1) << where;
        app::undo_last_input();
        const std::string d = difference(task::task_file_bytes(), before);
        if (core::undo_buffer.entry_count != 0 || d != "same")
          faults.push_back(where + ": " + d + ", " + std::to_string(core::undo_buffer.entry_count) + " left");
      }
    }
  }
  std::string list;
  for (const std::string& u : faults) list += "\n  " + u;
  EXPECT_TRUE(faults.empty()) << file << ", " << v.name << ": " << faults.size() << " edits did not undo:" << list;
  EXPECT_GT(undone, 10u) << file << ", " << v.name;
}

INSTANTIATE_TEST_SUITE_P(ExamplesAndStandards, ChecksUndo,
                         ::testing::Combine(::testing::Values("sample.plx", "terrassen.plx"),
                                            ::testing::ValuesIn(checks_variants)));

}  // namespace

namespace {

// An Undo past the oldest entry changes nothing and says so in the status bar; so does a Redo
// past the newest step, and a new edit after an Undo leaves nothing to redo.
TEST_F(WallUndo, AnUndoPastTheOldestEntryChangesNothingAndSaysSo) {
  prepare("terrassen.plx", 2);
  const std::string before = task::task_file_bytes();
  const int32 field = core::wall_page_widgets.thickness_field;
  gm::set_value_setting_real(field, gm::enq_value_setting(field) + 0.5f);
  gui::handle_wall_sections_mask(field, 1);
  app::undo_last_input();
  ASSERT_EQ(difference(task::task_file_bytes(), before), "same");
  const int32 bar = core::master_window_widgets.status_bar;
  gm::set_status_bar_text(bar, 0, "Bereit");
  for (int k = 0; k < 2; ++k) {
    app::undo_last_input();
    EXPECT_EQ(difference(task::task_file_bytes(), before), "same");
    EXPECT_EQ(core::undo_buffer.entry_count, 0);
    EXPECT_EQ(gm::enq_status_bar_text(bar, 0), "Keine Eingabe mehr, die rückgängig gemacht werden kann.");
  }
}

TEST_F(WallUndo, ARedoPastTheNewestStepChangesNothingAndSaysSo) {
  prepare("terrassen.plx", 2);
  const int32 bar = core::master_window_widgets.status_bar;
  const int32 entry = core::master_window_widgets.menu_redo;
  const int32 field = core::wall_page_widgets.thickness_field;
  const std::string before = task::task_file_bytes();
  EXPECT_EQ(gm::enq_widget_status(entry), gm::status_grey) << "nothing undone yet";
  gm::set_value_setting_real(field, gm::enq_value_setting(field) + 0.5f);
  gui::handle_wall_sections_mask(field, 1);
  const std::string after = task::task_file_bytes();
  app::undo_last_input();
  EXPECT_EQ(gm::enq_widget_status(entry), gm::status_available);
  app::redo_last_input();
  ASSERT_EQ(difference(task::task_file_bytes(), after), "same");
  EXPECT_EQ(gm::enq_widget_status(entry), gm::status_grey);
  gm::set_status_bar_text(bar, 0, "Bereit");
  const int32 entries = core::undo_buffer.entry_count;
  for (int k = 0; k < 2; ++k) {
    app::redo_last_input();
    EXPECT_EQ(difference(task::task_file_bytes(), after), "same");
    EXPECT_EQ(core::undo_buffer.entry_count, entries);
    EXPECT_EQ(gm::enq_status_bar_text(bar, 0), "Keine Eingabe mehr, die wiederhergestellt werden kann.");
  }

  // Undone, then another value typed: the step undone cannot come back over it.
  app::undo_last_input();
  ASSERT_EQ(difference(task::task_file_bytes(), before), "same");
  const int32 weight = core::wall_page_widgets.unit_weight_field;
  gm::set_value_setting_real(weight, gm::enq_value_setting(weight) + 1.0f);
  gui::handle_wall_sections_mask(weight, 1);
  const std::string other = task::task_file_bytes();
  EXPECT_EQ(gm::enq_widget_status(entry), gm::status_grey);
  app::redo_last_input();
  EXPECT_EQ(difference(task::task_file_bytes(), other), "same");
  app::undo_last_input();
  EXPECT_EQ(difference(task::task_file_bytes(), before), "same");
}

}  // namespace

namespace {

// Every field of the page "Bemessung", on "Kenndaten" and on the sub-page of each design code,
// given a new value a user may enter (another entry of its list, the other state of its toggle,
// a number a few steps of its last decimal away) in every wall section, then one Undo: the file
// before. The design is on, with the earth pressure on the facing, the punching check, the
// minimum reinforcement as an entered value and rectangular plates, so that every field takes
// input.
void prepare_design(const std::string& file, int32 code) {
  open_example(file);
  task::option_switches[task::switch_earth_pressure_and_forces] = task::toggle_on;
  task::FacingDesignInput& f = task::facing_design_input;
  f.facing_design_on = task::toggle_on;
  f.design_code = code;
  f.punching_check = task::toggle_on;
  f.din_minimum_size = 2;
  // Rectangular plates, whose width DIN 1045-1 takes too.
  for (int32 s = 1; s <= task::max_sections; ++s)
    f.nail_plate_shape[s] = f.anchor_plate_shape[s] = task::plate_rectangle;
  gui::fill_all_masks(1);
  gui::read_all_masks();
  core::undo_buffer.entry_count = 0;
  core::program_state.data_modified = 0;
}

// The queued codes of the input, as the event loop passes them to the pages.
void run_queue() {
  for (int i = 0; i < 10 && gm::check_callback() != 0; ++i) {
    const int32 code = gm::action();
    gui::dispatch_page_widgets(code);
    gui::dispatch_page_tail(code);
  }
}

// Another position of a list: the next one, the first after the last.
bool choose_other(int32 list) {
  int32 highest = 0, lowest = 0, selected = 0;
  gm::enq_list_status(list, highest, lowest, selected);
  if (highest < 2) return false;
  return gm::input::choose_list_entry(list, gm::enq_list_status(list) % highest + 1);
}

// A number a few steps of the shown decimals away that the entry or cell takes.
template <class Type>
bool type_near(real old, int32 decimals, Type type) {
  const real step = std::pow(10.0f, -static_cast<real>(decimals));
  for (real k : {3.0f, -3.0f, 1.0f, -1.0f, 20.0f})
    if (type(old + k * step)) return true;
  return false;
}

// The new value of field f (of wall section s for a table column), as a user enters it.
bool enter_new_value(const gui::DesignField& f, int32 s) {
  const int32 widget = core::design_page_widgets.*f.widget;
  gm::flush_callback_queue();
  if (f.column != 0) {
    if (s > task::wall_section_table.section_count) return false;
    // Under DIN 1045-1 a circular plate takes no width.
    if (f.step == gui::design_step::no_circle_width && f.plate_shape(s) == task::plate_circle) return false;
    click(widget, f.column, s);
    if (f.cell_list != nullptr) return choose_other(f.cell_list(s));
    real old = 0.0f;
    gm::enq_cell_setting_real(widget, f.column, s, old);
    gm::CellAttributes attributes;
    gm::enq_cell_attribs(widget, f.column, s, attributes);
    return type_near(old, attributes.decimals,
                     [&](real v) { return gm::input::edit_cell(widget, f.column, s, v); });
  }
  if (f.undo_kind == core::undo_kind_value_entry)
    return type_near(gm::enq_held_value(widget), gm::enq_value_decimals(widget),
                     [&](real v) { return gm::input::type_value(widget, v); });
  if (f.undo_kind == core::undo_kind_toggle) {
    int32 state = 0;
    gm::enq_toggle_switch(widget, state);
    return gm::input::set_toggle(widget, state == 1 ? 0 : 1);
  }
  return choose_other(widget);
}

TEST_F(WallUndo, EveryFieldOfTheDesignPageUndoesToTheFileBefore) {
  std::vector<bool> undone(std::size(gui::design_fields), false);
  for (const char* file : {"sample.plx", "terrassen.plx"}) {
    for (int32 code = task::code_on_b_4700; code <= task::code_ec2_d; ++code) {
      const int32 page = gui::design_code_page(code);
      for (std::size_t k = 0; k < std::size(gui::design_fields); ++k) {
        const gui::DesignField& f = gui::design_fields[k];
        if (f.code_page != 0 && f.code_page != page) continue;
        for (int32 s = f.column == 0 ? 0 : 1; s <= (f.column == 0 ? 0 : 2); ++s) {
          prepare_design(file, code);
          const int32 widget = core::design_page_widgets.*f.widget;
          const std::string where = std::string(file) + " code " + std::to_string(code) + " " +
                                    gui::widget_name(widget) + " column " + std::to_string(f.column) + " section " +
                                    std::to_string(s);
          expect_undone(where, [&] {
            if (!enter_new_value(f, s)) return false;
            run_queue();
            undone[k] = true;
            return true;
          });
        }
      }
    }
  }
  for (std::size_t k = 0; k < undone.size(); ++k) {
    const gui::DesignField& f = gui::design_fields[k];
    EXPECT_TRUE(undone[k]) << gui::widget_name(core::design_page_widgets.*f.widget) << " column " << f.column
                           << " took no new value";
  }
}

}  // namespace

namespace {

// A choice in a list embedded in a table cell, then a value typed elsewhere on the page, both as
// a user makes them and the event loop hands them on: the choice is taken at once as a step of
// its own, so one Undo takes back the typed value only (the file saved after the choice) and a
// second one the choice (the file before it). On "Wand" the wall type of section 1, on "Lasten"
// the stage of the first line load and the first area load, on "Bemessung" every list column of
// the section and plate tables under the codes that show them.
struct CellListCase {
  std::string name;
  const char* page;
  std::function<void()> prepare;
  std::function<int32()> list;
  std::function<bool()> type_elsewhere;
};

// False when the list offers no other entry (a code with one steel grade).
bool expect_choice_undone_on_its_own(const CellListCase& c) {
  c.prepare();
  const std::string before = task::task_file_bytes();
  gm::flush_callback_queue();
  if (!choose_other(c.list())) return false;
  run_queue();
  const std::string chosen = task::task_file_bytes();
  EXPECT_NE(difference(chosen, before), "same") << c.name << ": the choice did not reach the task";
  EXPECT_EQ(core::program_state.data_modified, 1) << c.name;
  gm::flush_callback_queue();
  EXPECT_TRUE(c.type_elsewhere()) << c.name;
  run_queue();
  EXPECT_NE(difference(task::task_file_bytes(), chosen), "same") << c.name << ": the typed value changed nothing";
  app::undo_last_input();
  EXPECT_EQ(difference(task::task_file_bytes(), chosen), "same") << c.name << ": first Undo";
  app::undo_last_input();
  EXPECT_EQ(difference(task::task_file_bytes(), before), "same") << c.name << ": second Undo";
  EXPECT_EQ(core::undo_buffer.entry_count, 0) << c.name << ": more steps than the two";
  return true;
}

// The examples have no line load: one for all stages, shown and read, no undo entry.
void with_a_line_load() {
  task::LineLoadTable& t = task::line_load_table;
  t.load_count = 1;
  t.x[1] = 5.0f;
  t.load[1] = 10.0f;
  t.load_variable[1] = task::toggle_off;
  t.from_stage[1] = task::load_for_all_stages;
  task::option_switches[task::switch_line_loads_present] = 1;
  gui::fill_all_masks(1);
  gui::read_all_masks();
  core::undo_buffer.entry_count = 0;
  core::program_state.data_modified = 0;
}

// A value typed into a cell through the kit, its shown value moved by a few steps.
bool type_into_cell(int32 table, int32 column, int32 row) {
  real old = 0.0f;
  gm::enq_cell_setting_real(table, column, row, old);
  gm::CellAttributes attributes;
  gm::enq_cell_attribs(table, column, row, attributes);
  return type_near(old, attributes.decimals, [&](real v) { return gm::input::edit_cell(table, column, row, v); });
}

TEST_F(WallUndo, AChoiceInACellListIsOneStepBeforeTheNextEdit) {
  const core::WallPageWidgets& w = core::wall_page_widgets;
  const core::LoadsPageWidgets& l = core::loads_page_widgets;
  std::vector<CellListCase> cases;
  for (const char* file : {"sample.plx", "terrassen.plx"}) {
    const std::string f = file;
    cases.push_back({f + " wall type", "Wand", [=] { prepare(f, 1); }, [&] { return w.wall_type_lists[1]; },
                     [&] { return gm::input::type_value(w.foot_x_field, gm::enq_held_value(w.foot_x_field) + 0.5f); }});
    cases.push_back({f + " line load stage", "Lasten",
                     [=] {
                       prepare(f, 1);
                       with_a_line_load();
                     },
                     [&] { return l.line_load_stage_lists[1]; }, [&] { return type_into_cell(l.line_load_table, 2, 1); }});
    cases.push_back({f + " area load stage", "Lasten",
                     [=] {
                       prepare(f, 1);
                       ASSERT_GE(task::area_load_table.load_count, 1);
                     },
                     [&] { return l.area_load_stage_lists[1]; }, [&] { return type_into_cell(l.area_load_table, 3, 1); }});
  }
  for (int32 code = task::code_on_b_4700; code <= task::code_ec2_d; ++code) {
    const int32 page = gui::design_code_page(code);
    for (const gui::DesignField& f : gui::design_fields) {
      if (f.cell_list == nullptr || (f.code_page != 0 && f.code_page != page)) continue;
      const int32 table = core::design_page_widgets.*f.widget;
      // The cover beside the grades; a plate's size beside its shape (under DIN 1045-1 the width
      // of a circular plate takes nothing).
      const bool grades = f.widget == &core::DesignPageWidgets::design_section_table;
      const int32 typed_column = grades ? 3 : f.column + 1;
      cases.push_back({"sample.plx code " + std::to_string(code) + " " + gui::widget_name(table) + " column " +
                           std::to_string(f.column),
                       "Bemessung", [=] { prepare_design("sample.plx", code); }, [&f] { return f.cell_list(1); },
                       [=] { return type_into_cell(table, typed_column, 1); }});
    }
  }
  std::map<std::string, int> chosen;
  for (const CellListCase& c : cases)
    if (expect_choice_undone_on_its_own(c)) ++chosen[c.page];
  EXPECT_EQ(chosen["Wand"], 2);
  EXPECT_EQ(chosen["Lasten"], 4);
  // Every list column of the section and plate tables under each code, but the single steel
  // grade of DIN 1045-1 and EC 2 (D).
  EXPECT_EQ(chosen["Bemessung"], 12);
}

// What leaves nothing to redo after an Undo: another task opened, the defaults loaded ("Aufgabe
// neu"), a section chosen in the list (the task changed outside the undo buffer). The Redo then
// changes nothing and says so. (A save is no edit: tests/app/save_keeps_redo_test.cpp.)
TEST_F(WallUndo, NothingIsRedoneOverATaskChangedOtherwise) {
  struct Case {
    const char* name;
    std::function<void()> between;
  };
  const Case cases[] = {
      {"another task opened", [] { open_example("sample.plx"); }},
      {"the defaults loaded", [] { app::load_task_defaults(1); }},
      {"the other section chosen",
       [] {
         const int32 table = core::wall_page_widgets.section_table;
         click(table, 1, 1);
         gui::handle_wall_sections_mask(table, 0);
       }},
  };
  for (const Case& c : cases) {
    prepare("terrassen.plx", 2);
    const int32 field = core::wall_page_widgets.thickness_field;
    gm::set_value_setting_real(field, gm::enq_value_setting(field) + 0.5f);
    gui::handle_wall_sections_mask(field, 1);
    app::undo_last_input();
    c.between();
    const std::string now = task::task_file_bytes();
    const int32 entries = core::undo_buffer.entry_count;
    app::redo_last_input();
    EXPECT_EQ(difference(task::task_file_bytes(), now), "same") << c.name;
    EXPECT_EQ(core::undo_buffer.entry_count, entries) << c.name;
    EXPECT_EQ(gm::enq_status_bar_text(core::master_window_widgets.status_bar, 0),
              "Keine Eingabe mehr, die wiederhergestellt werden kann.")
        << c.name;
    EXPECT_EQ(gm::enq_widget_status(core::master_window_widgets.menu_redo), gm::status_grey) << c.name;
  }
}

}  // namespace
