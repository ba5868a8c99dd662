// The pieces the tests build example walls from: nail-wall sections laid out as the page "Wand"
// lays them out, and the load cases and partial factors of EC 7 (D).
#pragma once

#include <string>

#include "support/polylines.h"
#include "task/task_data.h"

namespace test_support {

// The definition values of the example walls: 0.25 m thick, 25 kN/m3, rows from 0.8 m below
// the head every 1.2 m, 1.5 m apart, nails of 6 m at 10 deg, 30 kN/m bond, a GEWI 32 bar
// (804 mm2 of steel B 500).
task::CurrentWallSection example_nail_values();

// Section s, a nail wall named `name` from `foot` to `head` with the other definition values
// of `values`: current, its rows laid out from them and stored in the section table.
void lay_out_nail_section(int32 s, const std::string& name, Point foot, Point head,
                          const task::CurrentWallSection& values);

// Load case 1, situation 1 and class 2 in every check's selection, and the default factors of
// EC 7 (D), design situation BS-P, in every page of the slip surfaces, circles, capacity and
// bearing capacity.
void set_ec7_d_selections_and_factors();

}  // namespace test_support
