// The instances of the polygonal searches' working records, each with its reset to
// the program-start state.
#include "calc/slip/polygon_search_data.h"

#include "core/area_registry.h"
#include "core/unit_areas.h"

namespace calc {

thread_local constinit PolygonSearchState polygon_search_state{};
PELLISTO_RESET_AREA(polygon_search_state);
PELLISTO_UNIT_AREA(polygon_search_state);
thread_local constinit PolygonTrialRows polygon_trial_rows{};
PELLISTO_RESET_AREA(polygon_trial_rows);
PELLISTO_UNIT_AREA(polygon_trial_rows);
thread_local constinit PolygonBestRows polygon_best_rows{};
PELLISTO_RESET_AREA(polygon_best_rows);
PELLISTO_UNIT_AREA(polygon_best_rows);
thread_local constinit VariedInputBackup varied_input_backup{};
PELLISTO_RESET_AREA(varied_input_backup);
PELLISTO_UNIT_AREA(varied_input_backup);
thread_local constinit real final_facing_weight{0.0f};
PELLISTO_RESET_AREA(final_facing_weight);
PELLISTO_UNIT_AREA(final_facing_weight);

}  // namespace calc
