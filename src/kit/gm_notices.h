// The message boxes of the menu kit: the one way the layers below the masks
// speak to the user themselves (kit/gm_notices.cpp gives each reason).
#pragma once

#include <cstdint>
#include <string>

namespace gm {

// "|" in a text is a line break. In the headless view the answers come from the script
// (kit/headless.h), without one the answer that changes nothing.
inline constexpr std::int32_t answer_ok = 4;
inline constexpr std::int32_t answer_yes = 6;
inline constexpr std::int32_t answer_no = 7;
inline constexpr std::int32_t answer_cancel = 2;
// buttons 0 or 1: OK (answer 4); 3: yes/no (6 yes, 7 no); 2: yes/no/cancel (6, 7, 2). icon 1 information,
// 2 warning, 3 question, 4 error.
std::int32_t display_message_box(const std::string& title, const std::string& text, std::int32_t icon,
                                 std::int32_t buttons);
void display_info_box(const std::string& title, const std::string& text);
void display_error_box(const std::string& title, const std::string& text);
// A notice with the warning sign: what the user may want to change, not an error.
void display_warning_box(const std::string& title, const std::string& text);

}  // namespace gm
