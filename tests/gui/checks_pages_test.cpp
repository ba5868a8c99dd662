// The page "Nachweise" and its seven sub-pages: the tabs in their order, the number of widgets
// each sub-page holds, and the limits of the factors, steps and counts that the calculation
// divides by or searches with.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "core/widget_handles.h"
#include "gui/main_window.h"
#include "gui/masks.h"
#include "gui/widget_names.h"
#include "gui/widget_table.h"
#include "kit/gm.h"
#include "kit/gm_input.h"
#include "kit/headless.h"
#include "support/test_env.h"

namespace {

int widgets_below(int handle) {
  int count = 1;
  for (int child : gm::children_of(handle)) count += widgets_below(child);
  return count;
}

class ChecksPages : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::fresh_state();
    gm::initialize_menu();
    gui::build_main_window();
  }
  void TearDown() override { gm::flush_callback_queue(); }
};

// The page stands between "Schichten" and "Lasten"; its tab box holds the sub-pages in tab order,
// each with as many widgets as its tables list (the bearing panel's 14 factor entries come with
// the input panels).
TEST_F(ChecksPages, SubPagesStandInTabOrderWithTheirWidgets) {
  const core::ChecksPageWidgets& p = core::checks_page_widgets;
  const gm::Widget* page = gm::find_widget(p.checks_page);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->title, "Nachweise");
  EXPECT_EQ(page->codes.own, 0);
  EXPECT_EQ(page->codes.select, p.checks_page + gm::select_code_offset);
  EXPECT_EQ(gm::find_widget(p.checks_tab_box)->codes.own, p.checks_tab_box);
  const std::vector<int> main_pages = gm::children_of(core::master_window_widgets.main_tab_box);
  const auto at = std::find(main_pages.begin(), main_pages.end(), p.checks_page);
  ASSERT_NE(at, main_pages.end());
  ASSERT_NE(at + 1, main_pages.end());
  EXPECT_EQ(*(at + 1), core::loads_page_widgets.loads_page);

  struct SubPage {
    const char* title;
    int widgets;
  };
  const std::vector<SubPage> expected = {{"Allgem.", 24},         {"Materialfest.", 50}, {"Herausziehw.", 60},
                                         {"kreisf.Gleitfl.", 80}, {"Nachrechnen", 20},   {"Grundbr./Erddr.", 32},
                                         {"Tragfähigkeit", 62}};
  const std::vector<int> sub_pages = gm::children_of(p.checks_tab_box);
  ASSERT_EQ(sub_pages.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(gm::find_widget(sub_pages[i])->title, expected[i].title);
    EXPECT_EQ(widgets_below(sub_pages[i]), expected[i].widgets) << expected[i].title;
  }
  EXPECT_EQ(widgets_below(p.checks_page), 330);
  gui::build_input_panels();
  EXPECT_EQ(widgets_below(p.bearing_factor_frame), 8 + 14);
  EXPECT_EQ(widgets_below(p.checks_page), 344);
}

// The record holds handles only; each one the builders wrote is a named slot of the tables. The
// slots no sub-page has stay 0: the three labels and two Gam_E fields a "Materialfest." frame
// lacks, and the label and heading slots a "kreisf.Gleitfl." frame leaves (its heading is its
// first label).
TEST_F(ChecksPages, EveryHandleOfTheRecordIsANamedSlot) {
  gui::build_input_panels();
  std::vector<gui::NamedHandle> named;
  gui::append_checks_page_names(named);
  std::set<const int*> named_slots;
  for (const gui::NamedHandle& n : named) named_slots.insert(n.slot);
  static_assert(sizeof(core::ChecksPageWidgets) % sizeof(std::int32_t) == 0);
  const auto* slots = reinterpret_cast<const std::int32_t*>(&core::checks_page_widgets);
  const std::size_t count = sizeof(core::ChecksPageWidgets) / sizeof(std::int32_t);
  int empty = 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (slots[i] == 0) {
      ++empty;
      continue;
    }
    EXPECT_EQ(named_slots.count(&slots[i]), 1u) << "slot " << i << " holds " << gui::widget_name(slots[i]);
  }
  EXPECT_EQ(named.size(), 344u);
  EXPECT_EQ(empty, 2 * (3 + 2) + 2 * (1 + 1));
}

struct TypedValue {
  const char* widget;
  float value;
  bool taken;
};

// What a user may type: no factor of zero, no radius step of zero, at least one grid division;
// the recalculated surface takes any coordinate and a zero radius.
TEST_F(ChecksPages, FieldsTakeOnlyWhatTheCalculationCanUse) {
  gui::build_input_panels();
  const std::vector<TypedValue> cases = {
      {"checks_page.material_stage.permanent_field", 0.0f, false},
      {"checks_page.material_final.nail_field", 0.01f, true},
      {"checks_page.pullout_stage.gam_e_variable_field", 0.0f, false},
      {"checks_page.pullout_final.friction_field", 10.0f, true},
      {"checks_page.circle_stage.cohesion_field", 0.0f, false},
      {"checks_page.circle_final.gam_e_permanent_field", 0.0f, false},
      {"checks_page.capacity_stage.steel_field", 0.0f, false},
      {"checks_page.capacity_final.eta_nail_field", 0.0f, false},
      {"checks_page.capacity_final.eta_anchor_field", 10.01f, false},
      {"checks_page.earth_pressure_permanent_field", 0.0f, false},
      {"checks_page.earth_pressure_variable_field", 0.0f, false},
      {"checks_page.bearing_resistance_factor_entry", 0.0f, false},
      {"checks_page.sliding_resistance_factor_entry", 0.01f, true},
      {"checks_page.radius_step_field", 0.0f, false},
      {"checks_page.radius_step_field", -0.25f, false},
      {"checks_page.radius_step_field", 0.01f, true},
      {"checks_page.horizontal_divisions_field", 0.0f, false},
      {"checks_page.vertical_divisions_field", 1.0f, true},
      {"checks_page.p1_x_field", 10000.0f, true},
      {"checks_page.p3_y_field", -1.0f, false},
      {"checks_page.centre_step_field", 0.0f, true},
      {"checks_page.reduction_factor_field", 1.01f, false},
      {"checks_page.required_safety_field", 0.0f, true},
      {"checks_page.kink_x_field", -12.5f, true},
      {"checks_page.radius_field", 0.0f, true},
  };
  for (const TypedValue& c : cases) {
    const int entry = gui::widget_by_name(c.widget);
    ASSERT_NE(entry, 0) << c.widget;
    const float before = gm::enq_value_setting(entry);
    EXPECT_EQ(gm::input::type_value(entry, c.value), c.taken) << c.widget << " " << c.value;
    EXPECT_EQ(gm::enq_value_setting(entry), c.taken ? c.value : before) << c.widget;
  }
}

// A division count shows whole numbers only.
TEST_F(ChecksPages, DivisionCountsShowWholeNumbers) {
  const int entry = gui::widget_by_name("checks_page.horizontal_divisions_field");
  ASSERT_TRUE(gm::input::type_value(entry, 7.0f));
  EXPECT_EQ(gm::enq_value_decimals(entry), 0);
  EXPECT_EQ(gm::find_widget(entry)->value_width, 5);
}

// The dump cuts a long caption after 80 characters, never inside one: the note of "Nachrechnen"
// has its 80th character "ä".
TEST_F(ChecksPages, DumpCutsLongCaptionsBetweenCharacters) {
  const std::string dump = gm::headless::dump(core::checks_page_widgets.recalc_note);
  EXPECT_NE(dump.find("kreisförmigen Gleitflä...\""), std::string::npos) << dump;
}

}  // namespace
