// The user's actions as the calculation learns of them (core/user_action_hooks.h):
// the start button polled during a run, the pause between two steps, and the
// actions dropped before a picture is drawn.
#include <string>

#include "app/app.h"
#include "core/user_action_hooks.h"
#include "kit/gm.h"

namespace app {

namespace {

bool start_button_pressed(int32 button, bool drop_other_actions) {
  if (gm::check_callback(button) == 1 && gm::action() == button) return true;
  if (drop_other_actions) gm::flush_callback_queue();
  return false;
}

// Captions the start button and shows it at once.
void caption_button(int32 button, const std::string& caption) {
  gm::WidgetInfo info;
  gm::enq_widget_info(button, info);
  info.text = caption;
  gm::set_widget_info(button, info);
  gm::draw_widget(button);
}

// Waits for the start button, captioned "Berechnung fortsetzen" meanwhile; every other action is
// dropped. The press shows "Berechnung läuft..."; then the button gets back the caption of the
// run ("Abbruch Berechnung "), since it aborts the run again. Closing the master window ends the
// wait (false), and -1 then stays for the event loop.
bool wait_for_start_button(int32 button) {
  gm::WidgetInfo info;
  gm::enq_widget_info(button, info);
  const std::string run_caption = info.text;
  caption_button(button, "Berechnung fortsetzen");
  bool pressed = false;
  for (;;) {
    const int32 code = gm::action();
    if (code == button) {
      caption_button(button, "Berechnung läuft...");
      pressed = true;
      break;
    }
    if (code == gm::closed_code || gm::master_window_closed()) break;
  }
  caption_button(button, run_caption);
  return pressed;
}

void drop_pending_actions() { gm::flush_callback_queue(); }

}  // namespace

void install_user_action_hooks() {
  core::UserActionHooks& hooks = core::user_action_hooks();
  hooks.start_button_pressed = start_button_pressed;
  hooks.wait_for_start_button = wait_for_start_button;
  hooks.drop_pending_actions = drop_pending_actions;
}

}  // namespace app
