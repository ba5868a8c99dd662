// Our RTF reader for the rich-text widgets: the subset the program and its
// templates write (fonts, sizes, colours, bold, underline, paragraphs, tables,
// page breaks, hidden text, embedded metafile pictures) into a Qt text document.
#pragma once

#include <QTextDocument>
#include <string>
#include <vector>

#include "kit/widget_model.h"

namespace gm::qt {

// What the reader made of a document besides the Qt document itself.
struct RtfReading {
  // The characters as the kit counts them (shown and hidden), the same as the kit's reduction.
  RichText text;
  // For each character i (and one past the last): the document position where it stands;
  // hidden characters stand where the next shown one will.
  std::vector<int> positions;
  int pictures = 0;  // embedded pictures drawn
  int tables = 0;
};

// Reads an RTF text (UTF-8; a file's CP1252 bytes decoded first) into doc, which is cleared first.
RtfReading read_rtf(const std::string& rtf, QTextDocument& doc);

// The document position of kit character position pos (clamped to the text).
int document_position(const RtfReading& reading, int pos);

}  // namespace gm::qt
