// The undo buffer: the rounding rule of the real recorders, silent reads, groups,
// the other recorders' kinds and their undo, a full buffer and the text slots.
#include <gtest/gtest.h>

#include <string>

#include "app/redo_steps_data.h"
#include "app/undo_buffer.h"
#include "core/program_state.h"
#include "core/undo_buffer.h"
#include "core/undo_buffer_data.h"
#include "gui/undo_recorders.h"
#include "kit/gm.h"
#include "kit/headless.h"
#include "support/test_env.h"

namespace {

using core::program_state;
using core::undo_buffer;

class UndoBuffer : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::fresh_state();
    table = gm::create_value_array(0, 0, 0, 300, 200, 3, 5, 30, 20, "a|b|c", "*1");
    button = gm::create_tool_bar_button(0, "UNDO", 7, "Undo der letzten Eingabe");
    undo_buffer.undo_button = button;
  }

  // The cell shows `shown` while the task variable holds `old`; the read records or not.
  float read_cell(float old, float shown, int mode = gui::undo_record) {
    gm::set_cell_setting(table, 1, 1, shown);
    float value = old;
    gui::undo_track_real_cell(table, 1, 1, value, mode);
    return value;
  }

  int table = 0;
  int button = 0;
};

// A cell holds its value whole: a new value, even one that differs only in digits the cell
// does not show, is a change, and the entry keeps the old value with all its digits.
TEST_F(UndoBuffer, RealCellRecordsTheHeldValue) {
  struct Case {
    float old_value, shown;
    bool recorded;
    float recorded_value;
  };
  const Case cases[] = {
      {1.234f, 1.23f, true, 1.234f},     // the cell shows 1.23 for both, but holds 1.234
      {1.234f, 1.24f, true, 1.234f},
      {-1.235f, -1.20f, true, -1.235f},
      {2.0f, 2.0f, false, 0.0f},         // unchanged
      {0.005f, 0.0f, true, 0.005f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.old_value);
    test_support::fresh_state();
    SetUp();
    const float value = read_cell(c.old_value, c.shown);
    EXPECT_EQ(value, c.shown);  // the task value takes the cell in every case
    EXPECT_EQ(undo_buffer.entry_count, c.recorded ? 1 : 0);
    EXPECT_EQ(program_state.data_modified, c.recorded ? 1 : 0);
    if (c.recorded) {
      EXPECT_EQ(undo_buffer.old_value[1], c.recorded_value);
      EXPECT_EQ(undo_buffer.kind[1], core::undo_kind_real_cell);
      EXPECT_EQ(undo_buffer.cell_position[1], 1 * 10000 + 1);
      EXPECT_EQ(undo_buffer.widget[1], table);
      EXPECT_EQ(gm::enq_widget_status(button), 1);
    }
  }
}

TEST_F(UndoBuffer, RoundedValueInSinglePrecision) {
  EXPECT_EQ(core::undo_rounded_value(1.234f, 2), 1.23f);
  EXPECT_EQ(core::undo_rounded_value(-1.235f, 2), -1.24f);
  EXPECT_EQ(core::undo_rounded_value(250.7f, 0), 251.0f);
  EXPECT_EQ(core::undo_rounded_value(-0.4f, 0), -0.0f);
}

TEST_F(UndoBuffer, SilentReadTakesTheValueWithoutEntry) {
  const float value = read_cell(1.0f, 2.0f, 0);
  EXPECT_EQ(value, 2.0f);
  EXPECT_EQ(undo_buffer.entry_count, 0);
  EXPECT_EQ(program_state.data_modified, 0);
  EXPECT_EQ(program_state.focus_widget, 0);
}

TEST_F(UndoBuffer, UndoWritesTheOldValueBack) {
  read_cell(1.5f, 2.5f);
  app::undo_last_input();
  float cell = 0;
  gm::enq_cell_setting_real(table, 1, 1, cell);
  EXPECT_EQ(cell, 1.5f);
  EXPECT_EQ(undo_buffer.entry_count, 0);
  EXPECT_EQ(undo_buffer.kind[1], 0);
  EXPECT_EQ(undo_buffer.replaying, 0);
  EXPECT_EQ(gm::enq_widget_status(button), 0);
}

TEST_F(UndoBuffer, GroupsAreUndoneTogether) {
  for (bool grouped : {true, false}) {
    SCOPED_TRACE(grouped);
    test_support::fresh_state();
    SetUp();
    if (grouped) core::undo_group_begin();
    for (int r = 1; r <= 3; ++r) {
      gm::set_cell_setting(table, 2, r, 10.0f * r);
      float value = 0;
      gui::undo_track_real_cell(table, 2, r, value, gui::undo_record);
    }
    if (grouped) core::undo_group_end();
    EXPECT_EQ(undo_buffer.entry_count, 3);
    app::undo_last_input();
    EXPECT_EQ(undo_buffer.entry_count, grouped ? 0 : 2);
    if (!grouped) {
      app::undo_last_input();
      app::undo_last_input();
      EXPECT_EQ(undo_buffer.entry_count, 0);
    }
    for (int r = 1; r <= 3; ++r) {
      float cell = -1;
      gm::enq_cell_setting_real(table, 2, r, cell);
      EXPECT_EQ(cell, 0.0f);
    }
  }
}

TEST_F(UndoBuffer, GroupZeroEntriesAreUndoneOneByOne) {
  core::undo_group_begin();
  read_cell(1.0f, 2.0f);
  core::undo_group_end();
  read_cell(2.0f, 3.0f);
  read_cell(3.0f, 4.0f);
  EXPECT_EQ(undo_buffer.group[1], 1);
  EXPECT_EQ(undo_buffer.group[2], 0);
  app::undo_last_input();
  EXPECT_EQ(undo_buffer.entry_count, 2);
  app::undo_last_input();
  EXPECT_EQ(undo_buffer.entry_count, 1);
}

TEST_F(UndoBuffer, FullBufferStartsAgain) {
  for (int i = 0; i < core::undo_entry_capacity; ++i) core::undo_push(table, 1, 1, 1, static_cast<float>(i));
  EXPECT_EQ(undo_buffer.entry_count, core::undo_entry_capacity);
  EXPECT_TRUE(gm::headless::boxes().empty());
  core::undo_push(table, 1, 1, 1, 77.0f);
  ASSERT_EQ(gm::headless::boxes().size(), 1u);
  EXPECT_EQ(gm::headless::boxes()[0].title, "Undo-Buffer");
  EXPECT_EQ(gm::headless::boxes()[0].text, "Der Undo-Buffer ist voll und wird zurück gesetzt.");
  EXPECT_EQ(undo_buffer.entry_count, 1);
  app::undo_last_input();
  float cell = 0;
  gm::enq_cell_setting_real(table, 1, 1, cell);
  EXPECT_EQ(cell, 77.0f);
  EXPECT_EQ(undo_buffer.entry_count, 0);
}

TEST_F(UndoBuffer, PushesWhileReplayingOrSuspendedAreDropped) {
  undo_buffer.recording_suspended = 1;
  EXPECT_EQ(read_cell(1.0f, 2.0f), 2.0f);
  undo_buffer.recording_suspended = 0;
  undo_buffer.replaying = 1;
  read_cell(2.0f, 3.0f);
  undo_buffer.replaying = 0;
  EXPECT_EQ(undo_buffer.entry_count, 0);
}

TEST_F(UndoBuffer, ToggleWithTaskConvention) {
  const int toggle = gm::create_toggle_button(0, 0, 0, 20, 20, "x", 0);
  int value = 2;  // off in the task's convention
  gui::undo_track_toggle(toggle, value, 1, gui::undo_record);
  EXPECT_EQ(value, 2);
  EXPECT_EQ(undo_buffer.entry_count, 0);
  gm::set_toggle_switch(toggle, 1);
  gui::undo_track_toggle(toggle, value, 1, gui::undo_record);
  EXPECT_EQ(value, 1);
  ASSERT_EQ(undo_buffer.entry_count, 1);
  EXPECT_EQ(undo_buffer.old_value[1], 2.0f);
  app::undo_last_input();
  int state = -1;
  gm::enq_toggle_switch(toggle, state);
  EXPECT_EQ(state, 0);
}

TEST_F(UndoBuffer, ListAndIntegerCell) {
  const int list = gm::create_combo_box(0, 0, 0, 100, 100);
  gm::set_list_entry(list, gm::list_append, "eins");
  gm::set_list_entry(list, gm::list_append, "zwei");
  gm::set_list_entry(list, gm::list_select, 2);
  int position = 1;
  gui::undo_track_list(list, 0, 0, position, gui::undo_record);
  EXPECT_EQ(position, 2);
  gm::set_cell_setting(table, 3, 2, 7.9f);
  int count = 4;
  gui::undo_track_int_cell(table, 3, 2, count, gui::undo_record);
  EXPECT_EQ(count, 7);
  ASSERT_EQ(undo_buffer.entry_count, 2);
  EXPECT_EQ(undo_buffer.kind[2], core::undo_kind_int_cell);
  app::undo_last_input();
  app::undo_last_input();
  float cell = 0;
  gm::enq_cell_setting_real(table, 3, 2, cell);
  EXPECT_EQ(cell, 4.0f);
  EXPECT_EQ(gm::enq_list_status(list), 1);
}

TEST_F(UndoBuffer, TextEntryAndTextCell) {
  const int entry = gm::create_text_entry(0, 0, 0, 200, 20, "", 60, gm::text_mode_edit);
  const int grid = gm::create_text_array(0, 0, 0, 200, 100, 1, 5, 30, 20, "Name", "*1");
  std::string title = "Alt";
  gm::set_text_setting(entry, "Alt   ");  // trailing blanks do not count
  gui::undo_track_text(entry, title, 80, gui::undo_record);
  EXPECT_EQ(undo_buffer.entry_count, 0);
  gm::set_text_setting(entry, "Neu");
  gui::undo_track_text(entry, title, 80, gui::undo_record);
  EXPECT_EQ(title, "Neu");
  std::string name = "A 1";
  gm::set_cell_setting(grid, 1, 2, "B 2");
  gui::undo_track_text_cell(grid, 1, 2, name, 8, gui::undo_record);
  EXPECT_EQ(name, "B 2");
  ASSERT_EQ(undo_buffer.entry_count, 2);
  EXPECT_EQ(undo_buffer.text_slot_count, 2);

  app::undo_last_input();  // the text cell: its slot stays counted
  std::string text;
  gm::enq_cell_setting_text(grid, 1, 2, text);
  EXPECT_EQ(text, "A 1");
  EXPECT_EQ(undo_buffer.text_slot_count, 2);
  app::undo_last_input();  // the text entry: its slot is freed
  gm::enq_text_setting(entry, text);
  EXPECT_EQ(text, "Alt   ");  // the text as the entry held it before
  EXPECT_EQ(undo_buffer.text_slot_count, 0);
}

TEST_F(UndoBuffer, TextSlotsStartingAgainGiveUpTheOlderEntries) {
  const int entry = gm::create_text_entry(0, 0, 0, 200, 20, "", 60, gm::text_mode_edit);
  for (int i = 1; i <= core::undo_text_slot_capacity; ++i) {
    core::undo_push(entry, core::undo_kind_text_entry, 0, 0, 0.0f, "Text " + std::to_string(i));
  }
  EXPECT_EQ(undo_buffer.entry_count, core::undo_text_slot_capacity);
  core::undo_push(entry, core::undo_kind_text_entry, 0, 0, 0.0f, "Neuester");
  EXPECT_EQ(gm::headless::boxes().size(), 1u);
  EXPECT_EQ(undo_buffer.text_slot_count, 1);
  ASSERT_EQ(undo_buffer.entry_count, 1);  // no entry is left naming an overwritten slot
  app::undo_last_input();
  std::string text;
  gm::enq_text_setting(entry, text);
  EXPECT_EQ(text, "Neuester");
  EXPECT_EQ(undo_buffer.entry_count, 0);
}

TEST_F(UndoBuffer, EmptyBufferUndoAndEmptying) {
  app::undo_last_input();  // nothing to undo: the masks are read back, the button greyed
  EXPECT_EQ(gm::enq_widget_status(button), 0);
  core::undo_group_begin();
  read_cell(1.0f, 2.0f);
  core::empty_undo_buffer();
  EXPECT_EQ(undo_buffer.entry_count, 0);
  EXPECT_EQ(undo_buffer.group_open, 0);
  EXPECT_EQ(undo_buffer.group_counter, 0);
  EXPECT_EQ(undo_buffer.group[1], 0);
  EXPECT_EQ(gm::enq_widget_status(button), 0);
  core::undo_group_begin();
  core::undo_group_end();
  read_cell(2.0f, 3.0f);
  core::discard_undo_entries();
  EXPECT_EQ(undo_buffer.entry_count, 0);
  EXPECT_EQ(undo_buffer.group_counter, 1);
}

// The entries given up after a save leave what was undone before it to redo: the Redo brings
// the step's entry back into the emptied buffer, and an Undo takes the step back again. Emptying
// the buffer (a task read) gives the steps up.
TEST_F(UndoBuffer, EntriesGivenUpAfterASaveLeaveTheStepsToRedo) {
  read_cell(1.0f, 2.0f);
  read_cell(2.0f, 3.0f);
  app::undo_last_input();
  core::discard_undo_entries();
  EXPECT_EQ(undo_buffer.entry_count, 0);
  ASSERT_EQ(app::redo_steps.steps.size(), 1u);
  app::redo_last_input();
  EXPECT_EQ(undo_buffer.entry_count, 1);
  EXPECT_EQ(undo_buffer.old_value[1], 2.0f);
  EXPECT_EQ(gm::enq_widget_status(button), 1);
  app::undo_last_input();
  float shown = 0.0f;
  gm::enq_cell_setting_real(table, 1, 1, shown);
  EXPECT_EQ(shown, 2.0f);
  core::empty_undo_buffer();
  EXPECT_TRUE(app::redo_steps.steps.empty());
}

// Redo keeps the last 1000 steps undone: beyond them the step undone first, the newest edit,
// is given up. Each step redone puts its entry back.
TEST_F(UndoBuffer, RedoKeepsTheLastThousandStepsUndone) {
  const int steps = static_cast<int>(app::redo_step_capacity) + 5;
  for (int i = 1; i <= steps; ++i) read_cell(static_cast<float>(i - 1), static_cast<float>(i));
  ASSERT_EQ(undo_buffer.entry_count, steps);
  for (int i = 0; i < steps; ++i) app::undo_last_input();
  EXPECT_EQ(undo_buffer.entry_count, 0);
  EXPECT_EQ(app::redo_steps.steps.size(), app::redo_step_capacity);
  for (std::size_t k = 0; k < app::redo_step_capacity; ++k) app::redo_last_input();
  EXPECT_EQ(undo_buffer.entry_count, static_cast<int>(app::redo_step_capacity));
  EXPECT_EQ(undo_buffer.old_value[undo_buffer.entry_count], static_cast<float>(app::redo_step_capacity - 1));
  app::redo_last_input();
  EXPECT_EQ(undo_buffer.entry_count, static_cast<int>(app::redo_step_capacity));
  // A new entry gives up what is left to redo.
  app::undo_last_input();
  read_cell(0.0f, 1.0f);
  EXPECT_TRUE(app::redo_steps.steps.empty());
}

TEST_F(UndoBuffer, UnbuiltWidgetIsNeverArmed) {
  float value = 3.0f;
  gui::undo_track_real_cell(0, 1, 1, value, gui::undo_record);
  EXPECT_EQ(undo_buffer.entry_count, 0);
  EXPECT_EQ(program_state.data_modified, 0);
}

}  // namespace
