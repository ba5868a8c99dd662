// The map of the factor pages: every cell a page shows is one field of its
// own, and a cell a page does not show has none.
#include <gtest/gtest.h>

#include <set>

#include "task/factor_field_map.h"
#include "task/task_data.h"

namespace {

using namespace task;

TEST(TaskFileFactorMap, EveryCellIsOneFieldOfItsPage) {
  PartialFactorSets sets;
  LoadCaseSelections selections{};
  // One row per page: how many factor and selection cells must be found in each state. The counts
  // are compared exactly, so a cell gained or lost on a page needs its row changed here.
  struct PageCount {
    int page;
    int factors_per_state;
    int selections_per_state;
    bool paired;
  };
  const PageCount pages[] = {
      {page_polygon1, 7, 3, true}, {page_polygon2, 9, 3, true}, {page_circle, 9, 3, true},
      {page_bearing, 7, 1, false}, {page_design, 7, 1, false},  {page_capacity, 11, 3, true},
  };
  // Holds addresses as const void* so that real and int32 fields share one set. It outlives the
  // page loop, so a field used by two pages fails as well.
  std::set<const void*> seen;
  for (const PageCount& p : pages) {
    for (int st : {stages_state, final_state}) {
      int factors = 0, choices = 0;
      for (int pos = pos_g; pos <= pos_g_e0; ++pos)
        if (real* f = factor_field(sets, p.page, st, pos)) {
          ++factors;
          // Paired pages need separate fields for both states, so polygon1 adds 2 x 7 factor
          // addresses. The other pages are counted in both states but enter the set only once, as
          // their fields, like design_factor_set, have no state index.
          if (p.paired || st == stages_state) {
            EXPECT_TRUE(seen.insert(f).second) << p.page << "/" << pos;
          }
        }
      for (int kind = sel_load_case; kind <= sel_class; ++kind)
        if (int32* s = selection_field(selections, p.page, st, kind)) {
          ++choices;
          if (p.paired || st == stages_state) {
            EXPECT_TRUE(seen.insert(s).second) << p.page << "/" << kind;
          }
        }
      EXPECT_EQ(factors, p.factors_per_state) << "page " << p.page;
      EXPECT_EQ(choices, p.selections_per_state) << "page " << p.page;
    }
  }
  // In paired sets final_state picks element 2 and stages_state element 1.
  EXPECT_EQ(factor_field(sets, page_polygon1, final_state, pos_water),
            &sets.polygon1_factor_set[2].polygon1_gamma_water);
  EXPECT_EQ(factor_field(sets, page_capacity, stages_state, pos_g), &sets.capacity_factor_set[1].capacity_gamma_g_nail);
  EXPECT_EQ(factor_field(sets, page_design, stages_state, pos_g_e0), &sets.design_factor_set.design_gamma_g_e0);
  EXPECT_EQ(factor_field(sets, page_polygon1, stages_state, pos_e_g), nullptr);
  // A state outside the two gives null, even for a position the page shows.
  EXPECT_EQ(factor_field(sets, page_circle, 3, pos_g), nullptr);
  EXPECT_EQ(selection_field(selections, page_bearing, stages_state, sel_load_case), &selections.bearing_situation);
}

}  // namespace
