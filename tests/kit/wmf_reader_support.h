// Test helpers for metafiles: runs the independent reader wmf2svg on a file
// (argument vector, no shell) and returns the SVG it wrote; and reads the
// records of a metafile back for checks of the header and the object table.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace wmf_test {

// The SVG text wmf2svg made of the metafile; empty when the reader failed.
std::string svg_of(const std::filesystem::path& wmf);

// True when wmf2svg is installed.
bool reader_available();

struct Record {
  std::uint16_t function = 0;
  std::vector<std::uint16_t> params;
};

// The header words (9) and the records of a metafile's bytes.
bool parse(const std::string& bytes, std::vector<std::uint16_t>& header, std::vector<Record>& records);

// Lowercase "#rrggbb" or "rgb(r,g,b)" forms wmf2svg may write for a colour.
bool svg_has_colour(const std::string& svg, int red, int green, int blue);

}  // namespace wmf_test
