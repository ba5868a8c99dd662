// The length labels of the final state's slip-surface picture in the document, calculated as the
// command runs it: for both examples, a wall of two stacked sections whose bars run on past
// their rows' ends and an anchored wall, no bar, anchor body, wall or line of the slip surface
// crosses a length label, no label lies over another, and each lies inside the picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/app.h"
#include "calc/geometry/section_rows.h"
#include "core/program_state.h"
#include "graphics/graphics.h"
#include "kit/gino_graphics.h"
#include "report/report_fixture.h"
#include "report/result_pictures.h"
#include "support/picture_layout.h"
#include "support/test_env.h"
#include "task/task.h"
#include "task/task_data.h"
#include "task/task_file.h"

namespace {

using namespace task;

// The sample's wall anchored: three rows of 6, 6 and 5 m with 4 m bodies at 15 degrees, no
// construction stage.
void anchored_sample() {
  app::load_task_defaults(1);
  wall_section_table.wall_type[1] = anchor_wall;
  CurrentWallSection& c = current_wall_section;
  const float rows[3][2] = {{1.0f, 6.0f}, {1.5f, 6.0f}, {1.5f, 5.0f}};  // distance, free length
  c.anchor_length = 6.0f;
  c.anchor_body_length = 4.0f;
  c.anchor_force = 150.0f;
  c.current_row_count = 3;
  for (int32 r = 1; r <= 3; ++r) {
    RowValues& t = c.nail_row_table[r];
    t[col_distance] = rows[r - 1][0];
    t[col_length] = rows[r - 1][1];
    t[col_body_length] = 4.0f;
    t[col_inclination] = 15.0f;
    t[col_anchor_force] = 150.0f;
    t[col_nail_force] = 0.0f;
  }
  calc::update_section_rows(c, 8);
  wall_section_table.nail_row_count[1] = 3;
  construction_stage_table.stage_count = 0;
  store_mask_copies();
}

bool is_length_label(const gino::Primitive& p) {
  const std::string t = p.text.substr(0, p.text.find_last_not_of(' ') + 1);
  return t.ends_with(" (m)");
}

class SlipPictureLabels : public report_test::ReportTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SlipPictureLabels, LengthLabelsOfTheFinalStateLieFree) {
  const std::string name = GetParam();
  if (name == "anchored") {
    anchored_sample();
    std::ofstream(folder_ / "wand1.plx", std::ios::binary) << task_file_bytes();
  } else {
    std::filesystem::copy_file(std::filesystem::path(PELLISTO_SOURCE_ROOT) / name, folder_ / "wand1.plx");
  }
  core::program_paths.prog_root = test_support::build_data_dir().string() + "/";
  app::open_task_file();
  ASSERT_EQ(core::program_state.run_status, 0);
  core::program_state.messages_enabled = 1;
  core::program_state.calculation_running = 1;
  core::program_state.run_status = 0;
  app::perform_calculation(77, window_, rich_text_, tree_);
  ASSERT_LE(core::program_state.run_status, 0);
  // The picture again from the results the run left, as the document drew it.
  core::program_state.output_mode = 2;
  core::program_state.sketch_state.colour_output = 1;
  recalculation_input.sliding_bodies = 1;
  graphics::begin_output_graphic(23, 2);
  report::draw_slip_surface_final_picture();
  const gino::DisplayList picture = gino::metafile_picture();
  graphics::end_output_graphic(0, 0);
  const auto drawn = gino::drawn_primitives(picture);
  int labels = 0;
  std::vector<gino::Primitive> texts;
  for (const auto& p : drawn) {
    if (p.kind != gino::primitive_kind::text) continue;
    texts.push_back(p);
    labels += is_length_label(p);
  }
  EXPECT_GE(labels, 4) << "the rows' length labels are drawn";
  for (const auto& c : test_support::label_clashes(drawn, 0.5f, is_length_label))
    ADD_FAILURE() << test_support::describe(drawn, c);
  for (const auto& o : test_support::outside_frame(picture, texts)) ADD_FAILURE() << o;
}

INSTANTIATE_TEST_SUITE_P(Walls, SlipPictureLabels,
                         ::testing::Values("examples/sample.plx", "examples/terrassen.plx",
                                           "tests/calc/run/stacked/two_sections_nails_10deg.plx", "anchored"),
                         [](const auto& info) {
                           std::string n = info.param;
                           n = n.substr(n.rfind('/') + 1);
                           return n.substr(0, n.find('.'));
                         });

}  // namespace
