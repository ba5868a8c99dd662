// The contents of widgets kept and put back: what changed since a capture, with only the cells
// that differ, and its return.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "kit/gm.h"
#include "kit/widget_contents.h"
#include "support/test_env.h"

namespace {

class WidgetContents : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::fresh_state();
    window = gm::create_master_window(0, 0, 800, 600, "Pellisto");
    panel = gm::create_panel(window, 0, 0, 800, 600, 0);
    table = gm::create_value_array(panel, 0, 0, 300, 200, 3, 5, 30, 20, "a|b|c", "*1");
    entry = gm::create_value_entry_real(panel, 0, 0, 80, 20, 1.5f, 8, 2, 0.0f, 0.0f);
    list = gm::create_combo_box(panel, 0, 0, 100, 100);
    gm::set_list_entry(list, gm::list_append, "eins");
    gm::set_list_entry(list, gm::list_append, "zwei");
    outside = gm::create_value_entry_real(window, 0, 0, 80, 20, 7.0f, 8, 2, 0.0f, 0.0f);
    gm::set_cell_setting(table, 1, 1, 2.0f);
    gm::set_cell_setting(table, 2, 3, 0.0f);
  }
  static float cell(int t, int c, int r) {
    float v = -1.0f;
    gm::enq_cell_setting_real(t, c, r, v);
    return v;
  }
  int window = 0, panel = 0, table = 0, entry = 0, list = 0, outside = 0;
};

// Changed after the capture: two cells, a cleared cell, the entry, the list choice and a
// widget outside the panel. What changed lists the panel's changed widgets and cells only
// (a zero that turned negative counts), and putting it back gives the captured contents.
TEST_F(WidgetContents, WhatChangedIsPutBackCellForCell) {
  const std::vector<gm::WidgetContents> captured = gm::capture_widget_contents(panel);
  EXPECT_TRUE(gm::changed_widget_contents(captured).empty());
  const int chosen = gm::enq_list_status(list);
  gm::set_cell_setting(table, 1, 1, 2.5f);
  gm::set_cell_setting(table, 2, 3, -0.0f);
  gm::clear_array_cell(table, 3, 5);
  gm::set_cell_setting(table, 3, 5, 9.0f);
  gm::set_value_setting_real(entry, 1.25f);
  gm::set_list_entry(list, gm::list_select, 2);
  gm::set_value_setting_real(outside, 8.0f);

  const std::vector<gm::WidgetContents> changed = gm::changed_widget_contents(captured);
  ASSERT_EQ(changed.size(), 3u);
  EXPECT_EQ(changed[0].handle, table);
  EXPECT_EQ(changed[0].cells.size(), 3u);
  EXPECT_EQ(changed[1].handle, entry);
  EXPECT_EQ(changed[2].handle, list);
  EXPECT_LT(gm::widget_contents_size(changed), gm::widget_contents_size(captured));

  gm::restore_widget_contents(changed);
  EXPECT_TRUE(gm::changed_widget_contents(captured).empty());
  EXPECT_EQ(cell(table, 1, 1), 2.0f);
  EXPECT_FALSE(std::signbit(cell(table, 2, 3)));
  std::string text;
  gm::enq_cell_setting_text(table, 3, 5, text);
  EXPECT_EQ(text.find_first_not_of(' '), std::string::npos) << "the cleared cell is empty again";
  EXPECT_EQ(gm::enq_value_setting(entry), 1.5f);
  EXPECT_EQ(gm::enq_list_status(list), chosen);
  EXPECT_EQ(gm::enq_value_setting(outside), 8.0f) << "outside the panel";
}

// A widget erased since the capture is passed over.
TEST_F(WidgetContents, AnErasedWidgetIsPassedOver) {
  const std::vector<gm::WidgetContents> captured = gm::capture_widget_contents(panel);
  gm::set_value_setting_real(entry, 3.0f);
  const std::vector<gm::WidgetContents> changed = gm::changed_widget_contents(captured);
  gm::erase_widget(entry);
  EXPECT_TRUE(gm::changed_widget_contents(captured).empty());
  gm::restore_widget_contents(changed);
  EXPECT_FALSE(gm::is_live(entry));
}

}  // namespace
