// Undo and Redo through the program, on the sample and on the terraced example. Every value
// entry and every column of every value table of the master window: the example opened, an
// admissible new value typed (a step of the shown decimals), the handler run, then "UNdo
// Strg/Z": the task saved is the file saved before the edit, byte for byte; then
// "Wiederherstellen Strg/Y": the file saved after the edit. A chain of 200 mixed edits (typed
// values, page buttons, clipboard commands) undone to the start gives the first file back, and
// redone to the end the file after the chain, and undone again the first file.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/app.h"
#include "core/program_state.h"
#include "core/undo_buffer_data.h"
#include "core/widget_handles.h"
#include "gui/widget_names.h"
#include "kit/gm.h"
#include "kit/gm_input.h"
#include "kit/headless.h"
#include "session_fixture.h"
#include "window_widgets.h"
#include "support/task_file_difference.h"
#include "task/task_file.h"

namespace {

using app_test::Session;

using app_test::takes_input;
using app_test::window_of;

// One value entry (column 0) or one column of a value table, row 1.
struct Field {
  std::string name;
  int32 handle = 0;
  int32 column = 0;
};

std::vector<Field> fields() {
  std::vector<Field> out;
  const int32 master = core::master_window_widgets.master_window;
  for (const std::string& name : gui::widget_names()) {
    const int32 h = gui::widget_by_name(name);
    const gm::Widget* w = gm::find_widget(h);
    if (w == nullptr || window_of(h) != master || !takes_input(h)) continue;
    if (w->kind == gm::widget_kind::value_entry) out.push_back({name, h, 0});
    if (w->kind == gm::widget_kind::value_array)
      for (int32 c = 1; c <= w->columns; ++c) out.push_back({name + " column " + std::to_string(c), h, c});
  }
  return out;
}

// Types a new admissible value: the shown value a few steps of its last decimal up or down,
// the first the field takes. False when it takes none (or the cell is empty).
bool type_new_value(const Field& f) {
  real old = 0.0f;
  int32 decimals = 0;
  if (f.column == 0) {
    old = gm::enq_value_setting(f.handle);
    decimals = gm::enq_value_decimals(f.handle);
  } else {
    std::string text;
    gm::enq_cell_setting_text(f.handle, f.column, 1, text);
    if (text.find_first_not_of(' ') == std::string::npos) return false;
    gm::enq_cell_setting_real(f.handle, f.column, 1, old);
    gm::CellAttributes attributes;
    gm::enq_cell_attribs(f.handle, f.column, 1, attributes);
    decimals = attributes.decimals;
  }
  const real step = std::pow(10.0f, -static_cast<real>(decimals));
  for (real k : {3.0f, -3.0f, 1.0f, -1.0f, 20.0f, -20.0f}) {
    const real v = old + k * step;
    const bool taken = f.column == 0 ? gm::input::type_value(f.handle, v) : gm::input::edit_cell(f.handle, f.column, 1, v);
    if (taken) return true;
  }
  return false;
}

struct Case {
  Field field;
  std::string before;
  std::string after;
  bool typed = false;
  bool changed = false;
};

class UndoSweep : public Session {};

TEST_F(UndoSweep, EveryTypedValueUndoesToTheFileBeforeAndRedoesToTheFileAfter) {
  std::vector<std::string> faults;
  std::size_t undone = 0;
  std::size_t redone = 0;
  for (const char* example : {"sample.plx", "terrassen.plx"}) {
    const std::filesystem::path path = copy_task(example);
    const std::string original = report_test::read_bytes(path);
    gm::headless::add_step([&, path, original, example] {
      for (const Field& f : fields()) {
        auto c = std::make_shared<Case>();
        c->field = f;
        const std::string where = std::string(example) + ", " + f.name;
        gm::headless::add_step([c, path, original] {
          app::open_task_bytes(original, path.string());
          c->before = task::task_file_bytes();
          c->typed = type_new_value(c->field);
        });
        gm::headless::add_step([c] {
          if (!c->typed) return;
          c->after = task::task_file_bytes();
          c->changed = c->after != c->before;
          if (c->changed) gm::headless::click(core::master_window_widgets.menu_undo);
        });
        gm::headless::add_step([&, c, where] {
          if (!c->changed) return;
          ++undone;
          const std::string d = test_support::task_file_difference(task::task_file_bytes(), c->before);
          if (d != "same") faults.push_back(where + ": " + d);
          gm::headless::click(core::master_window_widgets.menu_redo);
        });
        gm::headless::add_step([&, c, where] {
          if (!c->changed) return;
          ++redone;
          const std::string d = test_support::task_file_difference(task::task_file_bytes(), c->after);
          if (d != "same") faults.push_back(where + ", redone: " + d);
        });
      }
    });
    run({path.string()});
  }
  EXPECT_GT(undone, 200u);
  EXPECT_EQ(redone, undone);
  std::string list;
  for (const std::string& f : faults) list += "\n  " + f;
  EXPECT_TRUE(faults.empty()) << faults.size() << " edits did not undo or redo:" << list;
}

}  // namespace

namespace {

// A page button pressed with the cell of `row` of its table current.
struct PageButton {
  const char* name;
  int32 table;
  int32 button;
  int32 row;
};

std::vector<PageButton> page_buttons() {
  const core::WallPageWidgets& w = core::wall_page_widgets;
  const core::TerrainPageWidgets& t = core::terrain_page_widgets;
  const core::ChecksPageWidgets& c = core::checks_page_widgets;
  const core::LoadsPageWidgets& l = core::loads_page_widgets;
  const core::ListsPageWidgets& s = core::lists_page_widgets;
  return {
      {"A-ein", w.section_table, w.insert_section_button, 1},
      {"A-lö", w.section_table, w.delete_section_button, 1},
      {"Schicht einfügen", s.layer_names_table, s.insert_layer_button, 1},
      {"Schicht löschen", s.layer_names_table, s.delete_layer_button, 1},
      {"Reihe einfügen", w.row_table, w.insert_row_button, 2},
      {"Reihe löschen", w.row_table, w.delete_row_button, 2},
      {"Bauzust. einfügen", c.stage_table, c.insert_stage_button, 1},
      {"Bauzust. löschen", c.stage_table, c.delete_stage_button, 1},
      {"Last einfügen", l.area_load_table, l.insert_area_load_button, 1},
      {"Last löschen", l.area_load_table, l.delete_area_load_button, 1},
      {"End-GOK Pkt. einf.", t.final_surface_table, t.final_insert_point_button, 2},
      {"End-GOK Pkt. lösch.", t.final_surface_table, t.final_delete_point_button, 2},
      {"Anfangs-GOK Pkt. einf.", t.initial_surface_table, t.initial_insert_point_button, 2},
      {"Anfangs-GOK Pkt. lösch.", t.initial_surface_table, t.initial_delete_point_button, 2},
      {"GW Pkt. einf.", t.groundwater_table, t.groundwater_insert_point_button, 2},
      {"GW Pkt. lösch.", t.groundwater_table, t.groundwater_delete_point_button, 2},
  };
}

TEST_F(UndoSweep, AChainOfMixedEditsUndoesToTheFirstFileAndRedoesToTheLast) {
  for (const auto& [example, start] : {std::pair{"sample.plx", 2027u}, std::pair{"terrassen.plx", 2027u},
                                      std::pair{"sample.plx", 99u}, std::pair{"terrassen.plx", 7u}}) {
    const std::filesystem::path path = copy_task(example);
    std::string first;
    std::vector<Field> all;
    std::vector<PageButton> buttons;
    std::size_t changes = 0;
    std::size_t undos = 0;
    std::size_t redos = 0;
    unsigned seed = start;
    auto next = [&seed](std::size_t n) {
      seed = seed * 1103515245u + 12345u;
      return static_cast<std::size_t>((seed >> 8) % n);
    };
    std::string last;
    gm::headless::add_step([&] {
      first = task::task_file_bytes();
      last = first;
      all = fields();
      buttons = page_buttons();
    });
    for (int k = 0; k < 200; ++k) {
      // Of eight edits two a page button, one a clipboard command on a table cell, the others
      // a typed value.
      gm::headless::add_step([&] {
        const std::size_t kind = next(8);
        const core::MasterWindowWidgets& m = core::master_window_widgets;
        if (kind < 2) {
          const PageButton& b = buttons[next(buttons.size())];
          gm::input::click_cell(b.table, 1, b.row);
          gm::headless::click(b.button);
        } else if (kind == 2) {
          const Field& f = all[next(all.size())];
          if (f.column == 0) return;
          gm::input::click_cell(f.handle, f.column, 1);
          const std::size_t command = next(3);
          if (command == 0) gm::headless::click(m.menu_cut);
          if (command == 1) gm::headless::click(m.menu_delete);
          if (command == 2) {
            gm::headless::click(m.menu_copy);
            gm::input::click_cell(f.handle, f.column, 2);
            gm::headless::click(m.menu_paste);
          }
        } else {
          type_new_value(all[next(all.size())]);
        }
      });
      gm::headless::add_step([&] {
        const std::string now = task::task_file_bytes();
        changes += now != last ? 1 : 0;
        last = now;
      });
    }
    // The redone steps undone to the start once more: the masks were as each step left them,
    // so every Undo finds what it found the first time.
    std::size_t undos_again = 0;
    std::function<void()> undo_again = [&] {
      if (core::undo_buffer.entry_count > 0 && undos_again < 5000) {
        ++undos_again;
        gm::headless::click(core::master_window_widgets.menu_undo);
        gm::headless::add_step(undo_again);
        return;
      }
      EXPECT_EQ(undos_again, undos) << example << " seed " << start;
      EXPECT_EQ(test_support::task_file_difference(task::task_file_bytes(), first), "same")
          << example << " seed " << start << ", undone after the Redo";
    };
    // Redo to the end, one Redo a step while the menu entry is available (as many as were
    // undone): the file after the chain; then one more with Ctrl+Y, the entry being greyed:
    // nothing changes, and the status bar says why.
    std::function<void()> redo_all = [&] {
      const int32 redo_entry = core::master_window_widgets.menu_redo;
      if (gm::enq_widget_status(redo_entry) == gm::status_available && redos < 5000) {
        ++redos;
        gm::headless::click(redo_entry);
        gm::headless::add_step(redo_all);
        return;
      }
      EXPECT_EQ(redos, undos) << example << " seed " << start;
      EXPECT_EQ(test_support::task_file_difference(task::task_file_bytes(), last), "same") << example << " seed " << start;
      EXPECT_TRUE(gm::input::press_key(25));
      gm::headless::add_step([&] {
        EXPECT_EQ(test_support::task_file_difference(task::task_file_bytes(), last), "same") << example << " seed " << start;
        EXPECT_EQ(gm::enq_status_bar_text(core::master_window_widgets.status_bar, 0),
                  "Keine Eingabe mehr, die wiederhergestellt werden kann.");
        gm::headless::add_step(undo_again);
      });
    };
    // Undo to the start, one Undo a step while there is something to undo; then one more:
    // nothing changes, and the status bar says why.
    std::function<void()> undo_all = [&] {
      if (core::undo_buffer.entry_count > 0 && undos < 5000) {
        ++undos;
        gm::headless::click(core::master_window_widgets.menu_undo);
        gm::headless::add_step(undo_all);
        return;
      }
      EXPECT_EQ(test_support::task_file_difference(task::task_file_bytes(), first), "same") << example << " seed " << start;
      gm::headless::click(core::master_window_widgets.menu_undo);
      gm::headless::add_step([&] {
        EXPECT_EQ(test_support::task_file_difference(task::task_file_bytes(), first), "same") << example << " seed " << start;
        EXPECT_EQ(gm::enq_status_bar_text(core::master_window_widgets.status_bar, 0),
                  "Keine Eingabe mehr, die rückgängig gemacht werden kann.");
        gm::headless::add_step(redo_all);
      });
    };
    gm::headless::add_step(undo_all);
    run({path.string()});
    // Many edits find nothing to change (the pages of layers beyond the last, empty cells).
    EXPECT_GT(changes, 50u) << example << " seed " << start;
  }
}

}  // namespace
