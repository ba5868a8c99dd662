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

// The number of SVG elements of a kind (e.g. "<polyline") whose style holds the given
// colour entry (e.g. "stroke:red"). wmf2svg writes colours by their SVG names, so tests draw
// in colours that have an exact name.
int svg_count(const std::string& svg, const std::string& element, const std::string& style);

}  // namespace wmf_test
