// The instances of the facing results of a calculation run, each with its reset to the
// program-start state.
#include "calc/facing/facing_results_data.h"

#include "core/area_registry.h"
#include "core/unit_areas.h"

namespace calc {

FacingForceResults facing_force_results{};
PELLISTO_RESET_AREA(facing_force_results);
RowForceMaxima row_force_maxima{};
PELLISTO_RESET_AREA(row_force_maxima);
NailForceEnvelope nail_force_envelope{};
PELLISTO_RESET_AREA(nail_force_envelope);
PunchingResults punching_results{};
PELLISTO_RESET_AREA(punching_results);
CircleForceRatio circle_force_ratio{};
PELLISTO_RESET_AREA(circle_force_ratio);
FacingCutMarks facing_cut_marks{};
PELLISTO_RESET_AREA(facing_cut_marks);
thread_local constinit RowForcesCurrent row_forces_current{};
PELLISTO_RESET_AREA(row_forces_current);
PELLISTO_UNIT_AREA(row_forces_current);
SupportReactions support_reactions{};
PELLISTO_RESET_AREA(support_reactions);
int32 shared_facing_counter = 0;
PELLISTO_RESET_AREA(shared_facing_counter);

}  // namespace calc
