// The report's calls of the results window, each through its hook.
#include "report/report_hooks.h"

namespace report {

ReportHooks& report_hooks() {
  // Built on the first call, so it is usable even during static initialisation; the returned
  // reference lets callers set the hooks in place.
  static ReportHooks hooks;
  return hooks;
}

int32 add_heading_entry(int32 parent, const std::string& text) {
  // On 0 the heading writers keep their previous parent entry.
  return report_hooks().add_heading_entry != nullptr ? report_hooks().add_heading_entry(parent, text) : 0;
}

void erase_heading_entry(int32 entry) {
  if (report_hooks().erase_heading_entry != nullptr) report_hooks().erase_heading_entry(entry);
}

std::vector<int32> load_preview(int32 rich_text, const std::string& path, const std::vector<std::string>& marks) {
  // One -1 per mark keeps the result as long as marks: three marks give {-1, -1, -1}.
  if (report_hooks().load_preview == nullptr) return std::vector<int32>(marks.size(), -1);
  return report_hooks().load_preview(rich_text, path, marks);
}

void scroll_preview_to(int32 rich_text, int32 position) {
  if (report_hooks().scroll_preview_to != nullptr) report_hooks().scroll_preview_to(rich_text, position);
}

std::string shown_version_text() {
  // Given a blank text, write_report_header falls back to core::version_text.
  return report_hooks().version_text != nullptr ? report_hooks().version_text() : std::string();
}

}  // namespace report
