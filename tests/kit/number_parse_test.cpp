// Typed numbers: what the one reading takes and refuses, and how the value entries and value
// cells of the model refuse a text (the old value stays, nothing is queued, the status bar says why).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "kit/gm.h"
#include "kit/headless.h"
#include "kit/number_parse.h"
#include "support/test_env.h"

namespace {

using kit::number_reading;

// Checks how typed text becomes a number, first through read_number() and check_number() alone,
// then through the entries and table cells that depend on them. A reading carries a verdict and a
// value, and refusal_text() turns the verdict into the German line for the status bar. In the
// widgets a refused input keeps the old value, queues no callback and shows that line; the next
// accepted number brings the former line back unless the program has written another. Numbers
// handed over by the program get the same reading but are not refused: a bad text reads as 0.
struct TextCase {
  const char* text;
  number_reading reading;
  float value;
};

TEST(NumberReading, TakesDecimalNumbersAndRefusesEverythingElse) {
  const std::vector<TextCase> cases = {
      {"1.5", number_reading::taken, 1.5f},
      {"1,5", number_reading::taken, 1.5f},
      {"  -2,25 ", number_reading::taken, -2.25f},
      {"+3", number_reading::taken, 3.0f},
      {",5", number_reading::taken, 0.5f},
      {"7.", number_reading::taken, 7.0f},
      {"1e3", number_reading::taken, 1000.0f},
      {"2,5E-2", number_reading::taken, 0.025f},
      {"9999999,5", number_reading::taken, 9999999.5f},
      {"-0", number_reading::taken, 0.0f},
      {"-0,000", number_reading::taken, 0.0f},
      {"1e-400", number_reading::taken, 0.0f},  // vanishes: 0
      {"-1e-50", number_reading::taken, 0.0f},
      {"", number_reading::empty, 0.0f},
      {"   ", number_reading::empty, 0.0f},
      {"nan", number_reading::not_a_number, 0.0f},
      {"NaN", number_reading::not_a_number, 0.0f},
      {"-nan", number_reading::not_a_number, 0.0f},
      {"inf", number_reading::not_a_number, 0.0f},
      {"-inf", number_reading::not_a_number, 0.0f},
      {"Infinity", number_reading::not_a_number, 0.0f},
      {"abc", number_reading::not_a_number, 0.0f},
      {"0x10", number_reading::not_a_number, 0.0f},
      {"1.000,5", number_reading::not_a_number, 0.0f},
      {"1 5", number_reading::not_a_number, 0.0f},
      {"1e", number_reading::not_a_number, 0.0f},
      {"e5", number_reading::not_a_number, 0.0f},
      {".", number_reading::not_a_number, 0.0f},
      {"--1", number_reading::not_a_number, 0.0f},
      {"5m", number_reading::not_a_number, 0.0f},
      {"1e8", number_reading::too_large, 0.0f},
      {"-100000000", number_reading::too_large, 0.0f},
      {"99999999", number_reading::too_large, 0.0f},  // rounds to 1e8 as a real
      {"5e9", number_reading::too_large, 0.0f},
      {"1e38", number_reading::too_large, 0.0f},
      {"1e308", number_reading::too_large, 0.0f},
      {"1e400", number_reading::too_large, 0.0f},
      {"-1e999", number_reading::too_large, 0.0f},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.text);
    const kit::ReadNumber read = kit::read_number(c.text);
    // The size limit applies to the value as a 32-bit real. Near 1e8 such values lie 8 apart, so
    // 99999999 becomes 100000000 and counts as too large.
    EXPECT_EQ(read.reading, c.reading);
    // A refused text gives the value 0, so a caller has to look at the reading to tell it from a
    // typed zero.
    EXPECT_FLOAT_EQ(read.value, c.value);
    if (read.value == 0.0f) {
      // The comparison above treats -0 and 0 as equal, so the sign needs a check of its own.
      EXPECT_FALSE(std::signbit(read.value));  // "-0" and vanishing negatives are 0
    }
  }
}

TEST(NumberReading, LimitsRefuseAndNameThemselves) {
  // The limits themselves are allowed: 100 is taken with a maximum of 100.
  EXPECT_EQ(kit::read_number("100", 0.0f, 100.0f).reading, number_reading::taken);
  EXPECT_EQ(kit::read_number("101", 0.0f, 100.0f).reading, number_reading::above_maximum);
  EXPECT_EQ(kit::read_number("-0,01", 0.0f, 100.0f).reading, number_reading::below_minimum);
  EXPECT_EQ(kit::read_number("-0", 0.0f, 100.0f).reading, number_reading::taken);
  // The general size limit is reported before the entry's own maximum, although 1e30 breaks both.
  EXPECT_EQ(kit::read_number("1e30", 0.0f, 100.0f).reading, number_reading::too_large);
  EXPECT_EQ(kit::read_number("5", 3.0f, 3.0f).reading, number_reading::taken);  // equal limits: none
  EXPECT_EQ(kit::refusal_text(kit::read_number("101", 0.0f, 100.0f), 0.0f, 100.0f),
            "Wert außerhalb der Grenzen 0 bis 100");
  EXPECT_EQ(kit::refusal_text(kit::read_number("50", -45.0f, 45.0f), -45.0f, 45.0f),
            "Wert außerhalb der Grenzen -45 bis 45");
  // Limits are written with a decimal comma, and whole numbers without any decimals.
  EXPECT_EQ(kit::refusal_text(kit::read_number("2", 0.5f, 1.5f), 0.5f, 1.5f), "Wert außerhalb der Grenzen 0,5 bis 1,5");
  EXPECT_EQ(kit::refusal_text(kit::read_number("abc")), "Keine gültige Zahl");
  EXPECT_EQ(kit::refusal_text(kit::read_number("nan")), "Keine gültige Zahl");
  EXPECT_EQ(kit::refusal_text(kit::read_number("1e38")), "Wert zu groß: Betrag ab 100000000");
  EXPECT_EQ(kit::refusal_text(kit::read_number("1")), "");
  // A value arriving as a real passes the same test.
  EXPECT_EQ(kit::check_number(std::nanf("")).reading, number_reading::too_large);
  EXPECT_EQ(kit::check_number(INFINITY).reading, number_reading::too_large);
  EXPECT_EQ(kit::check_number(-1e9f).reading, number_reading::too_large);
  EXPECT_FALSE(std::signbit(kit::check_number(-0.0f).value));
}

class TypedNumbers : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::fresh_state();
    window = gm::create_master_window(0, 0, 800, 600, "Pellisto");
    bar = gm::create_status_bar(window, {300, 1800});
    // This is the line the tests expect to see again once a number has been accepted.
    gm::set_status_bar_text(bar, 0, "Bereit");
    panel = gm::create_panel(window, 0, 0, 800, 600, 0);
    limited = gm::create_value_entry_real(panel, 0, 0, 50, 20, 5.0f, 8, 2, 0.0f, 100.0f);
    // Both limits are 0, and equal limits mean none, so this entry refuses only what is no number
    // or too large.
    free_entry = gm::create_value_entry_real(panel, 0, 0, 50, 20, 5.0f, 8, 2, 0.0f, 0.0f);
    table = gm::create_value_array(panel, 0, 0, 200, 200, 2, 3, 20, 20, "a|b", "*digits");
    for (std::int32_t w : {limited, free_entry}) gm::define_callback(w, w);
    gm::define_change_callback(table, table + gm::change_code_offset);
    gm::set_cell_setting(table, 1, 1, 2.5f);
    gm::CellAttributes a;
    // The attributes are read, changed and written back, so the cell keeps its others. Only the
    // cell in column 2, row 1 gets limits; column 1 stays without.
    gm::enq_cell_attribs(table, 2, 1, a);
    a.min_value = 0.0f;
    a.max_value = 100.0f;
    gm::set_cell_attribs(table, 2, 1, a);
    gm::set_cell_setting(table, 2, 1, 7.0f);
  }
  std::string status() const { return gm::enq_status_bar_text(bar, 0); }
  std::int32_t window = 0, bar = 0, panel = 0, limited = 0, free_entry = 0, table = 0;
};

TEST_F(TypedNumbers, ARefusedTextKeepsTheValueAndSaysWhyUntilANumberIsTaken) {
  struct Refusal {
    std::int32_t entry;
    const char* text;
    const char* line;
  };
  const std::vector<Refusal> refusals = {
      {limited, "nan", "Keine gültige Zahl"},
      {limited, "101", "Wert außerhalb der Grenzen 0 bis 100"},
      {limited, "", "Keine gültige Zahl"},
      {free_entry, "inf", "Keine gültige Zahl"},
      {free_entry, "1e38", "Wert zu groß: Betrag ab 100000000"},
      {free_entry, "1e308", "Wert zu groß: Betrag ab 100000000"},
      {free_entry, "abc", "Keine gültige Zahl"},
  };
  // No refusal changes anything but the status line, so every row can expect the starting value 5
  // and an empty queue.
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.text);
    EXPECT_FALSE(gm::headless::type_value(r.entry, std::string(r.text)));
    EXPECT_FLOAT_EQ(gm::enq_value_setting(r.entry), 5.0f);
    EXPECT_EQ(gm::check_callback(), 0);
    EXPECT_EQ(status(), r.line);
  }
  // The overload for reals must refuse too: NaN and 2e8 never pass through the text reading.
  EXPECT_FALSE(gm::headless::type_value(free_entry, std::nanf("")));
  EXPECT_FALSE(gm::headless::type_value(free_entry, 2e8f));
  EXPECT_FLOAT_EQ(gm::enq_value_setting(free_entry), 5.0f);
  EXPECT_TRUE(gm::headless::type_value(limited, std::string("12,5")));
  EXPECT_EQ(gm::action(), limited);
  EXPECT_FLOAT_EQ(gm::enq_value_setting(limited), 12.5f);
  // Nine refusals in a row came before, the last ones in the other entry. The line that returns is
  // the one from before the first refusal, not the message of an earlier one.
  EXPECT_EQ(status(), "Bereit");
  // A line the program wrote meanwhile stays.
  EXPECT_FALSE(gm::headless::type_value(limited, std::string("x")));
  gm::set_status_bar_text(bar, 0, "Berechnung läuft ...");
  // Accepting a number must not simply put "Bereit" back, because the program's newer line would
  // be lost. The text "-0" also meets the minimum of 0 and is stored without its sign.
  EXPECT_TRUE(gm::headless::type_value(limited, std::string("-0")));
  EXPECT_EQ(status(), "Berechnung läuft ...");
  EXPECT_FALSE(std::signbit(gm::enq_value_setting(limited)));
}

TEST_F(TypedNumbers, ValueCellsRefuseAsEntriesDoAndABlankTextEmptiesTheCell) {
  for (const char* text : {"nan", "NaN", "inf", "-inf", "1e38", "1e308", "5e9", "abc"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(gm::headless::edit_cell(table, 1, 1, std::string(text)));
    float v = 0.0f;
    gm::enq_cell_setting_real(table, 1, 1, v);
    EXPECT_FLOAT_EQ(v, 2.5f);
    EXPECT_EQ(gm::check_callback(), 0);
    EXPECT_NE(status(), "Bereit");
  }
  EXPECT_FALSE(gm::headless::edit_cell(table, 1, 1, std::nanf("")));
  EXPECT_FALSE(gm::headless::edit_cell(table, 2, 1, std::string("101")));
  EXPECT_EQ(status(), "Wert außerhalb der Grenzen 0 bis 100");
  EXPECT_FALSE(gm::headless::edit_cell(table, 2, 1, 1e30f));
  // The maximum is accepted in a cell as well, and the taken number restores the status line.
  EXPECT_TRUE(gm::headless::edit_cell(table, 2, 1, std::string("100")));
  EXPECT_EQ(status(), "Bereit");
  EXPECT_EQ(gm::action(), table + gm::change_code_offset);

  EXPECT_TRUE(gm::headless::edit_cell(table, 1, 1, std::string("-0")));
  std::string shown;
  gm::enq_cell_setting_text(table, 1, 1, shown);
  // A cell shows its value as text, where a kept sign would be visible as "-0".
  EXPECT_EQ(shown.find('-'), std::string::npos) << shown;
  // Here cells differ from entries: the limited entry refuses an empty text, while a cell takes it
  // and becomes empty.
  EXPECT_TRUE(gm::headless::edit_cell(table, 1, 1, std::string("")));
  gm::enq_cell_setting_text(table, 1, 1, shown);
  EXPECT_EQ(shown, "");
}

// Texts the program hands the model as numbers (a pasted block, a cell's text) take the same reading.
TEST_F(TypedNumbers, TextsGivenAsNumbersTakeTheSameReading) {
  // The texts go to column 1, rows 1 to 3. Row 1 held 2.5 from SetUp and reads 0 afterwards, so
  // unlike typed input a bad text does not keep the old value.
  gm::set_text_array_1(table, 1, 1, 1, 3, {"nan", "1e38", "3,5"});
  // Starts at -1 so that the zeros must come from the call.
  float v = -1.0f;
  for (std::int32_t row : {1, 2}) {
    gm::enq_cell_setting_real(table, 1, row, v);
    EXPECT_EQ(v, 0.0f) << row;
  }
  gm::enq_cell_setting_real(table, 1, 3, v);
  EXPECT_FLOAT_EQ(v, 3.5f);
}

}  // namespace
