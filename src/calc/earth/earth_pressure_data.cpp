// The instances of the earth-pressure records, each with its reset to the state at
// program start.
#include "calc/earth/earth_pressure_data.h"

#include "core/area_registry.h"
#include "core/unit_areas.h"

namespace calc {

// Holds the state through which the earth-pressure steps pass data: calculate_earth_pressure sets
// the case, fills the work record and leaves its results in the case records. All but
// facing_pressure_results exist once per thread, so a run's results must be read on its own
// thread.
thread_local constinit int32 earth_pressure_case{};
PELLISTO_RESET_AREA(earth_pressure_case);
PELLISTO_UNIT_AREA(earth_pressure_case);
// Case 1 must be filled on this thread before repeat_first_case_as_second copies it into case 2.
thread_local constinit EarthPressureCases earth_pressure_cases{};
PELLISTO_RESET_AREA(earth_pressure_cases);
PELLISTO_UNIT_AREA(earth_pressure_cases);
// Only partly cleared between runs: line loads, for example, stay until their switch is 2 or
// merge_line_loads rebuilds them.
thread_local constinit EarthPressureWork earth_pressure_work{};
PELLISTO_RESET_AREA(earth_pressure_work);
PELLISTO_UNIT_AREA(earth_pressure_work);
thread_local constinit int32 force_second_case_run{};
PELLISTO_RESET_AREA(force_second_case_run);
PELLISTO_UNIT_AREA(force_second_case_run);
thread_local constinit int32 slope_warning_count{};
PELLISTO_RESET_AREA(slope_warning_count);
PELLISTO_UNIT_AREA(slope_warning_count);
thread_local constinit int32 wedge_clamp_seen{};
PELLISTO_RESET_AREA(wedge_clamp_seen);
PELLISTO_UNIT_AREA(wedge_clamp_seen);
thread_local constinit CoefficientPressureCall coefficient_pressure_call{};
PELLISTO_RESET_AREA(coefficient_pressure_call);
PELLISTO_UNIT_AREA(coefficient_pressure_call);
thread_local constinit real earth_resistance_factor_in_force{};
PELLISTO_RESET_AREA(earth_resistance_factor_in_force);
PELLISTO_UNIT_AREA(earth_resistance_factor_in_force);
// copy_task_to_work_data divides the percentages by 100, so a wedge_percent of 50 gives a
// wedge_share of 0.5.
thread_local constinit PressureFigure pressure_figure{};
PELLISTO_RESET_AREA(pressure_figure);
PELLISTO_UNIT_AREA(pressure_figure);
thread_local constinit NailLoadArrays nail_load_arrays{};
PELLISTO_RESET_AREA(nail_load_arrays);
PELLISTO_UNIT_AREA(nail_load_arrays);
thread_local constinit SlipResultRecord slip_result_record{};
PELLISTO_RESET_AREA(slip_result_record);
PELLISTO_UNIT_AREA(slip_result_record);

// One object shared by all threads, registered for the reset only.
FacingPressureResults facing_pressure_results{};
PELLISTO_RESET_AREA(facing_pressure_results);
thread_local constinit int32 load_case_selector{0};
PELLISTO_RESET_AREA(load_case_selector);
PELLISTO_UNIT_AREA(load_case_selector);

}  // namespace calc
