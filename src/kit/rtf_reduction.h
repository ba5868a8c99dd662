// Rich text as shown text plus hidden flags, and a small RTF-to-text reduction
// that keeps hidden (\v) text findable. The rich-text view's RTF reader fills
// the same representation.
#pragma once

#include <filesystem>
#include <string>

#include "kit/widget_model.h"

namespace gm {

// A plain text (UTF-8) as rich text without hidden parts.
RichText plain_rich_text(const std::string& utf8);
// The characters that are not hidden, as UTF-8.
std::string shown_text(const RichText& text);
// Every character, hidden ones included, as UTF-8.
std::string full_text(const RichText& text);
// Reduces RTF (given as UTF-8: a file's CP1252 bytes decoded first) to its text: paragraphs and line breaks become
// "\n", tabs "\t", \'hh is CP1252, \uN a code point; font, colour, style and information tables and pictures are
// skipped; text under \v is kept and flagged hidden (\v0 and \plain end it, groups restore it).
RichText reduce_rtf(const std::string& rtf);
// True for a destination whose text is not shown: font, colour, style and information tables,
// pictures, headers and footers, field instructions. Both RTF readers skip the same ones so that
// they count the same characters.
bool is_skipped_rtf_destination(const std::string& word);
// True when a text is an RTF document (begins with "{\rtf").
bool is_rtf(const std::string& text);
// Reads a file (CP1252) as UTF-8 and reduces it; source receives the file's text. A file that is
// not RTF is plain text. False when the file cannot be read.
bool load_rtf_file(const std::filesystem::path& path, RichText& text, std::string& source);

}  // namespace gm
