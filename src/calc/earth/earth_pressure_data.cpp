// The instances of the earth-pressure records, each with its reset.
#include "calc/earth/earth_pressure_data.h"

#include "core/area_registry.h"

namespace calc {

EarthPressureCases earth_pressure_cases;
PELLISTO_RESET_AREA(earth_pressure_cases);
EarthPressureRun earth_pressure_run;
PELLISTO_RESET_AREA(earth_pressure_run);
EarthPressureWork earth_pressure_work;
PELLISTO_RESET_AREA(earth_pressure_work);
PressureFigure pressure_figure;
PELLISTO_RESET_AREA(pressure_figure);
NailLoadArrays nail_load_arrays;
PELLISTO_RESET_AREA(nail_load_arrays);

}  // namespace calc
