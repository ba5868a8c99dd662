// Our writer of standard Windows metafiles (no placeable header): a display
// list of page coordinates (y up) becomes pens, brushes, fonts with
// escapement, polylines, polygons and texts on a logical extent.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "kit/display_list.h"

namespace gino {

// The metafile bytes of a picture whose logical extent is width x height units;
// page y grows upward and is turned into the metafile's downward y. The viewport
// extent is the same size, for readers that do not know the document's size.
std::string encode_wmf(const DisplayList& picture, std::int32_t width, std::int32_t height);

// Writes the metafile to path as a scratch file (the metafile device's pictures are read
// back into a document at once): a failed write leaves neither a partial file nor the
// file of an earlier picture. Returns true when the whole file was written.
bool write_wmf(const std::filesystem::path& path, const DisplayList& picture, std::int32_t width, std::int32_t height);
// Writes encoded metafile bytes as write_wmf does.
bool write_wmf_bytes(const std::filesystem::path& path, const std::string& bytes);

}  // namespace gino
