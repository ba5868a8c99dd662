// The fixture of the mask tests: the master window and the input panels built headless, as the
// start-up builds them, so that every fill and read goes through the widgets.
#pragma once

#include <gtest/gtest.h>

#include "core/program_state.h"
#include "core/undo_buffer_data.h"
#include "gui/main_window.h"
#include "gui/masks.h"
#include "kit/gm.h"
#include "support/test_env.h"

namespace test_support {

class MaskFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    fresh_state();
    gm::initialize_menu();
    gui::build_main_window();
    gui::build_input_panels();
    gui::relayout_input_tables(0);
    core::program_state.masks_ready = 1;
    gui::fill_choice_lists();
  }
  // The task records into the masks and back, as opening a task does; then no undo entry and
  // the task unmodified.
  static void show_task() {
    gui::fill_all_masks(1);
    gui::read_all_masks();
    core::undo_buffer.entry_count = 0;
    core::program_state.data_modified = 0;
  }
};

}  // namespace test_support
