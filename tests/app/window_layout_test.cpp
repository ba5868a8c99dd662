// The layout manager on the built master window: the picture panels, the recent-task panel, the
// help pane and the stretched pages through resizes; the window state kept in the settings; the
// stored geometry read at start-up; the results window placed on the screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/app.h"
#include "core/dialog_widgets.h"
#include "core/program_state.h"
#include "core/settings.h"
#include "core/settings_data.h"
#include "core/widget_handles.h"
#include "gui/main_window.h"
#include "kit/gino_registry.h"
#include "kit/gm.h"
#include "support/test_env.h"

namespace {

using core::master_window_widgets;

struct Geometry {
  int x, y, width, height;
  bool operator==(const Geometry&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Geometry& g) {
  return out << g.x << "," << g.y << " " << g.width << "x" << g.height;
}

Geometry geometry(int widget) {
  Geometry g{};
  gm::enq_widget_prop(widget, g.x, g.y, g.width, g.height);
  return g;
}

std::string setting(const char* name) {
  std::string text;
  gino::enq_registry_value(0, core::settings_key, name, text, 60);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

void write_setting(const char* name, const std::string& text) {
  gino::create_registry_value(0, core::settings_key, name, 1, text);
}

class WindowLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::fresh_state();
    std::filesystem::remove(gino::registry_key_file(core::settings_key));
    gm::initialize_menu();
    gui::build_main_window();
    core::registry_settings.screen_width = 1920;
    core::registry_settings.screen_height = 1080;
    // The recent-task panel and the help text view that the start-up adds to the frame.
    core::MasterWindowWidgets& w = master_window_widgets;
    w.recent_task_panel = gm::create_panel(w.main_panel, 1020, 20, 200, 600, 5);
    w.recent_task_heading = gm::create_text_entry(w.recent_task_panel, 10, 3, 150, 25, "Zuletzt verwendet", 255, 19);
    w.recent_task_tree = gm::create_tree_view(w.recent_task_panel, 10, 30, 180, 500);
    w.help_text = gm::create_text_entry(w.help_panel, 10, 10, 630, 190, "", 255000, 19);
  }

  // The master window at a size in the normal state, laid out as the common tail does it.
  void resize(int width, int height) {
    const int m = master_window_widgets.master_window;
    gm::set_widget_prop(m, gm::prop_width, width);
    gm::set_widget_prop(m, gm::prop_height, height);
    lay_out_frame();
  }

  void lay_out_frame() {
    const core::MasterWindowWidgets& w = master_window_widgets;
    const core::TextPageWidgets& t = core::text_page_widgets;
    const int m = w.master_window;
    app::layout_main_window(3, m, w.main_tab_box, t.text_frame, t.description_table, t.insert_line_button,
                            t.delete_line_button, 0);
    app::layout_main_window(1, m, w.geometry_panel, w.geometry_frame, w.graphic_help_panel, w.graphic_help_frame, 0, 0);
    app::layout_main_window(21, m, w.recent_task_panel, w.recent_task_heading, w.recent_task_tree, 0, 0, 0);
    app::layout_main_window(2, m, w.help_panel, w.help_text, 0, 0, 0, 0);
  }
};

struct WidthCase {
  int window_width;
  int picture_width;
  bool recent_panel_shown;
  int recent_panel_width;
};

// The picture panels widen with the window; from 1300 pixels on the recent-task panel takes
// 214 pixels beside them, from 1800 pixels 464.
TEST_F(WindowLayout, PicturePanelsAndRecentTaskPanelFollowTheWidth) {
  const std::vector<WidthCase> cases = {
      {1299, 615, false, 0}, {1300, 396, true, 214}, {1799, 895, true, 214}, {1800, 646, true, 464}};
  const core::MasterWindowWidgets& w = master_window_widgets;
  for (const WidthCase& c : cases) {
    SCOPED_TRACE(c.window_width);
    resize(c.window_width, 900);
    const int h = (900 - 83) / 2;
    EXPECT_EQ(geometry(w.geometry_panel), (Geometry{670, 20, c.picture_width, h}));
    EXPECT_EQ(geometry(w.geometry_frame), (Geometry{10, 30, c.picture_width - 20, h - 40}));
    EXPECT_EQ(geometry(w.graphic_help_panel), (Geometry{670, 30 + h, c.picture_width, h}));
    EXPECT_EQ(geometry(w.graphic_help_frame), (Geometry{10, 30, c.picture_width - 20, h - 40}));
    const int shown = c.recent_panel_shown ? gm::status_available : gm::status_hidden;
    for (int widget : {w.recent_task_panel, w.recent_task_heading, w.recent_task_tree})
      EXPECT_EQ(gm::enq_widget_status(widget), shown);
    if (c.recent_panel_shown) {
      EXPECT_EQ(geometry(w.recent_task_panel), (Geometry{680 + c.picture_width, 20, c.recent_panel_width, 2 * h + 10}));
      EXPECT_EQ(geometry(w.recent_task_tree).width, c.recent_panel_width - 20);
      EXPECT_EQ(geometry(w.recent_task_tree).height, 2 * h - 60);
    }
  }
}

struct HeightCase {
  int window_height;
  Geometry help_pane;
  int tab_box_height;
  int sub_tab_height;
  int calculation_page_height;
};

// The help pane grows below the tab box up to its limit V; beyond it the pages stretch.
TEST_F(WindowLayout, HelpPaneAndPagesFollowTheHeight) {
  const std::vector<HeightCase> cases = {
      {700, {10, 490, 650, 157}, 480, 435, 480},
      // The page "Rechnen" stretches from 390 once PH - 453 is above V: 390 + 37 at 800.
      {800, {10, 490, 650, 257}, 480, 435, 427},
      {900, {10, 537, 650, 310}, 527, 487, 527},
  };
  const core::MasterWindowWidgets& w = master_window_widgets;
  const core::CalculationPageWidgets& calc = core::calculation_page_widgets;
  const core::TextPageWidgets& t = core::text_page_widgets;
  // A sub tab box of the kind rule 4 stretches, with one table.
  const int sub_tab = gm::create_tab_dialogue_box(t.text_frame, 10, 10, 600, 435);
  const int sub_page = gm::create_panel(sub_tab, 40, 50, 175, 125, 6, "Seite");
  const int sub_table = gm::create_value_array(sub_page, 10, 40, 500, 200, 2, 20, 25, 25, "a|b", "*digits");
  for (const HeightCase& c : cases) {
    SCOPED_TRACE(c.window_height);
    resize(1025, c.window_height);
    EXPECT_EQ(geometry(w.help_panel), c.help_pane);
    EXPECT_EQ(geometry(w.help_text), (Geometry{10, 10, 630, c.help_pane.height - 40}));
    EXPECT_EQ(geometry(w.main_tab_box).height, c.tab_box_height);
    EXPECT_EQ(geometry(t.text_frame), (Geometry{10, 10, 630, c.tab_box_height - 50}));
    const int table_height = c.tab_box_height - 40 - 100;
    EXPECT_EQ(geometry(t.description_table).height, table_height);
    EXPECT_EQ(geometry(t.insert_line_button).y, 40 + table_height + 10);
    EXPECT_EQ(geometry(t.delete_line_button).y, 40 + table_height + 10);

    app::layout_main_window(4, w.master_window, sub_tab, sub_page, sub_table, 0, 0, 0);
    EXPECT_EQ(geometry(sub_tab).height, c.sub_tab_height);
    EXPECT_EQ(geometry(sub_page).height, c.sub_tab_height - 45);
    EXPECT_EQ(geometry(sub_table).height, c.sub_tab_height - 40 - 90 + 30) << "no buttons: 30 more";

    // The page "Rechnen" is measured (negative), its panel and frame set.
    app::layout_main_window(6, w.master_window, -calc.calculation_page, calc.calculation_panel, calc.calculation_frame,
                            0, 0, 0);
    EXPECT_EQ(geometry(calc.calculation_panel).height, c.calculation_page_height - 45);
    EXPECT_EQ(geometry(calc.calculation_frame).height, c.calculation_page_height - 50 - 60);
  }
}

// Below 705 pixels the picture panels would be no wider than their frames' margins: they keep
// their narrowest width, and the graphic editor's window is sized from that.
TEST_F(WindowLayout, ANarrowWindowKeepsThePicturePanelsAtTheirNarrowest) {
  const core::MasterWindowWidgets& w = master_window_widgets;
  const int editor = gm::create_complex_dialogue_box(w.master_window, 0, 0, 800, 600, -1, "Graphik bearbeiten");
  for (int width : {640, 704}) {
    SCOPED_TRACE(width);
    gm::set_widget_prop(w.master_window, gm::prop_width, width);
    gm::set_widget_prop(w.master_window, gm::prop_height, 700);
    app::layout_main_window(1, w.master_window, w.geometry_panel, w.geometry_frame, w.graphic_help_panel,
                            w.graphic_help_frame, editor, 0);
    EXPECT_EQ(geometry(w.geometry_panel).width, 21);
    EXPECT_EQ(geometry(w.geometry_frame).width, 1);
    // r = (308 - 40) / 1 is far above 0.6: the height is cut at the screen's height less 100.
    EXPECT_EQ(geometry(editor), (Geometry{680, 70, 1920 - 690, 1080 - 100}));
  }
  gm::set_widget_prop(w.master_window, gm::prop_width, 1025);
  gm::set_widget_prop(w.master_window, gm::prop_height, 600);
  app::layout_main_window(1, w.master_window, w.geometry_panel, w.geometry_frame, w.graphic_help_panel,
                          w.graphic_help_frame, editor, 0);
  // W = 341, H = 258: r = 218 / 321 = 0.67913 gives 1240 x 0.67913 = 842.
  EXPECT_EQ(geometry(editor), (Geometry{680, 70, 1230, 842}));
}

// On a screen below the editor's built width plus 690 the editor's window keeps its built size of
// 990 x 682 (cut to the screen), so that its drawing frame is not squeezed to a strip; rule 8 then
// gives the frame the window's width less the field column.
TEST_F(WindowLayout, TheEditorWindowKeepsItsBuiltSizeOnASmallScreen) {
  const core::MasterWindowWidgets& w = master_window_widgets;
  const int editor = gm::create_complex_dialogue_box(w.master_window, 0, 0, 990, 682, -1, "Graphik bearbeiten");
  const int panel = gm::create_panel(editor, 190, 50, 790, 620, 5);
  const int frame = gm::create_graphics_frame(panel, 10, 30, 770, 580, 0, 1000, 0, 750);
  const int cancel = gm::create_push_button(editor, 800, 10, 90, 25, "abbrechen");
  const int ok = gm::create_push_button(editor, 900, 10, 75, 25, "OK");
  struct Case {
    int screen_width, screen_height;
    Geometry after_rule_1;
  };
  // 1143 x 714: a 1600 x 1000 screen at the kit's scale; 800 x 600 narrower than the built window.
  for (const Case& c : {Case{1143, 714, {153, 70, 990, 614}}, Case{800, 600, {0, 70, 800, 500}}}) {
    SCOPED_TRACE(c.screen_width);
    core::registry_settings.screen_width = c.screen_width;
    core::registry_settings.screen_height = c.screen_height;
    gm::set_widget_prop(w.master_window, gm::prop_width, c.screen_width);
    gm::set_widget_prop(w.master_window, gm::prop_height, c.screen_height - 80);
    app::layout_main_window(1, w.master_window, w.geometry_panel, w.geometry_frame, w.graphic_help_panel,
                            w.graphic_help_frame, editor, 0);
    EXPECT_EQ(geometry(editor), c.after_rule_1);
    core::program_state.window_width = c.screen_width;
    app::layout_main_window(8, editor, panel, frame, cancel, ok, 0, 0);
    const Geometry e = geometry(editor);
    EXPECT_EQ(e.x, c.screen_width - e.width);
    EXPECT_EQ(geometry(frame), (Geometry{10, 30, e.width - 220, e.height - 90}));
    EXPECT_GE(geometry(frame).width, 580);
  }
}

// A normal window stores its geometry and type 0; a maximised one type 1 and leaves the stored
// geometry; a window squeezed below 850 pixels goes back to the stored geometry.
TEST_F(WindowLayout, TheWindowStateIsKeptInTheSettings) {
  const int m = master_window_widgets.master_window;
  gm::set_widget_prop(m, gm::prop_x, 30);
  gm::set_widget_prop(m, gm::prop_y, 120);
  resize(1200, 800);
  EXPECT_EQ(setting("wintype"), "0");
  EXPECT_EQ(setting("winsize"), core::format_window_size(30, 120, 1200, 800));

  gm::set_widget_prop(m, gm::prop_display_state, 4);
  resize(1920, 1040);
  EXPECT_EQ(setting("wintype"), "1");
  EXPECT_EQ(setting("winsize"), core::format_window_size(30, 120, 1200, 800)) << "unchanged";

  gm::set_widget_prop(m, gm::prop_display_state, -1);
  resize(700, 600);
  EXPECT_EQ(geometry(m), (Geometry{30, 120, 1200, 800})) << "back to the stored geometry";
  EXPECT_EQ(setting("wintype"), "0");
  EXPECT_EQ(setting("winsize"), core::format_window_size(30, 120, 1200, 800));
}

// Without a usable stored geometry a squeezed window stays as it is, and its size is not stored.
TEST_F(WindowLayout, ASqueezedWindowWithoutStoredGeometryStaysAsItIs) {
  for (const char* stored : {"", "         0         0         0         0", "kein Fenster"}) {
    SCOPED_TRACE(stored);
    write_setting("winsize", stored);
    resize(700, 600);
    EXPECT_EQ(geometry(master_window_widgets.master_window).width, 700);
    EXPECT_EQ(setting("winsize"), stored);
    EXPECT_EQ(setting("wintype"), "0");
  }
}

struct StoredSizeCase {
  const char* winsize;
  Geometry returned;
  Geometry kept;  // window_x, window_y, window_width, window_height
};

// The stored geometry moved by 4 and -8 pixels, kept on screen; a window below 640 by 480 opens
// at 640 by 480 while the values read are kept.
TEST(ReadWindowSize, TheStoredGeometryIsMovedAndBounded) {
  const std::vector<StoredSizeCase> cases = {
      {"       100       200      1200       800", {104, 192, 1200, 800}, {104, 192, 1200, 800}},
      {"         0         0      1025       646", {50, 100, 1025, 646}, {50, 100, 1025, 646}},
      {"        10        20       500       700", {50, 100, 640, 480}, {50, 100, 500, 700}},
      {"", {50, 100, 640, 480}, {50, 100, 0, 0}},
  };
  for (const StoredSizeCase& c : cases) {
    SCOPED_TRACE(c.winsize);
    test_support::fresh_state();
    write_setting("winsize", c.winsize);
    Geometry g{};
    app::read_window_size(g.x, g.y, g.width, g.height);
    EXPECT_EQ(g, c.returned);
    EXPECT_EQ((Geometry{core::registry_settings.window_x, core::registry_settings.window_y,
                        core::program_state.window_width, core::program_state.window_height}),
              c.kept);
  }
}

struct WindowTypeCase {
  const char* wintype;  // nullptr: missing
  int display_state;
};

TEST(ReadWindowType, OpensMaximisedUnlessTypeZero) {
  const std::vector<WindowTypeCase> cases = {{nullptr, 3}, {"1", 3}, {" ", 3}, {"0", 1}, {"x", 1}};
  for (const WindowTypeCase& c : cases) {
    SCOPED_TRACE(c.wintype == nullptr ? "missing" : c.wintype);
    test_support::fresh_state();
    std::filesystem::remove(gino::registry_key_file(core::settings_key));
    if (c.wintype != nullptr) write_setting("wintype", c.wintype);
    gm::initialize_menu();
    const int m = gm::create_master_window(0, 0, 1025, 646, "Quarvel Pellisto");
    app::read_window_type(m);
    int state = 0;
    gm::enq_widget_prop(m, gm::prop_display_state, state);
    EXPECT_EQ(state, c.display_state);
  }
}

struct ScreenCase {
  int screen_width;
  Geometry placed;
};

// On a screen of 1650 pixels or more the results window stands at the master window's right
// edge with its height; on a smaller one at the screen's.
TEST_F(WindowLayout, TheResultsWindowIsPlacedByTheScreenWidth) {
  app::build_results_window();
  const int results = core::dialog_widgets.results_window;
  resize(1600, 900);
  for (const ScreenCase& c :
       {ScreenCase{1650, {1600 - 1030, 70, 1009, 900}}, ScreenCase{1649, {619, 70, 1009, 1080 - 150}}}) {
    SCOPED_TRACE(c.screen_width);
    core::registry_settings.screen_width = c.screen_width;
    app::place_output_panel(results);
    EXPECT_EQ(geometry(results), c.placed);
  }
}

// The results window's text and tree fill it; the graphic editor's window stands at the master
// window's right edge with its picture and buttons.
TEST_F(WindowLayout, SecondaryWindowsFitTheirSize) {
  app::build_results_window();
  const core::DialogWidgets& d = core::dialog_widgets;
  gm::set_widget_prop(d.results_window, gm::prop_height, 900);
  app::layout_main_window(7, d.results_window, d.results_text, d.results_tree, 0, 0, 0, 0);
  EXPECT_EQ(geometry(d.results_text).width, 1009 - 250);
  EXPECT_EQ(geometry(d.results_text).height, 900 - 40);
  EXPECT_EQ(geometry(d.results_tree).height, 900 - 40);

  const int editor = gm::create_complex_dialogue_box(master_window_widgets.master_window, 0, 0, 900, 700, -1, "E");
  const int panel = gm::create_panel(editor, 0, 0, 100, 100, 5);
  const int frame = gm::create_graphics_frame(panel, 0, 0, 50, 50, 0, 1000, 0, 750);
  const int cancel = gm::create_push_button(editor, 0, 0, 80, 25, "abbrechen");
  const int ok = gm::create_push_button(editor, 0, 0, 80, 25, "OK");
  core::program_state.window_width = 1500;
  app::layout_main_window(8, editor, panel, frame, cancel, ok, 0, 0);
  EXPECT_EQ(geometry(editor), (Geometry{600, 50, 900, 700}));
  EXPECT_EQ(geometry(panel), (Geometry{0, 0, 700, 650}));
  EXPECT_EQ(geometry(frame), (Geometry{10, 30, 680, 610}));
  EXPECT_EQ(geometry(cancel).x, 690);
  EXPECT_EQ(geometry(ok).x, 810);

  const int tree = gm::create_tree_view(editor, 10, 10, 100, 100);
  app::layout_main_window(22, editor, tree, 0, 0, 0, 0, 0);
  EXPECT_EQ(geometry(tree), (Geometry{10, 10, 860, 640}));
}

struct LoadsCase {
  int window_height;
  int line_panel, line_table, area_y, area_panel, area_table;
};

// The page "Lasten" divides the stretched height between its two load panels (the line-load
// panel passed negative, as the program does, adds its 5-pixel allowance).
TEST_F(WindowLayout, TheLoadPanelsShareTheHeight) {
  const int page = gm::create_panel(master_window_widgets.main_tab_box, 40, 50, 175, 125, 6, "Lasten");
  const int line_panel = gm::create_panel(page, 0, 0, 600, 100, 5);
  const int line_table = gm::create_value_array(line_panel, 0, 0, 580, 80, 3, 20, 25, 25, "a|b|c", "*digits");
  const int area_panel = gm::create_panel(page, 0, 0, 600, 100, 5);
  const int area_table = gm::create_value_array(area_panel, 0, 0, 580, 80, 3, 50, 25, 25, "a|b|c", "*digits");
  // T = max(PH - V - 70, 480): 480 at 700 (700 - 310 - 70 = 320), 520 at 900.
  for (const LoadsCase& c : {LoadsCase{700, 215, 175, 235, 215, 165}, LoadsCase{900, 235, 195, 255, 235, 185}}) {
    SCOPED_TRACE(c.window_height);
    gm::set_widget_prop(master_window_widgets.master_window, gm::prop_height, c.window_height);
    app::layout_main_window(11, master_window_widgets.master_window, -line_panel, line_table, area_panel, area_table, 0,
                            0);
    EXPECT_EQ(geometry(line_panel), (Geometry{10, 10, 600, c.line_panel}));
    EXPECT_EQ(geometry(line_table), (Geometry{10, 30, 580, c.line_table}));
    EXPECT_EQ(geometry(area_panel), (Geometry{10, c.area_y, 600, c.area_panel}));
    EXPECT_EQ(geometry(area_table), (Geometry{10, 40, 580, c.area_table}));
  }
}

// A window no higher than 600 pixels has no help-pane limit: nothing stretches.
TEST_F(WindowLayout, ALowWindowStretchesNothing) {
  resize(1025, 600);
  EXPECT_EQ(geometry(master_window_widgets.main_tab_box).height, 480);
  EXPECT_EQ(geometry(master_window_widgets.help_panel), (Geometry{10, 490, 650, 57}));
}

}  // namespace
