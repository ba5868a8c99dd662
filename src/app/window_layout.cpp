// The layout manager of the windows: whenever the master window is resized, its tab pages, their
// tables and the help pane are stretched to the new height, the two picture panels widened on wide
// windows and the recent-task panel shown beside them where there is room; the window's state and
// normal geometry are kept in the settings. It also fits the results window, the graphic editor's
// window and the window "Aufgaben zuletzt verwendet", and reads the stored geometry at start-up.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/app.h"
#include "core/program_state.h"
#include "core/settings.h"
#include "core/settings_data.h"
#include "core/widget_handles.h"
#include "graphics/graphics.h"
#include "gui/masks.h"
#include "kit/gino_registry.h"
#include "kit/gm.h"
#include "kit/gm_frames.h"
#include "pictures/pictures.h"

namespace app {

namespace {

// Window geometry: a window narrower than this is put back to its stored geometry.
constexpr int32 narrowest_window = 850;
// The built layout: the main tab box and the pages under it are 480 high, the help pane starts
// at 490; the rule-4 tab boxes are 435 high.
constexpr int32 base_height = 480;
constexpr int32 sub_tab_base_height = 435;
constexpr int32 help_pane_y = 490;
// From these window widths on, the recent-task panel takes the space right of the pictures.
constexpr int32 recent_panel_narrow = 1300;
constexpr int32 recent_panel_wide = 1800;
// The narrowest picture panel: its frame keeps one pixel, so the frame's aspect ratio is defined.
constexpr int32 narrowest_picture_panel = 21;
// The graphic editor's window as built: its value fields down to y 405 and its drawing panel from
// x 190 need this room. Sized from the screen alone, a screen below about 1700 pixels would give
// a window of a few hundred pixels whose drawing frame is squeezed to a strip.
constexpr int32 editor_built_width = 990;
constexpr int32 editor_built_height = 682;
// The smallest window the stored geometry gives.
constexpr int32 smallest_width = 640;
constexpr int32 smallest_height = 480;
constexpr int32 window_size_text_length = 256;
constexpr int32 window_type_text_length = 255;
constexpr int32 maximised = 3;
constexpr int32 normal = 1;

// The rules of the master window end their lowest panels this far above the window's height:
// the room its menu bar, tool bars and status bar were drawn to take.
constexpr int32 assumed_bars_height = 53;

// The window height the master window's rules work with: where the view measures taller bars
// (a larger GUI font, a tool bar wrapped to a second row), the height less the difference, so
// that the help pane, the pictures and the pages end above the status bar instead of under it.
int32 laid_out_height(int32 window, int32 height) {
  const int32 bars = gm::enq_window_bars_height(window);
  return bars > assumed_bars_height ? height - (bars - assumed_bars_height) : height;
}

// The help pane's height limit V. A parent of 600 pixels or less gives none: no stretch then.
constexpr int32 no_limit = 1 << 28;

int32 help_pane_limit(int32 parent_height) {
  int32 v = parent_height - 390;
  if (v <= 210) return no_limit;
  if (v > 400) v = 310;
  return v;
}

// The height a page of base height 480 stretches to (rules 3 and 5).
int32 stretched_page_height(int32 parent_height, int32 v) {
  return parent_height - 543 > v ? base_height + (parent_height - 543 - v) : base_height;
}

gm::WidgetInfo info_of(int32 widget) {
  gm::WidgetInfo info;
  gm::enq_widget_info(widget, info);
  return info;
}

// The width of the two picture panels (rule 1) for a window width.
int32 picture_panel_width(int32 parent_width) {
  if (parent_width >= recent_panel_wide) return parent_width - 1154;
  if (parent_width >= recent_panel_narrow) return parent_width - 904;
  return parent_width - 684;
}

void set_prop(int32 widget, int32 prop, int32 value) { gm::set_widget_prop(widget, prop, value); }

void place_picture_frame(int32 frame, int32 panel_width, int32 panel_height) {
  if (frame == 0) return;
  gm::WidgetInfo info = info_of(frame);
  info.x = 10;
  info.y = 30;
  info.width = panel_width - 20;
  info.height = panel_height - 40;
  gm::set_widget_info(frame, info);
  gm::clear_graphics_frame(frame);
}

// Rule 1: the picture panels at the right and the graphic editor's window sized like them.
void lay_out_picture_panels(int32 pw, int32 ph, int32 geometry_panel, int32 geometry_frame, int32 help_panel,
                            int32 help_frame, int32 editor_window) {
  const int32 h = (ph - 83) / 2;
  const int32 w = std::max(picture_panel_width(pw), narrowest_picture_panel);
  set_prop(geometry_panel, gm::prop_width, w);
  set_prop(geometry_panel, gm::prop_height, h);
  place_picture_frame(geometry_frame, w, h);
  if (editor_window > 0) {
    const core::RegistrySettings& screen = core::registry_settings;
    const double r = std::max(static_cast<double>(h - 40) / static_cast<double>(w - 20), 0.6);
    int32 width = screen.screen_width - 690;
    int32 height = std::min(static_cast<int32>((screen.screen_width - 680) * r), screen.screen_height - 100);
    // Never below the built size, and never beyond the screen.
    width = std::min(std::max(width, editor_built_width), screen.screen_width);
    height = std::min(std::max(height, editor_built_height), screen.screen_height - 100);
    set_prop(editor_window, gm::prop_width, width);
    set_prop(editor_window, gm::prop_height, height);
    set_prop(editor_window, gm::prop_x, std::min(680, std::max(screen.screen_width - width, 0)));
    set_prop(editor_window, gm::prop_y, 70);
  }
  if (help_panel != 0) {
    gm::WidgetInfo info = info_of(help_panel);
    info.width = w;
    info.height = h;
    info.y = 30 + h;
    gm::set_widget_info(help_panel, info);
  }
  place_picture_frame(help_frame, w, h);
  pictures::redraw_picture();
}

// Rule 2: the help pane below the main tab box, and its text view inside it.
void lay_out_help_pane(int32 ph, int32 v, int32 panel, int32 text) {
  gm::WidgetInfo info = info_of(panel);
  info.height = ph - 543;
  info.y = help_pane_y;
  if (ph - 543 > v) {
    info.height = v;
    info.y = ph - v - 53;
  }
  gm::set_widget_info(panel, info);
  gm::draw_widget(panel);
  if (text == 0) return;
  set_prop(text, gm::prop_x, 10);
  set_prop(text, gm::prop_y, 10);
  set_prop(text, gm::prop_width, info.width - 20);
  set_prop(text, gm::prop_height, info.height - 40);
  gm::draw_widget(text);
}

int32 write_setting(const char* name, const std::string& text) {
  return gino::create_registry_value(0, core::settings_key, name, 1, text);
}

// The stored normal geometry, when it holds four numbers of a usable window.
bool stored_window_size(int32& x, int32& y, int32& width, int32& height) {
  std::string stored;
  gino::enq_registry_value(0, core::settings_key, "winsize", stored, window_size_text_length);
  return core::parse_window_size(stored, x, y, width, height) && width >= smallest_width && height >= smallest_height;
}

// Rule 3, the window part: a squeezed window back to its stored geometry; the window type and
// the normal geometry kept for the next start.
void keep_window_state(int32 window) {
  const gm::WidgetInfo info = info_of(window);
  bool restored = false;
  int32 x = 0, y = 0, width = 0, height = 0;
  if (info.width < narrowest_window) {
    if (stored_window_size(x, y, width, height)) {
      set_prop(window, gm::prop_x, x);
      set_prop(window, gm::prop_y, y);
      set_prop(window, gm::prop_width, width);
      set_prop(window, gm::prop_height, height);
      gm::draw_widget(window);
      restored = true;
    }
    write_setting("wintype", "0");
  }
  if (info.display_state == maximised) write_setting("wintype", "1");
  if (info.display_state == normal) {
    write_setting("wintype", "0");
    if (!restored && info.width >= narrowest_window)
      write_setting("winsize", core::format_window_size(info.x, info.y, info.width, info.height));
  }
}

// The main panel, which holds the tab box, follows the window's size: the panel the frame builds
// at the window's first size would otherwise clip what the rules widen and stretch.
void fit_main_panel(int32 window, int32 tab_box) {
  const int32 main_panel = info_of(std::abs(tab_box)).parent;
  if (main_panel == 0 || main_panel == window) return;
  const gm::WidgetInfo size = info_of(window);
  set_prop(main_panel, gm::prop_width, size.width);
  set_prop(main_panel, gm::prop_height, size.height);
}

// A page's inner panel at 10, 10 with the given size (set only for a positive handle).
void place_inner_panel(int32 panel, int32 width, int32 height) {
  if (panel <= 0) return;
  gm::WidgetInfo info = info_of(panel);
  info.x = 10;
  info.y = 10;
  info.width = width;
  info.height = height;
  gm::set_widget_info(panel, info);
}

// A table reaching down to `bottom` less its own y, and the buttons that exist 10 pixels below it.
void place_table(int32 table, int32 bottom, int32 button_1, int32 button_2) {
  if (table == 0) return;
  const int32 y = info_of(table).y;
  const int32 height = bottom - y;
  set_prop(table, gm::prop_height, height);
  for (int32 button : {button_1, button_2})
    if (button > 0) set_prop(button, gm::prop_y, y + height + 10);
}

// Rule 3, the widgets: the main tab box, the page "Texte", its text array and its two buttons.
void lay_out_text_page(int32 ph, int32 v, int32 tab_box, int32 page, int32 table, int32 button_1, int32 button_2) {
  const int32 reference_width = info_of(std::abs(tab_box)).width;
  const int32 reference_height = stretched_page_height(ph, v);
  if (tab_box > 0) set_prop(tab_box, gm::prop_height, reference_height);
  place_inner_panel(page, reference_width - 20, reference_height - 50);
  place_table(table, reference_height - 100, button_1, button_2);
}

// Rule 4: a sub tab box with one table and up to two buttons below it.
void lay_out_table_tab(int32 ph, int32 v, int32 tab_box, int32 page, int32 table, int32 button_1, int32 button_2) {
  const int32 reference_height = ph - 493 > v ? sub_tab_base_height - 45 + (ph - 493 - v) : sub_tab_base_height;
  if (tab_box > 0) set_prop(tab_box, gm::prop_height, reference_height);
  if (page > 0) {
    set_prop(page, gm::prop_y, 10);
    set_prop(page, gm::prop_height, reference_height - 45);
  }
  place_table(table, reference_height - (button_1 == 0 && button_2 == 0 ? 60 : 90), button_1, button_2);
}

// Rules 5 and 6: a tab page with one inner panel and one table or frame.
void lay_out_single_table_page(int32 reference_height, int32 page, int32 panel, int32 table) {
  const int32 reference_width = info_of(std::abs(page)).width;
  if (page > 0) set_prop(page, gm::prop_height, reference_height);
  place_inner_panel(panel, reference_width - 20, reference_height - 45);
  place_table(table, reference_height - 60, 0, 0);
}

// Rule 7: the results window's text and tree.
void lay_out_results_window(int32 pw, int32 ph, int32 text, int32 tree) {
  if (text != 0) {
    set_prop(text, gm::prop_width, pw - 250);
    set_prop(text, gm::prop_height, ph - 40);
  }
  if (tree != 0) {
    set_prop(tree, gm::prop_height, ph - 40);
    gm::draw_widget(tree);
  }
  if (text != 0) gm::draw_widget(text);
}

// Rule 8: the graphic editor's window at the right of the master window, its picture and buttons.
void lay_out_editor_window(int32 window, int32 pw, int32 ph, int32 panel, int32 frame, int32 cancel, int32 ok) {
  if (window <= 0) return;
  // Right-aligned to the master window, but never off the screen's left edge.
  set_prop(window, gm::prop_x, std::max(core::program_state.window_width - info_of(window).width, 0));
  set_prop(window, gm::prop_y, 50);
  if (panel != 0) {
    set_prop(panel, gm::prop_width, pw - 200);
    set_prop(panel, gm::prop_height, ph - 50);
  }
  if (frame != 0) {
    set_prop(frame, gm::prop_x, 10);
    set_prop(frame, gm::prop_y, 30);
    set_prop(frame, gm::prop_width, pw - 200 - 20);
    set_prop(frame, gm::prop_height, ph - 50 - 40);
  }
  if (cancel != 0) set_prop(cancel, gm::prop_x, pw - 210);
  if (ok != 0) set_prop(ok, gm::prop_x, pw - 90);
  pictures::redraw_current_graphic();
}

// Rule 11: the two load panels of the page "Lasten" share the stretched height.
void lay_out_loads_page(int32 ph, int32 v, int32 line_panel, int32 line_table, int32 area_panel, int32 area_table) {
  const int32 t = std::max(ph - v - 70, base_height);
  const int32 k = line_panel < 0 ? 5 : 0;
  const int32 half = t / 2;
  if (line_panel != 0) {
    const int32 panel = std::abs(line_panel);
    set_prop(panel, gm::prop_x, 10);
    set_prop(panel, gm::prop_y, 10);
    set_prop(panel, gm::prop_height, half - 50 + 5 * k);
  }
  if (line_table > 0) {
    set_prop(line_table, gm::prop_x, 10);
    set_prop(line_table, gm::prop_y, 30);
    set_prop(line_table, gm::prop_height, half - 90 + 5 * k);
  }
  if (area_panel != 0) {
    set_prop(area_panel, gm::prop_x, 10);
    set_prop(area_panel, gm::prop_y, half - 20 + 3 * k);
    set_prop(area_panel, gm::prop_height, half - 50 + 5 * k);
  }
  if (area_table > 0) {
    set_prop(area_table, gm::prop_x, 10);
    set_prop(area_table, gm::prop_y, 40);
    set_prop(area_table, gm::prop_height, half - 100 + 5 * k);
  }
}

// Rule 21: the recent-task panel right of the pictures, from 1300 pixels on; hidden below.
void lay_out_recent_panel(int32 pw, int32 ph, int32 panel, int32 caption, int32 tree) {
  if (pw < recent_panel_narrow) {
    for (int32 widget : {panel, caption, tree}) gm::set_widget_status(widget, gm::status_hidden);
    return;
  }
  const int32 x = picture_panel_width(pw);
  const int32 h = (ph - 83) / 2;
  if (panel != 0) {
    set_prop(panel, gm::prop_x, 680 + x);
    set_prop(panel, gm::prop_width, pw - 670 - x - 20);
    set_prop(panel, gm::prop_height, 2 * h + 10);
  }
  if (tree != 0) {
    set_prop(tree, gm::prop_width, pw - 670 - x - 40);
    set_prop(tree, gm::prop_height, 2 * h - 60);
  }
  for (int32 widget : {panel, caption, tree}) gm::set_widget_status(widget, gm::status_available);
  gui::fill_recent_tasks_tree(1);
}

}  // namespace

void layout_main_window(int32 layout_case, int32 parent, int32 w1, int32 w2, int32 w3, int32 w4, int32 w5,
                        int32 /*w6*/) {
  int32 pw = 0, ph = 0;
  gm::enq_widget_prop(parent, gm::prop_width, pw);
  gm::enq_widget_prop(parent, gm::prop_height, ph);
  const int32 layout = std::abs(layout_case);
  // Rules 7, 8 and 22 fit windows of their own, without bars.
  if (layout != 7 && layout != 8 && layout != 22) ph = laid_out_height(parent, ph);
  const int32 v = help_pane_limit(ph);
  switch (layout) {
    case 1:
      lay_out_picture_panels(pw, ph, w1, w2, w3, w4, w5);
      break;
    case 2:
      lay_out_help_pane(ph, v, w1, w2);
      break;
    case 3:
      keep_window_state(parent);
      fit_main_panel(parent, w1);
      lay_out_text_page(ph, v, w1, w2, w3, w4, w5);
      break;
    case 4:
      lay_out_table_tab(ph, v, w1, w2, w3, w4, w5);
      break;
    case 5:
      lay_out_single_table_page(stretched_page_height(ph, v), w1, w2, w3);
      break;
    case 6:
      lay_out_single_table_page(ph - 453 > v ? 390 + (ph - 453 - v) : base_height, w1, w2, w3);
      break;
    case 7:
      lay_out_results_window(pw, ph, w1, w2);
      break;
    case 8:
      lay_out_editor_window(parent, pw, ph, w1, w2, w3, w4);
      break;
    case 11:
      lay_out_loads_page(ph, v, w1, w2, w3, w4);
      break;
    case 21:
      lay_out_recent_panel(pw, ph, w1, w2, w3);
      break;
    case 22:
      if (w1 != 0) {
        set_prop(w1, gm::prop_width, pw - 40);
        set_prop(w1, gm::prop_height, ph - 60);
      }
      break;
    default:
      break;
  }
}

void read_window_size(int32& x, int32& y, int32& width, int32& height) {
  std::string stored;
  gino::enq_registry_value(0, core::settings_key, "winsize", stored, window_size_text_length);
  if (!core::parse_window_size(stored, x, y, width, height)) x = y = width = height = 0;
  x = std::max(x + 4, 50);
  y = std::max(y - 8, 100);
  core::registry_settings.window_x = x;
  core::registry_settings.window_y = y;
  core::program_state.window_width = width;
  core::program_state.window_height = height;
  if (width < smallest_width || height < smallest_height) {
    width = smallest_width;
    height = smallest_height;
  }
}

void read_window_type(int32 window) {
  std::string stored;
  gino::enq_registry_value(0, core::settings_key, "wintype", stored, window_type_text_length);
  const char first = stored.empty() ? ' ' : stored[0];
  if (first == '1' || first == ' ') gm::set_widget_prop(window, gm::prop_display_state, 4);
  if (first == '0') gm::set_widget_prop(window, gm::prop_display_state, -1);
}

void place_output_panel(int32 window) {
  int32 mw = 0, mh = 0;
  gm::enq_widget_prop(core::master_window_widgets.master_window, gm::prop_width, mw);
  gm::enq_widget_prop(core::master_window_widgets.master_window, gm::prop_height, mh);
  const core::RegistrySettings& screen = core::registry_settings;
  if (screen.screen_width >= 1650) {
    set_prop(window, gm::prop_x, mw - 1030);
    set_prop(window, gm::prop_y, 70);
    set_prop(window, gm::prop_height, mh);
  } else {
    set_prop(window, gm::prop_x, screen.screen_width - 1030);
    set_prop(window, gm::prop_y, 70);
    set_prop(window, gm::prop_height, screen.screen_height - 150);
  }
}

}  // namespace app
