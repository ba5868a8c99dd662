// The change of page: the input check of the main page left (a bad value named and that page
// brought back to the front, while the page chosen still gets its help, picture and sketch), the
// main page remembered, the enabling rules after a change of standard, the first sub-page of
// "Bemessung" and "Nachweise" to the front, the pages that run no steps, and the page "Listen"
// marking no layer a table of another page named.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "core/widget_handles.h"
#include "graphics/graphics.h"
#include "gui/masks.h"
#include "gui/section_geometry.h"
#include "kit/gino_graphics.h"
#include "kit/gm.h"
#include "kit/headless.h"
#include "mask_fixture.h"
#include "support/test_env.h"
#include "task/task.h"
#include "task/task_data.h"

namespace {

core::ProgramState& ps() { return core::program_state; }
core::SketchState& sketch() { return ps().sketch_state; }

class MainTabChange : public test_support::MaskFixture {
 protected:
  void SetUp() override {
    MaskFixture::SetUp();
    gm::headless::set_box_echo(false);
    gino::open_gino();
    app::load_task_defaults(1);
    core::program_paths.prog_root = test_support::build_data_dir().string() + "/";
    core::program_paths.help_text_path = (test_support::build_data_dir() / "Hilf" / "pelo.rtf").string();
    core::program_paths.picture_library_path = (test_support::build_data_dir() / "Hilf" / "pelo.stg").string();
    sketch().picture_frame = core::master_window_widgets.graphic_help_frame;
    sketch().sketch_frame = core::master_window_widgets.geometry_frame;
    ps().messages_enabled = 1;
    show_task();
    gui::compute_section_geometry(-1);
    gm::headless::clear_boxes();
  }

  // The user brings `page` of `tab_box` to the front; the event loop hands it to the handler.
  static void choose(int32 tab_box, int32 page) {
    ASSERT_TRUE(gm::headless::choose_page(tab_box, page));
    gm::action();
    gui::handle_main_tab_change();
  }
  static void choose_main(int32 page) { choose(core::master_window_widgets.main_tab_box, page); }

  // The boxes of that kind shown since the last clear.
  static std::vector<gm::BoxRecord> boxes_of(gm::box_kind kind) {
    std::vector<gm::BoxRecord> found;
    for (const gm::BoxRecord& b : gm::headless::boxes())
      if (b.kind == kind) found.push_back(b);
    return found;
  }

  static bool reported(int32 number) {
    const core::RunMessageList& m = ps().run_message_list;
    for (int32 k = 1; k <= m.message_count; ++k)
      if (m.message_numbers[k] == number) return true;
    return false;
  }
};

TEST_F(MainTabChange, TheFirstChangeChecksNothingAndEachPageGetsItsHelpPictureAndSketch) {
  struct Step {
    int32 page;
    const char* help;
    int32 picture;
    int32 kind;
  };
  const Step steps[] = {
      {core::loads_page_widgets.loads_page, "[HELP LiLa]", 11, 3},
      {core::text_page_widgets.text_page, "[HELP AllgemText]", 45, 5},
      {core::wall_page_widgets.wall_page, "[HELP WandAllgem]", 66, 8},
      {core::terrain_page_widgets.terrain_page, "[HELP GOK]", 6, 1},
      {core::output_page_widgets.output_page, "[HELP Ausg1]", 45, 5},
  };
  bool first = true;
  for (const Step& s : steps) {
    choose_main(s.page);
    EXPECT_EQ(core::program_paths.last_help_key, s.help) << s.help;
    EXPECT_EQ(sketch().last_picture_number, s.picture) << s.help;
    EXPECT_EQ(sketch().graphic_kind, s.kind) << s.help;
    // The sample's input holds no error (the loads give a warning when they are left).
    EXPECT_LT(ps().run_status, 1) << s.help;
    if (first) {
      EXPECT_EQ(ps().run_status, 0);
      EXPECT_TRUE(gm::headless::boxes().empty());
    }
    first = false;
  }
  EXPECT_EQ(ps().active_page, core::output_page_widgets.output_page);
}

TEST_F(MainTabChange, ABadValueOnThePageLeftIsNamedAndThatPageComesBack) {
  const core::WallPageWidgets& wall = core::wall_page_widgets;
  choose_main(wall.wall_page);
  EXPECT_EQ(ps().active_page, wall.wall_page);
  task::current_wall_section.wall_thickness = 0.0f;

  // "Wand" -> "Texte": the wall input is checked; "Texte" does not replace the page checked. The
  // findings come in one box that names the page; "Texte", the page chosen, stays in front.
  gm::headless::clear_boxes();
  choose_main(core::text_page_widgets.text_page);
  EXPECT_TRUE(reported(7005));
  EXPECT_GE(ps().run_status, 1);
  const std::vector<gm::BoxRecord> errors = boxes_of(gm::box_kind::error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].title, "Fehler in der Eingabe");
  EXPECT_NE(errors[0].text.find("Die Seite \"Wand\" hat Fehler"), std::string::npos) << errors[0].text;
  EXPECT_EQ(gm::enq_widget_status(core::text_page_widgets.text_page), 2) << "the page chosen in front";
  EXPECT_EQ(ps().active_page, wall.wall_page);
  // The handler still goes on with the page chosen.
  EXPECT_EQ(core::program_paths.last_help_key, "[HELP AllgemText]");
  EXPECT_EQ(sketch().graphic_kind, 5);

  // "Texte" -> "Lasten": the wall is checked again; "Lasten" is then the page checked next.
  ps().run_message_list.message_count = 0;
  ps().reported_messages = {};
  choose_main(core::loads_page_widgets.loads_page);
  EXPECT_TRUE(reported(7005));
  EXPECT_EQ(ps().active_page, core::loads_page_widgets.loads_page);

  // The wall mended: leaving the loads checks the loads only.
  task::current_wall_section.wall_thickness = 0.3f;
  ps().run_message_list.message_count = 0;
  ps().reported_messages = {};
  choose_main(core::text_page_widgets.text_page);
  EXPECT_FALSE(reported(7005));
}

TEST_F(MainTabChange, FirstSubPagesToTheFrontAndTheRulesOfTheStandard) {
  const core::ChecksPageWidgets& checks = core::checks_page_widgets;
  const core::DesignPageWidgets& design = core::design_page_widgets;
  task::slip_surface_options.safety_standard = task::standard_global;
  choose_main(checks.checks_page);
  EXPECT_EQ(gm::enq_widget_status(checks.general_subpage), 2);
  EXPECT_EQ(gm::enq_widget_status(checks.capacity_subpage), 0) << "no capacity page with global safety factors";
  EXPECT_EQ(core::program_paths.last_help_key, "[HELP Verf1]");

  choose(checks.checks_tab_box, checks.circle_subpage);
  EXPECT_EQ(core::program_paths.last_help_key, "[HELP Stan1]");
  EXPECT_EQ(sketch().last_picture_number, 32);
  task::slip_surface_options.safety_standard = task::standard_ec7_2009;
  choose_main(design.design_page);
  EXPECT_EQ(gm::enq_widget_status(design.basics_subpage), 2);
  // Back on "Nachweise": "Allgem." in front again, the capacity page usable under EC 7.
  choose_main(checks.checks_page);
  EXPECT_EQ(gm::enq_widget_status(checks.general_subpage), 2);
  EXPECT_EQ(gm::enq_widget_status(checks.capacity_subpage), 1);
}

// Leaving a page with several errors gives one box with all of them, not a box per error, and the
// page chosen comes to the front.
TEST_F(MainTabChange, TheFindingsOfThePageLeftComeInOneBox) {
  const core::WallPageWidgets& wall = core::wall_page_widgets;
  choose_main(wall.wall_page);
  task::current_wall_section.wall_thickness = 0.0f;
  task::current_wall_section.wall_unit_weight = -1.0f;
  task::wall_section_table.section_values[1][task::sv_wall_thickness] = 0.0f;
  task::wall_section_table.section_values[1][task::sv_wall_unit_weight] = -1.0f;
  gm::headless::clear_boxes();
  choose_main(core::loads_page_widgets.loads_page);
  ASSERT_TRUE(reported(7004));
  ASSERT_TRUE(reported(7005));
  const std::vector<gm::BoxRecord> errors = boxes_of(gm::box_kind::error);
  ASSERT_EQ(errors.size(), 1u);
  const std::string& text = errors[0].text;
  EXPECT_NE(text.find("Wichte der Wand"), std::string::npos) << text;
  EXPECT_NE(text.find("Wanddicke"), std::string::npos) << text;
  EXPECT_EQ(gm::enq_widget_status(core::loads_page_widgets.loads_page), 2);
  EXPECT_EQ(core::program_paths.last_help_key, "[HELP LiLa]");
}

// Leaving "Nachweise" with the capacity output on and no situation chosen: the error box keeps the
// message's text and adds where the settings are; the warning of the same check comes in a
// warning box of its own, not among the errors.
TEST_F(MainTabChange, ErrorsNameWhereTheSettingIsAndWarningsComeInAWarningBox) {
  const core::ChecksPageWidgets& checks = core::checks_page_widgets;
  choose_main(checks.checks_page);
  task::slip_surface_options.safety_standard = task::standard_ec7_2014;
  task::slip_surface_options.capacity_check = task::toggle_off;
  task::report_section_flags[25] = task::toggle_on;  // "Tragfähigkeit Nägel/Anker"
  task::load_case_selections.capacity_situation = {};
  gm::headless::clear_boxes();
  choose_main(core::text_page_widgets.text_page);
  ASSERT_TRUE(reported(7124));
  ASSERT_TRUE(reported(-22)) << "the capacity output is a warning";
  ASSERT_EQ(gm::headless::boxes().size(), 2u);
  const gm::BoxRecord& errors = gm::headless::boxes()[0];
  const gm::BoxRecord& warnings = gm::headless::boxes()[1];
  EXPECT_EQ(errors.kind, gm::box_kind::error);
  EXPECT_EQ(errors.title, "Fehler in der Eingabe");
  EXPECT_NE(errors.text.find("Für die Tragfähigkeit der Nägel/Anker ist die Bemessungssituation nicht gewählt.|"
                             "Einstellung: \"Nachweise\" > \"Tragfähigkeit\": \"Grenzzustand Tragfähigkeit\" "
                             "einschalten und die \"Bemessungssituation\" wählen, oder die Ausgabe "
                             "\"Ausgabeumf.\" > \"Tragfähigkeit Nägel/Anker\" ausschalten."),
            std::string::npos)
      << errors.text;
  EXPECT_EQ(errors.text.find("Die Ausgabe entfällt"), std::string::npos) << "no warning among the errors";
  // The sample's bearing method is not the one of EC 7 (D): the message names the list and the standard.
  ASSERT_TRUE(reported(7098));
  EXPECT_NE(errors.text.find("möglich.|Einstellung: \"Nachweise\" > \"Grundbr./Erddr.\" > \"Nachweis\". Die Norm: "
                             "\"Nachweise\" > \"Allgem.\" > \"Norm\"."),
            std::string::npos)
      << errors.text;
  EXPECT_EQ(warnings.kind, gm::box_kind::warning);
  EXPECT_EQ(warnings.title, "Hinweise zur Eingabe");
  EXPECT_NE(warnings.text.find("Zur Seite \"Nachweise\":"), std::string::npos) << warnings.text;
  EXPECT_NE(warnings.text.find("Die Ausgabe entfällt.|Einstellung: \"Ausgabeumf.\" > \"Tragfähigkeit Nägel/Anker\""),
            std::string::npos)
      << warnings.text;
  EXPECT_EQ(warnings.text.find("Bemessungssituation nicht gewählt"), std::string::npos);
  EXPECT_EQ(gm::enq_widget_status(core::text_page_widgets.text_page), 2);
}

// Pages without steps keep the picture and sketch shown; the pane shows their own topic, not the
// topic of the page left.
TEST_F(MainTabChange, PagesWithoutStepsKeepWhatWasShown) {
  choose_main(core::loads_page_widgets.loads_page);
  const int32 kind = sketch().graphic_kind;
  // A layer page beyond the layers of the task, and "Rechnen": steps 1 to 4 only.
  const int32 beyond = task::soil_layer_table.layer_count + 1;
  ASSERT_LE(beyond, core::soil_layer_page_count);
  ps().selected_layer_page = core::soil_layer_mask_widgets.layer_pages[beyond];
  gm::set_widget_status(core::soil_layer_mask_widgets.layer_pages[beyond], 1);
  choose(core::terrain_page_widgets.terrain_tab_box, core::soil_layer_mask_widgets.layer_pages[beyond]);
  EXPECT_EQ(core::program_paths.last_help_key, "[HELP UK]");
  choose_main(core::calculation_page_widgets.calculation_page);
  EXPECT_EQ(core::program_paths.last_help_key, "[HELP Ergeb]");
  EXPECT_EQ(sketch().graphic_kind, kind);
  EXPECT_EQ(ps().active_page, core::loads_page_widgets.loads_page);
}

TEST_F(MainTabChange, TheLoadsMarkNoLoadThatAnotherPageNamed) {
  sketch().current_element = 1;  // layer 1, from a layer page
  choose_main(core::loads_page_widgets.loads_page);
  EXPECT_EQ(sketch().current_element, 0);
  EXPECT_EQ(sketch().graphic_kind, 3);
}

TEST_F(MainTabChange, ListsMarkOnlyARowOfTheirOwnTables) {
  ps().active_widget = core::loads_page_widgets.area_load_table;
  ps().active_row = 2;
  choose_main(core::lists_page_widgets.lists_page);
  EXPECT_EQ(sketch().current_element, 0) << "a row of the loads names no layer";
  EXPECT_EQ(core::program_paths.last_help_key, "[HELP Bez]");
  EXPECT_EQ(sketch().last_picture_number, 7);
  ps().active_widget = core::lists_page_widgets.layer_names_table;
  ps().active_row = 1;
  choose_main(core::text_page_widgets.text_page);
  ps().active_widget = core::lists_page_widgets.layer_names_table;
  ps().active_row = 1;
  choose_main(core::lists_page_widgets.lists_page);
  EXPECT_EQ(sketch().current_element, 1);
}

}  // namespace
