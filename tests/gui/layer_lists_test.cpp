// The page "Listen" and the task: the layer tables read into the layers and their pages, and
// the merged polygon table filled from the lines and read back into them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/app.h"
#include "core/program_state.h"
#include "core/widget_handles.h"
#include "gui/mask_data.h"
#include "gui/masks.h"
#include "gui/table_grid_helpers.h"
#include "kit/gm.h"
#include "mask_fixture.h"
#include "task/task.h"
#include "task/task_data.h"

namespace {

using test_support::MaskFixture;

class LayerLists : public MaskFixture {
 protected:
  void SetUp() override {
    MaskFixture::SetUp();
    app::load_task_defaults(1);
    // A second layer below the sample's.
    task::soil_layer_table.layer_count = 2;
    task::soil_layer_table.layer_names[2] = "Fels";
    task::soil_layer_table.layer_parameters[2][1] = 22.0f;
    task::layer_lines.point_count[2] = 2;
    task::layer_lines.line_x[2][1] = 0.0f, task::layer_lines.line_y[2][1] = 15.0f;
    task::layer_lines.line_x[2][2] = 60.0f, task::layer_lines.line_y[2][2] = 15.0f;
    gui::fill_all_masks(1);
    gui::read_all_masks();
  }
  static int32 polygon_table() { return core::lists_page_widgets.polygon_table; }
  static real cell(int32 column, int32 row) {
    real v = 0.0f;
    gm::enq_cell_setting_real(polygon_table(), column, row, v);
    return v;
  }
  // The column of the merged table whose abscissa is x, 0 when none.
  static int32 column_of(real x) {
    for (int32 c = 1; c <= gui::merged_polygon_table.merged_point_count; ++c)
      if (cell(c, 1) == x) return c;
    return 0;
  }
};

TEST_F(LayerLists, ANameOrValueChangedInTheTablesReachesTheLayerPage) {
  const core::ListsPageWidgets& w = core::lists_page_widgets;
  gm::set_cell_setting(w.layer_names_table, 1, 2, std::string("Schluff"));
  gm::set_cell_setting(w.layer_parameters_table, 3, 2, 12.5f);
  gui::read_layer_names();
  EXPECT_EQ(task::soil_layer_table.layer_names[2], "Schluff");
  EXPECT_EQ(task::soil_layer_table.layer_parameters[2][3], 12.5f);
  std::string name, caption;
  gm::enq_text_setting(core::soil_layer_mask_widgets.layer_name_entries[2], name);
  gm::enq_widget_prop(core::soil_layer_mask_widgets.layer_pages[2], gm::prop_title, caption);
  EXPECT_EQ(name, "Schluff");
  EXPECT_EQ(caption, "Schluff");
  EXPECT_EQ(gm::enq_value_setting(core::soil_layer_mask_widgets.layer_cohesion_entries[2]), 12.5f);
  gm::set_cell_setting(w.layer_names_table, 1, 2, std::string(""));
  gui::read_layer_names();
  gm::enq_widget_prop(core::soil_layer_mask_widgets.layer_pages[2], gm::prop_title, caption);
  EXPECT_EQ(caption, " 2");
}

TEST_F(LayerLists, NearlyEqualAbscissaeAreTwoColumns) {
  task::layer_lines.line_x[1][1] = 2.5f;
  task::layer_lines.line_x[2][1] = 2.50001f;
  gui::update_terrain_copies(0);
  EXPECT_NE(column_of(2.5f), 0);
  EXPECT_NE(column_of(2.50001f), 0);
  EXPECT_NE(column_of(2.5f), column_of(2.50001f));
}

// A value that is no number among the abscissae (set in memory: no typed text gets one in) ends
// the fill, after the numbers, which keep their ascending order.
TEST_F(LayerLists, TheFillEndsWithANaNAmongTheAbscissae) {
  task::layer_lines.line_x[1][2] = std::nanf("");
  task::layer_lines.line_x[2][2] = 70.0f;
  gui::update_terrain_copies(0);
  ASSERT_NE(column_of(70.0f), 0);
  real previous = -1e30f;
  for (int32 c = 1; c <= gui::merged_polygon_table.merged_point_count; ++c) {
    const real x = gui::merged_polygon_table.fill_values[1][c];
    if (c == gui::merged_polygon_table.merged_point_count) {
      EXPECT_TRUE(std::isnan(x));
    } else {
      EXPECT_LE(previous, x) << c;
    }
    previous = x;
  }
}

TEST_F(LayerLists, TheMergedTableReadsBackIntoTheLines) {
  gui::update_terrain_copies(0);
  const task::LayerLines before = task::layer_lines;
  gui::rebuild_layer_polygons();
  EXPECT_EQ(task::layer_lines.point_count[1], before.point_count[1]);
  for (int p = 1; p <= before.point_count[1]; ++p) EXPECT_EQ(task::layer_lines.line_y[1][p], before.line_y[1][p]);
  // A value typed into an empty middle cell of layer 1's row adds a point there.
  int32 middle = 0;
  const int32 n = gui::merged_polygon_table.merged_point_count;
  for (int32 c = 2; c < n && middle == 0; ++c)
    if (gui::merged_polygon_table.merged_table_flags[5][c] == 0) middle = c;
  ASSERT_NE(middle, 0);
  gm::set_cell_setting(polygon_table(), middle, 5, 25.0f);
  gui::rebuild_layer_polygons();
  EXPECT_EQ(task::layer_lines.point_count[1], before.point_count[1] + 1);
}

TEST_F(LayerLists, AnAbscissaOfZeroBetweenOthersDoesNotEndTheTable) {
  // A line from x = -5 over 0 to 60: the column of 0 stands between the others.
  task::layer_lines.point_count[1] = 3;
  task::layer_lines.line_x[1][1] = -5.0f, task::layer_lines.line_y[1][1] = 20.0f;
  task::layer_lines.line_x[1][2] = 0.0f, task::layer_lines.line_y[1][2] = 21.0f;
  task::layer_lines.line_x[1][3] = 60.0f, task::layer_lines.line_y[1][3] = 22.0f;
  gui::update_terrain_copies(0);
  const task::LayerLines before = task::layer_lines;
  gui::rebuild_layer_polygons();
  // The lines keep their points behind the column of 0 (the other lines also get the point of
  // the first column, with y = 0, as every line whose row is empty there does).
  EXPECT_EQ(task::layer_lines.line_x[0][task::layer_lines.point_count[0]], before.line_x[0][before.point_count[0]]);
  EXPECT_EQ(task::layer_lines.point_count[1], 3);
  EXPECT_EQ(task::layer_lines.line_x[1][3], 60.0f);
}

TEST_F(LayerLists, AnEmptyGroundwaterLineStaysEmpty) {
  task::groundwater_lines.point_count = 0;
  task::groundwater_work_lines.point_count[1] = 0;
  gui::update_terrain_copies(0);
  gm::set_cell_setting(polygon_table(), 1, 2, 5.0f);
  gm::set_cell_setting(polygon_table(), 2, 2, 5.0f);
  gui::rebuild_layer_polygons();
  EXPECT_EQ(task::groundwater_work_lines.point_count[1], 0);
  EXPECT_EQ(task::option_switches[task::switch_groundwater_present], 2);
}

}  // namespace
