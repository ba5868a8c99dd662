// The edit chains' generator and the actions of a step (tests/app/edit_chain.h).
#include "edit_chain.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <utility>

#include "app/main_program_data.h"
#include "core/widget_handles.h"
#include "editor/editor_state_data.h"
#include "graphics/graphics.h"
#include "gui/widget_names.h"
#include "kit/gm.h"
#include "kit/gm_input.h"
#include "kit/widget_model.h"
#include "window_widgets.h"

namespace app_test {

namespace {

// Draws random but repeatable editing steps for the program's main window and turns each step into
// simulated user input. A generator collects the names of the widgets below the main tab box, then
// draws steps that fit what those widgets show at that moment, so a step has to be carried out
// before the next one is drawn. Steps hold widget names rather than handles, and the handles are
// looked up on use. The same step can be written out as source text, to be pasted into a test as a
// fixed chain, or split into single input actions that run later and in order.
int32 handle(const std::string& name) { return gui::widget_by_name(name); }
const gm::Widget* widget(const std::string& name) { return gm::find_widget(handle(name)); }

// Climbs from h through the parents until it meets root. The comparison comes before the test for
// parent 0, so a root without a parent of its own is still found, and root counts as being under
// itself. An unknown handle gives false.
bool under(int32 h, int32 root) {
  for (const gm::Widget* w = gm::find_widget(h); w != nullptr; w = gm::find_widget(h)) {
    if (h == root) return true;
    if (w->parent == 0) return false;
    h = w->parent;
  }
  return false;
}

// Only the space character counts as blank. An empty text is blank too, because the search then
// finds nothing.
bool blank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

// Cells are stored column by column while columns and rows count from 1: with 10 rows, column 3,
// row 2 is index 2 * 10 + 1 = 21. Nothing is checked here, so callers must keep both numbers
// within the table.
const gm::Cell& cell(const gm::Widget& w, int32 column, int32 row) {
  return w.cells[static_cast<std::size_t>((column - 1) * w.rows + (row - 1))];
}
bool shows(const gm::Widget& w, int32 column, int32 row) {
  const gm::Cell& c = cell(w, column, row);
  return c.filled && !blank(c.text);
}

// The last row and the last column that show something (0 for none).
int32 used_rows(const gm::Widget& w) {
  int32 used = 0;
  for (int32 r = 1; r <= w.rows; ++r)
    for (int32 c = 1; c <= w.columns; ++c)
      if (shows(w, c, r)) used = r;
  return used;
}
// The columns form the outer loop here, so c never falls and the last assignment is the greatest.
// With the rows outside, the result would be the last column of the last filled row instead.
int32 used_columns(const gm::Widget& w) {
  int32 used = 0;
  for (int32 c = 1; c <= w.columns; ++c)
    for (int32 r = 1; r <= w.rows; ++r)
      if (shows(w, c, r)) used = c;
  return used;
}

// Escapes quotes and backslashes so that the result can stand as a C++ string literal; other
// characters, line breaks included, pass through unchanged.
std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (char ch : text) out += (ch == '"' || ch == '\\') ? std::string("\\") + ch : std::string(1, ch);
  return out + "\"";
}

// Writes a fixed number of decimals, limited to 0 to 6, with a point or a comma: 2.5 with two
// decimals and comma set gives "2,50".
std::string number_text(double value, int32 decimals, bool comma) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", std::clamp(decimals, 0, 6), value);
  std::string text = buffer;
  if (comma) std::replace(text.begin(), text.end(), '.', ',');
  return text;
}

// Indexed by the integer value of ChainAction, so the order here must follow the enumeration; a
// new action needs its name at the same position.
const char* const action_names[] = {"type_value", "type_text",  "edit_cell", "toggle", "choose", "press", "click_cell",
                                    "page",       "copy_paste", "cut",       "clear",  "drag",   "save"};

}  // namespace

// The parameters stand in the order in which describe() prints the fields; changing one order
// without the other would make printed steps mean something else.
ChainStep step(ChainAction action, std::string widget, int32 column, int32 row, std::string text, int32 columns,
               int32 rows, std::string to, int32 to_column, int32 to_row, bool by_key, real dx, real dy) {
  ChainStep s;
  s.action = action;
  s.widget = std::move(widget);
  s.column = column;
  s.row = row;
  s.text = std::move(text);
  s.columns = columns;
  s.rows = rows;
  s.to = std::move(to);
  s.to_column = to_column;
  s.to_row = to_row;
  s.by_key = by_key;
  s.dx = dx;
  s.dy = dy;
  return s;
}

// The table cell goes into the step's target fields, which for a press name the cell clicked
// before the button. With an empty table name only the button is clicked.
ChainStep press(std::string button, std::string table, int32 column, int32 row) {
  return step(ChainAction::press, std::move(button), 0, 0, "", 0, 0, std::move(table), column, row);
}

// Gives the step as a call of step(), leaving off trailing arguments that have their default
// value. A press of "b" with cell 1, 2 of table "t" becomes step(ChainAction::press, "b", 0, 0,
// "", 0, 0, "t", 1, 2): the last three fields fall away, while the zeros before "t" stay because
// arguments are positional.
std::string describe(const ChainStep& s) {
  std::vector<std::string> fields = {"ChainAction::" + std::string(action_names[static_cast<int>(s.action)]),
                                     quoted(s.widget),
                                     std::to_string(s.column),
                                     std::to_string(s.row),
                                     quoted(s.text),
                                     std::to_string(s.columns),
                                     std::to_string(s.rows),
                                     quoted(s.to),
                                     std::to_string(s.to_column),
                                     std::to_string(s.to_row),
                                     s.by_key ? "true" : "false",
                                     number_text(s.dx, 2, false) + "f",
                                     number_text(s.dy, 2, false) + "f"};
  // Must agree, position by position, with the default arguments of step(), or the shortened call
  // would build a different step. The first two entries are never compared, since action and
  // widget are always written.
  const std::vector<std::string> defaults = {"",     "",  "0", "0",     "\"\"",  "0",    "0",
                                             "\"\"", "0", "0", "false", "0.00f", "0.00f"};
  std::size_t used = fields.size();
  while (used > 2 && fields[used - 1] == defaults[used - 1]) --used;
  std::string out = "step(";
  for (std::size_t i = 0; i < used; ++i) out += (i > 0 ? ", " : "") + fields[i];
  return out + ")";
}

// Multiplying by an odd constant modulo 2^64 and the exclusive or are both reversible, so
// different seeds give different starting states.
ChainGenerator::ChainGenerator(std::uint32_t seed, ChainKinds kinds)
    : state_(0x9E3779B97F4A7C15ull ^ (static_cast<std::uint64_t>(seed) * 0xBF58476D1CE4E5B9ull)), kinds_(kinds) {}

// A 64-bit linear congruential generator's high bits: the same numbers on every platform.
std::size_t ChainGenerator::pick(std::size_t n) {
  // The unsigned product wraps modulo 2^64 by design. The state advances even for n = 0, so an
  // empty choice uses up a number as well.
  state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
  // The shift leaves 31 bits, so results stay below 2^31 however large n is.
  return n == 0 ? 0 : static_cast<std::size_t>((state_ >> 33) % n);
}

// Lies in [0, 1): the largest draw is 2^30 - 1, divided by 2^30.
double ChainGenerator::unit() { return static_cast<double>(pick(1u << 30)) / static_cast<double>(1u << 30); }

// Sorts the names of the existing widgets below the main tab box into one list per kind. Draws are
// indices into these lists, so their order, which is that of gui::widget_names(), decides which
// widget a given seed picks.
void ChainGenerator::build_pool() {
  const int32 root = core::master_window_widgets.main_tab_box;
  for (const std::string& name : gui::widget_names()) {
    const int32 h = handle(name);
    const gm::Widget* w = gm::find_widget(h);
    if (w == nullptr || !under(h, root)) continue;
    switch (w->kind) {
      case gm::widget_kind::value_entry:
        entries_.push_back(name);
        break;
      case gm::widget_kind::text_entry:
        if (w->mode == 0 && w->codes.own != 0) texts_.push_back(name);
        break;
      case gm::widget_kind::value_array:
        tables_.push_back(name);
        break;
      case gm::widget_kind::text_array:
        text_tables_.push_back(name);
        break;
      case gm::widget_kind::toggle_button:
        toggles_.push_back(name);
        break;
      case gm::widget_kind::combo_box:
        lists_.push_back(name);
        break;
      case gm::widget_kind::tab_box:
        tab_boxes_.push_back(name);
        break;
      case gm::widget_kind::push_button:
        // The calculation and the printouts are no edits.
        if (h != core::calculation_page_widgets.start_button && h != core::output_page_widgets.short_printout_button &&
            h != core::output_page_widgets.long_printout_button)
          buttons_.push_back(name);
        break;
      default:
        break;
    }
  }
}

// Chooses between three sorts of input. A filled field is often changed by 1, 3 or 20 units of its
// last decimal: 2.50 with two decimals may become 2.53 or 2,30. An empty field has nothing to
// change, so that share goes to the odd inputs as well. The rest are plain numbers from -10 to
// below 50 with up to three decimals.
std::string ChainGenerator::value_text(real shown, int32 decimals, bool shown_empty) {
  static const char* const odd[] = {"0", "-0", "0,00", "+0", "1e-400", "", "abc", "nan", "1e38", " 0 ", "0.0"};
  const std::size_t k = pick(100);
  if (k < 35 && !shown_empty) {
    static const int steps[] = {1, -1, 3, -3, 20, -20};
    return number_text(shown + steps[pick(6)] * std::pow(10.0, -decimals), decimals, pick(2) == 0);
  }
  if (k < 70) return odd[pick(std::size(odd))];
  return number_text(-10.0 + 60.0 * unit(), static_cast<int32>(pick(4)), pick(3) != 0);
}

// Tries one random step: k shares out the kinds of action by percentage, for example 30 of 100 for
// cells of value tables and 15 for value entries. It returns false when the widget drawn cannot be
// used at the moment; s may then be partly filled and must be thrown away, as next() does.
bool ChainGenerator::draw(ChainStep& s) {
  static const char* const texts[] = {"",
                                      " ",
                                      "Neu",
                                      "A neu",
                                      "Kies, sandig",
                                      "Ölschiefer",
                                      "Ein sehr langer Name, der länger ist als jedes Feld der Masken es zulässt, ja"};
  const std::size_t k = pick(100);
  // The list must not be empty: pick(0) returns 0, and names[0] would not exist.
  auto any = [this](const std::vector<std::string>& names) -> const std::string& { return names[pick(names.size())]; };
  if (k < 30) {
    s.action = ChainAction::edit_cell;
    s.widget = any(tables_);
    const gm::Widget* w = widget(s.widget);
    // The size test is needed because a table without cells would still yield column 1 and row 1,
    // and cell() would read past its end.
    if (w == nullptr || !takes_input(handle(s.widget)) || w->columns < 1 || w->rows < 1) return false;
    // Reaches up to two columns beyond the filled part, so that new cells get filled too: with 3
    // of 10 columns in use the choice is 1 to 5, in an empty table 1 or 2.
    s.column = 1 + static_cast<int32>(pick(static_cast<std::size_t>(std::min(w->columns, used_columns(*w) + 2))));
    s.row = 1 + static_cast<int32>(pick(static_cast<std::size_t>(std::min(w->rows, used_rows(*w) + 2))));
    const gm::Cell& c = cell(*w, s.column, s.row);
    s.text = value_text(c.value, c.attributes.decimals, !shows(*w, s.column, s.row));
    return true;
  }
  if (k < 45) {
    s.action = ChainAction::type_value;
    s.widget = any(entries_);
    const gm::Widget* w = widget(s.widget);
    if (w == nullptr || !takes_input(handle(s.widget))) return false;
    s.text = value_text(w->value, w->decimals, w->cleared);
    return true;
  }
  if (k < 50) {
    if (pick(2) == 0) {
      s.action = ChainAction::type_text;
      s.widget = any(texts_);
      if (!takes_input(handle(s.widget))) return false;
    } else {
      s.action = ChainAction::edit_cell;
      s.widget = any(text_tables_);
      const gm::Widget* w = widget(s.widget);
      if (w == nullptr || !takes_input(handle(s.widget))) return false;
      s.column = 1 + static_cast<int32>(pick(static_cast<std::size_t>(w->columns)));
      s.row = 1 + static_cast<int32>(pick(static_cast<std::size_t>(std::min(w->rows, used_rows(*w) + 2))));
    }
    s.text = texts[pick(std::size(texts))];
    return true;
  }
  if (k < 56) {
    s.action = ChainAction::toggle;
    s.widget = any(toggles_);
    const gm::Widget* w = widget(s.widget);
    if (w == nullptr || !takes_input(handle(s.widget))) return false;
    // For a toggle the row carries the state wanted, here the opposite of the present one.
    s.row = w->toggle == 1 ? 0 : 1;
    return true;
  }
  if (k < 62) {
    s.action = ChainAction::choose;
    s.widget = any(lists_);
    const gm::Widget* w = widget(s.widget);
    if (w == nullptr || !takes_input(handle(s.widget)) || w->entries.empty()) return false;
    s.row = 1 + static_cast<int32>(pick(w->entries.size()));
    return true;
  }
  if (k < 77) {
    s.action = ChainAction::press;
    s.widget = any(buttons_);
    const int32 h = handle(s.widget);
    const gm::Widget* b = gm::find_widget(h);
    if (b == nullptr || !takes_input(h)) return false;
    // The table beside the button: its cell clicked first makes the row the button acts on.
    for (const std::vector<std::string>* names : {&tables_, &text_tables_}) {
      for (const std::string& name : *names) {
        const gm::Widget* t = widget(name);
        if (t == nullptr || t->parent != b->parent) continue;
        s.to = name;
        s.to_column = 1;
        s.to_row = 1 + static_cast<int32>(pick(static_cast<std::size_t>(std::min(t->rows, used_rows(*t) + 2))));
      }
    }
    return true;
  }
  if (k < 81) {
    s.action = ChainAction::click_cell;
    // Half of these clicks go to the wall page's section table, the others to a value table drawn
    // at random.
    s.widget = pick(2) == 0 ? gui::widget_name(core::wall_page_widgets.section_table) : any(tables_);
    const gm::Widget* w = widget(s.widget);
    if (w == nullptr || !takes_input(handle(s.widget))) return false;
    s.column = 1 + static_cast<int32>(pick(static_cast<std::size_t>(std::min(w->columns, used_columns(*w) + 1))));
    s.row = 1 + static_cast<int32>(pick(static_cast<std::size_t>(w->rows)));
    return true;
  }
  if (k < 84) {
    s.action = ChainAction::page;
    s.widget = any(tab_boxes_);
    const int32 h = handle(s.widget);
    std::vector<std::string> pages;
    for (const std::string& name : gui::widget_names()) {
      const gm::Widget* p = widget(name);
      if (p != nullptr && p->parent == h && p->kind == gm::widget_kind::tab_page) pages.push_back(name);
    }
    if (pages.empty() || !takes_input(h)) return false;
    s.to = any(pages);
    return true;
  }
  if (k < 92) {
    const std::size_t command = pick(8);
    s.action = command < 5 ? ChainAction::copy_paste : command < 7 ? ChainAction::cut : ChainAction::clear;
    const bool text = pick(5) == 0;
    s.widget = any(text ? text_tables_ : tables_);
    const gm::Widget* w = widget(s.widget);
    if (w == nullptr || !takes_input(handle(s.widget))) return false;
    // At least 1, so that an empty table still offers its first cell as the block's start.
    const int32 columns = std::max(1, std::min(w->columns, used_columns(*w)));
    const int32 rows = std::max(1, std::min(w->rows, used_rows(*w)));
    s.column = 1 + static_cast<int32>(pick(static_cast<std::size_t>(columns)));
    s.row = 1 + static_cast<int32>(pick(static_cast<std::size_t>(rows)));
    // Keeps the block inside the table: from column 9 of 10 it is at most two columns wide,
    // otherwise at most three.
    s.columns = 1 + static_cast<int32>(pick(static_cast<std::size_t>(std::min(3, w->columns - s.column + 1))));
    s.rows = 1 + static_cast<int32>(pick(static_cast<std::size_t>(std::min(4, w->rows - s.row + 1))));
    if (s.columns * s.rows < 2 && !kinds_.single_cell_clipboard) return false;
    s.by_key = pick(2) == 0;
    if (s.action == ChainAction::copy_paste) {
      // Two times in three the block is pasted into its own table; otherwise the target is drawn
      // from tables of the same kind, text or value.
      s.to = pick(3) == 0 ? any(text ? text_tables_ : tables_) : s.widget;
      const gm::Widget* t = widget(s.to);
      if (t == nullptr || !takes_input(handle(s.to))) return false;
      s.to_column = 1 + static_cast<int32>(pick(static_cast<std::size_t>(std::min(t->columns, used_columns(*t) + 1))));
      s.to_row = 1 + static_cast<int32>(pick(static_cast<std::size_t>(std::min(t->rows, used_rows(*t) + 2))));
    }
    return true;
  }
  // Without saving allowed, the drag takes over the last two percent, so every k leads to a step.
  if (k < 98 || !kinds_.save) {
    s.action = ChainAction::drag;
    // A drag has no cell, so row holds the entry of the editor's tab choice and column a point
    // number. How many points exist is known only when the step runs, and the number is reduced to
    // that count there.
    s.row = 1 + static_cast<int32>(pick(5));
    s.column = 1 + static_cast<int32>(pick(1000));
    // Both shifts run from -2 to 2 in quarters, which describe() writes exactly with its two
    // decimals. Both may be zero, giving a press and release on the spot.
    s.dx = static_cast<real>(static_cast<int>(pick(17)) - 8) * 0.25f;
    s.dy = static_cast<real>(static_cast<int>(pick(17)) - 8) * 0.25f;
    return true;
  }
  s.action = ChainAction::save;
  return true;
}

// Builds the lists on the first call, then draws until a step fits the window's present state.
// Rejected draws use up random numbers too, so a chain repeats from its seed only if the window
// goes through the same states.
ChainStep ChainGenerator::next() {
  if (entries_.empty()) build_pool();
  for (;;) {
    ChainStep s;
    if (draw(s)) return s;
  }
}

// Carries out nothing itself: it returns the step's single inputs, to be run in this order. The
// lambdas hold their own copy of the step, so they outlive the argument; m and e refer to global
// objects, which makes capturing them by reference valid after the return.
std::vector<std::function<void()>> actions_of(const ChainStep& s) {
  const core::MasterWindowWidgets& m = core::master_window_widgets;
  std::vector<std::function<void()>> out;
  auto block = [s] {
    const int32 h = handle(s.widget);
    gm::input::click_cell(h, s.column, s.row);
    gm::input::mark_cells(h, s.column, s.row, s.columns, s.rows);
  };
  switch (s.action) {
    case ChainAction::type_value:
      out.push_back([s] { gm::input::type_value(handle(s.widget), s.text); });
      break;
    case ChainAction::type_text:
      out.push_back([s] { gm::input::type_text(handle(s.widget), s.text); });
      break;
    case ChainAction::edit_cell:
      out.push_back([s] {
        // Looked up when the action runs, so row 0 takes account of rows filled by earlier steps.
        // The table must exist by then.
        const int32 h = handle(s.widget);
        // Row 0: the first row behind the last that shows something.
        const int32 row = s.row > 0 ? s.row : used_rows(*gm::find_widget(h)) + 1;
        gm::input::click_cell(h, s.column, row);
        gm::input::edit_cell(h, s.column, row, s.text);
      });
      break;
    case ChainAction::toggle:
      out.push_back([s] { gm::input::set_toggle(handle(s.widget), s.row); });
      break;
    case ChainAction::choose:
      out.push_back([s] { gm::input::choose_list_entry(handle(s.widget), s.row); });
      break;
    case ChainAction::press:
      out.push_back([s] {
        if (!s.to.empty()) gm::input::click_cell(handle(s.to), s.to_column, s.to_row);
        gm::input::click(handle(s.widget));
      });
      break;
    case ChainAction::click_cell:
      out.push_back([s] { gm::input::click_cell(handle(s.widget), s.column, s.row); });
      break;
    case ChainAction::page:
      out.push_back([s] { gm::input::choose_page(handle(s.widget), handle(s.to)); });
      break;
    case ChainAction::copy_paste:
      // Marking, copying, clicking the target and pasting are separate actions, so the window can
      // be examined after each.
      out.push_back(block);
      out.push_back([s, &m] {
        if (s.by_key)
          gm::input::press_key(app::key_copy);
        else
          gm::input::click(m.menu_copy);
      });
      out.push_back([s] { gm::input::click_cell(handle(s.to), s.to_column, s.to_row); });
      out.push_back([s, &m] {
        if (s.by_key)
          gm::input::press_key(app::key_paste);
        else
          gm::input::click(m.menu_paste);
      });
      break;
    case ChainAction::cut:
      out.push_back(block);
      out.push_back([&m] { gm::input::click(m.menu_cut); });
      break;
    case ChainAction::clear:
      out.push_back(block);
      out.push_back([s, &m] {
        if (s.by_key)
          gm::input::press_key(app::key_delete);
        else
          gm::input::click(m.menu_delete);
      });
      break;
    case ChainAction::drag: {
      const core::GraphicEditorWidgets& e = core::graphic_editor_widgets;
      // Where the press was, in the frame's coordinates; the move and the release go from there.
      auto where = std::make_shared<std::pair<float, float>>(0.0f, 0.0f);
      // Shared pointers, because press, move and release are separate lambdas that run after this
      // function has returned and must see the same values.
      auto pressed = std::make_shared<bool>(false);
      out.push_back([&m] { gm::input::click(m.tool_graphic_edit); });
      out.push_back([s, &e] { gm::input::choose_list_entry(e.tab_choice, s.row); });
      out.push_back([s, &e, where, pressed] {
        const graphics::EditPoints& p = editor::editor_state.points;
        // Without points pressed stays false, and the move and the release do nothing; the apply
        // button is still clicked.
        if (p.count < 1) return;
        // Wraps the drawn number into the points present, which count from 1: number 7 with 5
        // points gives (7 - 1) % 5 + 1 = 2.
        const int32 i = (s.column - 1) % p.count + 1;
        *where = {graphics::world_to_screen_x(p.x[i]), graphics::world_to_screen_y(p.y[i])};
        // The target is worked out before the press because p refers to the editor's live points,
        // which the press could change. Afterwards where holds this target in place of the point
        // pressed.
        const real to_x = p.x[i] + s.dx;
        const real to_y = p.y[i] + s.dy;
        *pressed = gm::input::mouse_press(e.editor_frame, where->first, where->second);
        *where = {graphics::world_to_screen_x(to_x), graphics::world_to_screen_y(to_y)};
      });
      out.push_back([&e, where, pressed] {
        if (!*pressed) return;
        // Moving the recorded press time back stands in for holding the button, so the test need
        // not wait.
        editor::editor_state.press_time -= 100;  // held for a second
        gm::input::mouse_move(e.editor_frame, where->first, where->second);
      });
      out.push_back([&e, where, pressed] {
        if (*pressed) gm::input::mouse_release(e.editor_frame, where->first, where->second);
      });
      out.push_back([&e] { gm::input::click(e.apply_button); });
      break;
    }
    case ChainAction::save:
      out.push_back([&m] { gm::input::click(m.menu_save_task); });
      break;
  }
  return out;
}

}  // namespace app_test
