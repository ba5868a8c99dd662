// The hooks through which the calculation learns of the user's actions.
#include "core/user_action_hooks.h"

namespace core {

UserActionHooks& user_action_hooks() {
  static UserActionHooks hooks;
  return hooks;
}

bool start_button_pressed(int32 button, bool drop_other_actions) {
  const auto hook = user_action_hooks().start_button_pressed;
  return hook != nullptr && hook(button, drop_other_actions);
}

bool wait_for_start_button(int32 button) {
  const auto hook = user_action_hooks().wait_for_start_button;
  return hook == nullptr || hook(button);
}

void drop_pending_actions() {
  if (const auto hook = user_action_hooks().drop_pending_actions; hook != nullptr) hook();
}

}  // namespace core
