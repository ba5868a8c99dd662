// The page "Ausgabeumf." between the task and its widgets: every widget writes its own report
// switch, large-picture switch or scale (the twin captions included), a scale is cut to a whole
// number, the round trip leaves the task as it is, and the presets "Kurzausdruck" and
// "Langausdruck" put the switches of a short and a full printout as one undo group.
#include <gtest/gtest.h>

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
#include "gui/widget_names.h"
#include "kit/gm.h"
#include "kit/gm_input.h"
#include "mask_fixture.h"
#include "task/task.h"
#include "task/task_data.h"

namespace {

enum Field { section, large, scale, slice_values };

// A widget of the page by its name, the field it writes and the help it shows.
struct Expected {
  const char* name;
  Field field;
  int index;
  const char* help;
};

// The widgets with their fields as the page's table gives them; the pictures of the large
// switches and scales are those of the task records (1 wall, 2 layers, 3 and 4 polygonal slip
// surfaces, 5 circles, 6 block, 7 earth pressure, 8 force polygons, 9 internal forces).
const std::vector<Expected> expected_fields = {
    {"wall_sections_toggle", section, 1, "[HELP Ausg1]"},
    {"layers_toggle", section, 2, "[HELP Ausg1]"},
    {"groundwater_toggle", section, 4, "[HELP Ausg1]"},
    {"surface_loads_toggle", section, 5, "[HELP Ausg1]"},
    {"checks_toggle", section, 7, "[HELP Ausg1]"},
    {"input_design_toggle", section, 8, "[HELP Ausg1]"},
    {"picture_switches[1]", section, 10, "[HELP Ausg2]"},
    {"large_picture_toggles[1]", large, 1, "[HELP Ausg2]"},
    {"scale_entries[1]", scale, 1, "[HELP Ausg2]"},
    {"picture_switches[2]", section, 11, "[HELP Ausg2]"},
    {"large_picture_toggles[2]", large, 2, "[HELP Ausg2]"},
    {"scale_entries[2]", scale, 2, "[HELP Ausg2]"},
    {"polygonal_toggle", section, 15, "[HELP Ausg3]"},
    {"force_polygons_toggle", section, 23, "[HELP Ausg3]"},
    {"circular_toggle", section, 16, "[HELP Ausg3]"},
    {"slice_values_list", slice_values, 17, "[HELP Ausg3]"},
    {"bearing_factors_toggle", section, 18, "[HELP Ausg3]"},
    {"external_stability_toggle", section, 19, "[HELP Ausg3]"},
    {"earth_pressure_toggle", section, 20, "[HELP Ausg3]"},
    {"max_nail_forces_toggle", section, 21, "[HELP Ausg3]"},
    {"max_stage_nail_forces_toggle", section, 38, "[HELP Ausg3]"},
    {"internal_forces_toggle", section, 24, "[HELP Ausg3]"},
    {"results_design_toggle", section, 22, "[HELP Ausg3]"},
    {"nail_capacity_toggle", section, 25, "[HELP Ausg3]"},
    {"picture_switches[3]", section, 30, "[HELP Ausg4]"},
    {"large_picture_toggles[3]", large, 3, "[HELP Ausg4]"},
    {"scale_entries[3]", scale, 3, "[HELP Ausg4]"},
    {"picture_switches[4]", section, 31, "[HELP Ausg4]"},
    {"large_picture_toggles[4]", large, 4, "[HELP Ausg4]"},
    {"scale_entries[4]", scale, 4, "[HELP Ausg4]"},
    {"picture_switches[5]", section, 35, "[HELP Ausg4]"},
    {"large_picture_toggles[5]", large, 8, "[HELP Ausg4]"},
    {"picture_switches[6]", section, 32, "[HELP Ausg4]"},
    {"large_picture_toggles[6]", large, 5, "[HELP Ausg4]"},
    {"scale_entries[6]", scale, 5, "[HELP Ausg4]"},
    {"picture_switches[7]", section, 33, "[HELP Ausg4]"},
    {"large_picture_toggles[7]", large, 6, "[HELP Ausg4]"},
    {"scale_entries[7]", scale, 6, "[HELP Ausg4]"},
    {"picture_switches[8]", section, 34, "[HELP Ausg4]"},
    {"large_picture_toggles[8]", large, 7, "[HELP Ausg4]"},
    {"scale_entries[8]", scale, 7, "[HELP Ausg4]"},
    {"picture_switches[9]", section, 36, "[HELP Ausg4]"},
    {"large_picture_toggles[9]", large, 9, "[HELP Ausg4]"},
    {"scale_entries[9]", scale, 9, "[HELP Ausg4]"},
    {"short_input_toggle", section, 28, "[HELP Ausg5]"},
    {"short_results_toggle", section, 29, "[HELP Ausg5]"},
    {"colour_toggle", section, 40, "[HELP Ausg5]"},
};

int32 widget(const Expected& e) { return gui::widget_by_name(std::string("output_page.") + e.name); }

int32& field(const Expected& e) {
  switch (e.field) {
    case large:
      return task::report_graphic_options.large_graphic[e.index];
    case scale:
      return task::report_graphic_options.graphic_scale[e.index];
    default:
      return task::report_section_flags[e.index];
  }
}

class OutputOptions : public test_support::MaskFixture {
 protected:
  void SetUp() override {
    MaskFixture::SetUp();
    app::load_task_defaults(1);
    show();
  }
  void TearDown() override { gm::flush_callback_queue(); }
  static void show() { show_task(); }
};

// Each widget, changed on its own, changes its own field only: one undo entry, its help, and
// Undo puts the task back. The twin captions "Bemessung", "Kräftevielecke" and "Schnittkräfte"
// write different switches.
TEST_F(OutputOptions, EveryWidgetWritesItsOwnFieldAndShowsItsHelp) {
  ASSERT_EQ(expected_fields.size(), 47u);
  for (const Expected& e : expected_fields) {
    const int32 w = widget(e);
    ASSERT_NE(w, 0) << e.name;
    const task::TaskData before = task::capture_task_data();
    const int32 old = field(e);
    int32 now = 0;
    switch (e.field) {
      case scale:
        now = old + 250;
        gm::set_value_setting_real(w, static_cast<real>(now));
        break;
      case slice_values:
        now = old == 4 ? 2 : 4;
        gm::set_list_entry(w, gm::list_select, now);
        break;
      default:
        now = old == task::toggle_on ? task::toggle_off : task::toggle_on;
        gm::set_toggle_switch(w, now == task::toggle_on ? 1 : 0);
        break;
    }
    core::program_paths.last_help_key.clear();
    gui::handle_output_tab(w, 1);
    EXPECT_EQ(field(e), now) << e.name;
    EXPECT_EQ(core::undo_buffer.entry_count, 1) << e.name;
    EXPECT_EQ(core::program_paths.last_help_key, e.help) << e.name;
    EXPECT_EQ(core::program_state.active_widget, w) << e.name;
    task::TaskData expected = before;
    int32& target = e.field == large   ? expected.report_graphic_options.large_graphic[e.index]
                    : e.field == scale ? expected.report_graphic_options.graphic_scale[e.index]
                                       : expected.report_section_flags[e.index];
    target = now;
    EXPECT_TRUE(task::capture_task_data() == expected) << e.name << ": another field changed too";
    app::undo_last_input();
    EXPECT_TRUE(task::capture_task_data() == before) << e.name;
    EXPECT_EQ(core::undo_buffer.entry_count, 0) << e.name;
  }
}

// The scale of the earth-pressure picture, usable while its large picture is chosen.
TEST_F(OutputOptions, AScaleIsCutToAWholeNumber) {
  task::report_section_flags[34] = task::toggle_on;
  task::report_graphic_options.large_graphic[7] = task::toggle_on;
  show();
  const int32 entry = gui::widget_by_name("output_page.scale_entries[8]");
  ASSERT_TRUE(gm::input::type_value(entry, 250.7f));
  gui::handle_output_tab(entry, 0);
  EXPECT_EQ(task::report_graphic_options.graphic_scale[7], 250);
}

// A click anywhere reads the whole page; only what changed is recorded. The buttons and the
// page's frame show the help of the printouts and none.
TEST_F(OutputOptions, AClickReadsThePageAndRecordsOnlyTheChanges) {
  const core::OutputPageWidgets& o = core::output_page_widgets;
  gm::set_toggle_switch(o.wall_sections_toggle, 0);
  gm::set_toggle_switch(o.colour_toggle, 0);
  core::program_paths.last_help_key.clear();
  gui::handle_output_tab(o.output_frame, 0);
  EXPECT_EQ(task::report_section_flags[1], task::toggle_off);
  EXPECT_EQ(task::report_section_flags[40], task::toggle_off);
  EXPECT_EQ(core::undo_buffer.entry_count, 2);
  EXPECT_EQ(core::program_paths.last_help_key, "");
  gui::handle_output_tab(o.checks_toggle, 1);
  EXPECT_EQ(core::undo_buffer.entry_count, 2);
}

// The fill shows 1 as on and 2 as off and leaves a toggle whose field holds neither; the read
// then stores its state. A slice-value position the list does not offer becomes its last.
TEST_F(OutputOptions, TheRoundTripKeepsTheSwitchesAndMendsWhatNoWidgetCanShow) {
  for (int k = 1; k <= task::report_flag_count; ++k) task::report_section_flags[k] = k % 3 == 0 ? 2 : 1;
  task::report_section_flags[17] = 3;
  for (int p = 1; p <= task::report_graphic_count; ++p) {
    task::report_graphic_options.large_graphic[p] = p % 2 == 0 ? 1 : 2;
    task::report_graphic_options.graphic_scale[p] = p == 8 ? 0 : 100 * p;
  }
  const task::TaskData entered = task::capture_task_data();
  gui::fill_all_masks(1);
  gui::read_all_masks();
  EXPECT_EQ(core::undo_buffer.entry_count, 0);
  EXPECT_EQ(core::program_state.data_modified, 0);
  for (const Expected& e : expected_fields) {
    const int32 was = e.field == large   ? entered.report_graphic_options.large_graphic[e.index]
                      : e.field == scale ? entered.report_graphic_options.graphic_scale[e.index]
                                         : entered.report_section_flags[e.index];
    EXPECT_EQ(field(e), was) << e.name;
  }

  const int32 toggle = core::output_page_widgets.checks_toggle;
  gm::set_toggle_switch(toggle, 1);
  task::report_section_flags[7] = 0;
  task::report_section_flags[17] = 9;
  gui::fill_all_masks(1);
  int32 state = 0;
  gm::enq_toggle_switch(toggle, state);
  EXPECT_EQ(state, 1);
  EXPECT_EQ(task::report_section_flags[17], 4);
  gui::read_all_masks();
  EXPECT_EQ(task::report_section_flags[7], task::toggle_on);
  const task::TaskData once = task::capture_task_data();
  core::undo_buffer.entry_count = 0;
  core::program_state.data_modified = 0;
  gui::fill_all_masks(1);
  gui::read_all_masks();
  EXPECT_TRUE(task::capture_task_data() == once);
  EXPECT_EQ(core::undo_buffer.entry_count, 0);
  EXPECT_EQ(core::program_state.data_modified, 0);
}

// The two presets: every report switch of the printout off and the short printout on, or the
// reverse, the slice values with them; the colour, the large pictures and the scales stay.
// One Undo takes the whole preset back, and the preset's task round-trips unchanged.
TEST_F(OutputOptions, ThePresetsPutTheSwitchesOfTheirPrintoutAsOneUndoStep) {
  const std::vector<int> printout = {1,  2,  4,  5,  7,  8,  10, 11, 15, 23, 16, 18, 19,
                                     20, 21, 38, 24, 22, 25, 30, 31, 35, 32, 33, 34, 36};
  struct Case {
    const char* button;
    int32 sections;
    int32 slices;
    int32 short_printout;
  } cases[] = {{"output_page.short_printout_button", 2, 1, 1}, {"output_page.long_printout_button", 1, 4, 2}};
  for (const Case& c : cases) {
    for (int k = 1; k <= task::report_flag_count; ++k) task::report_section_flags[k] = k % 2 == 0 ? 2 : 1;
    task::report_section_flags[17] = 2;
    task::report_graphic_options.large_graphic[5] = 1;
    task::report_graphic_options.graphic_scale[5] = 300;
    show();
    const task::TaskData before = task::capture_task_data();
    const int32 button = gui::widget_by_name(c.button);
    ASSERT_TRUE(gm::input::click(button));
    gui::handle_output_tab(button, 1);
    for (int k : printout) EXPECT_EQ(task::report_section_flags[k], c.sections) << c.button << " section " << k;
    EXPECT_EQ(task::report_section_flags[17], c.slices) << c.button;
    EXPECT_EQ(task::report_section_flags[28], c.short_printout) << c.button;
    EXPECT_EQ(task::report_section_flags[29], c.short_printout) << c.button;
    EXPECT_EQ(task::report_section_flags[40], before.report_section_flags[40]) << c.button;
    EXPECT_EQ(task::report_graphic_options, before.report_graphic_options) << c.button;
    EXPECT_EQ(core::program_paths.last_help_key, "[HELP Ausg5]") << c.button;
    // A switch put off does not keep the look of one that is on (status 2).
    const core::OutputPageWidgets& o = core::output_page_widgets;
    for (int32 w : {o.input_design_toggle, o.results_design_toggle, o.nail_capacity_toggle, o.short_input_toggle})
      if (gm::enq_widget_status(w) == 2) {
        int32 on = 0;
        gm::enq_toggle_switch(w, on);
        EXPECT_EQ(on, 1) << c.button << " " << gui::widget_name(w);
      }
    const task::TaskData preset = task::capture_task_data();
    const int32 group = core::undo_buffer.group[core::undo_buffer.entry_count];
    ASSERT_GT(core::undo_buffer.entry_count, 1) << c.button;
    for (int32 n = 1; n <= core::undo_buffer.entry_count; ++n) EXPECT_EQ(core::undo_buffer.group[n], group);
    gui::fill_all_masks(1);
    gui::read_all_masks();
    EXPECT_TRUE(task::capture_task_data() == preset) << c.button;
    app::undo_last_input();
    EXPECT_TRUE(task::capture_task_data() == before) << c.button;
    EXPECT_EQ(core::undo_buffer.entry_count, 0) << c.button;
  }
}

}  // namespace
