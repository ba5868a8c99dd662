// The table of slip-surface methods: which switch values count as on and as off, and the
// length the polygonal methods that are on give together (in their order, so that a length
// that is no number gives what the run always gave).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "calc/slip/slip_methods.h"
#include "support/test_env.h"
#include "task/task_data.h"

namespace {

using task::toggle_off;
using task::toggle_on;

// 0: a switch an old file left unset, neither on nor off.
constexpr int32 unset = 0;

void set_switch(int32 code, int32 value) { task::slip_surface_options.*calc::slip_method(code).toggle = value; }

TEST(SlipMethods, SwitchValuesCountAsOnOffOrNeither) {
  test_support::fresh_state();
  for (const calc::SlipMethod& method : calc::slip_methods) {
    for (int32 value : {toggle_on, toggle_off, unset}) {
      set_switch(method.code, value);
      EXPECT_EQ(calc::method_on(method.code), value == toggle_on) << method.code << " " << value;
      EXPECT_EQ(calc::method_off(method.code), value == toggle_off) << method.code << " " << value;
    }
  }
}

TEST(SlipMethods, LargerPolygonalLengthOfTheMethodsThatAreOn) {
  constexpr real none = -1.0f;
  constexpr real nan = std::numeric_limits<real>::quiet_NaN();
  struct Case {
    int32 one, two, circles;
    real l1, l2;
    real expected;  // NaN: no number expected
  };
  const Case cases[] = {
      {toggle_on, toggle_on, toggle_off, 7.5f, 9.25f, 9.25f},
      {toggle_on, toggle_on, toggle_off, 9.25f, 7.5f, 9.25f},
      {toggle_on, toggle_off, toggle_on, 7.5f, 9.25f, 7.5f},
      {toggle_off, toggle_on, toggle_on, 7.5f, 9.25f, 9.25f},
      {unset, toggle_on, toggle_off, 7.5f, 9.25f, 9.25f},
      {toggle_off, toggle_off, toggle_on, 7.5f, 9.25f, none},
      {unset, unset, toggle_on, 7.5f, 9.25f, none},
      // Both on: the first method's length is compared with the second's as std::max does.
      {toggle_on, toggle_on, toggle_off, nan, 9.25f, nan},
      {toggle_on, toggle_on, toggle_off, 7.5f, nan, 7.5f},
  };
  for (const Case& c : cases) {
    test_support::fresh_state();
    set_switch(calc::one_body_method, c.one);
    set_switch(calc::two_body_method, c.two);
    set_switch(calc::circle_method, c.circles);
    const real got = calc::larger_polygonal_length([&](int32 m) { return m == 1 ? c.l1 : c.l2; }, none);
    if (std::isnan(c.expected)) {
      EXPECT_TRUE(std::isnan(got)) << c.one << " " << c.two << " " << got;
    } else {
      EXPECT_EQ(got, c.expected) << c.one << " " << c.two << " " << c.l1 << " " << c.l2;
    }
  }
}

}  // namespace
