// Rows and points inserted before and deleted at the current row of every table whose page has
// the buttons: the records after the operation, the table as shown, the task written and read
// back equal to the records, one Undo back to the task file as it was written before, bit for
// bit; on the first, a middle and the last row, on a full and on an empty table.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/undo_buffer.h"
#include "calc/calc.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "core/undo_buffer_data.h"
#include "core/widget_handles.h"
#include "gui/masks.h"
#include "gui/section_geometry.h"
#include "kit/gm.h"
#include "kit/headless.h"
#include "mask_fixture.h"
#include "task/task.h"
#include "task/task_data.h"
#include "task/task_file.h"

namespace {

using Rows = std::vector<std::vector<real>>;

// One table with its buttons: how its rows stand in the task, how a test gives it n rows, and
// how a press of a button reaches its handler.
struct TableCase {
  const char* name;
  std::function<int32()> table;
  std::function<int32()> insert_button;
  std::function<int32()> delete_button;
  int32 row_limit;
  int32 shown_columns;
  std::function<Rows()> rows;       // the used rows as the task holds them, shown columns only
  std::function<void(int32)> give;  // n rows into the task data
  std::function<void(int32)> press;
  bool repeats_dropped = false;  // a ground surface: the task file keeps no point equal to the one before
};

// The points of a line without those equal to the point before, as a task file reads them.
Rows without_repeated_points(const Rows& rows) {
  Rows kept;
  for (const auto& row : rows)
    if (kept.empty() || kept.back() != row) kept.push_back(row);
  return kept;
}

void dispatch(int32 code) {
  gui::dispatch_page_widgets(code);
  gui::dispatch_page_tail(code);
}

Rows polyline_rows(int32 count, const task::PointCoords& x, const task::PointCoords& y) {
  Rows rows;
  for (int32 p = 1; p <= count; ++p) rows.push_back({x[p], y[p]});
  return rows;
}

// Points at x = 2p (never 0, rising), y = 30 + p/4.
template <class Line>
void give_points(Line& line, int32 n) {
  line.point_count = n;
  for (int32 p = 1; p <= task::max_points; ++p) {
    line.x[p] = p <= n ? 2.0f * static_cast<real>(p) : 0.0f;
    line.y[p] = p <= n ? 30.0f + 0.25f * static_cast<real>(p) : 0.0f;
  }
}

const core::TerrainPageWidgets& terrain() { return core::terrain_page_widgets; }

// The bottom table of layer k (1 or 2).
TableCase layer_case(int32 k) {
  return {k == 1 ? "layer_bottom_1" : "layer_bottom_2",
          [k] { return core::soil_layer_mask_widgets.layer_bottom_tables[k]; },
          [k] { return core::soil_layer_mask_widgets.layer_insert_point_buttons[k]; },
          [k] { return core::soil_layer_mask_widgets.layer_delete_point_buttons[k]; },
          30,
          2,
          [k] {
            const auto& l = task::layer_lines;
            return polyline_rows(l.point_count[k], l.line_x[k], l.line_y[k]);
          },
          [k](int32 n) {
            auto& l = task::layer_lines;
            l.point_count[k] = n;
            for (int32 p = 1; p <= task::max_points; ++p) {
              l.line_x[k][p] = p <= n ? 2.0f * static_cast<real>(p) : 0.0f;
              l.line_y[k][p] = p <= n ? 20.0f + 0.25f * static_cast<real>(p) : 0.0f;
            }
          },
          dispatch};
}

std::vector<TableCase> table_cases() {
  return {
      {"final_surface", [] { return terrain().final_surface_table; },
       [] { return terrain().final_insert_point_button; }, [] { return terrain().final_delete_point_button; }, 30, 2,
       [] {
         const auto& s = task::ground_surface_lines.final_surface;
         return polyline_rows(s.point_count, s.x, s.y);
       },
       [](int32 n) {
         // The initial surface is the same line, as the sample has it.
         give_points(task::ground_surface_lines.final_surface, n);
         give_points(task::ground_surface_lines.initial_surface, n);
       },
       dispatch, true},
      {"initial_surface", [] { return terrain().initial_surface_table; },
       [] { return terrain().initial_insert_point_button; }, [] { return terrain().initial_delete_point_button; }, 30,
       2,
       [] {
         const auto& s = task::ground_surface_lines.initial_surface;
         return polyline_rows(s.point_count, s.x, s.y);
       },
       [](int32 n) {
         task::ground_surface_lines.surfaces_identical = task::toggle_off;
         give_points(task::ground_surface_lines.initial_surface, n);
       },
       dispatch, true},
      {"groundwater", [] { return terrain().groundwater_table; },
       [] { return terrain().groundwater_insert_point_button; },
       [] { return terrain().groundwater_delete_point_button; }, 30, 2,
       [] {
         const auto& s = task::groundwater_lines;
         return polyline_rows(s.point_count, s.x, s.y);
       },
       [](int32 n) {
         give_points(task::groundwater_lines, n);
         task::option_switches[task::switch_groundwater_present] = n > 0 ? task::toggle_on : task::toggle_off;
       },
       dispatch},
      layer_case(2),
      {"stages", [] { return core::checks_page_widgets.stage_table; },
       [] { return core::checks_page_widgets.insert_stage_button; },
       [] { return core::checks_page_widgets.delete_stage_button; }, 25, 3,
       [] {
         const auto& t = task::construction_stage_table;
         Rows rows;
         for (int32 s = 1; s <= t.stage_count; ++s)
           rows.push_back({t.stage_level[s], static_cast<real>(t.stage_nail_rows[s]),
                           static_cast<real>(t.stage_anchor_rows[s])});
         return rows;
       },
       [](int32 n) {
         auto& t = task::construction_stage_table;
         t.stage_count = n;
         for (int32 s = 1; s <= task::max_stages; ++s) {
           t.stage_level[s] = s <= n ? 40.0f - 0.5f * static_cast<real>(s) : 0.0f;
           t.stage_nail_rows[s] = s <= n ? s : 0;
           t.stage_anchor_rows[s] = 0;
         }
       },
       [](int32 button) { gui::handle_methods_tab(button, 1); }, false},
      {"nail_rows", [] { return core::wall_page_widgets.row_table; },
       [] { return core::wall_page_widgets.insert_row_button; },
       [] { return core::wall_page_widgets.delete_row_button; }, 20, 10,
       [] {
         const auto& w = task::current_wall_section;
         Rows rows;
         for (int32 r = 1; r <= w.current_row_count; ++r) {
           std::vector<real> row;
           for (int32 c : {1, 2, 3, 4, 5, 6, 7, 8, 11, 12}) row.push_back(w.nail_row_table[r][c]);
           rows.push_back(row);
         }
         return rows;
       },
       [](int32 n) {
         auto& w = task::current_wall_section;
         w.row_spacing = 0.0f;  // no generation of rows from the section values
         w.current_row_count = n;
         for (int32 r = 1; r <= task::max_rows; ++r)
           for (int32 c = 1; c <= task::row_columns; ++c)
             w.nail_row_table[r][c] = r <= n && c != task::col_head_x && c != task::col_head_y
                                          ? 0.5f * static_cast<real>(r) + static_cast<real>(c)
                                          : 0.0f;
         // The head points of the rows follow their distances, as after reading a task file.
         gui::compute_section_geometry(-1);
       },
       [](int32 button) { gui::handle_wall_sections_mask(button, 0); }, false},
  };
}

struct Operation {
  bool insert;
  int32 rows;  // rows the table holds before: 0 empty, -1 full
  int32 row;   // the current row: 1 the first, 0 a middle one, -1 the last
};

const Operation operations[] = {
    {true, 6, 1},  {true, 6, 0},  {true, 6, -1}, {true, -1, 0}, {true, 0, 1},
    {false, 6, 1}, {false, 6, 0}, {false, 6, -1}, {false, -1, -1}, {false, 0, 1},
};

std::string text_of(const Operation& o) {
  return std::string(o.insert ? "insert" : "delete") + " rows " + std::to_string(o.rows) + " at " +
         std::to_string(o.row);
}

// The rows expected after the operation on `before` at row r.
Rows expected_rows(const TableCase& t, const Rows& before, bool insert, int32 r) {
  Rows after = before;
  const std::size_t i = static_cast<std::size_t>(r - 1);
  if (insert) {
    if (i < after.size()) after.insert(after.begin() + static_cast<std::ptrdiff_t>(i), after[i]);
    return after;
  }
  if (i >= after.size()) return after;
  const real distance = after[i][0];
  after.erase(after.begin() + static_cast<std::ptrdiff_t>(i));
  // The nail table's row taking the deleted one's place takes over its distance as well.
  if (std::string(t.name) == "nail_rows" && i < after.size()) after[i][0] += distance;
  return after;
}

// The table shows exactly the rows: their values in the used rows, nothing below them.
void expect_shown(const TableCase& t, const Rows& rows, const std::string& where) {
  const int32 table = t.table();
  for (int32 r = 1; r <= t.row_limit; ++r) {
    for (int32 c = 1; c <= t.shown_columns; ++c) {
      std::string text;
      gm::enq_cell_setting_text(table, c, r, text);
      if (r <= static_cast<int32>(rows.size())) {
        real v = 0.0f;
        gm::enq_cell_setting_real(table, c, r, v);
        EXPECT_EQ(v, rows[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)])
            << where << " cell " << c << "," << r;
      } else {
        EXPECT_EQ(text.find_first_not_of(' '), std::string::npos) << where << " cell " << c << "," << r << " shows "
                                                                  << text;
      }
    }
  }
}

class TableRows : public test_support::MaskFixture, public ::testing::WithParamInterface<TableCase> {};

TEST_P(TableRows, EveryOperationStandsInTheTaskAndUndoesInOneStep) {
  const TableCase& t = GetParam();
  for (const Operation& o : operations) {
    const std::string where = std::string(t.name) + " " + text_of(o);
    app::load_task_defaults(1);
    const int32 n = o.rows < 0 ? t.row_limit : o.rows;
    t.give(n);
    show_task();
    const Rows before = t.rows();
    ASSERT_EQ(static_cast<int32>(before.size()), n) << where;
    const std::string file_before = task::task_file_bytes();
    const int32 r = o.row == 1 ? 1 : o.row == 0 ? (n + 1) / 2 : std::max(n, 1);
    gm::set_active_cell(t.table(), 1, r);
    gm::headless::clear_boxes();
    t.press(o.insert ? t.insert_button() : t.delete_button());

    // A full table refuses a further row with its box; an empty one has no row to delete.
    const bool refused = o.insert ? n == t.row_limit : n == 0;
    const bool nail_insert_refused = std::string(t.name) == "nail_rows" && o.insert && n < 2;
    const bool stage_insert_refused = std::string(t.name) == "stages" && n == 0;
    const Rows expected =
        refused || nail_insert_refused || stage_insert_refused ? before : expected_rows(t, before, o.insert, r);
    const Rows after = t.rows();
    EXPECT_EQ(after, expected) << where;
    expect_shown(t, after, where);
    const bool full_refusal = o.insert && n == t.row_limit;
    EXPECT_EQ(gm::headless::boxes().size(), full_refusal ? 1u : 0u) << where;
    if (full_refusal) {
      EXPECT_EQ(gm::headless::boxes()[0].title, "Eingabefehler") << where;
    }
    if (after != before) {
      EXPECT_EQ(core::program_state.data_modified, 1) << where;
    }

    // The task written and read back is what the records hold.
    const std::string file_after = task::task_file_bytes();
    const task::TaskData records = task::capture_task_data();
    const core::UndoBuffer undo = core::undo_buffer;
    app::load_task_defaults(0);
    ASSERT_EQ(app::open_task_bytes(file_after, "table_rows.plx"), 0) << where;
    EXPECT_EQ(t.rows(), t.repeats_dropped ? without_repeated_points(after) : after) << where;
    task::install_task_data(records);
    gui::fill_all_masks(1);
    gui::read_all_masks();
    core::undo_buffer = undo;

    // One Undo: the task file as it was written before, bit for bit.
    if (after == before) continue;
    const int32 entries = core::undo_buffer.entry_count;
    ASSERT_GT(entries, 0) << where;
    app::undo_last_input();
    EXPECT_EQ(t.rows(), before) << where;
    EXPECT_TRUE(task::task_file_bytes() == file_before) << where << ": not the file before";
  }
}

INSTANTIATE_TEST_SUITE_P(Tables, TableRows, ::testing::ValuesIn(table_cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Both examples start their lines at x = 0. A row inserted before row 1 (its copy) and row 1
// deleted keep every point of the line, whatever its x; the task saved and read back passes the
// input check.
class FirstRowOfTheExamples : public test_support::MaskFixture, public ::testing::WithParamInterface<TableCase> {};

TEST_P(FirstRowOfTheExamples, KeepsTheLineWhole) {
  const TableCase& t = GetParam();
  int32 tried = 0;  // the examples that have the line
  for (const char* example : {"sample.plx", "terrassen.plx"}) {
    const std::string where = std::string(t.name) + " of " + example;
    core::program_paths.task_path = (std::filesystem::path(PELLISTO_SOURCE_ROOT) / "examples" / example).string();
    core::program_state.run_status = 0;
    task::read_task_file();
    ASSERT_EQ(core::program_state.run_status, 0) << where;
    task::ground_surface_lines.surfaces_identical = task::toggle_off;  // the initial table in use
    show_task();
    const Rows before = t.rows();
    if (before.empty()) continue;
    ++tried;
    gm::set_active_cell(t.table(), 1, 1);
    t.press(t.insert_button());
    EXPECT_EQ(t.rows(), expected_rows(t, before, true, 1)) << where << ": after the insert";
    gui::read_all_masks();
    EXPECT_EQ(t.rows(), expected_rows(t, before, true, 1)) << where << ": read again";
    gm::set_active_cell(t.table(), 1, 1);
    t.press(t.delete_button());
    EXPECT_EQ(t.rows(), before) << where << ": after the delete";

    const std::string file = task::task_file_bytes();
    task::init_task_defaults(0);
    ASSERT_EQ(task::read_task_bytes(file, example), 0) << where;
    EXPECT_EQ(t.rows(), before) << where << ": read back";
    core::program_state.messages_enabled = 1;
    core::program_state.output_mode = 2;
    core::program_state.run_status = 0;
    calc::check_input_data(0);
    EXPECT_LE(core::program_state.run_status, 0) << where << ": refused by the check";
    core::program_state.output_mode = 0;
  }
  EXPECT_GT(tried, 0);
}

INSTANTIATE_TEST_SUITE_P(Tables, FirstRowOfTheExamples, ::testing::ValuesIn([] {
                           std::vector<TableCase> cases = table_cases();
                           // Both examples have one layer.
                           std::erase_if(cases, [](const TableCase& c) {
                             return std::string(c.name) == "nail_rows" || std::string(c.name) == "layer_bottom_2";
                           });
                           cases.push_back(layer_case(1));
                           return cases;
                         }()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// Loads on the stages of a task of three stages: one from stage 1, one from stage 2, one from
// stage 3 and one in the final state only. Inserting or deleting a stage row keeps each on its
// stage, and one Undo gives back the codes with the rows.
struct StageShift {
  bool insert;
  int32 row;
  std::vector<int32> codes;  // after: from stage 1, 2, 3, final (codes k + 1, "Endzust." count + 2)
};

class StageRowsAndLoads : public test_support::MaskFixture, public ::testing::WithParamInterface<StageShift> {};

TEST_P(StageRowsAndLoads, KeepEveryLoadOnItsStage) {
  const StageShift& c = GetParam();
  app::load_task_defaults(1);
  auto& t = task::construction_stage_table;
  t.stage_count = 3;
  for (int32 s = 1; s <= 3; ++s) {
    t.stage_level[s] = 40.0f - 2.0f * static_cast<real>(s);
    t.stage_nail_rows[s] = s;
    t.stage_anchor_rows[s] = 0;
  }
  auto& lines = task::line_load_table;
  lines.load_count = 4;
  const int32 codes_before[] = {2, 3, 4, 5};
  for (int32 r = 1; r <= 4; ++r) {
    lines.x[r] = 34.0f + static_cast<real>(r);
    lines.load[r] = 10.0f;
    lines.load_variable[r] = task::toggle_off;
    lines.from_stage[r] = codes_before[r - 1];
  }
  task::option_switches[task::switch_line_loads_present] = task::toggle_on;
  test_support::MaskFixture::show_task();
  const std::string file_before = task::task_file_bytes();
  gm::set_active_cell(core::checks_page_widgets.stage_table, 1, c.row);
  gui::handle_methods_tab(c.insert ? core::checks_page_widgets.insert_stage_button
                                   : core::checks_page_widgets.delete_stage_button,
                          1);
  EXPECT_EQ(t.stage_count, c.insert ? 4 : 2);
  for (int32 r = 1; r <= 4; ++r) EXPECT_EQ(lines.from_stage[r], c.codes[static_cast<std::size_t>(r - 1)]) << "load " << r;
  // The masks read back keep the codes.
  gui::read_all_masks();
  for (int32 r = 1; r <= 4; ++r) EXPECT_EQ(lines.from_stage[r], c.codes[static_cast<std::size_t>(r - 1)]) << "load " << r;
  app::undo_last_input();
  EXPECT_EQ(t.stage_count, 3);
  for (int32 r = 1; r <= 4; ++r) EXPECT_EQ(lines.from_stage[r], codes_before[r - 1]) << "load " << r << " after Undo";
  EXPECT_TRUE(task::task_file_bytes() == file_before);
}

INSTANTIATE_TEST_SUITE_P(Stages, StageRowsAndLoads,
                         ::testing::Values(StageShift{true, 1, {3, 4, 5, 6}}, StageShift{true, 2, {2, 4, 5, 6}},
                                           StageShift{true, 3, {2, 3, 5, 6}}, StageShift{false, 1, {2, 2, 3, 4}},
                                           StageShift{false, 2, {2, 3, 3, 4}}, StageShift{false, 3, {2, 3, 4, 4}}));

}  // namespace
