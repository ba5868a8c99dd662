// Undo through the program, on every value entry and every column of every value table of the
// master window: the example opened, an admissible new value typed (a step of the shown
// decimals), the handler run, then "UNdo Strg/Z": the task saved is the file saved before the
// edit, byte for byte, on the sample and on the terraced example.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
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
  bool typed = false;
  bool changed = false;
};

class UndoSweep : public Session {};

TEST_F(UndoSweep, EveryTypedValueUndoesToTheFileBefore) {
  std::vector<std::string> faults;
  std::size_t undone = 0;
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
          c->changed = task::task_file_bytes() != c->before;
          if (c->changed) gm::headless::click(core::master_window_widgets.menu_undo);
        });
        gm::headless::add_step([&, c, where] {
          if (!c->changed) return;
          ++undone;
          const std::string d = test_support::task_file_difference(task::task_file_bytes(), c->before);
          if (d != "same") faults.push_back(where + ": " + d);
        });
      }
    });
    run({path.string()});
  }
  EXPECT_GT(undone, 200u);
  std::string list;
  for (const std::string& f : faults) list += "\n  " + f;
  EXPECT_TRUE(faults.empty()) << faults.size() << " edits did not undo:" << list;
}

}  // namespace
