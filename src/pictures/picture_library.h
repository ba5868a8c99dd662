// What the picture library file holds, read as its interpreter reads it: for the checks of
// the installed file. Drawing a picture is draw_picture (pictures/pictures.h).
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/types.h"

namespace pictures {

struct LibraryPicture {
  real height_ratio = 0.0f;
  std::set<int32> groups;  // the group numbers g of its "GRUP" records
  int32 records = 0;
};

struct LibraryContents {
  bool readable = false;
  std::map<int32, LibraryPicture> pictures;
  // Lines the interpreter would skip or cut (unknown keys, fields that are no number, records
  // cut off by the end of the file, polygons beyond the point buffers), with their line numbers.
  std::vector<std::string> faults;
};

LibraryContents read_picture_library(const std::string& path);

}  // namespace pictures
