// Services of the calculation that other subsystems call.
#pragma once

#include <vector>

#include "calc/facing/facing_results_data.h"
#include "calc/factors/situation_lists_data.h"
#include "core/types.h"

namespace calc {

// Resets the working values of the calculation that a new or opened task
// starts from: the force table of the wall (coordinates 0, flags 2, count 0),
// the settings of the earth-pressure run (0.2, 1.0, 100.0, 0.0 and 1) and the
// two values of the redistribution figure (0.5, 1.0). The point forces on the
// wall (count 0), the circle working value (0.25) and the two working bearing
// factors (1.3) join it with the records of the block check and the circles.
void reset_calculation_working_values();

// The design-situation lists of the partial-factor pages that a list code
// refills, with the wording of a standard or bearing method and the stored
// choices: code 1 or 2 the polygonal and circle pages (EC 7 (A), EC 7 (D)), 3
// or 4 the bearing page (methods 7 and 9, method 8), 5 or 6 the page
// "Tragfähigkeit"; none for other codes. gui::fill_factor_situation_lists
// writes them.
std::vector<SituationListFill> factor_situation_lists(int32 list_code);

// Writes the proposed bearing-capacity factors of a bearing method (1..9) for
// the given load case or design situation into the mask fields.
void set_bearing_factor_defaults(int32 bearing_method, int32 situation);

// Checks the task input for plausibility and reports every finding as a
// numbered message (which sets run_status); mends a few inputs in place.
// mode 0 checks everything; 1..6 the page being left (1 wall sections,
// 2 terrain, groundwater and layers, 3 loads, 4 design, 5 verifications,
// 6 output). Returns the number of layer lines whose crossing boundaries it
// clipped (line 0 and lines 1..n to be shown again in their point tables), 0
// when it clipped none.
int32 check_input_data(int32 mode);
// After check_input_data(mode): true when the page checked is to be marked (status 2 for its
// widget), since the check found an error and messages are on.
bool input_check_marks_page(int32 mode);

// ---- Earth resistance by coefficients -------------------------------------------------
// Traces the passive slip line from the start point of coefficient_pressure_call (mode 1
// the bearing check of the block, 3 the passive wedge of a slip circle), draws it in the
// colour given and, when it reaches the ground surface, sums the earth resistance along
// it into the record.
void earth_pressure_by_coefficients(int32 mode, int32 colour);

// ---- The calculation run -----------------------------------------------------------------
// Sets the result records of the result set in result_set (sliding_bodies) and those
// common to both sets to 0.
void clear_result_set();

// The loop over both polygonal methods, the wall sections, the construction stages and the
// final state, the circles, the block check and the facing steps; reports through run_status.
void calculate_all_sections(int32 start_button);
// Keeps the task's loads as the entered ones that activate_stage_loads and the end of the loop
// put back; the loop keeps them as it opens. The command has read the load tables into the task.
void keep_entered_loads();
// Puts the loads back to their entered values and gives 1e-4 to every load that does not
// act in stage k (0 the final state).
void activate_stage_loads(int32 stage);

// ---- The polygonal slip surfaces ----------------------------------------------------------
// The polygonal slip-surface searches of result set 1 (one sliding body with earth
// pressure) and 2 (two sliding bodies) for stage k (0 the final state): the governing
// surface into the result records, run_status 1000 on an abort (nothing stored).
void search_slip_one_body(int32 start_button, int32 stage);
void search_slip_two_bodies(int32 start_button, int32 stage);
// Bearing capacity, sliding and overturning of the nailed block in the final state, over
// the candidate back planes of the block; the governing candidate's results stay.
void check_external_stability(int32 start_button);

// ---- Steps of the run: circles, the earth pressure on the facing, the facing beam ----------
// The circular slip surfaces of stage k (0 the final state).
void analyse_slip_circles(int32 start_button, int32 stage);
// Sets the factor on the earth resistance that the earth resistance by coefficients uses.
void set_earth_resistance_factor_in_force(real factor);
// The earth pressure on the facing of the current section down to its foot level.
void compute_facing_earth_pressure(int32 start_button, real foot_level);
// Keep the section's earth-pressure results for the report: the slip polygon that the
// earth-pressure run left, and the pressure figure of the case with the variable loads.
void keep_facing_slip_polygon(int32 section);
void keep_facing_pressure_figure(int32 section);
// The facing as a beam on the nail supports, and the row forces of its supports.
void analyse_facing_beam(int32 start_button, int32 section, SupportReactions& reactions, int32& load_case_count);
// Marks in row_forces_current every row whose tendon crosses the slip line of the facing
// earth pressure at 90 degrees or more: such a row is no support of the facing.
void nail_geometry_along_facing();
void facing_internal_forces(int32 start_button, int32 section, SupportReactions& reactions, int32& load_case_count);
// The punching checks at the nail and anchor heads of a section.
void check_punching_at_nail_heads(int32 section, int32 load_case_count);
// The nail-force envelope: mode 1 shares the slip bodies' forces among the rows, 0 the
// characteristic envelope, -1 the design envelope.
void collect_nail_row_forces(int32 mode);

}  // namespace calc
