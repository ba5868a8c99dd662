// The widget model: handles, value entries, lists, tables, texts and fonts, as
// the program sets and reads them and as a user changes them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "kit/gm.h"
#include "kit/headless.h"
#include "support/test_env.h"

namespace {

// Each test starts from a fresh state with one window and one panel filling it. They are created
// in this order as the first two widgets, so they hold handles 1 and 2, and tests that expect
// exact handle numbers rely on nothing else being created in SetUp.
class WidgetModel : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::fresh_state();
    window = gm::create_master_window(0, 0, 800, 600, "Pellisto");
    panel = gm::create_panel(window, 0, 0, 800, 600, 0);
  }
  std::int32_t window = 0, panel = 0;
};

TEST_F(WidgetModel, HandlesStartAtOneAndFreedHandlesAreReused) {
  EXPECT_EQ(window, 1);
  EXPECT_EQ(panel, 2);
  std::int32_t group = gm::create_panel(panel, 0, 0, 100, 100, 5);
  std::int32_t a = gm::create_push_button(group, 0, 0, 10, 10, "a");
  std::int32_t b = gm::create_push_button(panel, 0, 0, 10, 10, "b");
  EXPECT_EQ(group, 3);
  EXPECT_EQ(a, 4);
  EXPECT_EQ(b, 5);
  gm::erase_widget(group);  // takes its child with it
  EXPECT_FALSE(gm::is_live(group));
  EXPECT_FALSE(gm::is_live(a));
  EXPECT_EQ(gm::live_handles(), (std::vector<std::int32_t>{1, 2, 5}));
  // A new widget takes the lowest free handle. Erasing the group freed 3 and 4, so the next two
  // buttons get those; 5 is still live, so the third goes on to 6.
  EXPECT_EQ(gm::create_push_button(panel, 0, 0, 10, 10, "c"), 3);
  EXPECT_EQ(gm::create_push_button(panel, 0, 0, 10, 10, "d"), 4);
  EXPECT_EQ(gm::create_push_button(panel, 0, 0, 10, 10, "e"), 6);
  EXPECT_EQ(gm::highest_live_handle(), 6);
}

// The entry leaves behind a callback, a font and a value under its handle. The button then takes
// the same number, so anything kept by handle and not cleared on erasing would show up on it.
TEST_F(WidgetModel, AReusedHandleStartsFresh) {
  std::int32_t entry = gm::create_value_entry_real(panel, 0, 0, 50, 20, 7.5f, 8, 2, 0.0f, 0.0f);
  gm::define_callback(entry, entry);
  gm::set_font_attribs(entry, 10, "MS Sans Serif");
  gm::erase_widget(entry);
  std::int32_t button = gm::create_push_button(panel, 0, 0, 10, 10, "neu");
  // Asserted because the checks below prove nothing unless the button really has the erased
  // entry's handle.
  ASSERT_EQ(button, entry);
  gm::FontAttributes f;
  gm::enq_font_attribs(button, f);
  EXPECT_EQ(f.size, 0);
  gm::headless::click(button);
  EXPECT_EQ(gm::action(), -1);  // the old code went with the old widget
}

TEST_F(WidgetModel, HandleZeroAndFreedHandlesSetNothingAndReadZeroOrBlank) {
  std::int32_t list = gm::create_combo_box(panel, 0, 0, 100, 100);
  gm::set_list_entry(list, 0, "Wand");
  gm::erase_widget(list);
  // Four kinds of dead handle: zero, one just erased, one far above those given out, and a
  // negative one. No widget may be created between the erasing and this loop, or it would take
  // over the list's number and make it live.
  for (std::int32_t h : {0, list, 49999, -3}) {
    SCOPED_TRACE(h);
    gm::set_value_setting_real(h, 5.0f);
    gm::set_text_setting(h, "x");
    gm::set_list_entry(h, 0, "x");
    gm::set_cell_setting(h, 1, 1, 2.0f);
    gm::set_widget_status(h, 1);
    // The outputs start with values other than the expected ones, so a read that leaves its
    // argument untouched fails as well as one that returns something wrong.
    float v = 1.0f;
    gm::enq_value_setting(h, v);
    EXPECT_EQ(v, 0.0f);
    std::string t = "old";
    gm::enq_text_setting(h, t);
    EXPECT_EQ(t, "");
    gm::enq_list_entry(h, 1, t);
    EXPECT_EQ(t, "");
    EXPECT_EQ(gm::enq_list_status(h), 0);
    gm::enq_cell_setting_real(h, 1, 1, v);
    EXPECT_EQ(v, 0.0f);
    std::int32_t x = 9, y = 9, w = 9, hh = 9;
    gm::enq_widget_prop(h, x, y, w, hh);
    EXPECT_EQ(x + y + w + hh, 0);
    EXPECT_EQ(gm::enq_widget_status(h), 0);
    gm::WidgetInfo info;
    gm::enq_widget_info(h, info);
    EXPECT_EQ(info.type, 0);
    EXPECT_EQ(gm::find_text(h, 1, "x"), -1);
    EXPECT_EQ(gm::create_tree_entry(h, -2, "Kapitel"), 0) << "no entry without a tree";
  }
  // Only the window and the panel are left: none of the calls on dead handles brought a widget
  // into being.
  EXPECT_EQ(gm::live_handles().size(), 2u);
  EXPECT_EQ(gm::create_tree_entry(panel, -2, "Kapitel"), 0) << "only trees and their entries hold entries";
  const std::int32_t tree = gm::create_tree_view(panel, 0, 0, 100, 100);
  const std::int32_t chapter = gm::create_tree_entry(tree, -2, "Kapitel");
  EXPECT_GT(chapter, 0);
  EXPECT_GT(gm::create_tree_entry(chapter, -2, "Abschnitt"), 0);
}

struct RoundingCase {
  float set;
  int decimals;
  float read;
};

TEST_F(WidgetModel, ValueEntriesReadTheValueRoundedToTheirDecimals) {
  // With one or more decimals a value rounds to the nearest, halves away from zero: 1.235 reads
  // 1.24 and -1.235 reads -1.24. With no decimals the fraction is cut off instead, toward zero:
  // 250.7 reads 250 and -3.9 reads -3.
  const RoundingCase cases[] = {
      {1.235f, 2, 1.24f},  {1.234f, 2, 1.23f}, {-1.235f, 2, -1.24f},  {0.0005f, 3, 0.001f}, {2.5f, 1, 2.5f},
      {250.7f, 0, 250.0f}, {-3.9f, 0, -3.0f},  {0.12345f, 3, 0.123f}, {1.0e6f, 2, 1.0e6f},  {0.004999f, 2, 0.0f},
  };
  for (const RoundingCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.set << " with " << c.decimals);
    std::int32_t e = gm::create_value_entry_real(panel, 0, 0, 50, 20, 0.0f, 8, c.decimals, 0.0f, 0.0f);
    gm::set_value_setting_real(e, c.set);
    EXPECT_FLOAT_EQ(gm::enq_value_setting(e), c.read);
    EXPECT_EQ(gm::enq_value_decimals(e), c.decimals);
  }
}

// The limits 0 to 10 are inclusive, so a typed 10.0 is taken while 10.5 and -0.01 are refused. A
// refused value leaves the old one in place and raises no callback.
TEST_F(WidgetModel, LimitsRefuseTypedValuesButNotTheProgram) {
  std::int32_t e = gm::create_value_entry_real(panel, 0, 0, 50, 20, 1.0f, 8, 2, 0.0f, 10.0f);
  gm::define_callback(e, e);
  EXPECT_FALSE(gm::headless::type_value(e, 10.5f));
  EXPECT_FALSE(gm::headless::type_value(e, -0.01f));
  EXPECT_FLOAT_EQ(gm::enq_value_setting(e), 1.0f);
  EXPECT_EQ(gm::check_callback(), 0);
  EXPECT_TRUE(gm::headless::type_value(e, 10.0f));
  // Reading the action also uses up the callback of the typed value; otherwise the check after the
  // program's own change below would still find it.
  EXPECT_EQ(gm::action(), e);
  EXPECT_FLOAT_EQ(gm::enq_value_setting(e), 10.0f);
  gm::set_value_setting_real(e, 25.0f);  // the program may set any value
  EXPECT_FLOAT_EQ(gm::enq_value_setting(e), 25.0f);
  EXPECT_EQ(gm::check_callback(), 0);  // and fires no callback

  std::int32_t free_entry = gm::create_value_entry_real(panel, 0, 0, 50, 20, 1.0f, 8, 2, 5.0f, 5.0f);
  EXPECT_TRUE(gm::headless::type_value(free_entry, -1.0e5f));  // min == max: no limits
  gm::clear_value_entry(free_entry);
  EXPECT_EQ(gm::enq_value_setting(free_entry), 0.0f);
}

// The second argument of set_list_entry picks the operation: 0 appends a text, 2 selects the
// position that follows, and -2 empties the list.
TEST_F(WidgetModel, ListPositionsAreOneBasedWithAppendEmptyAndBeyondTheEnd) {
  std::int32_t list = gm::create_combo_box(panel, 0, 0, 100, 100);
  std::int32_t highest = -1, lowest = -1, selected = -1;
  // This form returns the selection and also fills in the highest and lowest positions. Both are 0
  // for an empty list; with three entries they become 3 and 1.
  EXPECT_EQ(gm::enq_list_status(list, highest, lowest, selected), 0);
  EXPECT_EQ(highest, 0);
  EXPECT_EQ(lowest, 0);
  for (const char* t : {"Wand", "Schichten", "Grundwasser"}) gm::set_list_entry(list, 0, t);
  EXPECT_EQ(gm::enq_list_status(list), 0);  // nothing selected yet
  gm::set_list_entry(list, 2, 1);
  EXPECT_EQ(gm::enq_list_status(list, highest, lowest, selected), 1);
  EXPECT_EQ(highest, 3);
  EXPECT_EQ(lowest, 1);
  std::string text;
  gm::enq_list_entry(list, 3, text);
  EXPECT_EQ(text, "Grundwasser");
  gm::enq_list_entry(list, 4, text);
  EXPECT_EQ(text, "");
  gm::set_list_entry(list, 2, 7);  // beyond the entries: remembered and reported back
  EXPECT_EQ(gm::enq_list_status(list), 7);
  // Emptying also drops the remembered selection, so the 7 does not come back once entries are
  // added again.
  gm::set_list_entry(list, -2, 0);
  EXPECT_EQ(gm::enq_list_status(list, highest, lowest, selected), 0);
  EXPECT_EQ(highest, 0);
  gm::set_list_entry(list, 0, "ab BZ 1");
  gm::define_callback(list, list);
  EXPECT_FALSE(gm::headless::choose_list_entry(list, 2));  // a user cannot choose what is not there
  EXPECT_TRUE(gm::headless::choose_list_entry(list, 1));
  EXPECT_EQ(gm::action(), list);
  EXPECT_EQ(gm::enq_list_status(list), 1);
}

TEST_F(WidgetModel, TableCellsAttributesAndBlocks) {
  std::int32_t table =
      gm::create_value_array(panel, 10, 30, 280, 245, 3, 25, 30, 25, "Kote (m)|Nagelreihen|Ankerreihen", "*digits");
  gm::CellAttributes a;
  gm::enq_cell_attribs(table, 1, 1, a);
  a.width = 59;
  a.height = 22;
  gm::set_cell_attribs(table, 1, 1, a);
  a.width = 86;
  gm::set_cell_attribs(table, 2, 2, a);
  // A width belongs to the whole column and a height to the whole row. Cell (1, 2) was never set
  // itself: it takes 59 from cell (1, 1) and 22 from cell (2, 2).
  gm::CellAttributes b;
  gm::enq_cell_attribs(table, 1, 2, b);
  EXPECT_EQ(b.width, 59);   // column 1's width
  EXPECT_EQ(b.height, 22);  // row 2's height came with cell (2, 2)
  EXPECT_EQ(gm::cell_attribute_word(b, 5), 59);

  std::int32_t toggle = gm::create_toggle_button(table, 0, 0, 10, 10, " ", 0);
  gm::enq_cell_attribs(table, 3, 4, a);
  // Attributes can also be reached by number: word 5 is the width and word 12 the handle of the
  // widget embedded in the cell.
  gm::set_cell_attribute_word(a, 12, toggle);
  gm::set_cell_attribs(table, 3, 4, a);
  gm::enq_cell_attribs(table, 3, 4, b);
  EXPECT_EQ(b.embedded_widget, toggle);
  gm::erase_widget(toggle);  // the cell forgets a widget that is gone
  gm::enq_cell_attribs(table, 3, 4, b);
  EXPECT_EQ(gm::cell_attribute_word(b, 12), 0);

  gm::set_cell_setting(table, 1, 1, 2.5f);
  // A text with a decimal comma reads back as a number, "1,25" as 1.25. The other way round, a
  // number reads as text with two decimals, 2.5 as "2.50".
  gm::set_cell_setting(table, 2, 1, std::string("1,25"));
  float v = 0.0f;
  gm::enq_cell_setting_real(table, 2, 1, v);
  EXPECT_FLOAT_EQ(v, 1.25f);
  std::string t;
  gm::enq_cell_setting_text(table, 1, 1, t);
  EXPECT_EQ(t, "2.50");
  gm::clear_array_cell(table, 1, 1);
  gm::enq_cell_setting_real(table, 1, 1, v);
  EXPECT_EQ(v, 0.0f);
  gm::enq_cell_setting_text(table, 1, 1, t);
  EXPECT_EQ(t, "");
  gm::set_cell_setting(table, 4, 1, 9.0f);  // beyond the table: nothing
  gm::set_cell_setting(table, 1, 26, 9.0f);

  // A marked block reads column by column and pastes back in the same order.
  gm::set_cell_setting(table, 1, 1, 1.0f);
  gm::set_cell_setting(table, 1, 2, 2.0f);
  gm::set_cell_setting(table, 2, 1, 3.0f);
  gm::set_cell_setting(table, 2, 2, 4.0f);
  // The numbers 1 to 4 were laid down each column in turn, so the expected order shows the
  // direction of reading; row by row would give 1, 3, 2, 4.
  gm::headless::mark_cells(table, 1, 1, 2, 2);
  std::int32_t c0, r0, nc, nr;
  gm::enq_array_cells(table, c0, r0, nc, nr);
  EXPECT_EQ(std::vector<std::int32_t>({c0, r0, nc, nr}), std::vector<std::int32_t>({1, 1, 2, 2}));
  std::vector<std::string> block;
  gm::enq_text_array_1(table, c0, r0, nc, nr, block);
  EXPECT_EQ(block, (std::vector<std::string>{"1.00", "2.00", "3.00", "4.00"}));
  // Pasted from column 2, row 24, the four texts go to (2, 24), (2, 25), (3, 24) and (3, 25), the
  // last corner of the 3 by 25 table. The two cells read below tell the column order from the row
  // order.
  gm::set_text_array_1(table, 2, 24, 2, 2, block);  // cells beyond the table are skipped
  gm::enq_cell_setting_real(table, 2, 25, v);
  EXPECT_FLOAT_EQ(v, 2.0f);
  gm::enq_cell_setting_real(table, 3, 24, v);
  EXPECT_FLOAT_EQ(v, 3.0f);
}

TEST_F(WidgetModel, StatusValuesStayDistinctAndTogglesKeepTheirState) {
  std::int32_t toggle = gm::create_toggle_button(panel, 0, 0, 10, 10, "ja", 1);
  for (std::int32_t s : {-1, 0, 1, 2}) {
    gm::set_widget_status(toggle, s);
    EXPECT_EQ(gm::enq_widget_status(toggle), s);
  }
  gm::set_widget_status(toggle, 5);  // not a status: ignored
  EXPECT_EQ(gm::enq_widget_status(toggle), 2);
  std::int32_t state = -1;
  // The switch state is kept apart from the widget status: it is still the 1 given at creation
  // after all the status changes above.
  gm::enq_toggle_switch(toggle, state);
  EXPECT_EQ(state, 1);
  gm::set_toggle_switch(toggle, 0);
  gm::enq_toggle_switch(toggle, state);
  EXPECT_EQ(state, 0);
  gm::set_text_setting(toggle, "nein");
  std::string t;
  gm::enq_text_setting(toggle, t);
  EXPECT_EQ(t, "nein");
}

TEST_F(WidgetModel, PropertiesInfoAndFonts) {
  // The display state does not read back as the number set: 4 reads as 3, and the 800 by 600
  // window then reports 1920 by 1080; -1 reads as 1.
  gm::set_widget_prop(window, gm::prop_display_state, 4);
  std::int32_t state = 0, w = 0, h = 0;
  gm::enq_widget_prop(window, gm::prop_display_state, state);
  EXPECT_EQ(state, 3);
  gm::enq_widget_prop(window, gm::prop_width, w);
  gm::enq_widget_prop(window, gm::prop_height, h);
  EXPECT_EQ(w, 1920);
  EXPECT_EQ(h, 1080);
  gm::set_widget_prop(window, gm::prop_display_state, -1);
  gm::enq_widget_prop(window, gm::prop_display_state, state);
  EXPECT_EQ(state, 1);
  gm::set_widget_prop(panel, 131, 1);
  std::int32_t p = 0;
  gm::enq_widget_prop(panel, 131, p);
  EXPECT_EQ(p, 1);

  std::int32_t start = gm::create_push_button(panel, 0, 0, 10, 10, "Start Berechnung");
  gm::WidgetInfo info;
  // The info is read first and only its text changed, so writing it back leaves the button's other
  // properties as they were. The caption keeps its trailing blank.
  gm::enq_widget_info(start, info);
  info.text = "Abbruch Berechnung ";
  gm::set_widget_info(start, info);
  std::string caption;
  gm::enq_widget_prop(start, gm::prop_title, caption);
  EXPECT_EQ(caption, "Abbruch Berechnung ");

  std::int32_t text = gm::create_text_entry(panel, 0, 0, 10, 10, "", 255, 0);
  std::int32_t value = gm::create_value_entry_real(panel, 0, 0, 10, 10, 0.0f, 8, 2, 0.0f, 0.0f);
  std::int32_t values = gm::create_value_array(panel, 0, 0, 10, 10, 2, 2, 20, 20, "a|b", "*1");
  std::int32_t texts = gm::create_text_array(panel, 0, 0, 10, 10, 2, 2, 20, 20, "a|b", "*1");
  const std::pair<std::int32_t, std::int32_t> types[] = {{text, 10}, {value, 11}, {values, 23}, {texts, 24}};
  for (auto [handle, type] : types) {
    gm::enq_widget_info(handle, info);
    EXPECT_EQ(info.type, type);
  }

  gm::FontAttributes f;
  gm::enq_font_attribs(text, f);
  EXPECT_EQ(f.size, 0);  // no font of its own until given one
  // Each call gives one attribute and leaves the others alone: a size of 0 and an empty face mean
  // no change, so size, face and bold add up over the three calls.
  gm::set_font_attribs(text, 10);
  gm::set_font_attribs(text, 0, "MS Sans Serif");
  gm::set_font_attribs(text, 0, "", 1);
  gm::enq_font_attribs(text, f);
  EXPECT_EQ(f.size, 10);
  EXPECT_EQ(f.face, "MS Sans Serif");
  EXPECT_EQ(f.bold, 1);
}

TEST_F(WidgetModel, TextEntriesKeepTheirCapacityInCharacters) {
  std::int32_t title = gm::create_text_entry(panel, 0, 0, 10, 10, "", 5, 0);
  // The capacity of 5 counts characters, not bytes: "Größe" is 5 characters but 7 bytes in UTF-8.
  // A cut by bytes would lose letters or split one. The read limit of 3 below counts the same way.
  gm::set_text_setting(title, "Größenänderung");
  std::string t;
  gm::enq_text_setting(title, t);
  EXPECT_EQ(t, "Größe");
  gm::enq_text_setting(title, t, 3);
  EXPECT_EQ(t, "Grö");
  std::int32_t label = gm::create_text_entry(panel, 0, 0, 10, 10, "Bezeichnung", 255, 19);
  EXPECT_FALSE(gm::headless::type_text(label, "x"));  // read-only
  EXPECT_TRUE(gm::headless::type_text(title, "Neu"));
  gm::enq_text_setting(title, t);
  EXPECT_EQ(t, "Neu");
  // A NUL ends a text: the help pane is created with CHAR(0) and shows nothing.
  std::int32_t help = gm::create_text_entry(panel, 0, 0, 10, 10, std::string(1, '\0'), 255000, 19);
  gm::enq_text_setting(help, t);
  EXPECT_EQ(t, "");
  // The length 5 is passed explicitly because a string built from the bare literal would already
  // end at the NUL, and the entry would never see the characters after it.
  gm::set_text_setting(title, std::string("ab\0cd", 5));
  gm::enq_text_setting(title, t);
  EXPECT_EQ(t, "ab");
}

}  // namespace
