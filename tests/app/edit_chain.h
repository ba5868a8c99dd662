// Seeded random edit chains through the program, for the undo chain test: each step drives the
// input routines the Qt view calls (typed values and texts in every field and cell of every page,
// the unused layer tabs included, toggles and lists, the page buttons, clipboard blocks, the
// graphic editor's point moves). A chain is drawn step by step from its seed and the state the
// steps before left, and kept as a list of steps that can be printed and replayed as it stands.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/types.h"

namespace app_test {

enum class ChainAction {
  type_value,  // text into a value entry
  type_text,   // text into a text entry
  edit_cell,   // text into a cell of a value or text array (row 0: the first row showing nothing)
  toggle,      // a toggle switched to state `row`
  choose,      // a list entry chosen (row = position)
  press,       // a push button, the cell (to_column, to_row) of the table `to` clicked first (if any)
  click_cell,  // a cell clicked (a section of the section list chosen, ...)
  page,        // the page `to` of the tab box
  copy_paste,  // a block (column, row, columns, rows) copied, pasted at (to_column, to_row) of `to`
  cut,         // a block cut
  clear,       // a block deleted with "Löschen"
  drag,        // graphic editor: view `row`, edit point `column` (modulo the count) moved by (dx, dy), "OK"
  save,        // "Aufgabe speichern"
};

struct ChainStep {
  ChainAction action = ChainAction::type_value;
  std::string widget;  // the widget's name (gui::widget_names)
  int32 column = 0;
  int32 row = 0;
  std::string text;
  int32 columns = 0;
  int32 rows = 0;
  std::string to;
  int32 to_column = 0;
  int32 to_row = 0;
  bool by_key = false;  // the clipboard commands by Ctrl+C and Ctrl+V instead of the menu
  real dx = 0.0f;
  real dy = 0.0f;
};

// A step from its fields, those left out at their defaults.
ChainStep step(ChainAction action, std::string widget, int32 column = 0, int32 row = 0, std::string text = "",
               int32 columns = 0, int32 rows = 0, std::string to = "", int32 to_column = 0, int32 to_row = 0,
               bool by_key = false, real dx = 0.0f, real dy = 0.0f);
// A push button pressed with the cell (column, row) of `table` clicked first.
ChainStep press(std::string button, std::string table, int32 column, int32 row);

// The step as a call of step() that builds it again (for a fixed case) and reads as a description.
std::string describe(const ChainStep& step);

// Which kinds of steps the generator draws.
struct ChainKinds {
  // A copy or paste of a single cell.
  bool single_cell_clipboard = true;
  // "Aufgabe speichern" between the steps: the task saved is where Undo ends from then on.
  bool save = true;
};

// The generator: the next step drawn from the state the program is in.
class ChainGenerator {
 public:
  ChainGenerator(std::uint32_t seed, ChainKinds kinds);
  ChainStep next();

 private:
  std::size_t pick(std::size_t n);
  double unit();
  std::string value_text(real shown, int32 decimals, bool shown_empty);
  bool draw(ChainStep& step);

  void build_pool();

  std::uint64_t state_;
  ChainKinds kinds_;
  std::vector<std::string> entries_, texts_, tables_, text_tables_, toggles_, lists_, buttons_, tab_boxes_;
};

// The user's actions of a step, each run as one user step of the session (the program handles
// what one queued before the next runs).
std::vector<std::function<void()>> actions_of(const ChainStep& step);

}  // namespace app_test
