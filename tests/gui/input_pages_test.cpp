// The input pages built from their widget tables: every handle slot filled once with a live
// widget of its own, every widget inside its parent, every value entry refusing what lies
// outside its limits, and the layout of each page and sub-page as a golden dump.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
#include "page_checks.h"
#include "support/golden.h"
#include "support/test_env.h"

namespace {

// The slots of the pages these tables build.
std::vector<gui::NamedHandle> page_slots() {
  std::vector<gui::NamedHandle> slots;
  gui::append_wall_page_names(slots);
  gui::append_terrain_page_names(slots);
  gui::append_loads_page_names(slots);
  gui::append_checks_page_names(slots);
  gui::append_design_page_names(slots);
  gui::append_output_page_names(slots);
  gui::append_soil_layer_page_names(slots);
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
      {"wall_page.wall_page", "gui/golden/wall_page.txt"},
      {"wall_page.geometry_subpage", "gui/golden/wall_geometry_subpage.txt"},
      {"wall_page.definition_subpage", "gui/golden/wall_definition_subpage.txt"},
      {"wall_page.row_table_subpage", "gui/golden/wall_row_table_subpage.txt"},
      {"terrain_page.terrain_page", "gui/golden/terrain_page.txt"},
      {"terrain_page.surface_subpage", "gui/golden/terrain_surface_subpage.txt"},
      {"loads_page.loads_page", "gui/golden/loads_page.txt"},
      {"checks_page.general_subpage", "gui/golden/checks_general.txt"},
      {"checks_page.material_subpage", "gui/golden/checks_material_strength.txt"},
      {"checks_page.pullout_subpage", "gui/golden/checks_pullout.txt"},
      {"checks_page.circle_subpage", "gui/golden/checks_circles.txt"},
      {"checks_page.recalc_subpage", "gui/golden/checks_recalculation.txt"},
      {"checks_page.bearing_subpage", "gui/golden/checks_bearing.txt"},
      {"checks_page.capacity_subpage", "gui/golden/checks_capacity.txt"},
      {"design_page.design_page", "gui/golden/design_page.txt"},
      {"design_page.basics_subpage", "gui/golden/design_basics_subpage.txt"},
      {"design_page.onorm_subpage", "gui/golden/design_onorm_subpage.txt"},
      {"design_page.din_subpage", "gui/golden/design_din_subpage.txt"},
      {"design_page.ec2_subpage", "gui/golden/design_ec2_subpage.txt"},
      {"output_page.output_page", "gui/golden/output_page.txt"},
      {"soil_layer_mask.layer_pages[1]", "gui/golden/soil_layer_page.txt"},
  };
  for (const GoldenPage& page : pages) {
    const int handle = gui::widget_by_name(page.slot);
    ASSERT_NE(handle, 0) << page.slot;
    EXPECT_TRUE(test_support::matches_golden(test_support::page_dump(handle), page.golden)) << page.slot;
  }
}

// The handles of a record as one run of integers (the records hold integers only).
template <class Record>
std::vector<int> record_handles(const Record& record) {
  static_assert(sizeof(Record) % sizeof(int) == 0);
  std::vector<int> handles(sizeof(Record) / sizeof(int));
  std::memcpy(handles.data(), &record, sizeof(Record));
  return handles;
}

struct RecordFill {
  const char* record;
  std::vector<int> handles;
  std::size_t filled_elsewhere;  // slots of widgets that other builders create
};

// Every slot of the pages' records is filled by the tables, but those of the widgets that the
// choice lists put into table cells and the scale entry that row P5 lacks.
TEST_F(InputPages, TheRecordsAreFilledButForTheWidgetsBuiltElsewhere) {
  const std::vector<RecordFill> records = {
      {"wall_page", record_handles(core::wall_page_widgets), core::wall_section_rows},
      {"terrain_page", record_handles(core::terrain_page_widgets), 0},
      {"soil_layer_mask", record_handles(core::soil_layer_mask_widgets), 0},
      {"loads_page", record_handles(core::loads_page_widgets), 2 * (core::line_load_rows + core::area_load_rows)},
      {"design_page", record_handles(core::design_page_widgets), 6 * core::wall_section_rows},
      {"output_page", record_handles(core::output_page_widgets), 1},
  };
  for (const RecordFill& r : records) {
    const auto empty = static_cast<std::size_t>(std::count(r.handles.begin(), r.handles.end(), 0));
    EXPECT_EQ(empty, r.filled_elsewhere) << r.record;
  }
  EXPECT_EQ(core::output_page_widgets.scale_entries[5], 0);
}

struct TypedValue {
  const char* entry;
  float value;
  bool accepted;
};

// Typed values at and beyond the limits the pages give, and the factors the design divides by,
// which take no 0.
TEST_F(InputPages, TypedValuesAtTheLimitsOfNamedEntries) {
  const std::vector<TypedValue> cases = {
      {"wall_page.thickness_field", 101.0f, false},
      {"wall_page.thickness_field", 100.0f, true},
      {"wall_page.unit_weight_field", -0.01f, false},
      {"wall_page.body_inclination_field", -46.0f, false},
      {"wall_page.body_inclination_field", -45.0f, true},
      {"wall_page.body_inclination_field", 70.0f, true},
      {"wall_page.body_inclination_field", 71.0f, false},
      {"wall_page.foot_x_field", -5000.0f, true},
      {"wall_page.nail_inclination_field", 46.0f, false},
      {"wall_page.anchor_length_field", 100.5f, false},
      {"wall_page.anchor_body_length_field", 500.0f, true},
      {"design_page.onorm_permanent_field", 0.0f, true},
      {"design_page.onorm_concrete_field", 0.0f, false},
      {"design_page.onorm_steel_field", 0.0f, false},
      {"design_page.din_concrete_field", 0.0f, false},
      {"design_page.din_steel_field", 0.0f, false},
      {"design_page.ec2_concrete_field", 0.0f, false},
      {"design_page.ec2_steel_field", 0.0f, false},
      {"design_page.ec2_steel_field", 0.01f, true},
      {"design_page.din_percentage_field", 1000.5f, false},
      {"output_page.scale_entries[1]", 1e6f, true},
      {"output_page.scale_entries[9]", -1.0f, false},
      {"soil_layer_mask.layer_friction_entries[20]", 1000.5f, false},
      {"soil_layer_mask.layer_cohesion_entries[1]", 0.0f, true},
  };
  for (const TypedValue& c : cases) {
    const int entry = gui::widget_by_name(c.entry);
    ASSERT_NE(entry, 0) << c.entry;
    EXPECT_EQ(gm::input::type_value(entry, c.value), c.accepted) << c.entry << " " << c.value;
  }
  gm::flush_callback_queue();
}

// The layer pages follow "GOK, GW" in their tab box, numbered in two characters; the number
// follows the tool tip and the polygon heading directly.
TEST_F(InputPages, LayerPagesCarryTheirNumbersInTwoCharacters) {
  const core::SoilLayerMaskWidgets& l = core::soil_layer_mask_widgets;
  const std::vector<int> pages = gm::children_of(core::terrain_page_widgets.terrain_tab_box);
  ASSERT_EQ(pages.size(), 21u);
  EXPECT_EQ(pages[0], core::terrain_page_widgets.surface_subpage);
  for (int k = 1; k <= core::soil_layer_page_count; ++k) EXPECT_EQ(pages[k], l.layer_pages[k]) << k;
  EXPECT_EQ(gm::find_widget(l.layer_pages[1])->title, " 1");
  EXPECT_EQ(gm::find_widget(l.layer_pages[10])->title, "10");
  EXPECT_EQ(gm::find_widget(l.layer_pages[20])->title, "20");
  EXPECT_EQ(gm::find_widget(l.layer_name_entries[3])->tool_tip, "Schichtbezeichnung für die Schicht 3");
  EXPECT_EQ(gm::find_widget(l.layer_name_entries[12])->tool_tip, "Schichtbezeichnung für die Schicht12");
  EXPECT_EQ(gm::find_widget(l.layer_polygon_headings[12])->text, "Polygon Schichtunterkante12 ");
  EXPECT_EQ(gm::find_widget(l.layer_polygon_headings[7])->text, "Polygon Schichtunterkante 7 ");
  EXPECT_EQ(gm::find_widget(l.layer_name_entries[5])->text, " ");
}

}  // namespace
