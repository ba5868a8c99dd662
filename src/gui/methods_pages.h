// What the reader of the page "Nachweise" shares with its handler and the default factors: the
// modes of the default factors by panel and the reaction to a changed number of construction
// stages.
#pragma once

#include "core/types.h"

namespace gui {

// The modes of set_default_factors by panel.
inline constexpr int32 defaults_bearing = 2;
inline constexpr int32 defaults_one_body_stages = 3;
inline constexpr int32 defaults_one_body_final = 4;
inline constexpr int32 defaults_circle_stages = 5;
inline constexpr int32 defaults_circle_final = 6;
inline constexpr int32 defaults_capacity_stages = 7;
inline constexpr int32 defaults_capacity_final = 8;
inline constexpr int32 defaults_two_body_stages = 9;
inline constexpr int32 defaults_two_body_final = 10;

// After the stage count changed from `old_count`: the loads acting in the final state keep
// their code, the sketch opens the row below the last stage, the tables and widget states
// follow, "Allgem." comes to the front and the load rows' stage lists offer the new stages.
void react_to_stage_count_change(int32 old_count);

}  // namespace gui
