// The handler of the page "Nachweise": the page read first, then the widget's help, picture and
// sketch (some sketches on the select callback only), the stage table's wall sketch, the
// default buttons as one undo step, the bearing list that keeps the user's factors on a mere
// click, and the stage buttons that do nothing without stages.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/undo_buffer.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "core/undo_buffer.h"
#include "core/undo_buffer_data.h"
#include "core/widget_handles.h"
#include "gui/masks.h"
#include "kit/gm.h"
#include "kit/gm_input.h"
#include "kit/headless.h"
#include "mask_fixture.h"
#include "task/task.h"
#include "task/task_data.h"

namespace {

constexpr int32 plain = 1;
constexpr int32 select = 0;
constexpr int32 change = 2;
const std::string no_help = "(none)";

core::ChecksPageWidgets& page() { return core::checks_page_widgets; }
core::SketchState& sketch() { return core::program_state.sketch_state; }

class MethodsHandler : public test_support::MaskFixture {
 protected:
  void SetUp() override {
    MaskFixture::SetUp();
    app::load_task_defaults(1);
    core::empty_undo_buffer();
    core::program_state.data_modified = 0;
    forget_shown();
  }
  // Nothing shown yet: no help key, no picture, no sketch.
  static void forget_shown() {
    core::program_paths.last_help_key = no_help;
    sketch().last_picture_number = 0;
    sketch().last_picture_option = -1;
    sketch().graphic_kind = 0;
  }
  static void expect_shown(const std::string& help, int32 picture, int32 option, int32 graphic_kind,
                           const std::string& where) {
    EXPECT_EQ(core::program_paths.last_help_key, help) << where;
    EXPECT_EQ(sketch().last_picture_number, picture) << where;
    if (picture != 0) {
      EXPECT_EQ(sketch().last_picture_option, option) << where;
    }
    EXPECT_EQ(sketch().graphic_kind, graphic_kind) << where;
  }
  // A click into a cell of the stage table, as the kit reports it to the handler.
  static void touch_stage_cell(int32 column, int32 row, int32 kind) {
    ASSERT_TRUE(gm::headless::click_cell(page().stage_table, column, row));
    while (gm::action() > 0) {
    }
    gui::handle_methods_tab(page().stage_table, kind);
  }
};

// The list "Norm": the general sketch on the select callback only; help and picture on both.
TEST_F(MethodsHandler, TheStandardListSketchesOnSelectOnly) {
  gui::handle_methods_tab(page().standard_list, select);
  expect_shown("[HELP Verf1]", 45, 1, 5, "select");
  forget_shown();
  gui::handle_methods_tab(page().standard_list, plain);
  expect_shown("[HELP Verf1]", 45, 1, 0, "plain");
}

// What a widget shows under the task's choices.
struct ShownCase {
  const char* name;
  std::function<int32()> widget;
  int32 standard;
  int32 kind;
  std::string help;
  int32 picture;
  int32 option;
  int32 graphic_kind;
};

class MethodsHandlerShows : public MethodsHandler, public ::testing::WithParamInterface<ShownCase> {};

TEST_P(MethodsHandlerShows, HelpPictureAndSketch) {
  const ShownCase& c = GetParam();
  task::slip_surface_options.safety_standard = c.standard;
  task::slip_surface_options.variable_loads = task::toggle_off;
  gui::fill_all_masks(1);
  gui::read_all_masks();
  forget_shown();
  gui::handle_methods_tab(c.widget(), c.kind);
  expect_shown(c.help, c.picture, c.option, c.graphic_kind, c.name);
  EXPECT_EQ(core::program_state.active_widget, c.widget()) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Widgets, MethodsHandlerShows,
    ::testing::Values(
        ShownCase{"global material factor", [] { return page().material_stage.friction_field; }, 1, select, no_help, 45,
                  0, 0},
        ShownCase{"EC7:2009 material factor", [] { return page().material_final.nail_field; }, 2, select,
                  "[HELP TeilsIn12]", 45, 0, 0},
        ShownCase{"EC7:2014 pull-out factor", [] { return page().pullout_stage.water_field; }, 4, plain,
                  "[HELP TeilsIn3]", 45, 0, 0},
        ShownCase{"DIN circle factor", [] { return page().circle_final.cohesion_field; }, 3, select, "[HELP Stan7]", 32,
                  1, 0},
        ShownCase{"circle water", [] { return page().circle_stage.water_field; }, 1, select, "[HELP Stan20]", 32, 1, 0},
        ShownCase{"Gam_E outside EC7:2009", [] { return page().pullout_final.gam_e_variable_field; }, 4, select,
                  no_help, 0, 0, 0},
        ShownCase{"capacity anchors", [] { return page().capacity_final.anchor_variable_field; }, 2, select,
                  "[HELP TeilsIn5]", 45, 0, 0},
        ShownCase{"variable loads off", [] { return page().variable_loads_toggle; }, 1, plain, "[HELP VerLast]", 42, 1,
                  5},
        ShownCase{"centre step", [] { return page().centre_step_field; }, 1, plain, "[HELP Stan4]", 37, 1, 0},
        ShownCase{"radius step", [] { return page().radius_step_field; }, 1, plain, "[HELP Stan9]", 65, 1, 9},
        ShownCase{"grid corner", [] { return page().p3_y_field; }, 1, select, "[HELP Stan31]", 35, 4, 9},
        ShownCase{"earth resistance", [] { return page().earth_resistance_field; }, 1, select, "[HELP Stan4]", 0, 0, 0},
        ShownCase{"redistribution", [] { return page().redistribution_list; }, 1, select, "[HELP Erddr2]", 30, 1, 5},
        ShownCase{"circle analysis switch", [] { return page().circle_analysis_toggle; }, 1, select, no_help, 0, 0,
                  0}));

// The recalculation's entries: the given slip surface or the methods sketch on every kind.
TEST_F(MethodsHandler, TheRecalculationEntriesSketchTheGivenSurfaceAndTheCircle) {
  task::slip_surface_options.slip_surface_mode = task::recalculate_slip_surfaces;
  gui::fill_all_masks(1);
  gui::read_all_masks();
  sketch().current_subelement = 4;
  gui::handle_methods_tab(page().kink_y_field, plain);
  expect_shown("[HELP GlNachr]", 62, 2, 6, "kink point y");
  // The handler clears the stage; the sketch of the given surface leaves -1 (no point numbers).
  EXPECT_EQ(sketch().current_subelement, -1);
  gui::handle_methods_tab(page().radius_field, plain);
  expect_shown("[HELP StanM]", 63, 3, 4, "radius");
  EXPECT_EQ(sketch().section_drawn, 0);
}

// The stage table: a row with a stage draws the wall sketch with that stage; a row below the
// stages only the help and the picture of the column.
TEST_F(MethodsHandler, TheStageTableSketchesOnlyARowWithAStage) {
  task::ConstructionStageTable& t = task::construction_stage_table;
  t.stage_count = 2;
  t.stage_level[2] = t.stage_level[1] - 2.0f;
  gui::fill_all_masks(1);
  gui::read_all_masks();
  forget_shown();
  touch_stage_cell(3, 4, select);
  expect_shown("[HELP Bauz]", 44, 3, 0, "below the stages");
  EXPECT_EQ(core::program_state.active_row, 4);
  touch_stage_cell(2, 2, change);
  expect_shown("[HELP Bauz]", 44, 2, 18, "second stage");
  EXPECT_EQ(sketch().current_subelement, 2);
}

// The handler reads the page first: a value typed in is in the task when the widget acts.
TEST_F(MethodsHandler, ThePageIsReadBeforeTheWidgetActs) {
  gm::set_value_setting_real(page().required_safety_field, 1.75f);
  gui::handle_methods_tab(page().kink_point_list, plain);
  EXPECT_FLOAT_EQ(task::slip_surface_options.required_safety, 1.75f);
  EXPECT_EQ(core::program_state.data_modified, 1);
}

// "Anfangswerte" of a panel: the defaults of its choice, one undo step for every value.
TEST_F(MethodsHandler, ADefaultButtonIsOneUndoStep) {
  task::slip_surface_options.safety_standard = task::standard_ec7_2009;
  task::load_case_selections.circle_situation[2] = 2;
  gui::fill_all_masks(1);
  gui::read_all_masks();
  core::empty_undo_buffer();
  const core::PartialFactorFrame& f = page().circle_final;
  for (int32 e : {f.permanent_field, f.friction_field, f.cohesion_field, f.nail_field})
    gm::set_value_setting_real(e, 2.5f);
  gui::read_methods_mask();
  const task::CircleFactorSet typed = task::partial_factor_sets.circle_factor_set[2];
  const int32 entries = core::undo_buffer.entry_count;
  gui::handle_methods_tab(f.initial_values_button, select);
  EXPECT_NE(task::partial_factor_sets.circle_factor_set[2], typed);
  ASSERT_GT(core::undo_buffer.entry_count, entries + 1);
  for (int32 n = entries + 1; n <= core::undo_buffer.entry_count; ++n)
    EXPECT_EQ(core::undo_buffer.group[n], core::undo_buffer.group[entries + 1]);
  app::undo_last_input();
  EXPECT_EQ(core::undo_buffer.entry_count, entries);
  EXPECT_EQ(task::partial_factor_sets.circle_factor_set[2], typed);
}

// A click on the bearing panel's load-case list that leaves its choice keeps the user's
// factors; another choice puts in its defaults.
TEST_F(MethodsHandler, TheBearingLoadCaseListReplacesFactorsOnlyOnAChangedChoice) {
  task::option_switches[task::switch_bearing_method] = task::bearing_partial_din_4017_1979;
  task::load_case_selections.bearing_situation = 1;
  gui::fill_all_masks(1);
  gui::read_all_masks();
  gm::set_value_setting_real(page().bearing_phi_factor_entry, 1.77f);
  const int32 list = page().bearing_load_case_list;
  gui::handle_methods_tab(list, select);
  gui::handle_methods_tab(list, plain);
  EXPECT_FLOAT_EQ(task::partial_factor_sets.bearing_partial_factors.bearing_gamma_phi, 1.77f);
  EXPECT_EQ(core::program_paths.last_help_key, "[HELP Lastf1]");

  gm::set_list_entry(list, gm::list_select, 3);
  gui::handle_methods_tab(list, plain);
  EXPECT_EQ(task::load_case_selections.bearing_situation, 3);
  EXPECT_NE(task::partial_factor_sets.bearing_partial_factors.bearing_gamma_phi, 1.77f);
  EXPECT_FLOAT_EQ(gm::enq_value_setting(page().bearing_phi_factor_entry),
                  task::partial_factor_sets.bearing_partial_factors.bearing_gamma_phi);
}

// Without a construction stage both stage buttons do nothing.
TEST_F(MethodsHandler, TheStageButtonsDoNothingWithoutStages) {
  task::construction_stage_table.stage_count = 0;
  task::slip_surface_options.slip_surface_mode = task::recalculate_slip_surfaces;
  gui::fill_all_masks(1);
  gui::read_all_masks();
  core::empty_undo_buffer();
  core::program_state.data_modified = 0;
  const task::TaskData before = task::capture_task_data();
  gui::handle_methods_tab(page().insert_stage_button, select);
  gui::handle_methods_tab(page().delete_stage_button, select);
  EXPECT_TRUE(task::capture_task_data() == before);
  EXPECT_EQ(core::undo_buffer.entry_count, 0);
  EXPECT_EQ(core::program_state.data_modified, 0);
}

// "Anf.werte" of a panel whose design situation holds no choice yet, as after changing the
// standard from DIN 1054 to EC7:2014 (D): the status bar says what to choose first, and
// neither the factors nor the undo buffer change.
struct MissingChoiceCase {
  const char* name;
  std::function<int32()> button;
  std::function<int32()> entry;
};

class DefaultsWithoutChoice : public MethodsHandler, public ::testing::WithParamInterface<MissingChoiceCase> {};

TEST_P(DefaultsWithoutChoice, SayWhatToChooseFirst) {
  task::slip_surface_options.safety_standard = task::standard_din_1054;
  task::slip_surface_options.capacity_check = task::toggle_on;
  gui::fill_all_masks(1);
  gui::read_all_masks();
  ASSERT_TRUE(gm::input::choose_list_entry(page().standard_list, task::standard_ec7_2014));
  gui::handle_methods_tab(page().standard_list, select);
  ASSERT_EQ(task::slip_surface_options.safety_standard, task::standard_ec7_2014);
  gm::set_value_setting_real(GetParam().entry(), 2.5f);
  gui::read_methods_mask();
  const task::PartialFactorSets typed = task::partial_factor_sets;
  const int32 entries = core::undo_buffer.entry_count;
  const int32 bar = core::master_window_widgets.status_bar;
  gm::set_status_bar_text(bar, 1, "Verzeichnis: /tmp   Datei: wand1.plx");
  gui::handle_methods_tab(GetParam().button(), select);
  EXPECT_EQ(gm::enq_status_bar_text(bar, 0), "Anfangswerte: Bitte wählen Sie zuerst die Bemessungssituation.");
  EXPECT_EQ(gm::enq_status_bar_text(bar, 1), "Verzeichnis: /tmp   Datei: wand1.plx") << "the task's file stays named";
  EXPECT_EQ(task::partial_factor_sets, typed);
  EXPECT_EQ(core::undo_buffer.entry_count, entries);
  EXPECT_EQ(gm::enq_held_value(GetParam().entry()), 2.5f);

  // The next action on the page takes the hint back: it does not stay beside the values the user
  // goes on to set.
  gui::handle_methods_tab(page().standard_list, select);
  EXPECT_EQ(gm::enq_status_bar_text(bar, 0), "Bereit");
}

INSTANTIATE_TEST_SUITE_P(
    Panels, DefaultsWithoutChoice,
    ::testing::Values(MissingChoiceCase{"capacity_final", [] { return page().capacity_final.initial_values_button; },
                                        [] { return page().capacity_final.steel_field; }},
                      MissingChoiceCase{"material_final", [] { return page().material_final.initial_values_button; },
                                        [] { return page().material_final.friction_field; }},
                      MissingChoiceCase{"circle_stage", [] { return page().circle_stage.initial_values_button; },
                                        [] { return page().circle_stage.friction_field; }}),
    [](const ::testing::TestParamInfo<MissingChoiceCase>& info) { return std::string(info.param.name); });

}  // namespace
