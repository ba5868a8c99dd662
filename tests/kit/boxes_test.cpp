// Message boxes and file browsers in the headless view: scripted answers, the
// answer that changes nothing, and the record of every box shown.
#include <gtest/gtest.h>

#include <string>

#include "kit/gm.h"
#include "kit/headless.h"
#include "support/test_env.h"

namespace {

// Drives the kit's message boxes and file browser without a user: each call returns at once,
// taking its answer from a script if one was queued and from a default if not. What was shown goes
// into a list that tests read back through boxes(). Scripts, the list and the echo switch live
// outside the fixture, so every test begins with fresh_state().
class Boxes : public ::testing::Test {
 protected:
  void SetUp() override { test_support::fresh_state(); }
};

TEST_F(Boxes, WithoutAScriptTheAnswerChangesNothing) {
  EXPECT_EQ(gm::display_message_box("Daten speichern", "Daten speichern?", 3, 3), gm::answer_no);
  // The unscripted answer depends on the third argument: 3 gives answer_no, so a save question is
  // declined, while 1 gives answer_ok.
  EXPECT_EQ(gm::display_message_box("Hinweis", "Zeile 1|Zeile 2", 1, 0), gm::answer_ok);
  EXPECT_EQ(gm::display_message_box("Hinweis", "OK", 1, 1), gm::answer_ok);
  std::string name = "alt.plx", folder = "/home/a";
  gm::file_browser(name, folder, "*.plx|Pellisto|*.*|Alle Dateien", 0, "Aufgabe öffnen");
  // The name starts as "alt.plx" so that the clearing shows: an empty name with an untouched
  // folder means nothing was chosen.
  EXPECT_EQ(name, "");
  EXPECT_EQ(folder, "/home/a");
}

TEST_F(Boxes, ScriptedAnswersAreUsedInOrder) {
  gm::headless::answer_message_boxes({gm::answer_yes, gm::answer_no});
  gm::headless::answer_file_browser("/work/aufgaben", "Beispiel 1.plx");
  // The bare 6 and 7 pin the numeric values of answer_yes and answer_no.
  EXPECT_EQ(gm::display_message_box("Frage", "a", 3, 3), 6);
  EXPECT_EQ(gm::display_message_box("Frage", "b", 3, 3), 7);
  EXPECT_EQ(gm::display_message_box("Frage", "c", 3, 3), 7);  // script used up
  std::string name, folder;
  gm::file_browser(name, folder, "*.plx|Pellisto", 1, "Aufgabe speichern unter ...");
  EXPECT_EQ(folder, "/work/aufgaben");
  EXPECT_EQ(name, "Beispiel 1.plx");
}

TEST_F(Boxes, EveryBoxShownIsRecorded) {
  gm::display_error_box("Fehler beim Datei löschen", "Datei ist geöffnet");
  gm::display_info_box("Drucken mit Wordviewer", "Die Datei muss im Wordviewer ausgedruckt werden");
  gm::display_message_box("Frage", "Weiter?", 3, 3);
  std::string name, folder;
  gm::file_browser(name, folder, "*.kvl", 1, "Export");
  const auto& boxes = gm::headless::boxes();
  ASSERT_EQ(boxes.size(), 4u);
  EXPECT_EQ(boxes[0].kind, gm::box_kind::error);
  EXPECT_EQ(boxes[0].title, "Fehler beim Datei löschen");
  EXPECT_EQ(boxes[0].text, "Datei ist geöffnet");
  EXPECT_EQ(boxes[1].kind, gm::box_kind::info);
  EXPECT_EQ(boxes[2].kind, gm::box_kind::message);
  // The default answer is recorded just like a scripted one.
  EXPECT_EQ(boxes[2].answer, gm::answer_no);
  EXPECT_EQ(boxes[3].kind, gm::box_kind::file_browser);
  EXPECT_EQ(boxes[3].title, "Export");
  gm::headless::clear_boxes();
  EXPECT_TRUE(gm::headless::boxes().empty());
}

TEST_F(Boxes, EchoWritesTitleAndTextToStandardError) {
  gm::headless::set_box_echo(true);
  ::testing::internal::CaptureStderr();
  gm::display_error_box("Fehler 12", "erste Zeile|zweite Zeile");
  std::string err = ::testing::internal::GetCapturedStderr();
  gm::headless::set_box_echo(false);
  // Each bar in the text becomes a line break, and the title has a line of its own.
  EXPECT_EQ(err, "Fehler 12\nerste Zeile\nzweite Zeile\n");
  ::testing::internal::CaptureStderr();
  gm::display_error_box("Fehler 13", "still");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST_F(Boxes, ResetForgetsScriptsAndBoxes) {
  // This yes is left unused on purpose; if it survived the reset, the last box would return 6
  // instead of answer_no.
  gm::headless::answer_message_boxes({6});
  gm::display_info_box("a", "b");
  gm::reset_model();
  EXPECT_TRUE(gm::headless::boxes().empty());
  EXPECT_EQ(gm::display_message_box("Frage", "x", 3, 3), gm::answer_no);
}

}  // namespace
