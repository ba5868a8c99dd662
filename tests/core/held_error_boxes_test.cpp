// The boxes of the errors a calculation reports wait for its outcome: held, they are recorded
// in the run's list as ever and shown afterwards with the texts they would have had, or dropped
// where the run's own box tells the failure. Warnings and the boxes outside a held run are as
// before.
#include <gtest/gtest.h>

#include <fstream>

#include "core/messages.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "core/text.h"
#include "kit/headless.h"
#include "support/test_env.h"

namespace {

using core::program_state;

class HeldErrorBoxes : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::fresh_state();
    const auto root = test_support::fresh_folder("messages");
    std::filesystem::create_directories(root / "90");
    core::program_paths.prog_root = root.string() + "/";
    std::ofstream(root / "90" / "KvlError.txt", std::ios::binary)
        << core::encode_cp1252("[0010]\nFehler\nErster Fehler\nLänge $(F6.2) m\n"
                               "[0020]\nWarnung\nWarntitel\nText\n"
                               "[0030]\nFehler\nZweiter Fehler\nReihe $(I2)\n[====]\n");
    program_state.messages_enabled = 1;
    program_state.output_mode = 0;
    program_state.calculation_running = 1;
    gm::headless::clear_boxes();
  }
};

TEST_F(HeldErrorBoxes, HeldBoxesAreShownAfterwardsWithTheirTexts) {
  core::hold_error_boxes();
  core::report_message_with_real(10, 13.48f);
  core::report_message(20);
  core::report_message_with_int(30, 4);
  EXPECT_TRUE(gm::headless::boxes().empty());
  EXPECT_EQ(program_state.run_message_list.message_count, 3);
  EXPECT_EQ(program_state.run_status, 1);
  core::show_held_error_boxes();
  const auto& boxes = gm::headless::boxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].title, "Erster Fehler");
  EXPECT_NE(boxes[0].text.find("Länge  13.48"), std::string::npos) << boxes[0].text;
  EXPECT_EQ(boxes[1].title, "Zweiter Fehler");
  EXPECT_NE(boxes[1].text.find("Reihe  4"), std::string::npos) << boxes[1].text;
  EXPECT_EQ(program_state.held_error_boxes.hold, 0);
  // Not held again: the next error has its box at once.
  core::report_message(30);
  EXPECT_EQ(gm::headless::boxes().size(), 2u) << "30 was reported with the value 4 only";
  core::report_message_with_int(30, 5);
  EXPECT_EQ(gm::headless::boxes().size(), 3u);
}

TEST_F(HeldErrorBoxes, DroppedBoxesAreNeverShownButTheListKeepsThem) {
  core::hold_error_boxes();
  core::report_message_with_real(10, 1.0f);
  core::drop_held_error_boxes();
  core::show_held_error_boxes();
  EXPECT_TRUE(gm::headless::boxes().empty());
  ASSERT_EQ(program_state.run_message_list.message_count, 1);
  EXPECT_EQ(program_state.run_message_list.message_numbers[1], 10);
}

TEST_F(HeldErrorBoxes, WithoutHoldingAnErrorHasItsBoxAtOnce) {
  core::report_message_with_real(10, 2.5f);
  ASSERT_EQ(gm::headless::boxes().size(), 1u);
  EXPECT_EQ(gm::headless::boxes()[0].title, "Erster Fehler");
}

}  // namespace
