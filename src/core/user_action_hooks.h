// What the calculation learns of the user while it runs: whether the start button
// (captioned "Abbruch Berechnung" during a run) was pressed, the pause between two
// steps, and the actions left over from a picture's drawing. The program sets the
// hooks when it starts (app::install_layer_hooks), so the layers below the masks
// never read events themselves; while a hook is not set nobody presses anything.
#pragma once

#include "core/types.h"

namespace core {

struct UserActionHooks {
  // True when the user's next pending action is a press of the button; another pending action
  // is taken and, with drop_other_actions, every further one dropped. Never waits.
  bool (*start_button_pressed)(int32 button, bool drop_other_actions) = nullptr;
  // The pause between two steps: waits for the button, captioned "Berechnung fortsetzen"
  // meanwhile, and gives it its caption back. False when the master window was closed instead.
  bool (*wait_for_start_button)(int32 button) = nullptr;
  // Drops every pending action.
  void (*drop_pending_actions)() = nullptr;
};
UserActionHooks& user_action_hooks();

// The hooks' calls; without a hook: not pressed, no pause (true), nothing dropped.
bool start_button_pressed(int32 button, bool drop_other_actions);
bool wait_for_start_button(int32 button);
void drop_pending_actions();

}  // namespace core
