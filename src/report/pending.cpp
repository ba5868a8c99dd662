<<<<<<< HEAD
// Bodies of report services whose sections are not built yet: the input-list
// sections, the short input printout and the results report write nothing for now.
#include "report/report.h"

namespace report {

void write_input_wall_sections() {}
void write_input_ground_surface(int32) {}
void write_input_soil_layers(int32) {}
void write_input_groundwater(int32, int32) {}
void write_input_surface_loads(int32, int32, int32) {}
void write_input_analysis_settings() {}
void write_input_design_data() {}
void write_input_graphics() {}
void write_short_input_printout(int32) {}
void write_results_report(int32) {}

}  // namespace report
=======
// Bodies of report services whose sections are not built yet: every report
// service has its own body now.
>>>>>>> inputlists
