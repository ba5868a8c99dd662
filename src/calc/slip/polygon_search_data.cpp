// The instances of the polygonal searches' working records, each with its reset to
// the program-start state.
#include "calc/slip/polygon_search_data.h"

#include "core/area_registry.h"

namespace calc {

PolygonSearchState polygon_search_state{};
PELLISTO_RESET_AREA(polygon_search_state);
PolygonTrialRows polygon_trial_rows{};
PELLISTO_RESET_AREA(polygon_trial_rows);
PolygonBestRows polygon_best_rows{};
PELLISTO_RESET_AREA(polygon_best_rows);
VariedInputBackup varied_input_backup{};
PELLISTO_RESET_AREA(varied_input_backup);
real final_facing_weight = 0.0f;
PELLISTO_RESET_AREA(final_facing_weight);

}  // namespace calc
