// The rows of the tab pages built from widget tables, as the compare chain sees them: the pages
// of the chain in tab order, and the twenty layer pages of the common tail.
#pragma once

#include <vector>

#include "gui/main_window.h"
#include "gui/widget_table.h"

namespace test_support {

inline std::vector<gui::NamedHandle> chain_page_rows() {
  std::vector<gui::NamedHandle> rows;
  gui::append_wall_page_names(rows);
  gui::append_terrain_page_names(rows);
  gui::append_checks_page_names(rows);
  gui::append_loads_page_names(rows);
  gui::append_design_page_names(rows);
  gui::append_output_page_names(rows);
  return rows;
}

inline std::vector<gui::NamedHandle> layer_page_rows() {
  std::vector<gui::NamedHandle> rows;
  gui::append_soil_layer_page_names(rows);
  return rows;
}

}  // namespace test_support
