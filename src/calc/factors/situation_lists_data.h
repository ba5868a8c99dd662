// What a design-situation list of the partial-factor pages shows: its three entries in the
// wording of a standard or bearing method, and the stored choice it selects. The calculation
// gives them (calc::factor_situation_lists); gui writes them into the lists.
#pragma once

#include <array>

#include "core/types.h"

namespace calc {

// The lists, by page and state.
enum class situation_list {
  material_stage,
  material_final,
  pullout_stage,
  pullout_final,
  circle_stage,
  circle_final,
  bearing,
  capacity_stage,
  capacity_final,
};

struct SituationListFill {
  situation_list list;
  std::array<const char*, 3> entries;
  int32 selection;
};

}  // namespace calc
