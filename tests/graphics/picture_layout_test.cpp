// Where the pictures put their labels: the graphic-help pictures of the library, the sketches
// beside the masks and the document pictures of both examples and of a two-section wall keep
// every primitive inside their frame, and the labels mended here lie where nothing else is
// drawn (no other label over them, no line through them, no fill drawn over them).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/app.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "graphics/graphics.h"
#include "gui/section_geometry.h"
#include "kit/gino_graphics.h"
#include "kit/gm.h"
#include "kit/gm_frames.h"
#include "pictures/pictures.h"
#include "support/graphics_fixture.h"
#include "support/picture_layout.h"
#include "support/stacked_sections.h"
#include "support/test_env.h"
#include "task/task.h"
#include "task/task_data.h"
#include "task/task_file.h"

namespace {

using test_support::describe;
using test_support::label_clashes;

std::string trimmed(const std::string& s) { return s.substr(0, s.find_last_not_of(' ') + 1); }

// ---- The graphic help ---------------------------------------------------------------------------

class HelpPictureLayout : public test_support::GraphicsTest {};

// The help pictures whose labels sat on their dashed lines or under the centre grid (and the
// foot point, drawn as the head point is), with every
// selection, in frames of the shapes the picture panel takes: no label crossed by a line, none
// over another, none under a fill drawn after it.
TEST_F(HelpPictureLayout, LabelsOfTheSurfaceHeadPointAndCentrePicturesLieFree) {
  const std::string path = (test_support::build_data_dir() / "Hilf" / "pelo.stg").string();
  const struct {
    int number;
    int selections;
  } pictures_checked[] = {{2, 2}, {3, 2}, {55, 2}, {34, 2}};
  const int shapes[][2] = {{320, 250}, {620, 420}, {200, 430}, {900, 250}};
  for (const auto& shape : shapes) {
    frame_ = graphics_frame(shape[0], shape[1]);
    core::program_state.sketch_state.picture_frame = frame_;
    for (const auto& pc : pictures_checked) {
      for (int s = 0; s <= pc.selections; ++s) {
        SCOPED_TRACE(testing::Message() << "picture " << pc.number << " selection " << s << ", " << shape[0] << " x "
                                        << shape[1]);
        core::program_state.sketch_state.last_picture_number = 0;
        pictures::draw_picture(frame_, path, pc.number, s);
        const auto& drawn = items();
        ASSERT_FALSE(drawn.empty());
        for (const auto& c : label_clashes(drawn, 0.5f)) ADD_FAILURE() << describe(drawn, c);
      }
    }
  }
}

}  // namespace

namespace {

// ---- The sketches and the document pictures of the examples and of a two-section wall ------------

std::set<std::string>& layer_names() {
  static std::set<std::string> names;
  return names;
}
bool is_layer_name(const gino::Primitive& p) { return layer_names().contains(trimmed(p.text)); }

class SystemPictureLayout : public test_support::GraphicsTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    app::load_task_defaults(1);
    const std::string name = GetParam();
    if (name == "new task") {
      // "Aufgabe neu": the defaults, its layer named as a user names it.
      task::soil_layer_table.layer_names[1] = "Schluff";
    } else {
      const std::string file = name.rfind("sample ", 0) == 0 ? std::string("sample.plx") : name;
      core::program_paths.task_path =
          std::string(PELLISTO_SOURCE_ROOT) + (file.find('/') == std::string::npos ? "/examples/" : "/") + file;
      app::open_task_file();
      ASSERT_EQ(core::program_state.run_status, 0);
      if (name == "sample stacked") test_support::make_stacked_sections(1);
      if (name == "sample silt top") split_the_layer_at(26.0f, "Schluff");
    }
    gui::compute_section_geometry(-1);
    core::program_state.sketch_state.window_width = 1200;
    core::program_state.sketch_state.window_height = 900;
    layer_names().clear();
    for (int32 i = 1; i <= task::soil_layer_table.layer_count; ++i)
      layer_names().insert(trimmed(task::soil_layer_table.layer_names[i]));
  }
  static core::SketchState& s() { return core::program_state.sketch_state; }

  // A top layer `name` as thick as the wall is high, ending at a level line at `level` across the
  // whole width: the mean of its mid-depth points lies on the wall's foot. The layer below it
  // takes the sample layer's bottom and parameters.
  static void split_the_layer_at(real level, const std::string& name) {
    task::SoilLayerTable& t = task::soil_layer_table;
    task::LayerLines& l = task::layer_lines;
    ASSERT_EQ(t.layer_count, 1);
    t.layer_count = 2;
    t.layer_names[2] = t.layer_names[1];
    t.layer_names[1] = name;
    t.layer_parameters[2] = t.layer_parameters[1];
    t.layer_parameters[2][3] = 5.0f;
    t.layer_parameters[2][4] = 25.0f;
    l.point_count[2] = l.point_count[1];
    l.line_x[2] = l.line_x[1];
    l.line_y[2] = l.line_y[1];
    const int32 n = l.point_count[0];
    l.point_count[1] = 2;
    l.line_x[1][1] = l.line_x[0][1];
    l.line_y[1][1] = level;
    l.line_x[1][2] = l.line_x[0][n];
    l.line_y[1][2] = level;
  }

  // The layer names of the list: none under a fill drawn after it (the wall), and with
  // `everything`, none crossed by any line (layer lines, groundwater, wall, nails, loads) or
  // over another label. Without it, a layer thinner than its name (the stacked fixtures' top
  // layer in the sketches, under the loads drawn in the nails' colour; every top layer in the
  // narrow frame) may have its lines or a point number cross the name.
  void expect_layer_names_free(const std::vector<gino::Primitive>& drawn, bool everything) const {
    int names = 0;
    for (const auto& p : drawn) names += p.kind == gino::primitive_kind::text && is_layer_name(p);
    EXPECT_GT(names, 0) << "no layer name drawn";
    for (const auto& c : label_clashes(drawn, 0.5f, is_layer_name)) {
      if (!everything && c.what != "fill") continue;
      ADD_FAILURE() << describe(drawn, c);
    }
  }
};

TEST_P(SystemPictureLayout, LayerNamesOfTheSketchesLieOffTheWallTheNailsAndTheLines) {
  const struct {
    const char* name;
    void (*draw)();
    int32 section_drawn, stage;
  } kinds[] = {
      {"terrain", pictures::draw_terrain_sketch, 0, 0},
      {"groundwater", pictures::draw_layers_sketch, 0, 0},
      {"loads", pictures::draw_loads_sketch, 0, 0},
      {"methods", pictures::draw_methods_sketch, 0, 0},
      {"general", pictures::draw_general_sketch, 0, 0},
  };
  const int sizes[][2] = {{400, 300}, {260, 420}, {700, 220}};
  for (const auto& z : sizes) {
    for (const auto& k : kinds) {
      if (k.draw == pictures::draw_layers_sketch &&
          task::option_switches[task::switch_groundwater_present] != task::toggle_on)
        continue;
      SCOPED_TRACE(testing::Message() << k.name << ", " << z[0] << " x " << z[1]);
      sketch_frame(z[0], z[1]);
      s().section_drawn = k.section_drawn;
      s().current_subelement = k.stage;
      s().current_element = 0;
      k.draw();
      const bool thin_layer = std::string(GetParam()).find("stacked") != std::string::npos || z[0] < z[1];
      expect_layer_names_free(items(), !thin_layer);
      for (const auto& o : test_support::outside_frame(*gm::graphics_frame_picture(frame_), items())) ADD_FAILURE() << o;
    }
  }
}

TEST_P(SystemPictureLayout, LayerNamesOfTheDocumentPicturesLieOffTheWallTheNailsAndTheLines) {
  const struct {
    const char* name;
    void (*draw)();
  } kinds[] = {
      {"system", pictures::draw_report_system},
      {"result picture", pictures::draw_report_result_picture},
  };
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.name);
    core::program_state.output_mode = 2;
    s().colour_output = 1;
    graphics::begin_output_graphic(23, 2);
    k.draw();
    const gino::DisplayList picture = gino::metafile_picture();
    graphics::end_output_graphic(0, 0);
    core::program_state.output_mode = 0;
    const auto drawn = gino::drawn_primitives(picture);
    expect_layer_names_free(drawn, true);
    for (const auto& o : test_support::outside_frame(picture, drawn)) ADD_FAILURE() << o;
  }
}

bool is_point_number(const gino::Primitive& p) {
  const std::string t = trimmed(p.text);
  return !t.empty() && t.size() <= 2 && t.find_first_not_of(" 0123456789") == std::string::npos;
}

// The groundwater sketch numbers the line's points: where points lie close together on a level
// (beside the wall) the numbers follow one another along the line, none over another.
TEST_P(SystemPictureLayout, GroundwaterPointNumbersLieOffOneAnother) {
  if (task::option_switches[task::switch_groundwater_present] != task::toggle_on) GTEST_SKIP() << "no groundwater";
  const int32 points = task::groundwater_work_lines.point_count[1];
  const int sizes[][2] = {{400, 300}, {260, 420}, {700, 220}};
  for (const auto& z : sizes) {
    SCOPED_TRACE(testing::Message() << z[0] << " x " << z[1]);
    sketch_frame(z[0], z[1]);
    s().section_drawn = 0;
    s().current_subelement = 0;
    s().current_element = 0;
    pictures::draw_layers_sketch();
    const auto& drawn = items();
    int numbers = 0;
    for (const auto& p : drawn) numbers += p.kind == gino::primitive_kind::text && is_point_number(p);
    EXPECT_GE(numbers, points);
    for (const auto& c : label_clashes(drawn, 0.5f, is_point_number))
      if (c.what == "text" && is_point_number(drawn[c.other])) ADD_FAILURE() << describe(drawn, c);
  }
}

// "Geometrie der Wandabschnitte" with the rows as given and with every row 9 m long (one row
// 12 m): every bar, dimension and length label ("9,00 (m)") inside the picture.
TEST_P(SystemPictureLayout, SectionSketchOfTheDocumentHoldsItsLongestRowsAndTheirLabels) {
  const task::TaskData as_read = task::capture_task_data();
  for (const real length : {0.0f, 9.0f, 12.0f}) {
    SCOPED_TRACE(testing::Message() << "rows of " << length << " m");
    task::install_task_data(as_read);
    if (length > 0.0f) {
      auto& t = task::wall_section_table;
      for (int32 sec = 1; sec <= t.section_count; ++sec) {
        const int32 rows = t.nail_row_count[sec];
        for (int32 r = 1; r <= rows; ++r) t.nail_tables[sec][r][2] = r == rows ? length : 9.0f;
      }
      gui::compute_section_geometry(-1);
    }
    core::program_state.output_mode = 2;
    s().colour_output = 1;
    graphics::begin_output_graphic(23, 2);
    pictures::draw_report_section_sketch();
    const gino::DisplayList picture = gino::metafile_picture();
    graphics::end_output_graphic(0, 0);
    core::program_state.output_mode = 0;
    const auto drawn = gino::drawn_primitives(picture);
    bool labelled = false;
    for (const auto& p : drawn) labelled = labelled || trimmed(p.text).ends_with(" (m)");
    EXPECT_TRUE(labelled);
    std::vector<gino::Primitive> texts;
    for (const auto& p : drawn)
      if (p.kind == gino::primitive_kind::text) texts.push_back(p);
    for (const auto& o : test_support::outside_frame(picture, texts)) ADD_FAILURE() << o;
  }
}

bool is_scale_caption(const gino::Primitive& p) { return trimmed(p.text).starts_with("Maßstab"); }

// The sketches in the graphic editor, zoomed in twice: the soil then fills the window's foot,
// where the caption "Maßstab [m]" stands; no fill is drawn over the caption shown.
TEST_P(SystemPictureLayout, ScaleCaptionOfAZoomedSketchLiesOverTheSoil) {
  const struct {
    const char* name;
    void (*draw)();
  } kinds[] = {{"terrain", pictures::draw_terrain_sketch}, {"loads", pictures::draw_loads_sketch},
               {"general", pictures::draw_general_sketch}};
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.name);
    sketch_frame(600, 400);
    s().graphic_editor_open = 1;
    s().editor_frame = frame_;
    s().section_drawn = 0;
    s().current_subelement = 0;
    s().current_element = 0;
    graphics::set_graphics_zoom(0, frame_);
    k.draw();
    graphics::set_graphics_zoom(1, frame_);
    graphics::set_graphics_zoom(1, frame_);
    k.draw();
    const auto& drawn = items();
    // The caption seen is the last one drawn (one covered may be drawn again on top).
    std::size_t last = drawn.size();
    for (std::size_t i = 0; i < drawn.size(); ++i)
      if (drawn[i].kind == gino::primitive_kind::text && is_scale_caption(drawn[i])) last = i;
    ASSERT_LT(last, drawn.size()) << "the caption is drawn";
    for (const auto& c : label_clashes(drawn, 0.5f, is_scale_caption))
      if (c.what == "fill" && c.text == last) ADD_FAILURE() << describe(drawn, c);
    graphics::set_graphics_zoom(0, frame_);
    s().graphic_editor_open = 0;
  }
}

INSTANTIATE_TEST_SUITE_P(Examples, SystemPictureLayout,
                         ::testing::Values("sample.plx", "terrassen.plx", "new task", "sample stacked", "sample silt top",
                                           "tests/calc/run/stacked/two_sections_nails_10deg.plx"),
                         [](const auto& info) {
                           std::string n = info.param;
                           n = n.substr(n.rfind('/') + 1);
                           n = n.substr(0, n.find('.'));
                           std::replace(n.begin(), n.end(), ' ', '_');
                           return n;
                         });

}  // namespace
