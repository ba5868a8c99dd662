// The parallel shift: every record of the cross-section moved as it must be (the loads along x
// only, the stage levels along y only, radius and load values not at all), the masks showing the
// moved task, one Undo taking all of it back bit for bit; and a moved task calculating to the
// factors of safety of the task where it lay.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/undo_buffer.h"
#include "calc/geometry/wall_outline_data.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "core/undo_buffer_data.h"
#include "core/widget_handles.h"
#include "editor/editor.h"
#include "gui/mask_data.h"
#include "gui/mask_fixture.h"
#include "gui/masks.h"
#include "kit/gm.h"
#include "support/random_task_run.h"
#include "task/task.h"
#include "task/task_data.h"
#include "task/task_file.h"

namespace {

using task::TaskData;

// Unequal and of opposite sign, so a record moved along the wrong axis or in the wrong direction
// misses its expected value. Both are exact in binary, as are most of the coordinates set in the
// fixture.
constexpr real dx = 1.5f;
constexpr real dy = -2.0f;

// How a record moves: along x by dx, along y by dy, or not at all.
enum class Axis { x, y, none };

// The reader takes the task as a parameter instead of looking at the live records, so one reader
// serves the snapshot before the shift and the one after it. It must list its values in the same
// order each time, because the test compares them index by index.
struct MovedRecord {
  const char* name;
  Axis axis;
  std::function<std::vector<real>(const TaskData&)> values;
};

// The records count from 1, so element 0 is left out: a count of 2 gives p[1] and p[2]. A count of
// 0 gives an empty vector.
std::vector<real> points(const task::PointCoords& p, int32 count) {
  return std::vector<real>(&p[1], &p[1] + count);
}

// Every record of the cross-section with the axis it moves along; a record with more values
// (rows, points, sections) lists them all.
const std::vector<MovedRecord>& moved_records() {
  // Built at the first call and kept, so the returned reference stays valid for the whole run. A
  // record added to the cross-section needs an entry here, or its move goes unchecked by the loop
  // over this table.
  static const std::vector<MovedRecord> records = {
      {"current foot x", Axis::x, [](const TaskData& t) { return std::vector{t.current_wall_section.foot_x}; }},
      {"current head x", Axis::x, [](const TaskData& t) { return std::vector{t.current_wall_section.head_x}; }},
      {"current foot y", Axis::y, [](const TaskData& t) { return std::vector{t.current_wall_section.foot_y}; }},
      {"current head y", Axis::y, [](const TaskData& t) { return std::vector{t.current_wall_section.head_y}; }},
      {"current row heads x", Axis::x,
       [](const TaskData& t) {
         // Only the rows up to the row count are listed; whatever the table holds behind them
         // takes no part in the comparison.
         std::vector<real> v;
         for (int32 r = 1; r <= t.current_wall_section.current_row_count; ++r)
           v.push_back(t.current_wall_section.nail_row_table[r][task::col_head_x]);
         return v;
       }},
      {"current row heads y", Axis::y,
       [](const TaskData& t) {
         std::vector<real> v;
         for (int32 r = 1; r <= t.current_wall_section.current_row_count; ++r)
           v.push_back(t.current_wall_section.nail_row_table[r][task::col_head_y]);
         return v;
       }},
      {"row distances", Axis::none,
       [](const TaskData& t) {
         // The distances are listed with no axis, so the test expects them bit for bit unchanged
         // although the heads in the same table move.
         std::vector<real> v;
         for (int32 r = 1; r <= t.current_wall_section.current_row_count; ++r)
           v.push_back(t.current_wall_section.nail_row_table[r][task::col_distance]);
         return v;
       }},
      {"sections' foot and head x", Axis::x,
       [](const TaskData& t) {
         // Foot and head alternate section by section: with two sections, index 2 in a failure's
         // message is the foot of section 2 and index 3 its head.
         std::vector<real> v;
         for (int32 s = 1; s <= t.wall_section_table.section_count; ++s) {
           v.push_back(t.wall_section_table.section_values[s][task::sv_foot_x]);
           v.push_back(t.wall_section_table.section_values[s][task::sv_head_x]);
         }
         return v;
       }},
      {"sections' foot and head y", Axis::y,
       [](const TaskData& t) {
         std::vector<real> v;
         for (int32 s = 1; s <= t.wall_section_table.section_count; ++s) {
           v.push_back(t.wall_section_table.section_values[s][task::sv_foot_y]);
           v.push_back(t.wall_section_table.section_values[s][task::sv_head_y]);
         }
         return v;
       }},
      {"sections' row heads x", Axis::x,
       [](const TaskData& t) {
         // Each section brings its own row count, so the values of section 2 begin after
         // nail_row_count[1] entries.
         std::vector<real> v;
         for (int32 s = 1; s <= t.wall_section_table.section_count; ++s)
           for (int32 r = 1; r <= t.wall_section_table.nail_row_count[s]; ++r)
             v.push_back(t.wall_section_table.nail_tables[s][r][task::col_head_x]);
         return v;
       }},
      {"sections' row heads y", Axis::y,
       [](const TaskData& t) {
         std::vector<real> v;
         for (int32 s = 1; s <= t.wall_section_table.section_count; ++s)
           for (int32 r = 1; r <= t.wall_section_table.nail_row_count[s]; ++r)
             v.push_back(t.wall_section_table.nail_tables[s][r][task::col_head_y]);
         return v;
       }},
      {"all rows' heads x", Axis::x,
       [](const TaskData& t) {
         // The same kind of row as in the section tables, but held in one flat list with its own
         // count; it is a separate copy of the heads and has to move with the others.
         std::vector<real> v;
         for (int32 i = 1; i <= t.all_nail_rows.entry_count; ++i)
           v.push_back(t.all_nail_rows.rows[i][task::col_head_x]);
         return v;
       }},
      {"all rows' heads y", Axis::y,
       [](const TaskData& t) {
         std::vector<real> v;
         for (int32 i = 1; i <= t.all_nail_rows.entry_count; ++i)
           v.push_back(t.all_nail_rows.rows[i][task::col_head_y]);
         return v;
       }},
      {"initial surface x", Axis::x,
       [](const TaskData& t) {
         const auto& s = t.ground_surface_lines.initial_surface;
         return points(s.x, s.point_count);
       }},
      {"initial surface y", Axis::y,
       [](const TaskData& t) {
         const auto& s = t.ground_surface_lines.initial_surface;
         return points(s.y, s.point_count);
       }},
      {"final surface x", Axis::x,
       [](const TaskData& t) {
         const auto& s = t.ground_surface_lines.final_surface;
         return points(s.x, s.point_count);
       }},
      {"final surface y", Axis::y,
       [](const TaskData& t) {
         const auto& s = t.ground_surface_lines.final_surface;
         return points(s.y, s.point_count);
       }},
      {"layer lines 0..20 x", Axis::x,
       [](const TaskData& t) {
         // The lines are counted from 0 here, unlike the points on them, which start at 1. A line
         // with no points adds nothing, so unused layers need no special case.
         std::vector<real> v;
         for (int32 k = 0; k <= task::max_layers; ++k)
           for (real x : points(t.layer_lines.line_x[k], t.layer_lines.point_count[k])) v.push_back(x);
         return v;
       }},
      {"layer lines 0..20 y", Axis::y,
       [](const TaskData& t) {
         std::vector<real> v;
         for (int32 k = 0; k <= task::max_layers; ++k)
           for (real y : points(t.layer_lines.line_y[k], t.layer_lines.point_count[k])) v.push_back(y);
         return v;
       }},
      {"groundwater x", Axis::x,
       [](const TaskData& t) { return points(t.groundwater_lines.x, t.groundwater_lines.point_count); }},
      {"groundwater y", Axis::y,
       [](const TaskData& t) { return points(t.groundwater_lines.y, t.groundwater_lines.point_count); }},
      {"groundwater work lines x", Axis::x,
       [](const TaskData& t) {
         const auto& w = t.groundwater_work_lines;
         std::vector<real> v = points(w.x[1], w.point_count[1]);
         for (real x : points(w.x[2], w.point_count[2])) v.push_back(x);
         return v;
       }},
      {"groundwater work lines y", Axis::y,
       [](const TaskData& t) {
         const auto& w = t.groundwater_work_lines;
         std::vector<real> v = points(w.y[1], w.point_count[1]);
         for (real y : points(w.y[2], w.point_count[2])) v.push_back(y);
         return v;
       }},
      {"line loads x", Axis::x,
       [](const TaskData& t) {
         return std::vector<real>(&t.line_load_table.x[1], &t.line_load_table.x[1] + t.line_load_table.load_count);
       }},
      {"line load values", Axis::none,
       [](const TaskData& t) {
         // The loads stand in the same table as the x values that move, and are expected to stay
         // as they were: 10 at x = 36 becomes 10 at x = 37.5.
         return std::vector<real>(&t.line_load_table.load[1],
                                  &t.line_load_table.load[1] + t.line_load_table.load_count);
       }},
      {"area loads start and end x", Axis::x,
       [](const TaskData& t) {
         // Both ends of a load must move by the same amount, or its width would change. Start and
         // end alternate, so load i has the indices 2i - 2 and 2i - 1.
         std::vector<real> v;
         for (int32 i = 1; i <= t.area_load_table.load_count; ++i) {
           v.push_back(t.area_load_table.x_start[i]);
           v.push_back(t.area_load_table.x_end[i]);
         }
         return v;
       }},
      {"area load values", Axis::none,
       [](const TaskData& t) {
         std::vector<real> v;
         for (int32 i = 1; i <= t.area_load_table.load_count; ++i) {
           v.push_back(t.area_load_table.load_start[i]);
           v.push_back(t.area_load_table.load_end[i]);
         }
         return v;
       }},
      {"stage levels", Axis::y,
       [](const TaskData& t) {
         // The levels are heights, so they follow dy; the stages have no x value in this list.
         const auto& s = t.construction_stage_table;
         return std::vector<real>(&s.stage_level[1], &s.stage_level[1] + s.stage_count);
       }},
      {"circle grid corners 1 and 3 x", Axis::x,
       [](const TaskData& t) { return std::vector{t.circle_search_input.grid_x[1], t.circle_search_input.grid_x[3]}; }},
      {"circle grid corners 1 and 3 y", Axis::y,
       [](const TaskData& t) { return std::vector{t.circle_search_input.grid_y[1], t.circle_search_input.grid_y[3]}; }},
      {"recalculated kink, end and centre x", Axis::x,
       [](const TaskData& t) {
         // Three values here but only two in the y record that follows: the end point is listed
         // with its x alone.
         const auto& r = t.recalculation_input;
         return std::vector{r.kink_x, r.end_x, r.circle_x};
       }},
      {"recalculated kink and centre y", Axis::y,
       [](const TaskData& t) {
         const auto& r = t.recalculation_input;
         return std::vector{r.kink_y, r.circle_y};
       }},
      {"circle radius", Axis::none, [](const TaskData& t) { return std::vector{t.recalculation_input.circle_radius}; }},
  };
  return records;
}

// The records of the task that differ from `other`, by name, for a failure's message.
std::string differing_records(const TaskData& a, const TaskData& b) {
  // Stays empty when all compared members are equal; otherwise each differing member adds a blank
  // and its name.
  std::string out;
// The member's name serves twice, as the field to compare and, through #member, as the text to
// print, so the two cannot drift apart.
#define PELLISTO_COMPARE(member) \
  if (!(a.member == b.member)) out += " " #member;
  // The list is kept by hand. If two tasks compare unequal and this text is still empty, the
  // difference lies in a member that is not named here.
  PELLISTO_COMPARE(wall_section_table)
  PELLISTO_COMPARE(current_wall_section)
  PELLISTO_COMPARE(all_nail_rows)
  PELLISTO_COMPARE(soil_layer_table)
  PELLISTO_COMPARE(layer_lines)
  PELLISTO_COMPARE(ground_surface_lines)
  PELLISTO_COMPARE(groundwater_lines)
  PELLISTO_COMPARE(groundwater_work_lines)
  PELLISTO_COMPARE(line_load_table)
  PELLISTO_COMPARE(area_load_table)
  PELLISTO_COMPARE(construction_stage_table)
  PELLISTO_COMPARE(recalculation_input)
  PELLISTO_COMPARE(circle_search_input)
  PELLISTO_COMPARE(option_switches)
#undef PELLISTO_COMPARE
  return out;
}

// Column comes before row in the arguments, as in the kit's call, so cell(table, 2, 1) is the
// second column of the first row. The value is handed back through v, which starts at 0.
real cell(int32 table, int32 column, int32 row) {
  real v = 0.0f;
  gm::enq_cell_setting_real(table, column, row, v);
  return v;
}

// The sample task with a second wall section, a groundwater line, a line load and given slip
// surfaces, shown in the masks built headless.
class ParallelShift : public test_support::MaskFixture {
 protected:
  // Fills the global task records first and shows them afterwards, so that the masks hold the same
  // values as the records. Each kind of record needs at least one entry, because the move test
  // refuses an empty list.
  void SetUp() override {
    MaskFixture::SetUp();
    app::load_task_defaults(1);
    task::WallSectionTable& t = task::wall_section_table;
    // Section 2 is copied from section 1 entry by entry, then its foot and head are set 3 to the
    // right. The sections thus differ in x, and a shift that wrote one section's values over the
    // other would show up.
    t.section_count = 2;
    t.section_names[2] = "B";
    t.wall_type[2] = t.wall_type[1];
    t.nail_row_count[2] = t.nail_row_count[1];
    t.section_values[2] = t.section_values[1];
    t.section_values[2][task::sv_foot_x] += 3.0f;
    t.section_values[2][task::sv_head_x] += 3.0f;
    t.nail_tables[2] = t.nail_tables[1];
    task::GroundwaterLines& water = task::groundwater_lines;
    water.point_count = 2;
    // The two points have different levels, so a mix-up between them is visible in the y values as
    // well.
    water.x[1] = 0.0f, water.y[1] = 8.5f, water.x[2] = 60.0f, water.y[2] = 8.25f;
    task::option_switches[task::switch_groundwater_present] = 1;
    task::LineLoadTable& lines = task::line_load_table;
    lines.load_count = 1;
    // One load is enough to make the line load records non-empty; its value of 10 differs from the
    // x of 36, so the two cannot be confused.
    lines.x[1] = 36.0f, lines.load[1] = 10.0f, lines.load_variable[1] = 2, lines.from_stage[1] = 1;
    task::RecalculationInput& r = task::recalculation_input;
    r.kink_x = 25.0f, r.kink_y = 6.0f, r.end_x = 40.0f;
    r.circle_x = 30.0f, r.circle_y = 20.0f, r.circle_radius = 15.0f;
    gui::fill_stage_choice_lists(0);
    // Has to follow all changes to the task records: a later read_all_masks takes the values from
    // the masks, and a mask still showing older ones would bring them back into the task.
    show_task();
    // The outline is set after show_task, so these values stand whatever showing the task did to
    // it. Point 1 lies at (20.25, 2.5) and point 4 at (21, 4); the steps are exact in binary, so
    // the moved points can be compared exactly.
    for (int32 p = 1; p <= 4; ++p) {
      calc::wall_outline.x[p] = 20.0f + 0.25f * static_cast<real>(p);
      calc::wall_outline.y[p] = 2.0f + 0.5f * static_cast<real>(p);
    }
    // The sketch kind that the undo test expects as the old value in the last entry of the group
    // and again after the undo.
    core::program_state.sketch_state.graphic_kind = 3;
  }
};

// Takes a snapshot on each side of the shift and runs every reader of the table over both. The
// wall outline is a global of its own outside the task data, so it is copied and compared
// separately.
TEST_F(ParallelShift, EveryRecordMovesAlongItsAxisAndTheMasksShowIt) {
  const auto before = std::make_unique<TaskData>(task::capture_task_data());
  const calc::WallOutline outline = calc::wall_outline;
  ASSERT_EQ(before->wall_section_table.section_count, 2);
  editor::shift_system(dx, dy);
  const auto after = std::make_unique<TaskData>(task::capture_task_data());
  for (const MovedRecord& m : moved_records()) {
    SCOPED_TRACE(m.name);
    const std::vector<real> old_values = m.values(*before);
    const std::vector<real> new_values = m.values(*after);
    // A record without values would pass the loop below without checking anything, so an empty one
    // fails here.
    ASSERT_FALSE(old_values.empty());
    ASSERT_EQ(new_values.size(), old_values.size());
    // A record without an axis gets 0 and must therefore come out equal to its old value.
    const real d = m.axis == Axis::x ? dx : m.axis == Axis::y ? dy : 0.0f;
    // Compared exactly, not within a tolerance: the shift has to give the result of one plain
    // addition, such as 36 + 1.5 = 37.5 for the line load.
    for (std::size_t i = 0; i < old_values.size(); ++i) EXPECT_EQ(new_values[i], old_values[i] + d) << i;
  }
  for (int32 p = 1; p <= 4; ++p) {
    EXPECT_EQ(calc::wall_outline.x[p], outline.x[p] + dx);
    EXPECT_EQ(calc::wall_outline.y[p], outline.y[p] + dy);
  }
  EXPECT_EQ(core::program_state.data_modified, 1);

  // The masks show the moved task, and reading them keeps it.
  const core::TerrainPageWidgets& w = core::terrain_page_widgets;
  const auto& final_surface = after->ground_surface_lines.final_surface;
  // Column 1 holds x and column 2 holds y, and the row is the point's number, so these two cells
  // are the second point of the final surface.
  EXPECT_EQ(cell(w.final_surface_table, 1, 2), final_surface.x[2]);
  EXPECT_EQ(cell(w.final_surface_table, 2, 2), final_surface.y[2]);
  EXPECT_EQ(cell(w.groundwater_table, 2, 1), after->groundwater_lines.y[1]);
  EXPECT_EQ(cell(core::soil_layer_mask_widgets.layer_bottom_tables[1], 1, 1), after->layer_lines.line_x[1][1]);
  EXPECT_EQ(gui::layer_table_points.y[1][2], after->layer_lines.line_y[1][2]);
  EXPECT_EQ(cell(core::loads_page_widgets.line_load_table, 1, 1), after->line_load_table.x[1]);
  EXPECT_EQ(cell(core::loads_page_widgets.area_load_table, 2, 1), after->area_load_table.x_end[1]);
  EXPECT_EQ(cell(core::checks_page_widgets.stage_table, 1, 1), after->construction_stage_table.stage_level[1]);
  EXPECT_EQ(gm::enq_value_setting(core::wall_page_widgets.head_y_field), after->current_wall_section.head_y);
  EXPECT_EQ(gm::enq_value_setting(core::checks_page_widgets.p3_x_field), after->circle_search_input.grid_x[3]);
  // Reading copies what the masks hold back into the task. A field left at its old value, or one
  // that lost digits on display, would alter the task here and break the comparison.
  gui::read_all_masks();
  EXPECT_TRUE(task::capture_task_data() == *after);
}

// One Undo takes the whole move back: the task as it was bit for bit, the sections that are
// not current included, and the sketch kind, with which the group ends. Redo gives the move
// back bit for bit, and Undo takes it back again.
TEST_F(ParallelShift, OneUndoRestoresEveryBit) {
  // Read before the snapshot, so that anything the reading itself changes is already part of
  // `before` and is not taken for an effect of the shift.
  gui::read_all_masks();
  const auto before = std::make_unique<TaskData>(task::capture_task_data());
  const calc::WallOutline outline = calc::wall_outline;
  editor::shift_system(dx, dy);
  // A reference to the live buffer, not a copy: its entry count changes with the undo, which is
  // why the count is saved in `entries` beforehand.
  const core::UndoBuffer& u = core::undo_buffer;
  ASSERT_GT(u.entry_count, 0);
  // The last entry of the group carries the sketch kind, with the 3 from the fixture as its old
  // value.
  EXPECT_EQ(u.kind[u.entry_count], 16);
  EXPECT_EQ(u.old_value[u.entry_count], 3.0f);
  // All entries share one group number; with a second group, a single undo would leave part of the
  // move standing.
  for (int32 i = 1; i <= u.entry_count; ++i) EXPECT_EQ(u.group[i], u.group[1]);
  // The outline, which no widget shows, is held by data items with its old bits (the sketch
  // redrawn after the undo builds it anew from the restored task).
  int32 outline_items = 0;
  for (int32 i = 1; i <= u.entry_count; ++i) {
    // The point's number stands in the position from the ten-thousands up, so integer division
    // drops the rest: 30000 to 39999 all give point 3. For entries of other kinds p is not used.
    const int32 p = u.cell_position[i] / 10000;
    if (u.kind[i] != 20 && u.kind[i] != 21) continue;
    EXPECT_EQ(u.old_value[i], u.kind[i] == 20 ? outline.x[p] : outline.y[p]) << p;
    ++outline_items;
  }
  // Four points with one entry of kind 20 for x and one of kind 21 for y each.
  EXPECT_EQ(outline_items, 8);
  // Changed after the shift, so that the undo has something to restore: it must bring back 3, and
  // the redo must bring back this 7, not the 3.
  core::program_state.sketch_state.graphic_kind = 7;
  const auto moved = std::make_unique<TaskData>(task::capture_task_data());
  const int32 entries = u.entry_count;
  app::undo_last_input();
  EXPECT_TRUE(task::capture_task_data() == *before) << differing_records(task::capture_task_data(), *before);
  EXPECT_EQ(core::undo_buffer.entry_count, 0);
  EXPECT_EQ(core::program_state.sketch_state.graphic_kind, 3);
  app::redo_last_input();
  EXPECT_TRUE(task::capture_task_data() == *moved) << differing_records(task::capture_task_data(), *moved);
  // The redo has to rebuild the group entry for entry, since the undo that follows works from it.
  EXPECT_EQ(core::undo_buffer.entry_count, entries);
  EXPECT_EQ(core::program_state.sketch_state.graphic_kind, 7);
  app::undo_last_input();
  EXPECT_TRUE(task::capture_task_data() == *before) << differing_records(task::capture_task_data(), *before);
}

// In the recalculation mode the page "Nachrechnen" shows the moved points, and Undo restores
// them through its entries; the radius stays.
TEST_F(ParallelShift, TheRecalculationPageShowsTheMovedPoints) {
  // Set before show_task, so that the masks are shown in this mode and the fields read below are
  // there.
  task::slip_surface_options.slip_surface_mode = task::recalculate_slip_surfaces;
  show_task();
  const auto before = std::make_unique<TaskData>(task::capture_task_data());
  editor::shift_system(dx, dy);
  const core::ChecksPageWidgets& w = core::checks_page_widgets;
  // Worked out, the fields show 26.5 for the kink's x and 18 for the centre's y, while the radius
  // stays at 15.
  EXPECT_EQ(gm::enq_value_setting(w.kink_x_field), 25.0f + dx);
  EXPECT_EQ(gm::enq_value_setting(w.centre_y_field), 20.0f + dy);
  EXPECT_EQ(gm::enq_value_setting(w.radius_field), 15.0f);
  app::undo_last_input();
  EXPECT_TRUE(task::capture_task_data() == *before) << differing_records(task::capture_task_data(), *before);
}

// A shift by nothing is still one group, whose undo changes nothing.
TEST_F(ParallelShift, NoShiftIsStillOneGroupThatUndoesToTheSame) {
  const auto before = std::make_unique<TaskData>(task::capture_task_data());
  editor::shift_system(0.0f, 0.0f);
  EXPECT_TRUE(task::capture_task_data() == *before);
  // Stops the test if the shift recorded nothing; undoing an empty buffer would also leave the
  // task unchanged and prove nothing.
  ASSERT_GT(core::undo_buffer.entry_count, 0);
  app::undo_last_input();
  EXPECT_TRUE(task::capture_task_data() == *before);
}

// A working copy of the groundwater line that differs from the entered line: the entered line
// becomes the moved working copy, and its table shows what the task holds.
TEST_F(ParallelShift, TheEnteredWaterLineTakesTheMovedWorkingCopy) {
  // Only the working copy is changed; the entered line still has 8.25 at this point. After the
  // shift both must hold 7.75 - 2 = 5.75, whereas moving the entered line by itself would give
  // 6.25.
  task::groundwater_work_lines.y[1][2] = 7.75f;
  editor::shift_system(dx, dy);
  EXPECT_EQ(task::groundwater_lines.y[2], 7.75f + dy);
  EXPECT_EQ(task::groundwater_work_lines.y[1][2], 7.75f + dy);
  EXPECT_EQ(cell(core::terrain_page_widgets.groundwater_table, 2, 2), 7.75f + dy);
}

// The moved task calculates to the factors of safety of the task where it lay, within the
// bounds of the run over moved random tasks.
class ShiftedTaskResults : public test_support::RandomTaskRun {
 protected:
  // Runs the task as it lies, then puts it back, shifts it and runs it again. The results are
  // compared through same_safety instead of exactly, since the same geometry at other coordinates
  // rounds differently.
  void expect_same_factors_moved(real mx, real my) {
    const auto task = std::make_unique<TaskData>(task::capture_task_data());
    const test_support::RunOutcome first = run();
    // The captured task is installed again so that the shift starts from the same input as the
    // first run, whatever that run left in the records.
    task::install_task_data(*task);
    editor::shift_system(mx, my);
    const test_support::RunOutcome moved = run();
    EXPECT_EQ(moved.status, first.status) << first.numbers << " / " << moved.numbers;
    // The sizes must agree before the loop, which indexes both lists with the same i.
    ASSERT_EQ(moved.safeties.size(), first.safeties.size());
    for (std::size_t i = 0; i < first.safeties.size(); ++i) {
      EXPECT_TRUE(test_support::same_safety(i, first.safeties[i], moved.safeties[i]))
          << i << ": " << first.safeties[i] << " moved " << moved.safeties[i];
    }
  }
};

TEST_F(ShiftedTaskResults, TheSampleMovedCalculatesToTheSameFactors) {
  fresh_program();
  expect_same_factors_moved(7.5f, 12.25f);
}

// The example is copied to the task path because open_task_file reads from there; the copy
// replaces a file already in place.
TEST_F(ShiftedTaskResults, TheTerracedExampleMovedCalculatesToTheSameFactors) {
  fresh_program();
  std::filesystem::copy_file(std::filesystem::path(PELLISTO_SOURCE_ROOT) / "examples" / "terrassen.plx",
                             core::program_paths.task_path, std::filesystem::copy_options::overwrite_existing);
  app::open_task_file();
  // If the file were refused, the comparison would run on whatever task was open before and could
  // pass without ever using the example.
  ASSERT_EQ(core::program_state.run_status, 0);
  expect_same_factors_moved(7.5f, 12.25f);
}

}  // namespace
