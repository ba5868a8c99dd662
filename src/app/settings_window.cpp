// The window as the settings reach it (core/settings.h): the screen's size, the master
// window's geometry and the fonts of the widgets.
#include <string>

#include "app/app.h"
#include "core/settings.h"
#include "core/widget_handles.h"
#include "kit/gm.h"

namespace app {

namespace {

// Reads the handle afresh on each call, so the hooks follow a master window created or replaced
// after they were installed.
int32 master() { return core::master_window_widgets.master_window; }

// False both while the handle is still 0 and once the widget is no longer live. The size, geometry
// and placing functions below do not test this themselves.
bool master_window_exists() { return master() != 0 && gm::is_live(master()); }

void master_window_size(int32& width, int32& height) {
  gm::WidgetInfo info;
  gm::enq_widget_info(master(), info);
  width = info.width;
  height = info.height;
}

void master_window_geometry(int32& x, int32& y, int32& width, int32& height) {
  gm::enq_widget_prop(master(), x, y, width, height);
}

// With redraw false only the four properties are set, and drawing is left to the caller.
void place_master_window(int32 x, int32 y, int32 width, int32 height, bool redraw) {
  gm::set_widget_prop(master(), gm::prop_x, x);
  gm::set_widget_prop(master(), gm::prop_y, y);
  gm::set_widget_prop(master(), gm::prop_width, width);
  gm::set_widget_prop(master(), gm::prop_height, height);
  if (redraw) gm::draw_widget(master());
}

void apply_widget_fonts(int32 size, const std::string& face) {
  for (const int32 handle : gm::live_handles()) {
    gm::FontAttributes font;
    gm::enq_font_attribs(handle, font);
    // A widget reporting font size 0 is skipped, so it gets neither the new size nor the face.
    if (font.size == 0) continue;
    gm::set_font_attribs(handle, size);
    gm::set_font_attribs(handle, 0, face);
  }
}

// The gm:: qualifier matters: without it the function would call itself.
void set_layout_font(int32 size, const std::string& face) { gm::set_layout_font(size, face); }

}  // namespace

void install_settings_hooks() {
  // Must stay a reference: assignments to a copy would never reach the settings code.
  core::SettingsHooks& hooks = core::settings_hooks();
  hooks.screen_size = gm::enq_screen_size;
  hooks.master_window_exists = master_window_exists;
  hooks.master_window_size = master_window_size;
  hooks.master_window_geometry = master_window_geometry;
  hooks.place_master_window = place_master_window;
  hooks.apply_widget_fonts = apply_widget_fonts;
  hooks.set_layout_font = set_layout_font;
}

}  // namespace app
