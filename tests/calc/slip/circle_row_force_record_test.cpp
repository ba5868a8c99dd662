// The force a trial circle records for each nail load is the one its passes count: over many
// circles of a wall with nails falling, level and rising, a load that the passes skip (no
// slice, a crossing of an end wedge's line, a row meeting the base at more than 90 degrees)
// records none, and one they count records its crossing's force.
#include <gtest/gtest.h>

#include "calc/slip/circle_passes.h"
#include "calc/slip/slip_circle_data.h"
#include "calc/slip/slip_circles.h"
#include "support/slope_task.h"
#include "support/test_env.h"
#include "task/task_data.h"

namespace {

TEST(CircleRowForceRecord, EveryCircleRecordsTheForcesItsPassesCount) {
  for (const int32 wedges : {task::arc_without_wedges, 4}) {
    SCOPED_TRACE(testing::Message() << "wedges " << wedges);
    test_support::fresh_state();
    slip_test::set_slope_task({{0, 0}, {10, 0}, {10.5f, 6}, {40, 8}}, 1, -4.0f, {19.0f, 5.0f, 30.0f});
    task::circle_search_input.arc_wedges = wedges;
    const float inclinations[] = {25.0f, 10.0f, 0.0f, -15.0f, -30.0f};
    for (int r = 0; r < 5; ++r) {
      const float y = 0.8f + 1.1f * static_cast<float>(r);
      slip_test::add_row(10.0f + y / 12.0f, y, 7.0f, r == 4 ? 3.0f : 0.0f, 20.0f, 120.0f, inclinations[r]);
    }
    calc::set_circle_parameters(-1);
    calc::set_circle_parameters(0);
    int counted = 0, skipped = 0;
    for (float x0 = 4.0f; x0 <= 14.0f; x0 += 1.0f) {
      for (float y0 = 7.0f; y0 <= 15.0f; y0 += 1.0f) {
        for (float radius = 3.0f; radius <= 16.0f; radius += 0.75f) {
          if (slip_test::evaluate_circle(x0, y0, radius) <= 0.0f) continue;
          const calc::CirclePassRecord& passes = calc::last_circle_pass_record();
          const calc::SlipCircleData& d = calc::slip_circle_data;
          for (int32 i = 1; i <= passes.loads; ++i) {
            const calc::CircleNailCrossing& c = passes.crossing[i];
            const float expected = c.slice > 0 ? c.force : 0.0f;
            ASSERT_EQ(d.circle_row_forces[i], expected)
                << "circle (" << x0 << ", " << y0 << ") " << radius << " load " << i << " slice " << c.slice;
            (c.slice > 0 && c.force > 0.0f ? counted : skipped) += 1;
          }
        }
      }
    }
    EXPECT_GT(counted, 100);
    EXPECT_GT(skipped, 100);
  }
}

}  // namespace
