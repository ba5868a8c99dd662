// The enabling rules on the built window: per mask code, safety standard, method and switches the
// statuses the widgets of "Bemessung", "Nachweise" and "Ausgabeumf." get, the task data the rules
// write, the looks of the table cells, and the two output presets with their undo.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/undo_buffer.h"
#include "core/program_state.h"
#include "core/undo_buffer.h"
#include "core/undo_buffer_data.h"
#include "core/widget_handles.h"
#include "gui/main_window.h"
#include "gui/masks.h"
#include "gui/widget_names.h"
#include "kit/gm.h"
#include "support/test_env.h"
#include "task/task_data.h"

namespace {

using task::option_switches;
using task::slip_surface_options;

// The status a widget had before the call: the rules leave it alone.
constexpr int32 kept = 99;

// An unknown name gives handle 0. EXPECT_NE does not end the test: it records the failure together
// with the name, and the 0 is still returned to the caller. A misspelt entry in the table below is
// therefore reported by its text, and the remaining entries of the case are still compared.
int32 handle(const std::string& name) {
  const int32 h = gui::widget_by_name(name);
  EXPECT_NE(h, 0) << name;
  return h;
}

// Moves the switch on the widget alone and leaves the task data as it is. The toolkit takes 1 and
// 0 here, while the cases below write the task's own flags as 1 and 2, so the two codings must not
// be mixed. The position matters to the expected statuses: a usable switch is expected at 2 when
// it is on and at 1 when it is off.
void switch_on(const std::string& name, bool on) { gm::set_toggle_switch(handle(name), on ? 1 : 0); }

// Gives each test a freshly built window and a known task. The rules read both the task data and
// the positions of the real switches, so neither may carry over from an earlier test. A case
// states just its differences from this start, which means that changing a default in SetUp can
// change what many cases below are testing.
class WidgetStates : public ::testing::Test {
 protected:
  void SetUp() override {
    // The order counts from here on: the state is reset before the menu and the window are built
    // on it, and the handles have to exist before one of them is copied or looked up by name.
    test_support::fresh_state();
    gm::initialize_menu();
    gui::build_main_window();
    gui::build_input_panels();
    // The undo buffer keeps its own copy of the button's handle, so it can be filled in only after
    // the main window has been built. The preset test records entries and takes them back through
    // this buffer.
    core::undo_buffer.undo_button = core::master_window_widgets.undo_button;
    // A task the cases change: one section, search mode, every check switched off.
    task::wall_section_table.section_count = 1;
    // Search mode with the global standard is the start for the table. A case that says nothing
    // about either is tested under this pair, as in the first case for code 10, which changes just
    // the bearing method and a check.
    slip_surface_options.slip_surface_mode = task::search_slip_surfaces;
    slip_surface_options.safety_standard = task::standard_global;
    // The loop goes through pointers because these are separate members of one structure, while
    // the switches after it are entries of an array and can be reached by index. With the methods
    // and checks off, a case proves that the one it turns on is what makes a widget usable.
    for (int32* t : {&slip_surface_options.method_one_body, &slip_surface_options.method_two_bodies,
                     &slip_surface_options.method_circles, &slip_surface_options.capacity_check,
                     &slip_surface_options.optimise_lengths, &slip_surface_options.variable_loads})
      *t = task::toggle_off;
    for (int s : {task::switch_bearing_check, task::switch_sliding_check, task::switch_overturning_check,
                  task::switch_use_optimised_lengths})
      option_switches[s] = task::toggle_off;
    // Earth pressure starts switched on, unlike the checks above. Cases that need it off write 2
    // themselves, and the entries of its group, such as the redistribution list, are then expected
    // at 0.
    option_switches[task::switch_earth_pressure_and_forces] = task::toggle_on;
    option_switches[task::switch_bearing_method] = task::bearing_global_on_b_4432;
    option_switches[task::switch_circle_centres] = task::centres_grid;
    task::circle_search_input.arc_wedges = task::arc_without_wedges;
    task::facing_design_input.facing_design_on = task::toggle_off;
    task::facing_design_input.design_code = task::code_on_b_4700;
    task::facing_design_input.punching_check = task::toggle_off;
    task::recalculation_input.sliding_bodies = task::one_sliding_body;
    // The flags are counted from 1, so the loop runs up to and including the last one. Starting
    // with all of them on lets the output cases withdraw single pictures by writing 2, and lets
    // the preset test see flags go off.
    for (int k = 1; k <= task::report_flag_count; ++k) task::report_section_flags[k] = task::toggle_on;
  }
  // Callbacks that are still queued belong to the window of the test that has just ended. Emptying
  // the queue here keeps them from being handled in the next test, which builds its own window and
  // state.
  void TearDown() override { gm::flush_callback_queue(); }
};

// One row of the table. The change to the task is held as a function because it has to run inside
// the test, after SetUp has reset the state; values written while the table is being set up would
// be overwritten. The expected statuses are pairs of widget name and status, and a row lists just
// the widgets that matter to its rule.
struct StatesCase {
  const char* name;
  // The code handed to update_widget_states, which picks the group of rules to run. Code 0 stands
  // for all groups except the presets.
  int32 mask;
  std::function<void()> task;
  std::vector<std::pair<std::string, int32>> statuses;
};

// Adds the table row as a parameter to the fixture. WidgetStates already derives from Test, so
// WithParamInterface is used rather than TestWithParam, which would bring in Test a second time.
class StatesTable : public WidgetStates, public ::testing::WithParamInterface<StatesCase> {};

TEST_P(StatesTable, WidgetsGetTheRulesStatuses) {
  const StatesCase& c = GetParam();
  // The case is applied before the earlier statuses are read. Its function may move switches on
  // the widgets, and a change of status caused by that must not be taken for one made by the
  // rules.
  c.task();
  std::vector<int32> before;
  // Statuses are noted for all entries and not just for the kept ones, so that the index of an
  // entry here equals its index in the comparison loop.
  for (const auto& [name, status] : c.statuses) before.push_back(gm::enq_widget_status(handle(name)));
  gui::update_widget_states(c.mask);
  for (std::size_t i = 0; i < c.statuses.size(); ++i) {
    const auto& [name, status] = c.statuses[i];
    // For kept, the status after the call is compared with the one noted before it; 99 itself is
    // never compared with a widget. Expected values are otherwise taken literally: 0 and -1 are
    // different statuses, and a widget with 0 fails an entry that says -1.
    EXPECT_EQ(gm::enq_widget_status(handle(name)), status == kept ? before[i] : status) << c.name << ": " << name;
  }
}

// Page prefixes of the widget names. A full name is made by appending the member, and for a nested
// frame its name in between: cp + "pullout_stage." + "labels[12]" gives
// "checks_page.pullout_stage.labels[12]".
const std::string cp = "checks_page.";
const std::string op = "output_page.";
const std::string dp = "design_page.";

// The Gam_E labels and entries of a "Herausziehw." frame.
std::vector<std::pair<std::string, int32>> pullout_gam_e(int32 status) {
  // Two frames with five widgets each give ten entries that share one status. The cases for code 6
  // append them whole, so the Gam_E widgets of the stage frame and the final frame are always
  // checked together: usable in the EC 7-A case, withdrawn in the global and the DIN 1054 case.
  std::vector<std::pair<std::string, int32>> out;
  for (const char* f : {"pullout_stage.", "pullout_final."}) {
    for (const char* w : {"labels[12]", "labels[13]", "labels[14]", "gam_e_permanent_field", "gam_e_variable_field"})
      out.push_back({cp + f + w, status});
  }
  return out;
}

// The first list is taken by value and extended, which lets a case pass a braced list and get it
// back with the shared entries at its end. Nothing is sorted or merged, so a widget named in both
// lists would simply be checked twice.
std::vector<std::pair<std::string, int32>> joined(std::vector<std::pair<std::string, int32>> a,
                                                  const std::vector<std::pair<std::string, int32>>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// In the table 1 belongs to the cases named global, 2 to ec7a, 3 to din1054 and 4 to ec7d. The
// standard decides which class list a block offers: the consequence class under 2, the load case
// class under 3, and the design situation under 2 and 4.
void standard(int32 s) { slip_surface_options.safety_standard = s; }
// Sets the count alone and fills in no stage, because the rules tested here need to know whether
// there are stages. Cases that do not call it work with the count left by fresh_state.
void stages(int32 n) { task::construction_stage_table.stage_count = n; }

// The rows are grouped by mask code, in the order of the letters A to G in the comments. Each row
// is a test of its own with its own window, so rows cannot influence each other and may be moved
// or added freely as long as their names stay unique.
INSTANTIATE_TEST_SUITE_P(
    MaskCodes, StatesTable,
    ::testing::Values(
        // P alone (codes 2 to 4): only the page "Tragfähigkeit".
        StatesCase{"code2_global", 2, [] { standard(1); },
                   {{cp + "capacity_subpage", 0}, {dp + "onorm_subpage", kept}, {cp + "material_stage.frame", kept}}},
        StatesCase{"code3_ec7a", 3, [] { standard(2); }, {{cp + "capacity_subpage", 1}, {op + "groundwater_toggle", kept}}},
        // A: the design pages.
        StatesCase{"code1_design_on_without_earth_pressure",
                   1,
                   [] {
                     // The design code picks one of the three code pages: with DIN 1045-1 the DIN
                     // page gets 1 and the other two get 0. The earth pressure switch is off here
                     // and on in the case with the design off, and the basics page is expected at
                     // 2 in both.
                     task::facing_design_input.facing_design_on = 1;
                     task::facing_design_input.design_code = task::code_din_1045_1;
                     option_switches[task::switch_earth_pressure_and_forces] = 2;
                   },
                   {{dp + "basics_subpage", 2}, {dp + "din_subpage", 1}, {dp + "onorm_subpage", 0},
                    {dp + "ec2_subpage", 0}}},
        StatesCase{"code1_design_on_ec2_d",
                   1,
                   [] {
                     // Counterpart of the case before: the same design switch with another code
                     // moves the 1 from the DIN page to the EC 2 page. In the next case an EC 2
                     // code is chosen as well, but with the design off the EC 2 page gets 0, so
                     // the code alone does not open a page.
                     task::facing_design_input.facing_design_on = 1;
                     task::facing_design_input.design_code = task::code_ec2_d;
                   },
                   {{dp + "ec2_subpage", 1}, {dp + "din_subpage", 0}, {dp + "onorm_subpage", 0}}},
        StatesCase{"code1_design_off",
                   1,
                   [] { task::facing_design_input.design_code = task::code_ec2_a; },
                   {{dp + "basics_subpage", 2}, {dp + "ec2_subpage", 0}, {dp + "din_subpage", 0}}},
        // B: the design options.
        StatesCase{"code5_design_off_ec7a",
                   5,
                   [] {
                     // Standard 2 with the design off leaves the partial factors of the earth
                     // pressure usable. The next case has the same standard with the design on and
                     // expects the permanent factor at -1, and the one after that has the design
                     // off but the global standard and expects the variable factor at -1. Both
                     // conditions are therefore needed.
                     standard(2);
                     task::facing_design_input.din_minimum_size = 1;
                   },
                   {{op + "input_design_toggle", -1},
                    {op + "results_design_toggle", -1},
                    {dp + "din_percentage_field", -1},
                    {dp + "din_labels[5]", -1},
                    {cp + "earth_pressure_permanent_field", 1},
                    {cp + "earth_pressure_labels[5]", 1},
                    {cp + "capacity_subpage", 1}}},
        StatesCase{"code5_design_on_din_no_punching",
                   5,
                   [] {
                     standard(2);
                     task::facing_design_input.facing_design_on = 1;
                     task::facing_design_input.design_code = task::code_din_1045_1;
                     // With 2 here and the design on, the percentage field is usable; the case
                     // before has 1 and the design off and expects -1.
                     task::facing_design_input.din_minimum_size = 2;
                     // The two switches are set to opposite positions on purpose. Both are usable
                     // with the design on, so the expected statuses 2 and 1 differ just because of
                     // their positions, and a rule that wrote one fixed status to both would fail.
                     switch_on(op + "input_design_toggle", true);
                     switch_on(op + "results_design_toggle", false);
                   },
                   {{op + "input_design_toggle", 2},
                    {op + "results_design_toggle", 1},
                    {dp + "din_percentage_field", 1},
                    {cp + "earth_pressure_permanent_field", -1},
                    {dp + "din_plate_table", -1},
                    {dp + "ec2_plate_table", kept}}},
        StatesCase{"code5_global_design_off_ec2_punching",
                   5,
                   [] {
                     // The facing design stays off here, yet the plate table of EC 2 is expected
                     // to be usable: for this table the design code and the punching check are
                     // enough. In the case before, punching is off and the code is DIN, so the DIN
                     // table is withdrawn and the table of the other code keeps its status.
                     task::facing_design_input.design_code = task::code_ec2_a;
                     task::facing_design_input.punching_check = 1;
                   },
                   {{cp + "earth_pressure_variable_field", -1}, {dp + "ec2_plate_table", 1}}},
        // C: "Allgem.", the polygonal pages, "Nachrechnen", "Grundbr./Erddr.".
        StatesCase{"code6_search_global_both_methods",
                   6,
                   [] {
                     // Both polygonal methods are on and there are two stages, so the stage table
                     // can be edited. Under the global standard the frames with partial factors
                     // are still withdrawn, and labels inside them are partly left alone, which is
                     // why some entries say kept and others -1.
                     slip_surface_options.method_one_body = 1;
                     slip_surface_options.method_two_bodies = 1;
                     stages(2);
                     switch_on(cp + "material_method_toggle", false);
                   },
                   joined({{cp + "optimise_lengths_toggle", 1},
                           {cp + "general_labels[8]", 1},
                           {cp + "required_safety_field", 1},
                           {cp + "safety_definition_list", 1},
                           {cp + "stage_table", 1},
                           {cp + "delete_stage_button", 1},
                           {cp + "recalc_subpage", 0},
                           {cp + "material_method_toggle", 1},
                           {cp + "material_stage.frame", -1},
                           {cp + "material_final.frame", -1},
                           {cp + "pullout_final.frame", -1},
                           {cp + "material_stage.labels[2]", kept},
                           {cp + "material_final.design_situation_list", kept},
                           {cp + "material_stage.consequence_class_list", -1},
                           {cp + "earth_pressure_labels[2]", 1},
                           {cp + "reduction_factor_field", 1}},
                          pullout_gam_e(-1))},
        StatesCase{"code6_search_ec7a_one_body_without_stages",
                   6,
                   [] {
                     // With one method on and no stages, a single frame remains, the final one for
                     // the material method. Entries inside the other frames are still checked: the
                     // consequence class of the final pull-out frame is expected at 1 although its
                     // frame has -1. The contents follow the standard, while the frames follow the
                     // method, the mode and the stages.
                     standard(2);
                     slip_surface_options.method_one_body = 1;
                     // Turns the earth pressure off, which is what the last two single entries of
                     // this case are about: the redistribution list and its label are expected at
                     // 0, whereas the case before has it on and finds the reduction factor usable.
                     option_switches[task::switch_earth_pressure_and_forces] = 2;
                     switch_on(cp + "material_method_toggle", true);
                   },
                   joined({{cp + "general_labels[8]", 0},
                           {cp + "required_safety_field", 0},
                           {cp + "safety_definition_list", 0},
                           {cp + "general_labels[6]", 0},
                           {cp + "material_method_toggle", 2},
                           {cp + "material_stage.frame", -1},
                           {cp + "material_final.frame", 1},
                           {cp + "pullout_stage.frame", -1},
                           {cp + "pullout_final.frame", -1},
                           {cp + "material_final.labels[2]", -1},
                           {cp + "material_final.load_case_class_list", -1},
                           {cp + "material_final.design_situation_list", 1},
                           {cp + "pullout_stage.labels[3]", 1},
                           {cp + "material_stage.labels[9]", 1},
                           {cp + "pullout_final.consequence_class_list", 1},
                           {cp + "redistribution_list", 0},
                           {cp + "earth_pressure_labels[3]", 0}},
                          pullout_gam_e(1))},
        StatesCase{"code6_recalculation_din1054_two_bodies",
                   6,
                   [] {
                     // Recalculation outweighs the stages: three are entered, yet the stage table
                     // and the stage frames are expected at -1 and just a final frame is left.
                     // With two sliding bodies this is the pull-out frame, although the material
                     // switch is set on and the one-body method is chosen; both method switches
                     // get 0, so the user cannot change the frame.
                     standard(3);
                     slip_surface_options.slip_surface_mode = task::recalculate_slip_surfaces;
                     task::recalculation_input.sliding_bodies = task::two_sliding_bodies;
                     slip_surface_options.method_one_body = 1;
                     stages(3);
                     switch_on(cp + "material_method_toggle", true);
                   },
                   joined({{cp + "optimise_lengths_toggle", 0},
                           {cp + "kink_point_list", 0},
                           {cp + "stages_heading", -1},
                           {cp + "stage_table", -1},
                           {cp + "insert_stage_button", -1},
                           {cp + "recalc_subpage", 1},
                           {cp + "recalc_polygon_labels[5]", 1},
                           {cp + "kink_x_field", 1},
                           {cp + "safety_definition_list", 1},
                           {cp + "material_method_toggle", 0},
                           {cp + "pullout_method_toggle", 0},
                           {cp + "material_stage.frame", -1},
                           {cp + "material_final.frame", -1},
                           {cp + "pullout_stage.frame", -1},
                           {cp + "pullout_final.frame", 1},
                           {cp + "material_stage.labels[2]", 1},
                           {cp + "pullout_final.load_case_class_list", 1},
                           {cp + "pullout_final.design_situation_list", -1},
                           {cp + "material_final.labels[9]", -1}},
                          pullout_gam_e(-1))},
        StatesCase{"code6_recalculation_ec7d_one_body",
                   6,
                   [] {
                     // One sliding body, as left by SetUp, gives the mirror image of the case
                     // before: the material frame is shown in place of the pull-out frame, and the
                     // field for the kink point gets 0 because it is usable just with two bodies.
                     // Under standard 4 the consequence class is withdrawn.
                     standard(4);
                     slip_surface_options.slip_surface_mode = task::recalculate_slip_surfaces;
                   },
                   {{cp + "recalc_polygon_labels[5]", 0},
                    {cp + "kink_x_field", 0},
                    {cp + "material_final.frame", 1},
                    {cp + "pullout_final.frame", -1},
                    {cp + "material_stage.consequence_class_list", -1}}},
        // D: "Ausgabeumf.".
        StatesCase{"code7_output",
                   7,
                   [] {
                     // The switch says that groundwater is present, but no points of its line are
                     // entered, and the report switch is expected at 0. The next case enters two
                     // points without touching this switch and expects it to be usable, so the
                     // points are what counts.
                     option_switches[task::switch_groundwater_present] = 1;
                     option_switches[task::switch_line_loads_present] = 1;
                     // A load switch and a count belong together here. Line loads make the common
                     // report switch of the surface loads usable in this case, and area loads do
                     // so in the next one, so either kind is enough.
                     task::line_load_table.load_count = 2;
                     switch_on(op + "surface_loads_toggle", true);
                     switch_on(op + "earth_pressure_toggle", true);
                     switch_on(op + "large_picture_toggles[1]", true);
                     // A scale entry needs its large picture to be chosen: graphics 1 and 9 have 1
                     // here and their scales are usable, graphic 4 has 2 and its scale is
                     // withdrawn although its switch is still usable. The flags set to 2 around
                     // these lines withdraw large pictures altogether, switch and scale.
                     task::report_graphic_options.large_graphic[1] = 1;
                     task::report_section_flags[11] = 2;
                     task::report_graphic_options.large_graphic[4] = 2;
                     task::report_section_flags[35] = 2;
                     task::report_section_flags[34] = 2;
                     task::report_graphic_options.large_graphic[9] = 1;
                   },
                   {{op + "groundwater_toggle", 0},
                    {op + "surface_loads_toggle", 2},
                    {op + "earth_pressure_toggle", 2},
                    {op + "picture_switches[3]", 0},
                    {op + "large_picture_toggles[3]", -1},
                    {op + "large_picture_toggles[1]", 2},
                    {op + "scale_entries[1]", 1},
                    {op + "large_picture_toggles[2]", -1},
                    {op + "scale_entries[2]", -1},
                    {op + "large_picture_toggles[4]", 1},
                    {op + "scale_entries[4]", -1},
                    {op + "large_picture_toggles[5]", -1},
                    {op + "large_picture_toggles[8]", -1},
                    {op + "scale_entries[8]", -1},
                    {op + "scale_entries[9]", 1}}},
        StatesCase{"code7_groundwater_and_stages",
                   7,
                   [] {
                     task::groundwater_lines.point_count = 2;
                     option_switches[task::switch_area_loads_present] = 1;
                     task::area_load_table.load_count = 1;
                     // One stage is enough to make picture 3 available, which the case before
                     // expects at 0 without stages. Its large version was chosen in the task, so
                     // its scale opens too; for picture 8 nothing was chosen, and its scale stays
                     // at -1 beside a usable switch.
                     stages(1);
                     task::report_graphic_options.large_graphic[3] = 1;
                     // The switches are put off so that a usable one has the status 1. Without
                     // this the result would depend on the positions the window was built with,
                     // since a switch that is on would give 2.
                     for (const char* t : {"groundwater_toggle", "surface_loads_toggle", "picture_switches[3]"})
                       switch_on(op + t, false);
                   },
                   {{op + "groundwater_toggle", 1},
                    {op + "surface_loads_toggle", 1},
                    {op + "picture_switches[3]", 1},
                    {op + "scale_entries[3]", 1},
                    {op + "large_picture_toggles[8]", 1},
                    {op + "scale_entries[8]", -1}}},
        // E: "Tragfähigkeit".
        StatesCase{"code8_ec7a_with_stages",
                   8,
                   [] {
                     // Standard 2 with the check on and stages present opens both blocks,
                     // including the consequence class and the eta factors that the cases for
                     // standards 3 and 4 expect to be withdrawn. The load case class is the one
                     // list here that has to stay at -1.
                     standard(2);
                     slip_surface_options.capacity_check = 1;
                     stages(2);
                     switch_on(op + "nail_capacity_toggle", true);
                   },
                   {{cp + "capacity_stage.labels[1]", 1},
                    {cp + "capacity_stage.labels[2]", -1},
                    {cp + "capacity_stage.labels[4]", 1},
                    {cp + "capacity_stage.consequence_class_list", 1},
                    {cp + "capacity_stage.labels[8]", 1},
                    {cp + "capacity_stage.eta_nail_field", 1},
                    {cp + "capacity_final.labels[4]", 1},
                    {cp + "capacity_final.eta_anchor_field", 1},
                    {cp + "capacity_final.load_case_class_list", -1},
                    {cp + "capacity_labels[2]", 1},
                    {cp + "capacity_lengths_list", 1},
                    {op + "nail_capacity_toggle", 2}}},
        // The stage block labels what it shows, as the final block does.
        StatesCase{"code8_ec7d_with_stages",
                   8,
                   [] {
                     // Differs from the case before by the standard: the consequence class and the
                     // eta factor for anchors go to -1 in the stage block, while the cohesion
                     // remains. A single stage is enough to open the block.
                     standard(4);
                     slip_surface_options.capacity_check = 1;
                     stages(1);
                   },
                   {{cp + "capacity_stage.labels[4]", -1},
                    {cp + "capacity_stage.consequence_class_list", -1},
                    {cp + "capacity_stage.labels[8]", 1},
                    {cp + "capacity_stage.cohesion_field", 1},
                    {cp + "capacity_stage.eta_anchor_field", -1}}},
        StatesCase{"code8_ec7d_without_stages",
                   8,
                   [] {
                     // Without stages the whole stage block is withdrawn, down to the button for
                     // the initial values, and the final block is still usable. The report switch
                     // was put off, so its status is 1 here and 2 in the first case for this code.
                     standard(4);
                     slip_surface_options.capacity_check = 1;
                     switch_on(op + "nail_capacity_toggle", false);
                   },
                   {{cp + "capacity_stage.steel_field", -1},
                    {cp + "capacity_stage.labels[1]", -1},
                    {cp + "capacity_stage.initial_values_button", -1},
                    {cp + "capacity_final.labels[4]", -1},
                    {cp + "capacity_final.eta_anchor_field", -1},
                    {cp + "capacity_final.labels[13]", -1},
                    {cp + "capacity_final.design_situation_list", 1},
                    {cp + "capacity_final.labels[8]", 1},
                    {cp + "capacity_final.steel_field", 1},
                    {op + "nail_capacity_toggle", 1}}},
        StatesCase{"code8_din1054",
                   8,
                   [] {
                     // Under standard 3 the load case class takes the place of the design
                     // situation, so one list is expected at 1 and the other at -1. Labels are
                     // checked beside their lists, because a label left standing without its list
                     // would not be noticed otherwise.
                     standard(3);
                     slip_surface_options.capacity_check = 1;
                     stages(1);
                   },
                   {{cp + "capacity_stage.labels[4]", -1},
                    {cp + "capacity_stage.consequence_class_list", -1},
                    {cp + "capacity_stage.labels[8]", 1},
                    {cp + "capacity_stage.load_case_class_list", 1},
                    {cp + "capacity_final.labels[2]", 1},
                    {cp + "capacity_final.labels[4]", -1},
                    {cp + "capacity_final.design_situation_list", -1},
                    {cp + "capacity_final.labels[8]", 1}}},
        // Either reason withdraws the report switch of the capacity results.
        StatesCase{"code8_check_off",
                   8,
                   [] {
                     // Everything but the check speaks for showing the results: the standard has
                     // partial factors, there are stages and the report switch was on. The switch
                     // is still expected at 0. The case after this one turns the check on under
                     // the global standard and expects 0 again, but there the list of lengths
                     // stays usable.
                     standard(2);
                     stages(2);
                     switch_on(op + "nail_capacity_toggle", true);
                   },
                   {{op + "nail_capacity_toggle", 0},
                    {cp + "capacity_lengths_list", -1},
                    {cp + "capacity_final.labels[1]", -1},
                    {cp + "capacity_stage.nail_field", -1}}},
        StatesCase{"code8_global_check_on",
                   8,
                   [] { slip_surface_options.capacity_check = 1; },
                   {{op + "nail_capacity_toggle", 0},
                    {cp + "capacity_lengths_list", 1},
                    {cp + "capacity_final.steel_field", -1}}},
        // F: "kreisf.Gleitfl.".
        StatesCase{"code9_grid_search_ec7a",
                   9,
                   [] {
                     // A grid needs the corner points and the radius step, so those are usable and
                     // the step between centres is withdrawn. The automatic search in the next
                     // case turns this round. The earth resistance opens with the passive pressure
                     // chosen below and stays closed in the next case, where the arc has no
                     // wedges.
                     standard(2);
                     slip_surface_options.method_circles = 1;
                     task::circle_search_input.arc_wedges = task::arc_passive_pressure;
                     stages(1);
                   },
                   {{cp + "circle_frame", 1},
                    {cp + "circle_labels[10]", -1},
                    {cp + "lengths_used_list", -1},
                    {cp + "earth_resistance_field", 1},
                    {cp + "circle_labels[9]", -1},
                    {cp + "centre_step_field", -1},
                    {cp + "p1_x_field", 1},
                    {cp + "circle_labels[6]", 1},
                    {cp + "radius_step_field", 1},
                    {cp + "circle_stage.frame", 1},
                    {cp + "circle_stage.load_case_class_list", -1},
                    {cp + "circle_stage.design_situation_list", 1},
                    {cp + "circle_final.consequence_class_list", 1},
                    {cp + "circle_final.labels[12]", 1},
                    {cp + "circle_final.gam_e_variable_field", 1},
                    {cp + "circle_stage.labels[11]", 1}}},
        StatesCase{"code9_automatic_search_ec7d",
                   9,
                   [] {
                     standard(4);
                     slip_surface_options.method_circles = 1;
                     // Makes the list of the lengths used available; the grid case leaves the
                     // optimisation off and expects that list at -1.
                     slip_surface_options.optimise_lengths = 1;
                     option_switches[task::switch_circle_centres] = task::centres_automatic;
                   },
                   {{cp + "centre_step_field", 1},
                    {cp + "p3_y_field", -1},
                    {cp + "circle_labels[3]", -1},
                    {cp + "earth_resistance_field", -1},
                    {cp + "lengths_used_list", 1},
                    {cp + "circle_stage.frame", -1},
                    {cp + "circle_final.frame", 1},
                    {cp + "circle_final.consequence_class_list", -1},
                    {cp + "circle_final.gam_e_permanent_field", -1}}},
        StatesCase{"code9_off_recalculation_global",
                   9,
                   [] { slip_surface_options.slip_surface_mode = task::recalculate_slip_surfaces; },
                   {{cp + "circle_frame", -1},
                    {cp + "p1_x_field", -1},
                    {cp + "circle_labels[2]", -1},
                    {cp + "circle_stage.frame", -1},
                    {cp + "circle_final.frame", -1},
                    {cp + "circle_final.initial_values_button", -1},
                    {cp + "circle_stage.labels[1]", -1},
                    {cp + "circle_final.water_field", -1}}},
        StatesCase{"code9_on_recalculation_din1054",
                   9,
                   [] {
                     // The circle method is on, but in recalculation there is nothing to search
                     // for, so the centres, the steps and the corner points are withdrawn. The two
                     // stages do not bring the stage frame back. What remains is the final frame
                     // with the load case class of this standard.
                     standard(3);
                     slip_surface_options.method_circles = 1;
                     slip_surface_options.slip_surface_mode = task::recalculate_slip_surfaces;
                     stages(2);
                   },
                   {{cp + "circle_centres_list", -1},
                    {cp + "centre_step_field", -1},
                    {cp + "p1_y_field", -1},
                    {cp + "circle_frame", -1},
                    {cp + "circle_stage.frame", -1},
                    {cp + "circle_final.frame", 1},
                    {cp + "circle_final.load_case_class_list", 1},
                    {cp + "circle_final.design_situation_list", -1},
                    {cp + "circle_final.labels[4]", -1}}},
        // G: "Grundbr./Erddr.".
        StatesCase{"code10_on_b_4435",
                   10,
                   [] {
                     // The bearing method decides here which list and which factors are offered,
                     // not the safety standard, which is still the global one from SetUp. This
                     // method uses the class list with the factors on phi and c; the next case
                     // uses the situation list with those on g and water.
                     option_switches[task::switch_bearing_method] = task::bearing_partial_on_b_4435;
                     option_switches[task::switch_bearing_check] = 1;
                   },
                   {{cp + "bearing_method_list", 1},
                    {cp + "bearing_labels[6]", -1},
                    {cp + "bearing_optimised_lengths_toggle", -1},
                    {cp + "bearing_factor_labels[1]", 1},
                    {cp + "bearing_factor_labels[2]", 1},
                    {cp + "bearing_factor_labels[3]", -1},
                    {cp + "bearing_class_list", 1},
                    {cp + "bearing_load_case_list", -1},
                    {cp + "bearing_situation_list", -1},
                    {cp + "bearing_phi_factor_entry", 1},
                    {cp + "bearing_c_factor_label", 1},
                    {cp + "bearing_g_factor_entry", -1},
                    {cp + "sliding_resistance_factor_label", -1}}},
        StatesCase{"code10_ec7d_sliding_only",
                   10,
                   [] {
                     option_switches[task::switch_bearing_method] = task::bearing_ec7_d_din_1054;
                     // Sliding alone is enough to open the list and the factors of the chosen
                     // method. The switch for the optimised lengths stays withdrawn although the
                     // optimisation is on. The case for DIN 4017 of 1979 has the bearing check on
                     // as well and expects that switch to be usable.
                     option_switches[task::switch_sliding_check] = 1;
                     slip_surface_options.optimise_lengths = 1;
                   },
                   {{cp + "bearing_situation_list", 1},
                    {cp + "bearing_factor_labels[3]", 1},
                    {cp + "bearing_factor_labels[2]", -1},
                    {cp + "bearing_phi_factor_label", -1},
                    {cp + "bearing_phi_factor_entry", -1},
                    {cp + "bearing_c_factor_label", -1},
                    {cp + "bearing_g_factor_entry", 1},
                    {cp + "bearing_water_factor_label", 1},
                    {cp + "bearing_initial_values_button", 1},
                    {cp + "bearing_optimised_lengths_toggle", -1}}},
        StatesCase{"code10_din_4017_checks_off",
                   10,
                   [] { option_switches[task::switch_bearing_method] = task::bearing_partial_din_4017_2006; },
                   {{cp + "bearing_labels[5]", -1},
                    {cp + "bearing_method_list", -1},
                    {cp + "bearing_factor_labels[1]", -1},
                    {cp + "bearing_load_case_list", -1},
                    {cp + "bearing_g_factor_entry", -1}}},
        StatesCase{"code10_global_method_checks_off_keeps_the_panel",
                   10,
                   [] { option_switches[task::switch_bearing_method] = task::bearing_global_din_4017; },
                   {{cp + "bearing_method_list", -1},
                    {cp + "bearing_factor_labels[1]", kept},
                    {cp + "bearing_g_factor_entry", kept}}},
        StatesCase{"code10_din_4017_1979_optimised_lengths",
                   10,
                   [] {
                     // This method shows the load case list in place of the class list and has a
                     // factor on q but none on c. The switch for optimised lengths was put on
                     // beforehand, so a usable one has to read 2.
                     option_switches[task::switch_bearing_method] = task::bearing_partial_din_4017_1979;
                     option_switches[task::switch_bearing_check] = 1;
                     slip_surface_options.optimise_lengths = 1;
                     switch_on(cp + "bearing_optimised_lengths_toggle", true);
                   },
                   {{cp + "bearing_labels[6]", 1},
                    {cp + "bearing_optimised_lengths_toggle", 2},
                    {cp + "bearing_load_case_list", 1},
                    {cp + "bearing_class_list", -1},
                    {cp + "bearing_c_factor_entry", -1},
                    {cp + "bearing_q_factor_label", 1}}},
        // Code 0 runs every group but the presets.
        StatesCase{"code0_all_groups",
                   0,
                   [] {
                     // Takes one entry or more from each group to show that a single call reaches
                     // them all. The design code is the one from SetUp, so the ÖNORM page opens;
                     // there are no variable loads and no bearing checks, so the entries for those
                     // are at -1. The switch for the short printout must keep its status, since
                     // the presets would overwrite the user's selection.
                     standard(2);
                     task::facing_design_input.facing_design_on = 1;
                     slip_surface_options.method_circles = 1;
                     slip_surface_options.capacity_check = 1;
                     switch_on(op + "input_design_toggle", false);
                   },
                   {{dp + "onorm_subpage", 1},
                    {op + "input_design_toggle", 1},
                    {cp + "general_labels[3]", -1},
                    {cp + "capacity_subpage", 1},
                    {op + "picture_switches[3]", 0},
                    {cp + "capacity_final.eta_nail_field", 1},
                    {cp + "circle_final.gam_e_permanent_field", 1},
                    {cp + "bearing_method_list", -1},
                    {op + "short_input_toggle", kept}}}),
    [](const ::testing::TestParamInfo<StatesCase>& info) { return std::string(info.param.name); });

// Without any variable load the variable-loads switch is turned off and withdrawn, also when the
// user had it on; the task stores 2 without an undo entry. A variable load makes it usable.
TEST_F(WidgetStates, VariableLoadsFollowTheLoads) {
  // Task and widget are both switched on first, so that the rule has something to take back in
  // each of them.
  const int32 toggle = core::checks_page_widgets.variable_loads_toggle;
  slip_surface_options.variable_loads = task::toggle_on;
  gm::set_toggle_switch(toggle, 1);
  gui::update_widget_states(6);
  EXPECT_EQ(slip_surface_options.variable_loads, task::toggle_off);
  // Starts at 1, the value that must not come back, so the check cannot pass just because the
  // query left the variable alone.
  int32 on = 1;
  gm::enq_toggle_switch(toggle, on);
  EXPECT_EQ(on, 0);
  EXPECT_EQ(gm::enq_widget_status(toggle), -1);
  EXPECT_EQ(gm::enq_widget_status(core::checks_page_widgets.general_labels[3]), -1);
  // The rule changed the task by itself, not the user. An entry here would let Undo bring back a
  // setting that the rules forbid for these loads.
  EXPECT_EQ(core::undo_buffer.entry_count, 0);

  // The count has to reach the row that is marked: rows are counted from 1, and the variable load
  // is put in row 3, the last of three.
  task::area_load_table.load_count = 3;
  task::area_load_table.load_variable[3] = 1;
  // The first call put the switch off, so it is set again here. The task flag still says off from
  // that call, and the expected status is 2, which shows that the status follows the position of
  // the switch and not the flag.
  gm::set_toggle_switch(toggle, 1);
  gui::update_widget_states(6);
  EXPECT_EQ(gm::enq_widget_status(toggle), 2);
  EXPECT_EQ(gm::enq_widget_status(core::checks_page_widgets.general_labels[3]), 1);
}

// Under DIN 1054 the two-body method is the only polygonal method switched on.
TEST_F(WidgetStates, DinMakesTheTwoBodyMethodTheOnlyOne) {
  // The start is the reverse of what the standard allows: the one-body method on and the two-body
  // method off. One call has to exchange the two, so a rule that only switched one of them would
  // be caught.
  slip_surface_options.safety_standard = task::standard_din_1054;
  slip_surface_options.method_one_body = task::toggle_on;
  slip_surface_options.method_two_bodies = task::toggle_off;
  gui::update_widget_states(6);
  EXPECT_EQ(slip_surface_options.method_one_body, task::toggle_off);
  EXPECT_EQ(slip_surface_options.method_two_bodies, task::toggle_on);
  // The frame switches follow the exchange: the pull-out switch belongs to the two-body method and
  // reads 2, that is on, while the material switch reads 1, usable but off.
  EXPECT_EQ(gm::enq_widget_status(core::checks_page_widgets.material_method_toggle), 1);
  EXPECT_EQ(gm::enq_widget_status(core::checks_page_widgets.pullout_method_toggle), 2);
  // Corrections made by the rules do not count as input, so the task must not be marked as
  // changed. The presets differ in this: they are started by the user and set the mark.
  EXPECT_EQ(core::program_state.data_modified, 0);
}

// Black on white is the look of a cell that takes input. This is not the opposite of spare_cell: a
// cell with any other pair of colours fails both, so a test for one look cannot be replaced by the
// negation of the other. The column comes before the row in the arguments, as in the toolkit call.
bool usable_cell(int32 table, int32 column, int32 row) {
  gm::CellAttributes a;
  gm::enq_cell_attribs(table, column, row, a);
  return a.background == 0xFFFFFF && a.foreground == 0;
}
// Text and background have the same grey, so whatever the cell still contains cannot be read.
bool spare_cell(int32 table, int32 column, int32 row) {
  gm::CellAttributes a;
  gm::enq_cell_attribs(table, column, row, a);
  return a.background == 0xEEEEEE && a.foreground == 0xEEEEEE;
}

// The grade table's columns 2 to 5 of the sections follow the design switch.
TEST_F(WidgetStates, GradeTableColumnsFollowTheDesignSwitch) {
  const int32 table = core::design_page_widgets.design_section_table;
  // Two sections make row 2 the last one the rule may touch. The design switch is still off from
  // SetUp, so columns 2 to 5 of that row have to be grey.
  task::wall_section_table.section_count = 2;
  gui::update_widget_states(1);
  for (int32 c = 2; c <= 5; ++c) EXPECT_TRUE(spare_cell(table, c, 2)) << c;
  // The limits of the rule: column 1 does not depend on the design switch, and row 3 has no
  // section and is left alone by this call. Greying the rows beyond the sections is the work of
  // the relayout, which the next test covers.
  EXPECT_FALSE(spare_cell(table, 1, 1));
  EXPECT_FALSE(spare_cell(table, 2, 3));
  task::facing_design_input.facing_design_on = task::toggle_on;
  gui::update_widget_states(1);
  for (int32 c = 2; c <= 5; ++c) EXPECT_TRUE(usable_cell(table, c, 2)) << c;
}

// The relayout of the design tables (after a section is inserted, after a task is read) keeps the
// rule of the design switch, and a row without a section takes no input.
TEST_F(WidgetStates, DesignTableRowsAreTheSectionsAfterARelayout) {
  const core::DesignPageWidgets& d = core::design_page_widgets;
  task::wall_section_table.section_count = 2;
  for (int32 design : {task::toggle_off, task::toggle_on}) {
    task::facing_design_input.facing_design_on = design;
    // The rules run first and the relayout second, because the relayout is what could undo the
    // colours. Checking after the first call alone would not show whether it sets the cells back
    // to usable.
    gui::update_widget_states(1);
    gui::relayout_input_tables(12);
    const bool on = design == task::toggle_on;
    for (int32 s = 1; s <= 2; ++s) {
      EXPECT_TRUE(usable_cell(d.design_section_table, 1, s)) << s;
      // The comparison with the switch covers both directions in one line: with the design off a
      // usable cell fails, with the design on a grey one does.
      for (int32 c = 2; c <= 5; ++c) EXPECT_EQ(usable_cell(d.design_section_table, c, s), on) << c << " " << s;
    }
    // The plate tables are included although their own rules did not run, so grey in row 3 must
    // come from the relayout. It is expected for both positions of the design switch.
    for (int32 table : {d.design_section_table, d.din_plate_table, d.ec2_plate_table})
      for (int32 c = 1; c <= 5; ++c) EXPECT_TRUE(spare_cell(table, c, 3)) << "no section in row 3, column " << c;
  }
}

// The plate columns of a section follow its rows: nail rows (no anchor body) open the nail
// plate, anchor rows the anchor plate; the width column of a circular plate and every column of
// a section without rows are grey.
TEST_F(WidgetStates, PlateColumnsFollowTheRowsOfEachSection) {
  // Columns 1 to 3 describe the nail plate and 4 to 6 the anchor plate, with the width in columns
  // 3 and 6. The three sections cover a section with nails, a mixed one and an empty one, so each
  // column is seen both usable and grey.
  task::WallSectionTable& w = task::wall_section_table;
  task::FacingDesignInput& f = task::facing_design_input;
  f.design_code = task::code_ec2_d;
  f.punching_check = task::toggle_on;
  w.section_count = 3;
  w.nail_row_count[1] = 2;  // nails only
  w.nail_row_count[2] = 2;  // a nail and an anchor
  // A body length above zero is what turns the second row of section 2 into an anchor. Its first
  // row keeps the length from the fresh state and counts as a nail, so this section has both
  // kinds.
  w.nail_tables[2][2][task::col_body_length] = 4.0f;
  f.nail_plate_shape[1] = task::plate_circle;
  f.nail_plate_shape[2] = task::plate_rectangle;
  f.anchor_plate_shape[2] = task::plate_circle;
  gui::update_widget_states(5);
  const int32 table = core::design_page_widgets.ec2_plate_table;
  EXPECT_EQ(gm::enq_widget_status(table), 1);
  // Section 1 has nails with a circular plate: columns 1 and 2 are usable, the width in column 3
  // is grey, and without an anchor row columns 4 to 6 are grey as well.
  EXPECT_TRUE(usable_cell(table, 1, 1) && usable_cell(table, 2, 1));
  EXPECT_TRUE(spare_cell(table, 3, 1));
  for (int32 c = 4; c <= 6; ++c) EXPECT_TRUE(spare_cell(table, c, 1)) << c;
  // Section 2 has a rectangular nail plate, which opens column 3, and a circular anchor plate,
  // which leaves column 6 as the one grey cell of the row.
  for (int32 c = 1; c <= 5; ++c) EXPECT_TRUE(usable_cell(table, c, 2)) << c;
  EXPECT_TRUE(spare_cell(table, 6, 2));
  for (int32 c = 1; c <= 6; ++c) EXPECT_TRUE(spare_cell(table, c, 3)) << c;
}

// Reads the position from the widget, not from the task, so the preset test can check both sides
// separately. The constant task::toggle_on has the same name and is always written with its
// namespace here.
bool toggle_on(const std::string& name) {
  int32 on = 0;
  gm::enq_toggle_switch(handle(name), on);
  return on == 1;
}

// "Kurzausdruck" switches the listed report sections off and the two short printouts on, "Lang-
// ausdruck" the reverse, each change recorded: in one undo group, one Undo takes them all back.
TEST_F(WidgetStates, PresetsSwitchTheReportSectionsWithUndo) {
  // SetUp switched on the flags in the task but not the widgets. These are put on here so that the
  // preset has a visible change to make and Undo has an earlier position to return to.
  for (const char* t : {"wall_sections_toggle", "earth_pressure_toggle", "picture_switches[9]"})
    switch_on(op + t, true);
  gm::set_list_entry(core::output_page_widgets.slice_values_list, gm::list_select, 3);
  // The group is opened and closed around the call by the caller. It joins the separate entries
  // that the preset records, so that a single Undo can take back the whole selection.
  core::undo_group_begin();
  gui::update_widget_states(11);
  core::undo_group_end();
  for (int k : {1, 2, 4, 5, 7, 8, 10, 11, 15, 16, 18, 19, 20, 21, 22, 23, 24, 25, 30, 31, 32, 33, 34, 35, 36, 38})
    EXPECT_EQ(task::report_section_flags[k], task::toggle_off) << k;
  // Not an on/off flag like its neighbours: the short preset is expected to leave 1 here and the
  // long one 4. It is checked together with the list of the slice values, which goes from 3 to 1.
  EXPECT_EQ(task::report_section_flags[17], 1);
  EXPECT_EQ(task::report_section_flags[28], task::toggle_on);
  EXPECT_EQ(task::report_section_flags[29], task::toggle_on);
  EXPECT_FALSE(toggle_on(op + "wall_sections_toggle"));
  EXPECT_FALSE(toggle_on(op + "picture_switches[9]"));
  EXPECT_TRUE(toggle_on(op + "short_results_toggle"));
  EXPECT_EQ(gm::enq_list_status(core::output_page_widgets.slice_values_list), 1);
  EXPECT_EQ(core::program_state.data_modified, 1);
  const int32 entries = core::undo_buffer.entry_count;
  // Six changes are certain from the start above: three switches go off, the list moves from 3 to
  // 1, and the two short printouts go on. Stopping here if there are fewer keeps the loop below
  // from passing on an empty buffer.
  ASSERT_GE(entries, 6);
  for (int32 n = 1; n <= entries; ++n) EXPECT_EQ(core::undo_buffer.group[n], core::undo_buffer.group[1]);

  // Called once for all the entries. The list has to return to 3, the user's choice, and not to
  // some default, which shows that the earlier value was recorded.
  app::undo_last_input();
  EXPECT_TRUE(toggle_on(op + "wall_sections_toggle"));
  EXPECT_TRUE(toggle_on(op + "earth_pressure_toggle"));
  EXPECT_FALSE(toggle_on(op + "short_input_toggle"));
  EXPECT_EQ(gm::enq_list_status(core::output_page_widgets.slice_values_list), 3);

  // Runs on the restored selection and without a group around it, so this part checks just the
  // resulting flags and switches of the long printout.
  gui::update_widget_states(12);
  EXPECT_EQ(task::report_section_flags[36], task::toggle_on);
  EXPECT_EQ(task::report_section_flags[17], 4);
  EXPECT_EQ(task::report_section_flags[28], task::toggle_off);
  EXPECT_TRUE(toggle_on(op + "picture_switches[3]"));
  EXPECT_FALSE(toggle_on(op + "short_input_toggle"));
}

}  // namespace
