// The input pages built from their widget tables: every handle slot filled once with a live
// widget of its own, every widget inside its parent, every value entry refusing what lies
// outside its limits, and the layout of each page and sub-page as a golden dump.
#include <gtest/gtest.h>

#include <cmath>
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
#include "page_checks.h"
#include "support/golden.h"
#include "support/test_env.h"

namespace {

// The slots of the pages these tables build.
std::vector<gui::NamedHandle> page_slots() {
  std::vector<gui::NamedHandle> slots;
  gui::append_loads_page_names(slots);
  gui::append_checks_page_names(slots);
  return slots;
}

// The widgets below a handle, the handle included.
void collect(int handle, std::vector<int>& out) {
  out.push_back(handle);
  for (int child : gm::children_of(handle)) collect(child, out);
}

class InputPages : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::fresh_state();
    gm::initialize_menu();
    gui::build_main_window();
    gui::build_input_panels();
  }
};

TEST_F(InputPages, EverySlotHoldsALiveWidgetOfItsOwn) {
  std::set<int> seen;
  std::set<std::string> names;
  for (const gui::NamedHandle& slot : page_slots()) {
    EXPECT_TRUE(names.insert(slot.name).second) << "slot named twice: " << slot.name;
    EXPECT_NE(*slot.slot, 0) << slot.name;
    EXPECT_TRUE(gm::is_live(*slot.slot)) << slot.name;
    EXPECT_TRUE(seen.insert(*slot.slot).second) << "handle in two slots: " << slot.name;
    EXPECT_EQ(gui::widget_by_name(slot.name), *slot.slot) << slot.name;
  }
  // Nothing is created beside the tables: every widget of the pages has a slot.
  for (const gui::NamedHandle& slot : page_slots()) {
    if (gm::find_widget(*slot.slot)->parent != core::master_window_widgets.main_tab_box) continue;
    std::vector<int> below;
    collect(*slot.slot, below);
    for (int h : below) EXPECT_EQ(seen.count(h), 1u) << "widget without a slot below " << slot.name << ": " << h;
  }
}

TEST_F(InputPages, EveryWidgetLiesInsideItsParent) {
  for (const gui::NamedHandle& slot : page_slots()) {
    const gm::Widget* w = gm::find_widget(*slot.slot);
    ASSERT_NE(w, nullptr) << slot.name;
    if (w->kind == gm::widget_kind::tab_page) continue;  // placed by its tab box
    int width = 0, height = 0;
    test_support::parent_extent(w->parent, width, height);
    EXPECT_GE(w->x, 0) << slot.name;
    EXPECT_GE(w->y, 0) << slot.name;
    // A list's height includes its dropped list, which may reach beyond the parent.
    const int bottom = w->kind == gm::widget_kind::combo_box ? w->y + 25 : w->y + w->height;
    EXPECT_LE(w->x + w->width, width) << slot.name << " in " << gui::widget_name(w->parent);
    EXPECT_LE(bottom, height) << slot.name << " in " << gui::widget_name(w->parent);
  }
}

// A typed value just outside an entry's limits is refused and leaves the entry as it was; the
// limits themselves are accepted. An entry without limits takes any value.
TEST_F(InputPages, ValueEntriesRefuseTypedValuesOutsideTheirLimits) {
  for (const gui::NamedHandle& slot : page_slots()) {
    const gm::Widget* w = gm::find_widget(*slot.slot);
    if (w->kind != gm::widget_kind::value_entry) continue;
    const int entry = *slot.slot;
    const float before = w->value;
    if (w->min_value == w->max_value) {
      EXPECT_TRUE(gm::input::type_value(entry, -12345.0f)) << slot.name;
      gm::set_value_setting_real(entry, before);
      continue;
    }
    const float step = std::pow(10.0f, -static_cast<float>(w->decimals));
    EXPECT_FALSE(gm::input::type_value(entry, w->min_value - step)) << slot.name;
    EXPECT_FALSE(gm::input::type_value(entry, w->max_value + step)) << slot.name;
    EXPECT_EQ(gm::find_widget(entry)->value, before) << slot.name;
    EXPECT_TRUE(gm::input::type_value(entry, w->min_value)) << slot.name;
    EXPECT_TRUE(gm::input::type_value(entry, w->max_value)) << slot.name;
    gm::set_value_setting_real(entry, before);
  }
  gm::flush_callback_queue();
}

struct GoldenPage {
  const char* slot;
  const char* golden;
};

// One golden dump per page and sub-page, reviewed against the widget tables of the pages.
TEST_F(InputPages, PagesAreTheirGoldenDumps) {
  const std::vector<GoldenPage> pages = {
      {"loads_page.loads_page", "gui/golden/loads_page.txt"},
      {"checks_page.general_subpage", "gui/golden/checks_general.txt"},
      {"checks_page.material_subpage", "gui/golden/checks_material_strength.txt"},
      {"checks_page.pullout_subpage", "gui/golden/checks_pullout.txt"},
      {"checks_page.circle_subpage", "gui/golden/checks_circles.txt"},
      {"checks_page.recalc_subpage", "gui/golden/checks_recalculation.txt"},
      {"checks_page.bearing_subpage", "gui/golden/checks_bearing.txt"},
      {"checks_page.capacity_subpage", "gui/golden/checks_capacity.txt"},
  };
  for (const GoldenPage& page : pages) {
    const int handle = gui::widget_by_name(page.slot);
    ASSERT_NE(handle, 0) << page.slot;
    EXPECT_TRUE(test_support::matches_golden(test_support::page_dump(handle), page.golden)) << page.slot;
  }
}

}  // namespace
