// The event source: callback codes of every kind with their action states,
// posting, flushing, nested waits and the end of the loop.
#include <gtest/gtest.h>

#include "kit/gm.h"
#include "kit/headless.h"
#include "support/test_env.h"

namespace {

// Feeds simulated user input to the widgets and checks which callback codes come back from
// action(), in what order and with what state. Input on a widget queues the code defined for that
// kind of input; action() hands out the oldest one, and enq_action_state() then describes it. When
// the queue is empty, action() runs the next scripted step, and it returns -1 once neither codes
// nor steps are left or the master window is closed. The queue and the scripts are shared by all
// calls, so each test starts from fresh_state() with a new window and panel.
class EventSource : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::fresh_state();
    window = gm::create_master_window(0, 0, 800, 600, "Quarvel Pellisto []");
    // The window gets a fixed code rather than its handle, so the tests for posted codes can
    // expect 100000.
    gm::define_callback(window, 100000);
    panel = gm::create_panel(window, 0, 0, 800, 600, 0);
  }
  std::int32_t window = 0, panel = 0;
};

TEST_F(EventSource, OwnSelectMoveAndChangeCodesCarryTheirState) {
  std::int32_t button = gm::create_push_button(panel, 10, 10, 80, 25, "Start Berechnung");
  std::int32_t entry = gm::create_value_entry_real(panel, 10, 40, 80, 25, 1.0f, 8, 2, 0.0f, 10.0f);
  std::int32_t table = gm::create_value_array(panel, 10, 70, 300, 200, 3, 25, 30, 25, "a|b|c", "*digits");
  std::int32_t tool = gm::create_tool_bar_button(gm::create_tool_bar(window, "Werkzeuge"), "copy");
  // Each kind of code is the widget's handle plus its own offset (0, 50000, 100000 or 200000), so
  // a single integer tells both the widget and what happened to it.
  gm::define_callback(button, button);
  gm::define_select_callback(entry, entry + 50000);
  gm::define_move_callback(tool, tool + 100000);
  gm::define_change_callback(table, table + 200000);
  gm::define_key_callback(3, 900003);

  // All five inputs are queued before the first code is read, so the reads below also prove that
  // codes arrive in input order.
  ASSERT_TRUE(gm::headless::click(button));
  ASSERT_TRUE(gm::headless::focus(entry));
  ASSERT_TRUE(gm::headless::enter_widget(tool));
  ASSERT_TRUE(gm::headless::edit_cell(table, 2, 7, 3.5f));
  ASSERT_TRUE(gm::headless::press_key(3));

  gm::ActionState s;
  EXPECT_EQ(gm::action(), button);
  EXPECT_EQ(gm::action(), entry + 50000);
  EXPECT_EQ(gm::action(), tool + 100000);
  EXPECT_EQ(gm::action(), table + 200000);
  // The state belongs to the code action() returned last, so it has to be read before the next
  // call.
  gm::enq_action_state(s);
  EXPECT_EQ(s.widget, table);
  // Words 8 and 9 hold the column and the row of the edited cell, here column 2 and row 7.
  EXPECT_EQ(gm::action_state_word(s, 8), 2);
  EXPECT_EQ(gm::action_state_word(s, 9), 7);
  float v = 0.0f;
  gm::enq_cell_setting_real(table, 2, 7, v);
  EXPECT_FLOAT_EQ(v, 3.5f);
  EXPECT_EQ(gm::action(), 900003);
  EXPECT_EQ(gm::action(), -1);  // empty queue, no script: never waits
}

// The select code of a push button or a tool-bar button is its click: taking the focus (a window
// showing with one button, the tab key walking the tool bar) must not press it.
TEST_F(EventSource, AButtonTakingTheFocusIsNotPressed) {
  const std::int32_t bar = gm::create_tool_bar(window, "Werkzeuge");
  for (const std::int32_t button :
       {gm::create_push_button(panel, 10, 10, 80, 25, "OK"), gm::create_tool_bar_button(bar, "export")}) {
    gm::define_select_callback(button, button + 50000);
    EXPECT_FALSE(gm::headless::focus(button)) << button;
    // Without an argument, check_callback() looks for any pending code, so this also rules out a
    // code of another kind.
    EXPECT_EQ(gm::check_callback(), 0) << button;
    ASSERT_TRUE(gm::headless::click(button));
    EXPECT_EQ(gm::action(), button + 50000);
  }
}

TEST_F(EventSource, ACodeOfZeroDisablesAndUndefinedKindsQueueNothing) {
  std::int32_t button = gm::create_push_button(panel, 10, 10, 80, 25, "OK");
  gm::define_callback(button, button);
  // The second definition replaces the first, so the click finds no code to queue. The button
  // never had a move code, so entering it queues nothing either.
  gm::define_callback(button, 0);
  gm::headless::click(button);
  gm::headless::enter_widget(button);
  EXPECT_EQ(gm::check_callback(button), 0);
  EXPECT_EQ(gm::action(), -1);
}

TEST_F(EventSource, PostedCodeArrivesWithItsValueAsWordOne) {
  gm::post_callback(window, 0);
  // Both posts bring the same code 100000; only word 1 tells them apart, 0 when no value was given
  // and 1 here.
  gm::post_callback(window, 0, {1});
  gm::ActionState s;
  EXPECT_EQ(gm::action(), 100000);
  gm::enq_action_state(s);
  EXPECT_EQ(gm::action_state_word(s, 1), 0);
  EXPECT_EQ(gm::action(), 100000);
  gm::enq_action_state(s);
  EXPECT_EQ(gm::action_state_word(s, 1), 1);
  EXPECT_EQ(s.value, 1);
}

TEST_F(EventSource, FlushDropsEverythingPendingAndCheckDoesNotConsume) {
  std::int32_t button = gm::create_push_button(panel, 10, 10, 80, 25, "OK");
  gm::define_callback(button, button);
  gm::headless::click(button);
  EXPECT_EQ(gm::check_callback(button), 1);
  EXPECT_EQ(gm::check_callback(button), 1);
  // A second code, from another widget, is pending as well, so the final -1 shows that the flush
  // empties the whole queue and not just the button's entry.
  gm::post_callback(window, 0);
  gm::flush_callback_queue();
  EXPECT_EQ(gm::check_callback(button), 0);
  EXPECT_EQ(gm::action(), -1);
}

// The first action() finds the queue empty and runs step one, which clicks start. The inner loop
// then runs step two and receives other and start, which ends the pause. Back in the outer loop
// step three closes the window and action() returns -1, so outer holds a single start.
TEST_F(EventSource, NestedWaitInsideAHandlerTakesTheNextScriptedStep) {
  std::int32_t start = gm::create_push_button(panel, 10, 10, 80, 25, "Start Berechnung");
  std::int32_t other = gm::create_push_button(panel, 10, 40, 80, 25, "Hilfe");
  gm::define_callback(start, start);
  gm::define_callback(other, other);
  gm::headless::add_step([&] { gm::headless::click(start); });
  gm::headless::add_step([&] {
    gm::headless::click(other);  // ignored by the pause loop
    gm::headless::click(start);  // ends the pause
  });
  gm::headless::add_step([&] { gm::headless::close_window(window); });

  std::vector<std::int32_t> outer, inner;
  for (std::int32_t code = gm::action(); code != -1; code = gm::action()) {
    outer.push_back(code);
    // The test for an empty inner list lets the pause begin only once; a later start code would
    // just be noted in outer.
    if (code == start && inner.empty()) {
      // A step pause: waits for the start button and drops everything else.
      for (std::int32_t c = gm::action(); c != -1; c = gm::action()) {
        inner.push_back(c);
        if (c == start) break;
      }
    }
  }
  EXPECT_EQ(outer, (std::vector<std::int32_t>{start}));
  EXPECT_EQ(inner, (std::vector<std::int32_t>{other, start}));
  EXPECT_TRUE(gm::master_window_closed());
}

TEST_F(EventSource, PollStepsLetAUserAbortARunningLoop) {
  std::int32_t start = gm::create_push_button(panel, 10, 10, 80, 25, "Abbruch Berechnung ");
  gm::define_callback(start, start);
  // Each check_callback() that finds nothing pending runs one poll step, and a null step does
  // nothing. Calls one and two therefore see no code, the third step clicks the button, and the
  // loop ends with trials at 3.
  gm::headless::add_poll_step(nullptr);
  gm::headless::add_poll_step(nullptr);
  gm::headless::add_poll_step([&] { gm::headless::click(start); });
  int trials = 0;
  bool aborted = false;
  while (trials < 100 && !aborted) {
    ++trials;
    // The check comes first because action() would go on to scripted steps or return -1 on an
    // empty queue; it is called only when the start code is known to be there.
    if (gm::check_callback(start) == 1 && gm::action() == start) aborted = true;
  }
  EXPECT_TRUE(aborted);
  EXPECT_EQ(trials, 3);
}

TEST_F(EventSource, AfterTheMasterWindowClosesActionKeepsReturningMinusOne) {
  std::int32_t button = gm::create_push_button(panel, 10, 10, 80, 25, "OK");
  gm::define_callback(button, button);
  gm::headless::click(button);
  gm::headless::close_window(window);
  // If action() still ran steps after the close, this click would queue the button again and the
  // second call would not return -1.
  gm::headless::add_step([&] { gm::headless::click(button); });
  EXPECT_EQ(gm::action(), button);  // what was queued before the close still arrives
  EXPECT_EQ(gm::action(), -1);
  EXPECT_EQ(gm::action(), -1);
  EXPECT_EQ(gm::headless::pending_steps(), 1u);  // no step runs once the window is closed
}

TEST_F(EventSource, WindowsReportResizeAndCloseInWordOne) {
  std::int32_t editor = gm::create_complex_dialogue_box(window, 10, 10, 600, 400, 6, "Graphik bearbeiten");
  gm::define_callback(editor, editor);
  gm::draw_window(editor);
  gm::headless::resize_window(editor, 700, 500);
  gm::headless::close_window(editor);
  gm::ActionState s;
  EXPECT_EQ(gm::action(), editor);
  gm::enq_action_state(s);
  // Resizing and closing arrive under the same code, so a handler must read word 1: 1 means
  // resized, 2 means closed.
  EXPECT_EQ(gm::action_state_word(s, 1), 1);
  EXPECT_EQ(gm::action(), editor);
  gm::enq_action_state(s);
  EXPECT_EQ(gm::action_state_word(s, 1), 2);
  // Closing a dialogue box only hides it; the widget can still be found and the event loop goes
  // on, unlike after closing the master window.
  EXPECT_FALSE(gm::find_widget(editor)->shown);
  EXPECT_FALSE(gm::master_window_closed());
}

// A window maximised by the program and restored by the user stays restored: the model takes the
// state the window manager gave it, and a redraw shows the window as the model says.
TEST_F(EventSource, AWindowRestoredByTheUserIsNoLongerHeldMaximised) {
  gm::set_widget_prop(window, gm::prop_display_state, 4);
  std::int32_t state = 0;
  gm::enq_widget_prop(window, gm::prop_display_state, state);
  // The value written and the value read back differ: setting 4 maximises the window, whose state
  // then reads 3. State 1 is the restored window.
  ASSERT_EQ(state, 3);
  EXPECT_TRUE(gm::headless::change_window_state(window, 1));
  gm::enq_widget_prop(window, gm::prop_display_state, state);
  EXPECT_EQ(state, 1);
  EXPECT_TRUE(gm::headless::change_window_state(window, 3));
  gm::enq_widget_prop(window, gm::prop_display_state, state);
  EXPECT_EQ(state, 3);
  EXPECT_FALSE(gm::headless::change_window_state(window, 2)) << "no such state";
  EXPECT_FALSE(gm::headless::change_window_state(panel, 1)) << "a panel has no window state";
}

TEST_F(EventSource, TabChangeReportsThePageNowShown) {
  std::int32_t tabs = gm::create_tab_dialogue_box(panel, 0, 0, 600, 400);
  std::int32_t p1 = gm::create_panel(tabs, 0, 0, 175, 125, 6, "Wand");
  std::int32_t p2 = gm::create_panel(tabs, 0, 0, 175, 125, 6, "Schichten");
  std::int32_t p3 = gm::create_panel(tabs, 0, 0, 175, 125, 6, "Lasten");
  gm::define_callback(tabs, tabs);
  // The page created first is in front without having been chosen.
  EXPECT_EQ(gm::enq_tab_page(tabs), p1);
  gm::set_widget_status(p3, 0);
  EXPECT_FALSE(gm::headless::choose_page(tabs, p3));  // a grey page cannot be chosen
  ASSERT_TRUE(gm::headless::choose_page(tabs, p2));
  gm::ActionState s;
  EXPECT_EQ(gm::action(), tabs);
  gm::enq_action_state(s);
  EXPECT_EQ(gm::action_state_word(s, 1), p2);
  // Status 2 marks the page in front and 1 a page that can be chosen but lies behind, so choosing
  // p2 has moved p1 from 2 to 1.
  EXPECT_EQ(gm::enq_widget_status(p2), 2);
  EXPECT_EQ(gm::enq_widget_status(p1), 1);
  gm::set_widget_status(p1, 2);  // the program brings a page to the front: no callback
  EXPECT_EQ(gm::enq_tab_page(tabs), p1);
  EXPECT_EQ(gm::check_callback(), 0);
}

TEST_F(EventSource, ActionStateAfterAButtonGivesTheTableCurrentCell) {
  std::int32_t table = gm::create_value_array(panel, 10, 70, 300, 200, 3, 25, 30, 25, "a|b|c", "*digits");
  std::int32_t insert = gm::create_push_button(panel, 10, 10, 80, 25, "einfügen");
  gm::define_select_callback(table, table + 50000);
  gm::define_callback(insert, insert);
  gm::headless::click_cell(table, 3, 12);
  gm::headless::click(insert);
  gm::ActionState s;
  EXPECT_EQ(gm::action(), table + 50000);
  EXPECT_EQ(gm::action(), insert);
  gm::enq_action_state(s);
  // The state names the button as the widget but still carries the table's current cell. A handler
  // for an insert button can therefore tell which row is meant, although the click itself was
  // outside the table.
  EXPECT_EQ(s.widget, insert);
  EXPECT_EQ(s.column, 3);
  EXPECT_EQ(s.row, 12);
  // The cell is looked up when the state is asked for, not stored with the code: moving the active
  // cell changes the answer without another action().
  gm::set_active_cell(table, 1, 4);
  gm::enq_action_state(s);
  EXPECT_EQ(s.row, 4);
}

TEST_F(EventSource, GraphicsFrameMouseCarriesThePosition) {
  std::int32_t frame = gm::create_graphics_frame(panel, 0, 0, 400, 300, 0.0f, 1000.0f, 0.0f, 750.0f);
  gm::define_callback(frame, frame);
  gm::define_select_callback(frame, frame + 50000);
  gm::define_move_callback(frame, frame + 100000);
  // A press queues the select code, a movement the move code and a release the frame's own code.
  gm::headless::mouse_press(frame, 12.0f, 250.0f);
  gm::headless::mouse_move(frame, 20.4f, 240.6f);
  gm::headless::mouse_release(frame, 30.0f, 230.0f);
  gm::ActionState s;
  EXPECT_EQ(gm::action(), frame + 50000);
  EXPECT_EQ(gm::action(), frame + 100000);
  gm::enq_action_state(s);
  EXPECT_FLOAT_EQ(s.x, 20.4f);
  // Words 6 and 7 give the position rounded to whole numbers, 20.4 to 20 and 240.6 to 241, while
  // s.x and s.y keep the fraction.
  EXPECT_EQ(gm::action_state_word(s, 6), 20);
  EXPECT_EQ(gm::action_state_word(s, 7), 241);
  EXPECT_EQ(gm::action(), frame);
  gm::enq_action_state(s);
  EXPECT_FLOAT_EQ(s.y, 230.0f);
}

TEST_F(EventSource, DisabledWidgetsTakeNoInput) {
  std::int32_t group = gm::create_panel(panel, 0, 0, 100, 100, 5);
  std::int32_t button = gm::create_push_button(group, 10, 10, 80, 25, "OK");
  gm::define_callback(button, button);
  // Disabling the panel must also block the button inside it, whose own status is untouched.
  gm::set_widget_status(group, -1);
  EXPECT_FALSE(gm::headless::click(button));
  // The panel is enabled again first, so that the second refusal can come only from the button's
  // own status.
  gm::set_widget_status(group, 1);
  gm::set_widget_status(button, 0);
  EXPECT_FALSE(gm::headless::click(button));
  EXPECT_EQ(gm::action(), -1);
}

}  // namespace
