// The seam between the widget model and what shows it: a view is chosen at
// start-up (headless for tests and runs without a display, Qt with one), and
// boxes, file browsers, waiting for actions and redraws go through it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "kit/widget_model.h"

namespace gm {

// What the file browser was asked for.
struct FileBrowserRequest {
  std::string name;
  std::string folder;
  std::string filter;
  std::int32_t mode = 0;  // 0 open, 1 save
  std::string title;
};

class view {
 public:
  virtual ~view() = default;

  // True when the view shows real windows (a person may answer).
  virtual bool has_display() const = 0;

  // Called by action() when the queue is empty: waits until an action is queued or the master
  // window is closed. Returns false when no action will come (the headless view with no
  // scripted step left); action() then returns -1.
  virtual bool wait_for_action() = 0;
  // Lets pending input reach the queue without waiting (check_callback, long calculations).
  virtual void process_pending() = 0;

  // A modal message box; returns the answer code (4 OK, 6 yes, 7 no, 2 cancel).
  virtual std::int32_t message_box(const BoxRecord& box) = 0;
  // A modal information or error box (box.kind tells which).
  virtual void notice_box(const BoxRecord& box) = 0;
  // A file chooser; a blank name means cancelled.
  virtual void file_browser(const FileBrowserRequest& request, std::string& name, std::string& folder) = 0;

  // Model notifications: the view updates what it shows. The defaults do nothing.
  virtual void widget_created(std::int32_t /*handle*/) {}
  virtual void widget_changed(std::int32_t /*handle*/) {}
  virtual void widget_erased(std::int32_t /*handle*/) {}
  virtual void redraw(std::int32_t /*handle*/) {}
  // The caret or selection of a text entry moved. A windowed view shows each move as it comes, so
  // a move to the end followed by one to a heading leaves the heading at the top of the view.
  virtual void selection_moved(std::int32_t handle) { widget_changed(handle); }
  virtual void window_shown(std::int32_t /*handle*/, bool /*shown*/) {}
  // Pushes pending drawing to the screen (frames' display lists).
  virtual void flush_graphics() {}

  // The font the widgets' geometry is laid out for (the GUI font of the settings). A windowed view
  // scales every position and size by this font's metrics against those of the font the kit's
  // geometry was drawn for; the headless view keeps the geometry as it is.
  virtual void layout_font(std::int32_t /*size*/, const std::string& /*face*/) {}

  // The part of a window's height, in the kit's pixels, that its menu bar, tool bars and status
  // bar take: what is left is the room of the window's panels. -1 when the view does not know
  // (the headless view, a window not shown yet).
  virtual std::int32_t window_bars_height(std::int32_t /*window*/) const { return -1; }

  // Screen size in the kit's pixels.
  virtual void screen_size(std::int32_t& width, std::int32_t& height) const {
    width = 1920;
    height = 1080;
  }
};

// Installs the view (the headless view when given nullptr). The model is kept.
void set_view(std::unique_ptr<view> v);
// The view in use; the headless view until another is installed.
view& current_view();
// True when the view in use is the headless one.
bool headless_view_active();

}  // namespace gm
