// The design-situation lists of the partial-factor pages per standard and
// bearing method, their stored choices and class captions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/widget_handles.h"
#include "gui/masks.h"
#include "kit/gm.h"
#include "support/test_env.h"
#include "task/task_data.h"

namespace {

using core::checks_page_widgets;
using task::load_case_selections;
using Texts = std::vector<std::string>;

// Marker entry that each list holds before a fill. A list that still reads exactly this was not
// touched, while a refilled one must have lost it, so leftover entries show up as a mismatch too.
const Texts before = {"vorher"};
// All four sets have three entries, so a stored choice of 1 to 3 stays a valid position whichever
// set is filled in.
const Texts nv2 = {"NV 2, BS 1", "NV 2, BS 2", "NV 2, BS 3"};
const Texts nv3 = {"NV 3, BS 1", "NV 3, BS 2", "NV 3, BS 3"};
const Texts geo2 = {"GEO-2, BS-P", "GEO-2, BS-T", "GEO-2, BS-A"};
const Texts geo3 = {"GEO-3, BS-P", "GEO-3, BS-T", "GEO-3, BS-A"};

// Reads a list back in display order. Entries count from 1 and the highest number serves as the
// count, so an empty list gives an empty vector.
Texts entries(int32 list) {
  int32 highest = 0, lowest = 0, selected = 0;
  gm::enq_list_status(list, highest, lowest, selected);
  Texts out;
  for (int32 i = 1; i <= highest; ++i) {
    std::string text;
    gm::enq_list_entry(list, i, text);
    out.push_back(text);
  }
  return out;
}

// Reads the title property, not the entry's content. The comparison is exact, including the
// trailing blank of "Lastfallklasse ".
std::string caption(int32 label) {
  std::string text;
  gm::enq_widget_prop(label, gm::prop_title, text);
  return text;
}

// The pages' lists and labels as the window builder makes them.
class FactorSituationLists : public ::testing::Test {
 protected:
  // The handles go into the global widget structure, where the tests read them back. The panel
  // must exist before the first list() or label() call, because both use it as parent.
  void SetUp() override {
    test_support::fresh_state();
    const int32 window = gm::create_master_window(0, 0, 800, 600, "Pellisto");
    panel_ = gm::create_panel(window, 0, 0, 800, 600, 0);
    core::ChecksPageWidgets& w = checks_page_widgets;
    w.checks_page = gm::create_panel(panel_, 0, 0, 800, 600, 6);
    // Pointers and references are needed here: the handles have to land in the global frames, not
    // in copies.
    for (core::PartialFactorFrame* f :
         {&w.material_stage, &w.material_final, &w.pullout_stage, &w.pullout_final, &w.circle_stage, &w.circle_final}) {
      f->design_situation_list = list();
      for (int32& l : f->labels) l = label();
    }
    for (core::CapacityFactorBlock* b : {&w.capacity_stage, &w.capacity_final}) {
      b->design_situation_list = list();
      for (int32& l : b->labels) l = label();
    }
    w.bearing_situation_list = list();
  }

  int32 list() {
    const int32 l = gm::create_combo_box(panel_, 0, 0, 100, 100);
    gm::set_list_entry(l, gm::list_append, "vorher");
    return l;
  }
  int32 label() {
    const int32 l = gm::create_text_entry(panel_, 0, 0, 100, 20, "Lastfallklasse ", 80, 19);
    gm::set_widget_prop(l, gm::prop_title, "Lastfallklasse ");
    return l;
  }

  int32 panel_ = 0;
};

// Expected entries after one call with this code. Stage and final share one expectation, and a
// group the code leaves alone expects the marker.
struct ListsCase {
  int32 code;
  Texts material, pullout, circle, bearing, capacity;
};

class FactorSituationListsByCode : public FactorSituationLists, public ::testing::WithParamInterface<ListsCase> {};

// Checks all nine lists after a single call, so a code that also fills a foreign list fails just
// like one that misses its own.
TEST_P(FactorSituationListsByCode, RefillsOnlyTheListsOfItsStandardOrMethod) {
  const ListsCase& c = GetParam();
  gui::fill_factor_situation_lists(c.code);
  const core::ChecksPageWidgets& w = checks_page_widgets;
  EXPECT_EQ(entries(w.material_stage.design_situation_list), c.material);
  EXPECT_EQ(entries(w.material_final.design_situation_list), c.material);
  EXPECT_EQ(entries(w.pullout_stage.design_situation_list), c.pullout);
  EXPECT_EQ(entries(w.pullout_final.design_situation_list), c.pullout);
  EXPECT_EQ(entries(w.circle_stage.design_situation_list), c.circle);
  EXPECT_EQ(entries(w.circle_final.design_situation_list), c.circle);
  EXPECT_EQ(entries(w.bearing_situation_list), c.bearing);
  EXPECT_EQ(entries(w.capacity_stage.design_situation_list), c.capacity);
  EXPECT_EQ(entries(w.capacity_final.design_situation_list), c.capacity);
}

// Codes pair up by target: 1 and 2 fill material, pullout and circle, 3 and 4 bearing, 5 and 6
// capacity. The odd code gives the NV entries, the even one GEO. With code 1 the material lists
// read "NV 2, BS 1" onwards, pullout and circle take the NV 3 set, and bearing and capacity keep
// "vorher". Code 7 changes none.
INSTANTIATE_TEST_SUITE_P(Codes, FactorSituationListsByCode,
                         ::testing::Values(ListsCase{1, nv2, nv3, nv3, before, before},
                                           ListsCase{2, geo2, geo3, geo3, before, before},
                                           ListsCase{3, before, before, before, nv2, before},
                                           ListsCase{4, before, before, before, geo2, before},
                                           ListsCase{5, before, before, before, before, nv2},
                                           ListsCase{6, before, before, before, before, geo2},
                                           ListsCase{7, before, before, before, before, before}));

// Index 1 of each stored pair belongs to the stage list, index 2 to the final one. The two values
// of a pair differ, so swapped indices would be noticed.
TEST_F(FactorSituationLists, SelectsTheStoredChoiceOfEachList) {
  load_case_selections.polygon1_situation[1] = 2;
  load_case_selections.polygon1_situation[2] = 3;
  load_case_selections.polygon2_situation[1] = 1;
  load_case_selections.polygon2_situation[2] = 2;
  load_case_selections.circle_situation[1] = 3;
  load_case_selections.circle_situation[2] = 1;
  load_case_selections.capacity_situation[1] = 3;
  load_case_selections.capacity_situation[2] = 2;
  // Two calls are needed: code 1 reaches the six material, pullout and circle lists, code 5 the
  // two capacity lists.
  gui::fill_factor_situation_lists(1);
  gui::fill_factor_situation_lists(5);
  const core::ChecksPageWidgets& w = checks_page_widgets;
  EXPECT_EQ(gm::enq_list_status(w.material_stage.design_situation_list), 2);
  EXPECT_EQ(gm::enq_list_status(w.material_final.design_situation_list), 3);
  EXPECT_EQ(gm::enq_list_status(w.pullout_stage.design_situation_list), 1);
  EXPECT_EQ(gm::enq_list_status(w.pullout_final.design_situation_list), 2);
  EXPECT_EQ(gm::enq_list_status(w.circle_stage.design_situation_list), 3);
  EXPECT_EQ(gm::enq_list_status(w.circle_final.design_situation_list), 1);
  // Each state of "Tragfähigkeit" shows its own stored choice.
  EXPECT_EQ(gm::enq_list_status(w.capacity_stage.design_situation_list), 3);
  EXPECT_EQ(gm::enq_list_status(w.capacity_final.design_situation_list), 2);
}

// The choice is kept as a position, not as a text: entry 2 is "NV 2, BS 2" after the first call
// and "GEO-2, BS-T" after the second. Exactly three entries at the end also show that the second
// fill replaces the first instead of appending to it.
TEST_F(FactorSituationLists, ChangingTheBearingMethodKeepsTheSelectedEntryNumber) {
  load_case_selections.bearing_situation = 2;
  gui::fill_factor_situation_lists(3);  // method 7
  gui::fill_factor_situation_lists(4);  // method 8
  const int32 list = checks_page_widgets.bearing_situation_list;
  EXPECT_EQ(entries(list), geo2);
  EXPECT_EQ(gm::enq_list_status(list), 2);
}

// The order of calls matters, since captions carry over from one call to the next: each check for
// an unchanged caption must come before the call that changes it. The class label is number 9 in
// the material and pullout frames, but number 4 in the circle and capacity ones.
TEST_F(FactorSituationLists, CaptionsTheConsequenceClassLabelsOfTheRefilledPages) {
  const core::ChecksPageWidgets& w = checks_page_widgets;
  gui::fill_factor_situation_lists(3);
  EXPECT_EQ(caption(w.material_stage.labels[9]), "Lastfallklasse ");
  gui::fill_factor_situation_lists(2);
  for (const core::PartialFactorFrame* f : {&w.material_stage, &w.material_final, &w.pullout_stage, &w.pullout_final}) {
    EXPECT_EQ(caption(f->labels[9]), "Schadensfolgeklasse");
    // The neighbouring label keeps its caption, so only the one index is rewritten.
    EXPECT_EQ(caption(f->labels[8]), "Lastfallklasse ");
  }
  EXPECT_EQ(caption(w.circle_stage.labels[4]), "Schadensfolgeklasse");
  EXPECT_EQ(caption(w.circle_final.labels[4]), "Schadensfolgeklasse");
  EXPECT_EQ(caption(w.capacity_stage.labels[4]), "Lastfallklasse ");
  gui::fill_factor_situation_lists(6);
  EXPECT_EQ(caption(w.capacity_stage.labels[4]), "Schadensfolgeklasse");
  EXPECT_EQ(caption(w.capacity_final.labels[4]), "Schadensfolgeklasse");
}

// Drops the handles made in SetUp, then also runs codes outside 1 to 7. Nothing is compared; the
// test passes if every call returns.
TEST_F(FactorSituationLists, WithoutWindowsNothingFails) {
  core::widget_handles = core::WidgetHandles{};
  for (int32 code = 0; code <= 9; ++code) gui::fill_factor_situation_lists(code);
  SUCCEED();
}

}  // namespace
