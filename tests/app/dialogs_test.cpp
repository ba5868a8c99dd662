// The dialogs and secondary windows: their layout as golden dumps, every handle slot filled
// once, and the handlers driven through the kit as a user would drive them.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/main_program_data.h"
#include "core/dialog_widgets.h"
#include "core/program_state.h"
#include "core/settings.h"
#include "core/settings_data.h"
#include "core/text.h"
#include "core/widget_handles.h"
#include "graphics/plot_state_data.h"
#include "gui/main_window.h"
#include "gui/masks.h"
#include "gui/widget_names.h"
#include "kit/gino_registry.h"
#include "kit/gm.h"
#include "kit/headless.h"
#include "support/golden.h"
#include "support/program_windows.h"
#include "support/test_env.h"

namespace {

using core::dialog_widgets;
namespace input = gm::headless;

// Base for the tests below, which play the main loop themselves: an input helper lets the kit
// queue a callback, next_action fetches its code, and the test hands that code to the handler
// under test.
class Dialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    // The order counts: clean state, then the kit, then the windows, since the builders create
    // their widgets in the kit and leave the handles in dialog_widgets.
    test_support::fresh_state();
    gm::initialize_menu();
    test_support::build_program_windows();
  }
  // A user's action arrives: the kit's next code becomes the loop's action code.
  static int32 next_action() { return gm::action(app::main_program_state.action_code); }
  // Takes a live handle only; the pointer from find_widget is used without a null check.
  static bool shown(int32 window) { return gm::find_widget(window)->shown; }
  static std::string registry(const char* name) {
    // Only trailing blanks are cut. Leading ones stay, so a stored size of 9 has to be compared as
    // " 9".
    std::string text;
    gino::enq_registry_value(0, core::settings_key, name, text, 512);
    return core::trim_right(text);
  }
};

TEST_F(Dialogs, EachWindowIsItsGoldenDump) {
  for (const test_support::ProgramWindow& c : test_support::dialog_windows()) {
    // The table holds a pointer to member, not a handle, because handles exist only once the
    // windows are built; the slot is read here, after SetUp.
    const int32 window = dialog_widgets.*c.window;
    EXPECT_TRUE(test_support::matches_golden(gm::headless::dump(window, gui::widget_name),
                                             std::string("gui/golden/") + c.name + ".txt"))
        << c.name;
    EXPECT_FALSE(shown(window)) << c.name << " is built hidden";
  }
  // The recent-task panel belongs to the master window, so its handle sits in another struct and
  // it gets its own comparison outside the loop.
  EXPECT_TRUE(
      test_support::matches_golden(gm::headless::dump(core::master_window_widgets.recent_task_panel, gui::widget_name),
                                   "gui/golden/recent_task_panel.txt"));
}

// Settings the dump does not show: icons, text colours, the lists' entries and capacities.
TEST_F(Dialogs, IconsColoursListsAndCapacitiesAreTheTables) {
  const core::DialogWidgets& d = dialog_widgets;
  struct IconCase {
    int32 widget;
    const char* icon;
  };
  // The first row names its type so that the braced list becomes an initializer_list of IconCase;
  // the rows after it can then be bare braces.
  for (const IconCase& c : {IconCase{d.parallel_shift_dialog, "para"},
                            {d.about_box, "MSML1069"},
                            {d.font_dialog, "font"},
                            {d.grid_step_dialog, "rast"},
                            {d.new_version_dialog, "quarvel"},
                            {d.rtf_command_dialog, "word"},
                            {d.font_size_dialog, "MSML1037"},
                            {d.recent_tasks_window, "zulver"},
                            {d.footers_window, "Gee"},
                            {d.maker_logo, "quarvel"},
                            {d.program_icon, "pelo"},
                            {d.kit_logo, "Gee"},
                            {d.font_larger_icon, "fntp"},
                            {d.font_smaller_icon, "fntm"}})
    EXPECT_EQ(gm::find_widget(c.widget)->icon, c.icon) << gui::widget_name(c.widget);
  struct ColourCase {
    int32 widget;
    int32 colour;
  };
  for (const ColourCase& c : {ColourCase{d.parallel_shift_heading, 21},
                              {d.shift_x0_label, 1},
                              {d.maker_web_line, 7},
                              {d.kit_web_line, 7},
                              {d.new_version_number_line, 7},
                              {d.new_version_heading, 21},
                              {d.font_lower_heading, 21}}) {
    const std::vector<int32>& words = gm::find_widget(c.widget)->attribute_words;
    // An assertion rather than an expectation, because words[2] below would read past the end of a
    // shorter list.
    ASSERT_GE(words.size(), 3u) << gui::widget_name(c.widget);
    EXPECT_EQ(words[2], c.colour) << gui::widget_name(c.widget);
  }
  EXPECT_EQ(gm::find_widget(d.font_size_choice)->entries, (std::vector<std::string>{"kleiner", "größer"}));
  // List entries count from 1, so "kleiner" is selected from the start and OK works without a
  // choice being made first.
  EXPECT_EQ(gm::enq_list_status(d.font_size_choice), 1);
  EXPECT_EQ(gm::find_widget(d.font_list)->mode, 4) << "the installed fonts";
  EXPECT_EQ(gm::find_widget(d.footer_text)->capacity, 32767);
  EXPECT_EQ(gm::find_widget(d.rtf_open_entry)->capacity, 512);
  EXPECT_EQ(gm::find_widget(d.shift_x0_label)->capacity, 255);
  // Both rich texts start as an empty document: their "|" are the kit's line breaks.
  EXPECT_TRUE(gm::find_widget(d.footer_text)->text.starts_with("{\\rtf1"));
  EXPECT_TRUE(gm::find_widget(d.footer_text)->text.ends_with("}| "));
}

// Every slot of these windows holds its own live handle below 50000; only the export dialog's,
// which another builder fills, stay 0.
TEST_F(Dialogs, EveryHandleSlotIsFilledOnceLiveAndSmall) {
  // The struct is walked as a plain array of int32, so its members all have to be int32 handles.
  // The assertion only rules out a size that is not a whole number of slots; it does not check the
  // member types.
  static_assert(sizeof(core::DialogWidgets) % sizeof(int32) == 0);
  const auto* slots = reinterpret_cast<const int32*>(&dialog_widgets);
  const std::size_t count = sizeof(core::DialogWidgets) / sizeof(int32);
  std::set<int32> seen;
  int unfilled = 0;
  for (std::size_t i = 0; i < count; ++i) {
    // An empty slot is counted instead of failing at once; the total is compared after the loop,
    // so a builder that forgets a widget shows up there as a tenth empty slot.
    if (slots[i] == 0) {
      ++unfilled;
      continue;
    }
    // insert reports false in second when the handle is already in the set, which means two slots
    // share one widget.
    EXPECT_TRUE(seen.insert(slots[i]).second) << "handle " << slots[i] << " twice";
    EXPECT_TRUE(gm::is_live(slots[i])) << gui::widget_name(slots[i]);
    // Select codes are the handle plus 50000. With handles below that limit the two ranges stay
    // apart: handle 120 gives 50120, which can never be another widget's handle.
    EXPECT_LT(slots[i], 50000);
    EXPECT_FALSE(gui::widget_name(slots[i]).empty()) << "slot " << i << " has no name";
  }
  EXPECT_EQ(unfilled, 9) << "the nine slots of the export dialog";
  // recent_task_trees keeps copies of handles owned by the two widget structs. They must match, or
  // code going through the copies would address other widgets than the ones on display.
  const core::RecentTaskTrees& trees = core::program_state.recent_task_trees;
  EXPECT_EQ(trees.window_tree, dialog_widgets.window_tree);
  EXPECT_EQ(trees.window_toggle, dialog_widgets.window_toggle);
  EXPECT_EQ(trees.panel_tree, core::master_window_widgets.recent_task_tree);
  EXPECT_EQ(trees.panel_toggle, core::master_window_widgets.recent_task_path_toggle);
  EXPECT_EQ(gm::find_widget(dialog_widgets.recent_tasks_window)->codes.own, dialog_widgets.recent_tasks_window);
}

TEST_F(Dialogs, TheAboutBoxHidesOnOkAndShowsTheSameVersionAgain) {
  const core::DialogWidgets& d = dialog_widgets;
  gm::draw_window(d.about_box);
  ASSERT_TRUE(input::click(d.about_ok_button));
  EXPECT_EQ(next_action(), d.about_ok_button + 50000) << "the select code the loop compares";
  // The click only delivers a code; hiding the window is the loop's part, which the test does here
  // by hand.
  gm::remove_window(d.about_box);
  EXPECT_FALSE(shown(d.about_box));
  gm::draw_window(d.about_box);
  std::string version;
  gm::enq_text_setting(d.version_text_line, version, 80);
  EXPECT_EQ(version, "Version 8.28.13, 14.12.2025");
}

// Adds a known starting point for the font tests: three faces in the list, and size 10 both in the
// program state and on one mask widget.
class FontDialog : public Dialogs {
 protected:
  void SetUp() override {
    // The base set-up has to come first, because the font list and the start button do not exist
    // before it.
    Dialogs::SetUp();
    // What the kit lists of the installed fonts.
    for (const char* face : {"Arial", "DejaVu Sans", "MS Sans Serif"})
      gm::set_list_entry(dialog_widgets.font_list, gm::list_append, face);
    core::program_state.font_size = 10;
    // A mask widget with a font of its own, and one without.
    gm::set_font_attribs(core::calculation_page_widgets.start_button, 10, "Arial");
  }
  // The start button stands for the mask widgets that have a font of their own; its size tells
  // whether a change has reached the masks.
  static int32 start_button_size() {
    gm::FontAttributes font;
    gm::enq_font_attribs(core::calculation_page_widgets.start_button, font);
    return font.size;
  }
};

struct PreselectCase {
  const char* face;
  int32 selected_before;
  int32 selected_after;
};

TEST_F(FontDialog, ShowingItSelectsTheCurrentFaceUnlessOneIsSelected) {
  // With the fixture's list, "DejaVu Sans" is entry 2, so no selection (0) becomes 2. "Courier" is
  // not listed and the selection stays 0. In the last case entry 3 is already selected and is
  // kept, although the current face is entry 2.
  const PreselectCase cases[] = {{"DejaVu Sans", 0, 2}, {"Courier", 0, 0}, {"DejaVu Sans", 3, 3}};
  for (const PreselectCase& c : cases) {
    gm::set_list_entry(dialog_widgets.font_list, gm::list_select, c.selected_before);
    core::program_paths.gui_font_face = c.face;
    EXPECT_EQ(app::invoke_font_dialog(0), 1);
    EXPECT_EQ(gm::enq_list_status(dialog_widgets.font_list), c.selected_after) << c.face;
  }
}

TEST_F(FontDialog, SizeStepsStayInMemoryUntilOkAppliesAndStoresThem) {
  const core::DialogWidgets& d = dialog_widgets;
  gm::draw_window(d.font_dialog);
  ASSERT_TRUE(input::choose_list_entry(d.font_list, 2));
  // A list choice arrives as the plain handle and is passed on unchanged, while the icon clicks
  // below arrive as handle plus 50000 and are reduced to the handle first.
  app::invoke_font_dialog(next_action());
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(input::click(d.font_larger_icon));
    app::invoke_font_dialog(next_action() - 50000);
  }
  // Three clicks from the fixture's size 10 give 13, in the program state and in the sample text,
  // while the masks are still untouched.
  EXPECT_EQ(core::program_state.font_size, 13);
  EXPECT_EQ(core::program_paths.gui_font_face, "DejaVu Sans");
  EXPECT_EQ(gm::enq_value_setting(d.font_sample_value), 32.5f);
  gm::FontAttributes sample;
  gm::enq_font_attribs(d.font_sample_text, sample);
  EXPECT_EQ(sample.size, 13);
  EXPECT_EQ(sample.face, "DejaVu Sans");
  EXPECT_EQ(core::program_paths.last_help_key, "[HELP Font]");

  // Cancel hides the dialog but does not take back the steps: the size in memory stays 13, so the
  // OK further down applies 13 without another click.
  app::invoke_font_dialog(d.font_cancel_button);
  EXPECT_FALSE(shown(d.font_dialog));
  EXPECT_EQ(start_button_size(), 10) << "the masks keep their size until the next font change";
  EXPECT_EQ(core::program_state.font_size, 13);

  gm::draw_window(d.font_dialog);
  app::invoke_font_dialog(d.font_ok_button);
  EXPECT_FALSE(shown(d.font_dialog));
  EXPECT_EQ(start_button_size(), 13);
  EXPECT_EQ(registry("FontSize"), "13");
  EXPECT_EQ(registry("FontFace"), "DejaVu Sans");
}

TEST_F(FontDialog, FontSizeOkStepsEveryWidgetWithAFontAndStoresTheSize) {
  const core::DialogWidgets& d = dialog_widgets;
  const int32 without_font = core::calculation_page_widgets.pause_toggle;
  gm::draw_window(d.font_size_dialog);
  app::invoke_font_size_dialog(d.font_size_choice);
  EXPECT_EQ(core::program_paths.last_help_key, "[HELP Schr]");
  // Nothing has been chosen yet, so the preselected entry 1 counts: 10 - 1 = 9.
  app::invoke_font_size_dialog(d.font_size_ok_button);
  EXPECT_EQ(core::program_state.font_size, 9) << "kleiner: exactly one smaller";
  EXPECT_EQ(start_button_size(), 9);
  gm::FontAttributes none;
  gm::enq_font_attribs(without_font, none);
  EXPECT_EQ(none.size, 0) << "a widget without a font of its own is skipped";
  EXPECT_FALSE(shown(d.font_size_dialog));
  // The number is stored right-aligned in two characters, hence the blank before the 9 and none
  // before the 13 of the test above.
  EXPECT_EQ(registry("FontSize"), " 9");

  // Entry 2 is "größer", which leads from 9 back to 10.
  ASSERT_TRUE(input::choose_list_entry(d.font_size_choice, 2));
  app::invoke_font_size_dialog(d.font_size_ok_button);
  EXPECT_EQ(core::program_state.font_size, 10);
  app::invoke_font_size_dialog(d.font_size_cancel_button);
  EXPECT_EQ(core::program_state.font_size, 10) << "abbrechen changes nothing";
}

TEST_F(Dialogs, RtfCommandToggleEntriesAndButtons) {
  const core::DialogWidgets& d = dialog_widgets;
  // This handler takes no argument and works from the loop's action code. next_action sets it from
  // the queue; for the buttons the test writes it directly through this reference.
  int32& code = app::main_program_state.action_code;
  gm::draw_window(d.rtf_command_dialog);
  ASSERT_TRUE(input::set_toggle(d.rtf_standard_toggle, 0));
  next_action();
  app::handle_rtf_command_dialog();
  // The stored value is the reverse of the toggle: standard call off gives "1", on gives "0".
  EXPECT_EQ(registry("RtfCommand"), "1");
  std::string open;
  gm::enq_text_setting(d.rtf_open_entry, open);
  EXPECT_EQ(open, "") << "no stored open command";
  for (int32 h : {d.rtf_open_label, d.rtf_open_entry, d.rtf_print_label, d.rtf_print_entry})
    EXPECT_EQ(gm::enq_widget_status(h), gm::status_available) << gui::widget_name(h);

  // A typed command is stored when its entry reports it; "beenden" stores nothing.
  ASSERT_TRUE(input::type_text(d.rtf_open_entry, "soffice --writer %1"));
  next_action();
  app::handle_rtf_command_dialog();
  EXPECT_EQ(registry("RtfOpen"), "soffice --writer %1");
  ASSERT_TRUE(input::type_text(d.rtf_print_entry, "lp %1"));
  // Drops the callback of the typing, so the print command stands in the field without having been
  // reported. That way closing can be seen to store nothing, and saving to read the field itself.
  gm::flush_callback_queue();
  code = d.rtf_close_button + 50000;
  app::handle_rtf_command_dialog();
  EXPECT_FALSE(shown(d.rtf_command_dialog));
  EXPECT_EQ(registry("RtfPrnt"), "");
  code = d.rtf_save_button + 50000;
  app::handle_rtf_command_dialog();
  EXPECT_EQ(registry("RtfPrnt"), "lp %1");

  // Back to the standard call: the fields greyed, the commands kept.
  ASSERT_TRUE(input::set_toggle(d.rtf_standard_toggle, 1));
  next_action();
  app::handle_rtf_command_dialog();
  EXPECT_EQ(registry("RtfCommand"), "0");
  EXPECT_EQ(registry("RtfOpen"), "soffice --writer %1");
  for (int32 h : {d.rtf_open_label, d.rtf_open_entry, d.rtf_print_label, d.rtf_print_entry})
    EXPECT_EQ(gm::enq_widget_status(h), gm::status_grey) << gui::widget_name(h);

  // Filling the masks sets the dialog from the settings.
  gino::create_registry_value(0, core::settings_key, "RtfCommand", 1, "1");
  app::fill_rtf_command_dialog();
  // Starts at a value that is neither on nor off, so a query that left it alone could not pass for
  // a result.
  int32 state = -1;
  gm::enq_toggle_switch(d.rtf_standard_toggle, state);
  EXPECT_EQ(state, 0);
  EXPECT_EQ(gm::enq_widget_status(d.rtf_print_entry), gm::status_available);
  gm::enq_text_setting(d.rtf_print_entry, open);
  EXPECT_EQ(open, "lp %1");
}

TEST_F(Dialogs, GridStepAndParallelShiftKeepTheirValues) {
  const core::DialogWidgets& d = dialog_widgets;
  gm::draw_window(d.grid_step_dialog);
  EXPECT_FALSE(input::type_value(d.grid_step_entry, 0.0f)) << "below 0.001 is refused";
  ASSERT_TRUE(input::type_value(d.grid_step_entry, 0.25f));
  EXPECT_EQ(next_action(), d.grid_step_entry);
  // The argument here is a step number, not a widget handle as in the font dialogs: 1 takes the
  // entered value into the plot state, 2 closes the dialog.
  app::invoke_grid_step_dialog(1);
  EXPECT_EQ(graphics::plot_state.grid_step, 0.25f);
  app::invoke_grid_step_dialog(2);
  EXPECT_FALSE(shown(d.grid_step_dialog));

  gm::draw_window(d.parallel_shift_dialog);
  EXPECT_FALSE(input::type_value(d.shift_x0_entry, 10001.0f));
  ASSERT_TRUE(input::type_value(d.shift_x0_entry, 2.5f));
  app::invoke_parallel_shift_dialog(next_action());
  EXPECT_EQ(core::program_paths.last_help_key, "[HELP Para]");
  app::invoke_parallel_shift_dialog(d.shift_ok_button);
  EXPECT_FALSE(shown(d.parallel_shift_dialog));
  EXPECT_EQ(gm::enq_value_setting(d.shift_x0_entry), 2.5f) << "kept for the next use";
}

TEST_F(Dialogs, TheFootersWindowHoldsTheFooterLinesAndTheKeyReachesTheLoop) {
  // This fixture does not run the program's start-up, so the key is bound here. The offset of
  // 900000 plus key code 6 gives the 900006 expected below.
  gm::define_key_callback(app::key_footers, gm::key_code_offset + app::key_footers);
  ASSERT_TRUE(input::press_key(app::key_footers));
  EXPECT_EQ(next_action(), 900006);
  EXPECT_EQ(gm::find_widget(dialog_widgets.footers_window)->codes.own, 0) << "the window itself reports nothing";
}

// Every icon a window shows is bound to a theme icon or to one of the program's own files that
// exists: an unbound name shows as nothing in the Qt view.
TEST_F(Dialogs, EveryIconOfTheWindowsIsBound) {
  std::set<std::string> names;
  for (int32 handle : gm::live_handles())
    if (const gm::Widget* w = gm::find_widget(handle); !w->icon.empty()) names.insert(w->icon);
  // With no icons collected the loop below would check nothing and still pass.
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    const std::string source = gm::icon_resource(name);
    // icon_resource gives back the name itself when nothing is bound to it. A source without a
    // slash is taken as a theme icon and must therefore differ from the name; one with a slash is
    // a file path and must exist.
    if (source.find('/') == std::string::npos)
      EXPECT_NE(source, name) << name << " is bound to nothing";
    else
      EXPECT_TRUE(std::filesystem::exists(source)) << name << ": " << source;
  }
}

}  // namespace
