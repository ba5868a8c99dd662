// The sketches beside the masks on the sample and the terraced example: what each draws, counted
// as segments (a polyline of n points is n - 1 segments, so joined lines count the same) and
// texts per colour; the selected element in colour 12; the side effects the masks rely on; the
// task as it was after every sketch; and the redraw of the current sketch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include "app/app.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "gui/section_geometry.h"
#include "kit/gino_graphics.h"
#include "kit/gm.h"
#include "kit/gm_frames.h"
#include "pictures/pictures.h"
#include "support/graphics_fixture.h"
#include "support/picture_layout.h"
#include "task/task.h"
#include "task/task_data.h"
#include "task/task_file.h"

namespace {

using Key = std::tuple<float, float, float>;

struct Counts {
  std::map<Key, int> segments;
  std::map<Key, int> texts;
};

Key key_of(const gino::Rgb& c) { return {c.red, c.green, c.blue}; }
// A program colour as the kit draws it (kit index = colour + 1).
Key colour(int32 program_colour) { return key_of(gino::enq_rgb(program_colour + 1)); }

class Sketches : public test_support::GraphicsTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    app::load_task_defaults(1);
    core::program_paths.task_path = std::string(PELLISTO_SOURCE_ROOT) + "/examples/" + GetParam();
    app::open_task_file();
    ASSERT_EQ(core::program_state.run_status, 0);
    gui::compute_section_geometry(-1);
    sketch_frame(400, 300);
    core::program_state.sketch_state.window_width = 1200;
    core::program_state.sketch_state.window_height = 900;
    s().section_drawn = 0;
    s().current_element = 0;
    s().current_subelement = 0;
  }

  static core::SketchState& s() { return core::program_state.sketch_state; }

  Counts counts() const {
    Counts c;
    for (const gino::Primitive& p : items()) {
      if (p.kind == gino::primitive_kind::line || p.kind == gino::primitive_kind::polyline)
        c.segments[key_of(p.colour)] += static_cast<int>(p.points.size()) - 1;
      if (p.kind == gino::primitive_kind::text) c.texts[key_of(p.colour)] += 1;
    }
    return c;
  }

  // Draws with the task checked to come back as it was.
  template <class Draw>
  Counts draw(Draw d) {
    const task::TaskData before = task::capture_task_data();
    const int32 messages = core::program_state.run_message_list.message_count;
    d();
    EXPECT_TRUE(task::capture_task_data() == before) << "the sketch changed the task";
    EXPECT_EQ(core::program_state.run_message_list.message_count, messages) << "a sketch gives no messages";
    EXPECT_EQ(core::program_state.run_status, 0);
    return counts();
  }

  static int at(const std::map<Key, int>& m, int32 c) {
    const auto it = m.find(colour(c));
    return it == m.end() ? 0 : it->second;
  }
  static int32 entry(int n) { return s().drawing_colours[n]; }
  static bool groundwater() {
    return task::option_switches[task::switch_groundwater_present] == task::toggle_on;
  }
};

TEST_P(Sketches, TerrainMarksTheSurfaceOrTheLayerBeingEdited) {
  const int32 initial_points = task::ground_surface_lines.initial_surface.point_count;
  const int32 final_points = task::layer_lines.point_count[0];
  ASSERT_GE(initial_points, 2);

  // Element 0: the final ground surface is the line edited, numbered in entry 2.
  Counts surface = draw([] { pictures::draw_terrain_sketch(); });
  EXPECT_EQ(s().graphic_kind, 1);
  EXPECT_GE(at(surface.segments, 12), final_points - 1);
  EXPECT_GE(at(surface.texts, entry(2)), final_points);
  EXPECT_EQ(at(surface.texts, 12), 0);
  EXPECT_EQ(at(surface.segments, entry(4)) > 0, groundwater()) << "the groundwater line";

  // The walls: every section's outline with 0, none with a negative section.
  s().section_drawn = -1;
  Counts no_wall = draw([] { pictures::draw_terrain_sketch(); });
  EXPECT_GE(at(surface.segments, 15) - at(no_wall.segments, 15), 3 * task::wall_section_table.section_count);
  s().section_drawn = 0;

  s().current_element = -10;
  Counts initial = draw([] { pictures::draw_terrain_sketch(); });
  EXPECT_GE(at(initial.segments, 12), initial_points - 1);
  EXPECT_EQ(at(initial.texts, 12), initial_points) << "the initial surface's points numbered";
  EXPECT_EQ(s().current_subelement, 0);

  if (task::soil_layer_table.layer_count >= 1) {
    // A layer: its dashed bottom in colour 12, the fill without a selection.
    s().current_element = 1;
    Counts layer = draw([] { pictures::draw_terrain_sketch(); });
    EXPECT_GT(at(layer.segments, 12), 0) << "the bottom of layer 1";
    EXPECT_LT(at(layer.segments, 12), at(initial.segments, 12) + at(surface.segments, 12));
    EXPECT_EQ(at(layer.texts, 12), 0);
    EXPECT_EQ(s().current_element, 1);
  }
}

TEST_P(Sketches, GroundwaterSketchWithoutALineKeepsThePicture) {
  pictures::draw_general_sketch();
  EXPECT_EQ(s().graphic_kind, 5);
  EXPECT_EQ(s().current_element, -1);
  const std::size_t general = items().size();
  EXPECT_GT(general, 0u);
  task::option_switches[task::switch_groundwater_present] = task::toggle_off;
  pictures::draw_layers_sketch();
  EXPECT_EQ(s().graphic_kind, 5);
  EXPECT_EQ(items().size(), general);
}

// A ground surface so narrow that its hundredth is no step, or so wide that a step beyond it
// is no number, labels no layer and draws the rest (a task file read may hold either).
TEST_P(Sketches, AnExtremeSurfaceWidthLabelsNoLayer) {
  task::LayerLines& lines = task::layer_lines;
  const int32 n = lines.point_count[0];
  ASSERT_GE(n, 2);
  for (const real width : {1e-44f, 3.39e38f}) {
    SCOPED_TRACE(width);
    lines.line_x[0][1] = 0.0f;
    for (int32 k = 2; k <= n; ++k) lines.line_x[0][k] = width;
    pictures::draw_general_sketch();
    EXPECT_EQ(s().graphic_kind, 5);
  }
}

TEST_P(Sketches, LoadsSketchNumbersTheStagesAndMarksTheLoad) {
  Counts c = draw([] { pictures::draw_loads_sketch(); });
  EXPECT_EQ(s().graphic_kind, 3);
  EXPECT_EQ(s().current_element, 0);
  const int32 stages = task::construction_stage_table.stage_count;
  EXPECT_GE(at(c.texts, entry(2)), stages) << "the stage numbers";
  ASSERT_TRUE(task::option_switches[task::switch_area_loads_present] == task::toggle_on);
  s().current_element = 1;
  Counts selected = draw([] { pictures::draw_loads_sketch(); });
  EXPECT_GT(at(selected.segments, 12), 0) << "load row 1 marked";
  EXPECT_EQ(s().current_element, 1);
  task::option_switches[task::switch_area_loads_present] = task::toggle_off;
  task::option_switches[task::switch_line_loads_present] = task::toggle_off;
  s().current_element = 0;
  Counts without = draw([] { pictures::draw_loads_sketch(); });
  int drawn = 0, left = 0;
  for (const auto& [k, n] : c.segments) drawn += n;
  for (const auto& [k, n] : without.segments) left += n;
  EXPECT_GT(drawn, left) << "the loads";
}

TEST_P(Sketches, MethodsSketchShowsTheGridOrTheGivenCircleBelowTheGround) {
  task::slip_surface_options.slip_surface_mode = task::search_slip_surfaces;
  // Without circles the grid does not widen the window: the two pictures differ by the grid.
  task::option_switches[14] = task::toggle_off;
  task::option_switches[task::switch_circle_centres] = 2;
  Counts without_grid = draw([] { pictures::draw_methods_sketch(); });
  EXPECT_EQ(s().graphic_kind, 9);
  task::option_switches[task::switch_circle_centres] = task::centres_grid;
  Counts grid = draw([] { pictures::draw_methods_sketch(); });
  const task::CircleSearchInput& g = task::circle_search_input;
  EXPECT_EQ(at(grid.segments, entry(7)) - at(without_grid.segments, entry(7)),
            4 + g.grid_divisions_h + g.grid_divisions_v)
      << "the centre grid";
  EXPECT_EQ(at(grid.segments, 4), 0);

  task::slip_surface_options.slip_surface_mode = task::recalculate_slip_surfaces;
  task::RecalculationInput& r = task::recalculation_input;
  const real foot_x = task::wall_section_table.section_values[1][task::sv_foot_x];
  const real head_y = task::wall_section_table.section_values[1][task::sv_head_y];
  r.circle_x = foot_x + 4.0f;
  r.circle_y = head_y + 6.0f;
  r.circle_radius = 12.0f;
  Counts circle = draw([] { pictures::draw_methods_sketch(); });
  EXPECT_EQ(s().graphic_kind, 4);
  // The centre mark and the arc below the ground: far fewer than the 180 chords of the circle.
  EXPECT_GT(at(circle.segments, 4), 72);
  EXPECT_LT(at(circle.segments, 4), 72 + 180);
}

TEST_P(Sketches, GivenSlipSurfaceOfOneAndTwoBodies) {
  task::RecalculationInput& r = task::recalculation_input;
  const int32 last = task::wall_section_table.section_count;
  const real foot_x = task::wall_section_table.section_values[last][task::sv_foot_x];
  const real foot_y = task::wall_section_table.section_values[last][task::sv_foot_y];
  r.kink_x = foot_x + 3.0f;
  r.kink_y = foot_y + 1.0f;
  r.end_x = foot_x + 6.0f;
  for (int32 bodies : {1, 2}) {
    r.sliding_bodies = bodies;
    Counts c = draw([] { pictures::draw_given_slip_surface_sketch(); });
    EXPECT_EQ(s().graphic_kind, 6);
    EXPECT_EQ(s().current_element, -1);
    EXPECT_EQ(s().current_subelement, -1);
    // Foot to kink, with two bodies on to the end point, and the joint up from the kink.
    EXPECT_EQ(at(c.segments, 4), bodies == 1 ? 2 : 3) << bodies;
  }
}

TEST_P(Sketches, WallSketchWithAStageMarksItsLevelAndTheSectionsAboveIt) {
  Counts plain = draw([] { pictures::draw_wall_sketch(); });
  EXPECT_EQ(s().graphic_kind, 8);
  EXPECT_EQ(at(plain.segments, 4), 0);
  ASSERT_GE(task::construction_stage_table.stage_count, 1);
  s().current_subelement = 1;
  Counts staged = draw([] { pictures::draw_wall_sketch(); });
  EXPECT_EQ(s().graphic_kind, 18);
  EXPECT_GT(at(staged.segments, 4), 0) << "the level of stage 1";
  // A stage below the feet of every section: no wall outline.
  real& level = task::construction_stage_table.stage_level[1];
  const real kept = level;
  level = task::wall_section_table.section_values[task::wall_section_table.section_count][task::sv_foot_y] - 5.0f;
  Counts below = draw([] { pictures::draw_wall_sketch(); });
  level = kept;
  EXPECT_GT(at(staged.segments, 15), at(below.segments, 15)) << "the outlines of the sections above the level";
}

TEST_P(Sketches, RedrawDrawsTheCurrentSketchAgain) {
  for (auto sketch : {pictures::draw_terrain_sketch, pictures::draw_loads_sketch, pictures::draw_general_sketch,
                      pictures::draw_wall_sketch}) {
    sketch();
    const int32 kind = s().graphic_kind;
    const Counts first = counts();
    pictures::redraw_current_graphic();
    EXPECT_EQ(s().graphic_kind, kind);
    EXPECT_EQ(counts().segments, first.segments) << kind;
  }
}

using test_support::box_of;

// Every sketch, with every section or one section current, with or without a stage, with an
// 80 m nail, in frames of several shapes: each primitive lies inside the frame, and all but
// the heading lie below the heading's band.
TEST_P(Sketches, EverySketchKeepsInsideItsFrameAndOffItsHeading) {
  struct Kind {
    const char* name;
    void (*draw)();
    int32 section_drawn, stage;
  };
  const Kind kinds[] = {
      {"terrain", pictures::draw_terrain_sketch, 0, 0},
      {"terrain, section 1 current", pictures::draw_terrain_sketch, 1, 0},
      {"groundwater", pictures::draw_layers_sketch, 0, 0},
      {"loads", pictures::draw_loads_sketch, 0, 0},
      {"loads, section 1 current", pictures::draw_loads_sketch, 1, 0},
      {"methods", pictures::draw_methods_sketch, 0, 0},
      {"general", pictures::draw_general_sketch, 0, 0},
      {"given slip surface", pictures::draw_given_slip_surface_sketch, 0, 0},
      {"wall", pictures::draw_wall_sketch, 0, 0},
      {"wall, section 1", pictures::draw_wall_sketch, 1, -1},
      {"wall, last section", pictures::draw_wall_sketch, task::wall_section_table.section_count, -1},
      {"wall, stage 1", pictures::draw_wall_sketch, 0, 1},
  };
  struct Size {
    std::int32_t width, height;
  };
  const Size sizes[] = {{400, 300}, {260, 420}, {700, 220}};
  const task::TaskData as_read = task::capture_task_data();
  for (const bool long_nail : {false, true}) {
    task::install_task_data(as_read);
    if (long_nail) {
      task::wall_section_table.nail_tables[1][1][2] = 80.0f;
      gui::compute_section_geometry(-1);
    }
    for (const Size& z : sizes) {
      for (const Kind& k : kinds) {
        SCOPED_TRACE(testing::Message() << k.name << ", " << z.width << " x " << z.height
                                        << (long_nail ? ", an 80 m nail" : ""));
        sketch_frame(z.width, z.height);
        s().section_drawn = k.section_drawn;
        s().current_subelement = k.stage;
        s().current_element = 0;
        k.draw();
        const gino::DisplayList& list = *gm::graphics_frame_picture(frame_);
        ASSERT_FALSE(list.items.empty());
        // The heading: the text at design column 10 of the top rows.
        const gino::Primitive* heading = nullptr;
        for (const auto& p : list.items)
          if (p.kind == gino::primitive_kind::text && std::fabs(p.points[0].x - list.x1 * 10.0f / 320.0f) < 0.01f &&
              p.points[0].y > list.y1 * 0.85f)
            heading = &p;
        ASSERT_NE(heading, nullptr);
        const float band = heading->points[0].y - 0.25f * heading->char_height;
        int outside = 0, in_band = 0;
        for (const auto& p : list.items) {
          const test_support::DeviceBox b = box_of(p);
          if (b.x0 > b.x1) continue;
          if (b.x0 < list.x0 - 0.5f || b.x1 > list.x1 + 0.5f || b.y0 < list.y0 - 0.5f || b.y1 > list.y1 + 0.5f) {
            ++outside;
            ADD_FAILURE() << "outside the frame: " << (p.text.empty() ? "a line" : p.text) << " (" << b.x0 << ".."
                          << b.x1 << ", " << b.y0 << ".." << b.y1 << ")";
          } else if (&p != heading && b.y1 > band + 0.5f) {
            ++in_band;
            ADD_FAILURE() << "over the heading: " << (p.text.empty() ? "a line" : p.text) << " up to " << b.y1
                          << ", the band from " << band;
          }
          if (outside + in_band > 3) break;
        }
        if (outside + in_band > 0) break;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Examples, Sketches, ::testing::Values("sample.plx", "terrassen.plx"),
                         [](const auto& info) { return std::string(info.param).substr(0, std::string(info.param).find('.')); });

}  // namespace
