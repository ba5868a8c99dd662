// The box of a refused input: the numbered message's title and text from the message file,
// shown every time the input is refused.
#include <string>
#include <vector>

#include "core/messages.h"
#include "core/text.h"
#include "gui/masks.h"
#include "kit/gm.h"

namespace gui {

void show_refusal_box(int32 number) {
  int32 kind = 1;
  std::string title;
  std::vector<std::string> lines;
  if (core::read_message_record(number, kind, title, lines) != 0) {
    gm::display_error_box("Fehler in Fehlerdatei",
                          "Unbekannte Fehlernummer. (" + core::message_number_digits(number) + ")");
    return;
  }
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) text += (i > 0 ? "|" : "") + core::trim_right(lines[i]);
  gm::display_error_box(title, text);
}

}  // namespace gui
