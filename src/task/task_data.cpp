// The one instance of every task record, value-initialised as at program start.
#include "task/task_data.h"

namespace task {

ProgramIdentity program_identity{};
ProjectText project_text{};
WallSectionTable wall_section_table{};
CurrentWallSection current_wall_section{};
AllNailRows all_nail_rows{};
SoilLayerTable soil_layer_table{};
LayerLines layer_lines{};
GroundSurfaceLines ground_surface_lines{};
GroundwaterLines groundwater_lines{};
GroundwaterWorkLines groundwater_work_lines{};
LineLoadTable line_load_table{};
AreaLoadTable area_load_table{};
WallFaceLoads wall_face_loads{};
ConstructionStageTable construction_stage_table{};
SlipSurfaceOptions slip_surface_options{};
RecalculationInput recalculation_input{};
CircleSearchInput circle_search_input{};
EarthPressureOptions earth_pressure_options{};
OptionSwitches option_switches{};
PartialFactorSets partial_factor_sets{};
LoadCaseSelections load_case_selections{};
FacingDesignInput facing_design_input{};
ReportSectionFlags report_section_flags{};
ReportGraphicOptions report_graphic_options{};
WaterPressureFlags water_pressure_flags{};
PressurePercentages pressure_percentages{};
ExportChoices export_choices{};

}  // namespace task
