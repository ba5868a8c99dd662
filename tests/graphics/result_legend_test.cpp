// The result legend: the governing slip-surface value over the stages and the final state
// with its stage, utilisations under partial factors, colour 4 for a check not met, values
// that never govern, rows without a result, and the nail-force and capacity rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/block/block_results_data.h"
#include "calc/facing/facing_design_data.h"
#include "calc/facing/facing_results_data.h"
#include "calc/slip/slip_results_data.h"
#include "core/output_texts.h"
#include "core/program_state.h"
#include "graphics/graphics.h"
#include "graphics/plot_state_data.h"
#include "kit/display_list.h"
#include "kit/gino_graphics.h"
#include "kit/gm_frames.h"
#include "pictures/pictures.h"
#include "report/capacity_results_data.h"
#include "support/graphics_fixture.h"
#include "task/task_data.h"

namespace {

using gino::primitive_kind;

// Draws the legend into a 400 by 300 frame and checks it through the recorded primitives. Texts
// are looked up by design position, so a row that moves up or down fails a test even when its
// wording is right. In these tests the rows start at y = 35 and follow at steps of 15.
class ResultLegend : public test_support::GraphicsTest {
 protected:
  // The base set-up runs first. The defaults added here are two construction stages and the
  // one-body method, so the first row is the slip-surface row unless a test switches that method
  // off.
  void SetUp() override {
    GraphicsTest::SetUp();
    frame_ = graphics_frame(400, 300);
    core::program_state.sketch_state.calculation_frame = frame_;
    task::construction_stage_table.stage_count = 2;
    task::slip_surface_options.method_one_body = task::toggle_on;
  }
  // Gives the RGB value that a program colour number stands for, by selecting it and reading it
  // back. It changes the current plot colour, so it is called after the picture has been drawn.
  static gino::Rgb colour_of(int32 program_colour) {
    graphics::set_plot_colour(program_colour, 2);
    return gino::enq_rgb(18);
  }
  // The text drawn at design position (x, y), trailing blanks dropped.
  const gino::Primitive* at(int x, int y) const {
    // Design positions lie on a sheet 320 wide and 250 high with y counted downwards from the top,
    // while device y grows upwards. Position (250, 35) is therefore at 0.78125 of the device width
    // and at 1 - 0.14 = 0.86 of its height.
    const float dx = graphics::plot_state.device_xmax * static_cast<float>(x) / 320.0f;
    const float dy =
        graphics::plot_state.device_ymax - graphics::plot_state.device_ymax * static_cast<float>(y) / 250.0f;
    // The first match wins, so a frame has to be cleared before a second drawing; otherwise the
    // text of the earlier one is found. The pointer refers to the display list and is not kept
    // across a redraw.
    for (const auto& p : items())
      if (p.kind == primitive_kind::text && std::abs(p.points[0].x - dx) < 0.01f &&
          std::abs(p.points[0].y - dy) < 0.01f)
        return &p;
    return nullptr;
  }
  std::string text_at(int x, int y) const {
    const auto* p = at(x, y);
    return p ? p->text.substr(0, p->text.find_last_not_of(' ') + 1) : "<none>";
  }
  // Trailing blanks are cut as in text_at, so that a caption read from the text file can be
  // compared with the drawn one directly.
  static std::string record_text(int32 record) {
    std::string t;
    int32 length = 0;
    core::read_output_text(record, t, length);
    return t.substr(0, t.find_last_not_of(' ') + 1);
  }
  int32 entry1() const { return core::program_state.sketch_state.drawing_colours[1]; }
  void expect_colour(int x, int y, int32 colour, const std::string& what) const {
    const auto* p = at(x, y);
    // A fatal assertion in a helper leaves only the helper. It protects the access below, and the
    // calling test goes on.
    ASSERT_NE(p, nullptr) << what;
    EXPECT_EQ(p->colour, colour_of(colour)) << what;
  }
  // Fills the safety factors of the one-body method: index 0 is the final state, 1 and 2 are the
  // construction stages.
  static void factors(real final_state, real stage1, real stage2) {
    auto& g = calc::polygonal_stage_results.values[1];
    g[0][calc::sq_safety] = final_state;
    g[1][calc::sq_safety] = stage1;
    g[2][calc::sq_safety] = stage2;
  }
};

// Standard 1 shows the smallest safety factor, standard 2 its reciprocal as a utilisation. The
// expected caption, stage, value and colour are given for each case.
TEST_F(ResultLegend, GoverningSlipSurfaceValueWithItsStage) {
  struct Case {
    int32 standard;
    real final_state, stage1, stage2;
    std::string stage, value;
    int32 colour;  // 0: drawing colour entry 1
  };
  // The caption names the state of the value it shows: a stage's, or the final state's.
  const auto caption = [](const Case& c) {
    // The stage field decides the expected wording: " E" stands for the final state, a number for
    // a construction stage.
    const std::string state = c.stage == " E" ? "Endzustand" : "Bauzustand";
    return std::string(c.standard == 1 ? "Materialfestigkeit min.Eta " : "Materialfestigkeit max.My ") + state;
  };
  // With 1.35, 1.52 and 1.28 stage 2 governs; under standard 2 it reads 1 / 1.28 = 0.78. With 0.9
  // in the final state the utilisation is 1 / 0.9 = 1.11, above 1 and so in colour 4.
  const Case cases[] = {
      {1, 1.35f, 1.52f, 1.28f, " 2", "   1,28", 0},   // global: the smallest value and its stage
      {2, 1.35f, 1.52f, 1.28f, " 2", "   0,78", 11},  // partial factors: the utilisation in colour 11
      {2, 0.9f, 1.52f, 1.28f, " E", "   1,11", 4},    // not met: colour 4
      {1, 0.9f, 1.52f, 1.28f, " E", "   0,90", 4},
      {1, 1.28f, 1.52f, 1.28f, " 2", "   1,28", 0},   // an equal factor goes to the stage
      {1, 1.35f, 0.0f, -100.0f, " E", "   1,35", 0},  // 0 and -100 never govern
      {1, 1.35f, 150.0f, 1.52f, " E", "   1,35", 0},  // nor a value above 100
  };
  for (const Case& c : cases) {
    // Without this the lookup would return the texts of the previous case, which lie at the same
    // positions.
    gm::clear_graphics_frame(frame_);
    task::slip_surface_options.safety_standard = c.standard;
    factors(c.final_state, c.stage1, c.stage2);
    pictures::draw_result_legend();
    EXPECT_EQ(text_at(20, 35), caption(c)) << c.final_state;
    EXPECT_EQ(text_at(250, 35), c.stage) << c.final_state;
    EXPECT_EQ(text_at(280, 35), c.value) << c.final_state;
    const int32 expected = c.colour == 0 ? core::program_state.sketch_state.drawing_colours[1] : c.colour;
    // A missing text has already failed in the comparison of the value; the condition only avoids
    // reading through a null pointer.
    if (const auto* p = at(280, 35)) {
      EXPECT_EQ(p->colour, colour_of(expected)) << c.final_state;
    }
    EXPECT_EQ(text_at(20, 50), "max. Kraft (kN) in Nagel-/Ankerreihe") << "the nail-force row follows";
  }
  EXPECT_EQ(core::program_state.sketch_state.graphic_kind, 13);
}

// The stages hold 1.52 and 1.28, which could govern, but the final state decides whether there is
// a result to show. Values of 9999 and more there leave the value field without a text, while the
// caption keeps its construction-stage wording.
TEST_F(ResultLegend, AFinalStateWithoutResultShowsTheCaptionOnly) {
  for (real f : {1e11f, 20000.0f, 9999.0f}) {
    gm::clear_graphics_frame(frame_);
    factors(f, 1.52f, 1.28f);
    pictures::draw_result_legend();
    EXPECT_EQ(text_at(20, 35), "Materialfestigkeit min.Eta Bauzustand");
    EXPECT_EQ(text_at(280, 35), "<none>") << f;
  }
}

// With the one-body method off, the circles supply the first row: the smallest usable factor is
// 1.25 in stage 2, shown as 1 / 1.25 = 0.80.
TEST_F(ResultLegend, CirclesNailForcesAndCapacity) {
  task::slip_surface_options.method_one_body = task::toggle_off;
  task::slip_surface_options.method_circles = task::toggle_on;
  task::slip_surface_options.capacity_check = task::toggle_on;
  task::slip_surface_options.safety_standard = 2;
  // Keeps the bending row out, so that the capacity row comes directly after the nail forces, at y
  // = 65.
  task::facing_design_input.facing_design_on = task::toggle_off;
  auto& c = calc::circle_stage_results.stages;
  c[0].safety = 1.6f, c[1].safety = 9999.0f, c[2].safety = 1.25f;  // stage 1 has no result
  // The only force is put in the last of 100 rows, to get a row number with three digits in a
  // field of two.
  task::all_nail_rows.entry_count = 100;
  calc::nail_force_envelope.design_row_force[100] = 55.5f;
  // Place 3 gets a load of 80 against a resistance of 70. The row shows the load and its place,
  // and the excess turns the load to colour 4.
  report::capacity_results.design_load[3] = 80;
  report::capacity_results.first_resistance[3] = 70;
  pictures::draw_result_legend();
  EXPECT_EQ(text_at(250, 35), " 2");
  EXPECT_EQ(text_at(280, 35), "   0,80");
  EXPECT_EQ(text_at(250, 50), "**") << "row 100 does not fit two places";
  EXPECT_EQ(text_at(280, 50), "  55,50");
  EXPECT_EQ(text_at(250, 65), " 3");
  EXPECT_EQ(text_at(280, 65), "  80,00");
  ASSERT_NE(at(280, 65), nullptr);
  EXPECT_EQ(at(280, 65)->colour, colour_of(4)) << "the design load exceeds the first resistance";
}

// No block record is marked valid here, so both checks have nothing to show but still push the
// nail-force row from y = 35 to y = 65. Overturning takes one row in this state and two once it
// has a value, as the sliding and overturning test shows.
TEST_F(ResultLegend, SwitchedRowsTakeTheirRoomWithoutValues) {
  task::slip_surface_options.method_one_body = task::toggle_off;
  task::option_switches[task::switch_bearing_check] = task::toggle_on;
  task::option_switches[task::switch_overturning_check] = task::toggle_on;
  pictures::draw_result_legend();
  EXPECT_EQ(text_at(20, 65), "max. Kraft (kN) in Nagel-/Ankerreihe") << "two empty rows before it";
  EXPECT_EQ(text_at(280, 35), "<none>");
  EXPECT_EQ(text_at(250, 65), " 0") << "no nail rows: row 0";
  EXPECT_EQ(text_at(280, 65), "   0,00");
}

// The bearing row depends on which load case is valid and on the method: methods 4 and 6 show a
// utilisation, method 2 the factor itself.
TEST_F(ResultLegend, BearingRowByLoadCaseAndMethod) {
  task::slip_surface_options.method_one_body = task::toggle_off;
  task::option_switches[task::switch_bearing_check] = task::toggle_on;
  auto& records = calc::block_check_results.records;

  // Load case 6 only: its text in colour 4 and no value.
  records[6].valid_flag = 1;
  records[6].governing_ratio = 2.0f;
  task::option_switches[task::switch_bearing_method] = 2;
  pictures::draw_result_legend();
  EXPECT_EQ(text_at(20, 35), record_text(1283));
  expect_colour(20, 35, 4, "load case 6 only");
  EXPECT_EQ(text_at(280, 35), "<none>");

  struct Case {
    int32 method;
    real factor, t, n, resistance, design_resistance;
    int32 caption;
    std::string value;
    int32 colour;  // 0: drawing colour entry 1
  };
  // Method 4 divides the resultant by the first resistance: sqrt(30² + 40²) / 100 = 0.50. Method 6
  // divides the normal force by the second one: 40 / 50 = 0.80, and 60 / 50 = 1.20 is not met. For
  // method 2 the limit works the other way round, so 0.9 is not met because it is below 1.
  const Case cases[] = {
      {2, 2.5f, 0, 0, 0, 0, 1251, "   2,50", 0},    {2, 0.9f, 0, 0, 0, 0, 1251, "   0,90", 4},
      {2, 1e11f, 0, 0, 0, 0, 1251, "<none>", 0},  // no factor: nothing that reads as met
      {4, 0, 30, 40, 100, 20, 1252, "   0,50", 11}, {6, 0, 30, 40, 100, 50, 1252, "   0,80", 11},
      {6, 0, 30, 60, 100, 50, 1252, "   1,20", 4},  {6, 0, 30, 40, 100, 0, 1252, "<none>", 0},  // no resistance
  };
  for (const Case& c : cases) {
    gm::clear_graphics_frame(frame_);
    task::option_switches[task::switch_bearing_method] = c.method;
    // Clears what the previous case left. Record 6 stays valid throughout, so these cases also
    // show that a valid record 1 takes precedence over it.
    records[1] = {};
    records[1].valid_flag = 1;
    records[1].governing_ratio = c.factor;
    records[1].design_check_t = c.t;
    records[1].design_check_n = c.n;
    records[1].resistance = c.resistance;
    records[1].design_resistance = c.design_resistance;
    pictures::draw_result_legend();
    EXPECT_EQ(text_at(20, 35), record_text(c.caption)) << c.method;
    EXPECT_EQ(text_at(280, 35), c.value) << c.method << " " << c.factor;
    // Where no value is expected there is no text whose colour could be checked.
    if (c.value != "<none>") expect_colour(280, 35, c.colour == 0 ? entry1() : c.colour, c.value);
  }
}

// The sliding row holds two captions and two ratios, each coloured on its own: 0.6 is met, 1.2 is
// above 1. Overturning follows with a value row and a text row for the zone, which moves the nail
// forces to y = 80.
TEST_F(ResultLegend, SlidingAndOverturningRows) {
  task::slip_surface_options.method_one_body = task::toggle_off;
  task::option_switches[task::switch_sliding_check] = task::toggle_on;
  task::option_switches[task::switch_overturning_check] = task::toggle_on;
  task::option_switches[task::switch_bearing_method] = 7;
  calc::BlockCheckRecord& r = calc::block_check_results.records[1];
  r.valid_flag = 1;
  // Any sliding value needs a thrust other than zero; the second drawing sets it to 0 and both
  // ratios disappear although they are still stored.
  r.design_check_t = 10.0f;
  r.sliding_ratio = 0.6f;
  r.second_sliding_ratio = 1.2f;
  r.eccentricity_class = 1.0f;
  r.eccentricity = -0.125f;
  pictures::draw_result_legend();
  EXPECT_EQ(text_at(20, 35), record_text(1254));
  EXPECT_EQ(text_at(170, 35), record_text(1255));
  EXPECT_EQ(text_at(250, 35), "   0,60");
  expect_colour(250, 35, 11, "S1 met");
  EXPECT_EQ(text_at(280, 35), "   1,20");
  expect_colour(280, 35, 4, "S2 above 1");
  // A negative eccentricity with zone code 1: "Kippen: Lage der Resultierenden" with the value,
  // never colour 4, and record 1137 in the row below.
  EXPECT_EQ(text_at(20, 50), record_text(1133));
  EXPECT_EQ(text_at(170, 50), "<none>");
  EXPECT_EQ(text_at(280, 50), " -0,125");
  expect_colour(280, 50, entry1(), "zone 1 behind");
  EXPECT_EQ(text_at(20, 65), record_text(1137));
  EXPECT_EQ(text_at(20, 80), "max. Kraft (kN) in Nagel-/Ankerreihe");

  // Without thrust no sliding values; zone code 0 with a negative eccentricity: colour 4.
  gm::clear_graphics_frame(frame_);
  // The eccentricity stays at -0.125, so the change to colour 4 and to the other zone text comes
  // from the zone code alone.
  r.design_check_t = 0.0f;
  r.eccentricity_class = 0.0f;
  pictures::draw_result_legend();
  EXPECT_EQ(text_at(250, 35), "<none>");
  EXPECT_EQ(text_at(280, 35), "<none>");
  EXPECT_EQ(text_at(20, 65), record_text(1136));
  expect_colour(280, 50, 4, "zone 0 behind");
}

// Every row of the legend, each zone of the resultant: no text runs into the next one of its row
// (the zone's caption and "Kippen: Lage der Resultierenden" were drawn over each other).
TEST_F(ResultLegend, NoTextOfARowRunsIntoTheNext) {
  // The one-body method is already on from the set-up. All methods and checks together give the
  // fullest legend, where texts are most likely to meet.
  task::slip_surface_options.method_two_bodies = task::toggle_on;
  task::slip_surface_options.method_circles = task::toggle_on;
  task::facing_design_input.facing_design_on = task::toggle_on;
  for (task::OptionSwitch s : {task::switch_bearing_check, task::switch_sliding_check, task::switch_overturning_check})
    task::option_switches[s] = task::toggle_on;
  factors(1.4f, 1.3f, 1.5f);
  calc::BlockCheckRecord& r = calc::block_check_results.records[1];
  r.valid_flag = 1;
  r.governing_ratio = 2.0f;
  r.design_check_t = 10.0f;
  r.sliding_ratio = 0.6f;
  r.second_sliding_ratio = 1.2f;
  struct Case {
    int32 method;
    real zone, eccentricity;
  };
  // Zones 0 to 3 all occur, with eccentricities of both signs, because the zone text and the width
  // of the value vary with them.
  const Case cases[] = {{2, 1, 0.1f}, {2, 2, -0.35f}, {4, 3, -0.5f}, {7, 2, 0.4f}, {5, 0, -0.2f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "method " << c.method << " zone " << c.zone);
    gm::clear_graphics_frame(frame_);
    task::option_switches[task::switch_bearing_method] = c.method;
    r.eccentricity_class = c.zone;
    r.eccentricity = c.eccentricity;
    pictures::draw_result_legend();
    // The pointers stay usable within one pass, since nothing is drawn or cleared before the next
    // case.
    std::vector<const gino::Primitive*> texts;
    for (const auto& p : items())
      if (p.kind == primitive_kind::text && p.text.find_first_not_of(' ') != std::string::npos) texts.push_back(&p);
    for (const gino::Primitive* a : texts) {
      const std::string shown = a->text.substr(0, a->text.find_last_not_of(' ') + 1);
      float characters = 0.0f;
      // Counts characters and not bytes: UTF-8 continuation bytes have the form 10xxxxxx and are
      // skipped, so an umlaut of two bytes counts once.
      for (unsigned char ch : shown) characters += (ch & 0xC0) != 0x80 ? 1.0f : 0.0f;
      const float end = a->points[0].x + a->char_width * characters;
      for (const gino::Primitive* b : texts) {
        // Texts belong to one row when their heights differ by at most half a character.
        if (b == a || std::abs(b->points[0].y - a->points[0].y) > 0.5f * a->char_height) continue;
        if (b->points[0].x <= a->points[0].x) continue;
        // Leading blanks of the right-hand text may be overlapped. A value such as "   1,28"
        // really starts three characters after its position.
        const float start = b->points[0].x + b->char_width * static_cast<float>(b->text.find_first_not_of(' '));
        EXPECT_LE(end, start + 1e-3f) << "\"" << shown << "\" runs into \"" << b->text << "\"";
      }
    }
  }
}

// The nail-force row comes first here, so the bending row is at y = 50. It shows one moment and
// one area, taken over the sections and their design points.
TEST_F(ResultLegend, BendingDesignOverAllSections) {
  task::slip_surface_options.method_one_body = task::toggle_off;
  task::facing_design_input.facing_design_on = task::toggle_on;
  task::facing_design_input.design_code = task::code_din_1045_1;
  task::wall_section_table.section_count = 2;
  calc::facing_force_results.facing_load_case_count[1] = 1;
  calc::facing_force_results.facing_load_case_count[2] = 1;
  // Section 1 has no design points; in section 2 (place 3) the largest area governs, and
  // an equal area with the larger moment gives its moment.
  auto& table = calc::design_point_tables.tables[calc::family_din];
  // Each entry is two areas and a moment, and the larger area counts: 4.0, 5.5 and 5.5. The tie is
  // settled by the size of the moment without its sign, 30 against 12, so -30.00 is shown.
  const real areas[][3] = {{4.0f, 1.0f, 20.0f}, {2.0f, 5.5f, -12.0f}, {5.5f, 0.0f, -30.0f}};
  int32 i = 1;
  for (const auto& a : areas) {
    // Points are numbered from 1; the second index is the place of the section.
    auto& p = table[i++][3];
    p.in_use = 1;
    p.results[1] = a[0];
    p.results[2] = a[1];
    p.moment = a[2];
  }
  pictures::draw_result_legend();
  EXPECT_EQ(text_at(20, 50), "Biegebemessung M (kNm) und max. As (cm2)");
  EXPECT_EQ(text_at(250, 50), " -30,00");
  expect_colour(250, 50, 11, "moment");
  EXPECT_EQ(text_at(280, 50), "   5,50");
  expect_colour(280, 50, entry1(), "met");

  // A design not met (error digits 2) is in colour 4.
  gm::clear_graphics_frame(frame_);
  // Point 2 shares the largest area, but the moment shown is that of point 3. Its status still has
  // to turn the area to colour 4.
  table[2][3].design_status = 10200;
  pictures::draw_result_legend();
  EXPECT_EQ(text_at(280, 50), "   5,50");
  expect_colour(280, 50, 4, "not met");
}

}  // namespace
