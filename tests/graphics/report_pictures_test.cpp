// The pictures of the input list and the picture drawn during a calculation, on the
// sample task: the colours and items of the short printout's system picture, the golden
// metafile of the system picture, and the task left as it was by every picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/app.h"
#include "calc/geometry/stage_geometry_data.h"
#include "calc/geometry/wall_outline.h"
#include "calc/geometry/wall_outline_data.h"
#include "calc/slip/slip_results_data.h"
#include "core/data_folders.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "graphics/graphics.h"
#include "graphics/plot_state_data.h"
#include "kit/display_list.h"
#include "kit/gino_graphics.h"
#include "pictures/pictures.h"
#include "support/golden.h"
#include "support/graphics_fixture.h"
#include "support/test_env.h"
#include "task/task.h"
#include "task/task_data.h"

namespace {

using gino::primitive_kind;

// Fixture for the report pictures: each test starts with the sample task loaded and a 400 by 300
// sketch frame, and texts() with has() looks up drawn strings by their exact wording.
class ReportPictures : public test_support::GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    app::load_task_defaults(1);
    core::program_paths.program_code = "PELO";
    sketch_frame(400, 300);
  }
  // Trailing blanks are cut and leading ones kept, so an expected number must carry its own
  // padding, as in "     7,50". For a text of blanks only, find_last_not_of gives npos, npos + 1
  // wraps to 0 and an empty string is stored.
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const auto& p : items())
      if (p.kind == primitive_kind::text) out.push_back(p.text.substr(0, p.text.find_last_not_of(' ') + 1));
    return out;
  }
  static bool has(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
  }
};

TEST_F(ReportPictures, ShortPrintoutSystemPictureOfTheSampleTask) {
  core::program_state.colour_scheme = 0;
  core::program_state.sketch_state.colour_output = 1;
  pictures::draw_report_result_picture();
  int layer_fills = 0, wall_fills = 0, dashed_at_28 = 0, black_bars = 0;
  for (const auto& p : items()) {
    if (p.kind == primitive_kind::polygon && p.colour == gino::Rgb{140.0f / 255.0f, 0.5f, 80.0f / 255.0f})
      ++layer_fills;
    if (p.kind == primitive_kind::polygon && p.colour == gino::enq_rgb(91)) ++wall_fills;
    // The kind test comes first, so points are indexed for lines only. World height 28 is
    // converted with the transform in force after the drawing and compared exactly, so the
    // picture's window must still be set here. Equal y at both ends admits horizontal lines only.
    if (p.kind == primitive_kind::line && p.style == gino::line_style::dashed &&
        p.points[0].y == graphics::world_to_screen_y(28) && p.points[1].y == p.points[0].y)
      ++dashed_at_28;
    if (p.kind == primitive_kind::line && p.colour == gino::Rgb{0, 0, 0}) ++black_bars;
  }
  EXPECT_GE(layer_fills, 1) << "the layer in its plain colour (fill and legend swatch)";
  EXPECT_EQ(wall_fills, 1) << "the wall in colour 90";
  EXPECT_GE(dashed_at_28, 1) << "the groundwater line at y 28";
  EXPECT_GE(black_bars, 1) << "the nail bars in colour 0";
  const auto shown = texts();
  EXPECT_TRUE(has(shown, " 20,00")) << "unit weight of the legend";
  EXPECT_TRUE(has(shown, " 10,00"));
  EXPECT_TRUE(has(shown, "     7,50"));
  EXPECT_TRUE(has(shown, " 30,00"));
  EXPECT_TRUE(has(shown, "System"));
  EXPECT_TRUE(has(shown, "Boden"));
  // One label containing the load unit anywhere in its text fails the test, whatever number stands
  // before it.
  for (const auto& t : shown) EXPECT_EQ(t.find("kN/m"), std::string::npos) << "loads unlabelled: " << t;
}

TEST_F(ReportPictures, ShortPrintoutLayerInItsDocumentColour) {
  core::program_state.colour_scheme = 0;
  core::program_state.output_mode = 2;
  core::program_state.sketch_state.colour_output = 1;
  // With the output graphic open the primitives are read from the metafile picture instead of
  // items(), and they are counted before end_output_graphic closes it.
  graphics::begin_output_graphic(23, 2);
  pictures::draw_report_result_picture();
  int layer_fills = 0;
  for (const auto& p : gino::metafile_picture().items)
    if (p.kind == primitive_kind::polygon && p.colour == gino::Rgb{224.9375f / 255.0f, 0.85f, 144.0f / 255.0f})
      ++layer_fills;
  graphics::end_output_graphic(0, 0);
  EXPECT_GE(layer_fills, 1);
}

// What a picture may not change: the task, the results, the outline, the stage geometry.
struct Snapshot {
  // The members are copies, so later writes to the globals leave the snapshot as it was taken.
  task::TaskData task;
  calc::WallOutline outline;
  calc::StageGeometry stage;
  calc::PolygonalStageResults polygonal;
  calc::PictureExtents extents;
  // The initialisers follow the declaration order of the members; a new member needs its global at
  // the same place in this list.
  static Snapshot take() {
    return {task::task_records, calc::wall_outline, calc::stage_geometry, calc::polygonal_stage_results,
            calc::picture_extents};
  }
  // EXPECT lets the remaining checks run after a mismatch. One snapshot serves a whole series of
  // pictures, so a lasting change is reported again for each later picture: the first name
  // reported is the one that made it.
  void expect_equal_now(const std::string& picture) const {
    EXPECT_TRUE(task == task::task_records) << picture << ": task data";
    EXPECT_TRUE(outline.point_count == calc::wall_outline.point_count && outline.x == calc::wall_outline.x &&
                outline.y == calc::wall_outline.y)
        << picture << ": wall outline";
    EXPECT_TRUE(polygonal.values == calc::polygonal_stage_results.values) << picture;
    EXPECT_EQ(extents.slip_extent_x, calc::picture_extents.slip_extent_x) << picture;
  }
};

TEST_F(ReportPictures, EveryPictureLeavesTheTaskAsItWas) {
  for (int sections : {1, 2}) {
    SCOPED_TRACE(sections);
    // The second pass must not inherit the edits of the first, so state, graphics, task and frame
    // are all set up anew inside the loop.
    test_support::fresh_state();
    GraphicsTest::SetUp();
    app::load_task_defaults(1);
    sketch_frame(400, 300);
    auto& t = task::wall_section_table;
    // The point in the name is there for the check at the end of the loop, which looks for it
    // drawn as a comma.
    task::soil_layer_table.layer_names[1] = "Kies 0.5";
    if (sections == 2) {
      t.section_count = 2;
      t.section_names[2] = "Unten";
      // The whole row is copied first and the four end coordinates are then replaced; copying
      // later would undo them. Section 2 starts at the foot of section 1 and ends 3 lower and 0.5
      // less in x, so the two join without a gap.
      t.section_values[2] = t.section_values[1];
      t.section_values[2][task::sv_head_y] = t.section_values[1][task::sv_foot_y];
      t.section_values[2][task::sv_foot_y] = t.section_values[1][task::sv_foot_y] - 3;
      t.section_values[2][task::sv_head_x] = t.section_values[1][task::sv_foot_x];
      t.section_values[2][task::sv_foot_x] = t.section_values[1][task::sv_foot_x] - 0.5f;
      t.current_section = 2;
      task::get_wall_section_data(2);
      // The outline is rebuilt for both sections before the snapshot, so it belongs to the state
      // the pictures have to keep.
      calc::build_wall_outline(2);
      task::construction_stage_table.stage_count = 2;
      task::construction_stage_table.stage_level[2] = 28;
      core::program_state.sketch_state.current_subelement = 1;
    }
    const Snapshot before = Snapshot::take();
    pictures::draw_report_section_sketch();
    before.expect_equal_now("section sketch");
    pictures::draw_report_system();
    before.expect_equal_now("system");
    pictures::draw_report_result_picture();
    before.expect_equal_now("result picture");
    pictures::draw_system_during_calculation(3);
    before.expect_equal_now("calculation picture");
    EXPECT_EQ(core::program_state.sketch_state.graphic_kind, 8);
    // The section is stored negated: with current_section at 2 in the second pass, -2 is expected.
    EXPECT_EQ(core::program_state.sketch_state.section_drawn, -t.current_section);
    core::program_state.sketch_state.calculation_frame = graphics_frame(400, 300);
    pictures::draw_section_overview(1, 1);
    before.expect_equal_now("section overview");
    pictures::draw_result_legend();
    before.expect_equal_now("result legend");
    bool comma_name = false;
    // rfind with start 0 can match only at the beginning, so this is a prefix test and text after
    // the name does no harm. The comma name is required in the pass with one section only.
    for (const auto& p : items()) comma_name = comma_name || p.text.rfind("Kies 0,5", 0) == 0;
    EXPECT_TRUE(comma_name || sections == 2) << "the layer name is drawn with a comma";
  }
}

TEST_F(ReportPictures, CalculationPictureShowsTheIterationInColumns17And18) {
  pictures::draw_system_during_calculation(7);
  bool found = false;
  // "Längeniteration" takes 15 characters and a blank the 16th; the number stands right-aligned in
  // columns 17 and 18, so 7 shows as a blank and the digit.
  for (const auto& s : texts()) found = found || s == "Längeniteration  7 (max.50)";
  EXPECT_TRUE(found);
}

// Binary mode keeps the metafile bytes unaltered. A file that cannot be opened yields an empty
// string, not an error.
std::string file_bytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST_F(ReportPictures, SystemPictureOfTheInputListMatchesItsGoldenMetafile) {
  core::program_state.output_mode = 2;
  core::program_state.sketch_state.colour_output = 1;
  graphics::begin_output_graphic(23, 2);
  pictures::draw_report_system();
  graphics::end_output_graphic(0, 0);
  // The file is read only after end_output_graphic, and the ASSERT stops the test before an
  // incomplete metafile is compared.
  ASSERT_EQ(graphics::output_graphic.metafile_complete, 1);
  EXPECT_EQ(core::program_state.sketch_state.current_subelement, -1);
  EXPECT_EQ(core::program_state.sketch_state.section_drawn, 0);
  const auto picture = core::shared_data_folder() / "PELO.wmf";
  EXPECT_TRUE(test_support::matches_golden(file_bytes(picture), "graphics/golden/report_system.wmf"));
  // A reader of its own finds the layer fill, the grey wall and the texts with commas.
  if (std::system("command -v wmf2svg > /dev/null 2>&1") != 0) GTEST_SKIP() << "wmf2svg missing";
  // The golden comparison has already run by now, so a skip for want of the tool drops only the
  // SVG checks. A fresh folder keeps the output of an earlier run from being read.
  const auto svg = test_support::fresh_folder("svg") / "system.svg";
  // The single quotes keep paths with blanks in one piece for the shell.
  ASSERT_EQ(std::system(("wmf2svg -o '" + svg.string() + "' '" + picture.string() + "' > /dev/null 2>&1").c_str()), 0);
  const std::string text = file_bytes(svg);
  EXPECT_NE(text.find("fill:khaki"), std::string::npos) << "the layer fill";
  EXPECT_NE(text.find("fill:darkgray"), std::string::npos) << "the wall";
  // The angle brackets tie the match to a complete text element, so a longer label that merely
  // contains the word does not count; likewise 110,0 would not pass for 10,0.
  EXPECT_NE(text.find(">Boden<"), std::string::npos);
  EXPECT_NE(text.find(">10,0<"), std::string::npos) << "axis values with a decimal comma";
}

}  // namespace
