// The listed set: what of the menu kit the layers below the masks (core, task,
// graphics, calc, pictures, report) may reach. They link only the widget-free
// kit; the build's link check (src/link_check) refuses any other widget routine.
//  - The message boxes (display_message_box, display_info_box, display_error_box,
//    display_warning_box): a step that fails tells the user at once and in its own
//    words, where it fails: a numbered message (core/messages), the output texts or a
//    task file that cannot be read or written, an export or a report that cannot be
//    written, the undo buffer that is full. The box goes through the view; no widget.
//  - The graphics frames (kit/gm_frames.h: activate, clear, bounds, the frame's
//    picture): drawing into a frame is the plotting layer's job. The device keeps a
//    frame's picture; the frame's widget is only looked up, never changed.
#include "kit/gm_notices.h"

#include "kit/gm_view.h"
#include "kit/headless_view.h"
#include "kit/widget_model.h"

namespace gm {

namespace {

void notice(box_kind kind, const std::string& title, const std::string& text) {
  BoxRecord box;
  box.kind = kind;
  box.title = title;
  box.text = text;
  box.buttons = 0;
  box.answer = answer_ok;
  current_view().notice_box(box);
  record_box(box);
}

}  // namespace

std::int32_t display_message_box(const std::string& title, const std::string& text, std::int32_t icon,
                                 std::int32_t buttons) {
  BoxRecord box;
  box.kind = box_kind::message;
  box.title = title;
  box.text = text;
  box.icon = icon;
  box.buttons = buttons;
  box.answer = current_view().message_box(box);
  record_box(box);
  return box.answer;
}

void display_info_box(const std::string& title, const std::string& text) { notice(box_kind::info, title, text); }
void display_error_box(const std::string& title, const std::string& text) { notice(box_kind::error, title, text); }
void display_warning_box(const std::string& title, const std::string& text) {
  notice(box_kind::warning, title, text);
}

}  // namespace gm
