// What the report asks of the results window while it writes a document: the entries of the
// heading tree, the preview loaded and scrolled, and the version text that the about box shows.
// The report holds the window's handles only to give them back here. The program sets these
// hooks when it starts (app::install_layer_hooks); a call does nothing while its hook is not set
// (no entry, no preview, the program's own version text).
#pragma once

#include <string>
#include <vector>

#include "core/types.h"

namespace report {

struct ReportHooks {
  // A new entry of the heading tree below parent (the tree or an entry) with its text; its
  // handle, 0 when none was made.
  int32 (*add_heading_entry)(int32 parent, const std::string& text) = nullptr;
  // The entry of a heading of the document before taken out of the tree.
  void (*erase_heading_entry)(int32 entry) = nullptr;
  // The preview file loaded into the rich-text entry; for each mark the position of its first
  // occurrence in the loaded text, -1 when it is not found.
  std::vector<int32> (*load_preview)(int32 rich_text, const std::string& path,
                                     const std::vector<std::string>& marks) = nullptr;
  // The preview scrolled so that position stands at its top.
  void (*scroll_preview_to)(int32 rich_text, int32 position) = nullptr;
  // The version text as the about box shows it ("Version 8.28.13, 14.12.2025"); blank when none.
  std::string (*version_text)() = nullptr;
};

// The hooks in force; set once when the program starts.
ReportHooks& report_hooks();

// The calls through their hooks; without a hook: entry 0, nothing erased, no mark found (all
// -1), no scroll, a blank version text.
int32 add_heading_entry(int32 parent, const std::string& text);
void erase_heading_entry(int32 entry);
std::vector<int32> load_preview(int32 rich_text, const std::string& path, const std::vector<std::string>& marks);
void scroll_preview_to(int32 rich_text, int32 position);
std::string shown_version_text();

}  // namespace report
