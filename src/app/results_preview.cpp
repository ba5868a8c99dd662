// The results window as the report writes into it (report/report_hooks.h): the entries of the
// heading tree, the preview loaded and scrolled to a heading, and the version text of the about
// box.
#include <string>
#include <vector>

#include "app/app.h"
#include "core/dialog_widgets.h"
#include "core/settings_data.h"
#include "core/text.h"
#include "kit/gm.h"
#include "report/report_hooks.h"

namespace app {

namespace {

// A position past every text: selecting there scrolls to the end first, so that the position
// selected next stands at the top of the view.
constexpr int32 end_of_text = 2000000;

// A heading's entry below parent; its code is its handle (event_loop's show_results_heading).
int32 add_heading_entry(int32 parent, const std::string& text) {
  const int32 entry = gm::create_tree_entry(parent, -2, text);
  gm::define_callback(entry, entry);
  return entry;
}

std::vector<int32> load_preview(int32 rich_text, const std::string& path, const std::vector<std::string>& marks) {
  gm::get_text_from_file(rich_text, path);
  return gm::find_first_texts(rich_text, marks);
}

}  // namespace

void scroll_results_to(int32 rich_text, int32 position) {
  gm::set_selected_text_range(rich_text, end_of_text, end_of_text);
  gm::set_selected_text_range(rich_text, position, position);
}

std::string shown_version_text() {
  std::string version;
  gm::enq_text_setting(core::dialog_widgets.version_text_line, version, core::short_text_length);
  if (core::is_blank(version)) version = core::version_text;
  return version;
}

void install_report_hooks() {
  report::ReportHooks& hooks = report::report_hooks();
  hooks.add_heading_entry = add_heading_entry;
  hooks.erase_heading_entry = gm::erase_widget;
  hooks.load_preview = load_preview;
  hooks.scroll_preview_to = scroll_results_to;
  hooks.version_text = shown_version_text;
}

}  // namespace app
