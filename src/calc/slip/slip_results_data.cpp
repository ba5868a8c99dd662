// The instances of the slip-surface results of a calculation run, each with its reset
// to the program-start state.
#include "calc/slip/slip_results_data.h"

#include "core/area_registry.h"

namespace calc {

PolygonalStageResults polygonal_stage_results{};
PELLISTO_RESET_AREA(polygonal_stage_results);
PolygonalRowResults polygonal_row_results{};
PELLISTO_RESET_AREA(polygonal_row_results);
GoverningRowLengths governing_row_lengths{};
PELLISTO_RESET_AREA(governing_row_lengths);
CircleStageResults circle_stage_results{};
PELLISTO_RESET_AREA(circle_stage_results);
CircleRowResults circle_row_results{};
PELLISTO_RESET_AREA(circle_row_results);
CriticalCircleSlices critical_circle_slices{};
PELLISTO_RESET_AREA(critical_circle_slices);
PictureExtents picture_extents{};
PELLISTO_RESET_AREA(picture_extents);
StageCutFlags stage_cut_flags{};
PELLISTO_RESET_AREA(stage_cut_flags);
int32 circle_stage = 0;
PELLISTO_RESET_AREA(circle_stage);

}  // namespace calc
