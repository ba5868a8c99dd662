// The results window and "Test der Eingabedaten": the input list replaces a calculation's
// results only when the user agrees in the box, and the window never shows an empty pane.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/program_state.h"
#include "core/settings_data.h"
#include "core/text.h"
#include "report/report.h"
#include "session_fixture.h"

namespace {

using app_test::Session;
using core::program_state;

void post(int32 handle) { gm::queue_action(handle, gm::ActionState{}); }

std::string pane() {
  std::string text;
  gm::enq_text_setting(core::dialog_widgets.results_text, text);
  return text;
}

class ResultsWindow : public Session {
 protected:
  std::filesystem::path document() const { return folder_ / "wand1.rtf"; }
  void open_sample() const { std::filesystem::copy_file(app_test::example("sample.plx"), folder_ / "wand1.plx"); }
};

struct AnswerCase {
  const char* name;
  int32 answer;
  bool replaced;
};

class TestInputAfterCalculation : public ResultsWindow, public ::testing::WithParamInterface<AnswerCase> {};

// Calculated, then "Test der Eingabedaten": the box says the results are replaced; on OK the
// input list replaces them (a second test asks no more), on cancel pane and file stay.
TEST_P(TestInputAfterCalculation, AsksBeforeTheInputListReplacesTheResults) {
  open_sample();
  std::string calculated;
  std::string calculated_file;
  std::string tested;
  std::size_t boxes_after_second_test = 0;
  gm::headless::add_step(
      [] { gm::queue_widget_callback(core::calculation_page_widgets.start_button, gm::action_kind::own); });
  gm::headless::add_step([&] {
    calculated = pane();
    calculated_file = report_test::read_bytes(document());
    gm::headless::clear_boxes();
    gm::headless::answer_message_boxes({GetParam().answer});
    post(core::master_window_widgets.menu_test_input);
  });
  gm::headless::add_step([&] {
    tested = pane();
    EXPECT_EQ(boxes_titled("Test der Eingabedaten"), 1u);
    EXPECT_EQ(report_test::read_bytes(document()) == calculated_file, !GetParam().replaced);
    gm::headless::clear_boxes();
    post(core::master_window_widgets.menu_test_input);
  });
  gm::headless::add_step([&] {
    boxes_after_second_test = boxes_titled("Test der Eingabedaten");
    gm::close_master_window();
  });
  gm::headless::answer_message_boxes({GetParam().answer, gm::answer_no, gm::answer_no});
  run({"wand1.plx"});
  ASSERT_NE(calculated.find("Ergebnisse"), std::string::npos);
  EXPECT_EQ(tested == calculated, !GetParam().replaced);
  EXPECT_EQ(boxes_after_second_test, GetParam().replaced ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Answers, TestInputAfterCalculation,
                         ::testing::Values(AnswerCase{"ok", gm::answer_ok, true},
                                           AnswerCase{"cancel", gm::answer_cancel, false}),
                         [](const ::testing::TestParamInfo<AnswerCase>& info) { return info.param.name; });

// "Eingaben/Ergebnisse anzeigen" on a task just opened: the document beside the task file, or,
// without one, a text that says how a document is made; never an empty pane.
TEST_F(ResultsWindow, ShowsTheTasksDocumentOrSaysThereIsNone) {
  open_sample();
  for (const bool with_document : {false, true}) {
    SCOPED_TRACE(with_document);
    test_support::fresh_state();
    if (with_document) std::ofstream(document()) << "{\\rtf1 Dokument der Aufgabe wand1}";
    std::string shown;
    gm::headless::add_step([] { post(core::master_window_widgets.menu_show_results); });
    gm::headless::add_step([&] {
      shown = pane();
      gm::close_master_window();
    });
    gm::headless::answer_message_boxes({gm::answer_no});
    run({"wand1.plx"});
    EXPECT_FALSE(core::is_blank(shown));
    EXPECT_EQ(shown.find("Dokument der Aufgabe wand1") != std::string::npos, with_document) << shown;
    EXPECT_EQ(shown.find("noch kein Dokument") != std::string::npos, !with_document) << shown;
  }
}

}  // namespace
