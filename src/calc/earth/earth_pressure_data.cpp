// The instances of the earth-pressure records, each with its reset to the state at
// program start.
#include "calc/earth/earth_pressure_data.h"

#include "core/area_registry.h"

namespace calc {

int32 earth_pressure_case{};
PELLISTO_RESET_AREA(earth_pressure_case);
EarthPressureCases earth_pressure_cases{};
PELLISTO_RESET_AREA(earth_pressure_cases);
EarthPressureWork earth_pressure_work{};
PELLISTO_RESET_AREA(earth_pressure_work);
int32 force_second_case_run{};
PELLISTO_RESET_AREA(force_second_case_run);
int32 slope_warning_count{};
PELLISTO_RESET_AREA(slope_warning_count);
int32 wedge_clamp_seen{};
PELLISTO_RESET_AREA(wedge_clamp_seen);
CoefficientPressureCall coefficient_pressure_call{};
PELLISTO_RESET_AREA(coefficient_pressure_call);
real earth_resistance_factor_in_force{};
PELLISTO_RESET_AREA(earth_resistance_factor_in_force);
PressureFigure pressure_figure{};
PELLISTO_RESET_AREA(pressure_figure);
NailLoadArrays nail_load_arrays{};
PELLISTO_RESET_AREA(nail_load_arrays);
SlipResultRecord slip_result_record{};
PELLISTO_RESET_AREA(slip_result_record);

FacingPressureResults facing_pressure_results{};
PELLISTO_RESET_AREA(facing_pressure_results);
int32 load_case_selector = 0;
PELLISTO_RESET_AREA(load_case_selector);

}  // namespace calc
