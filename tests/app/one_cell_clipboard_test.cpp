// The clipboard on one cell, as the user works it: a cell clicked after a block was marked and
// copied is the selection, so Ctrl+C or "Kopieren Strg/C" copies that one cell, and Ctrl+V or
// "Einfügen Strg/V" writes just that cell, into tables of every size up to their last row; cut
// and delete act on the one cell likewise. Each paste is one undo step that gives the task file
// of before it back byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/main_program_data.h"
#include "core/program_state.h"
#include "core/text.h"
#include "core/widget_handles.h"
#include "kit/gm.h"
#include "kit/gm_input.h"
#include "kit/headless.h"
#include "session_fixture.h"
#include "support/task_file_difference.h"
#include "task/task_data.h"
#include "task/task_file.h"

namespace {

using app_test::Session;

const core::MasterWindowWidgets& menu() { return core::master_window_widgets; }

// Copy and paste by key or by menu entry.
void copy(bool by_key) {
  if (by_key) {
    ASSERT_TRUE(gm::input::press_key(app::key_copy));
  } else {
    ASSERT_TRUE(gm::headless::click(menu().menu_copy));
  }
}
void paste(bool by_key) {
  if (by_key) {
    ASSERT_TRUE(gm::input::press_key(app::key_paste));
  } else {
    ASSERT_TRUE(gm::headless::click(menu().menu_paste));
  }
}

std::string shown(int32 table, int32 column, int32 row) {
  std::string text;
  gm::enq_cell_setting_text(table, column, row, text);
  return text;
}

// Every cell's text of a table, column by column.
std::vector<std::string> cells_of(int32 table) {
  int32 columns = 0, rows = 0;
  gm::enq_array_size(table, columns, rows);
  std::vector<std::string> out;
  for (int32 c = 1; c <= columns; ++c)
    for (int32 r = 1; r <= rows; ++r) out.push_back(shown(table, c, r));
  return out;
}

int32 rows_of(int32 table) {
  int32 columns = 0, rows = 0;
  gm::enq_array_size(table, columns, rows);
  return rows;
}

std::vector<std::string> box_texts() {
  std::vector<std::string> out;
  for (const gm::BoxRecord& b : gm::headless::boxes()) out.push_back(b.title + ": " + b.text);
  return out;
}

struct Way {
  const char* name;
  bool copy_by_key;
  bool paste_by_key;
};

class OneCellClipboard : public Session, public ::testing::WithParamInterface<Way> {};

// Sample, "GOK, GW": a block of End-GOK copied first, then End-GOK row 3, x, copied alone and
// pasted into Anfangs-GOK row 3: that point's x is End-GOK's, every other point stays; one Undo
// gives the task back.
TEST_P(OneCellClipboard, TheCellCopiedAloneIsPastedAlone) {
  const Way& way = GetParam();
  const std::filesystem::path path = copy_task();
  const core::TerrainPageWidgets& t = core::terrain_page_widgets;
  task::GroundSurfaceLines lines_before{};
  std::string before;
  std::vector<std::string> final_cells;
  task::GroundSurfaceLines lines_after{};
  std::vector<std::string> boxes;
  std::string undone;
  gm::headless::add_step([&] {
    ASSERT_GE(task::ground_surface_lines.initial_surface.point_count, 4);
    ASSERT_GE(task::ground_surface_lines.final_surface.point_count, 4);
    // The block before: End-GOK rows 1 and 2, both columns.
    ASSERT_TRUE(gm::input::click_cell(t.final_surface_table, 1, 1));
    ASSERT_TRUE(gm::input::mark_cells(t.final_surface_table, 1, 1, 2, 2));
    copy(way.copy_by_key);
  });
  gm::headless::add_step([&] { ASSERT_TRUE(gm::input::click_cell(t.final_surface_table, 1, 3)); });
  gm::headless::add_step([&] { copy(way.copy_by_key); });
  gm::headless::add_step([&] { ASSERT_TRUE(gm::input::click_cell(t.initial_surface_table, 1, 3)); });
  gm::headless::add_step([&] {
    gm::headless::clear_boxes();
    lines_before = task::ground_surface_lines;
    before = task::task_file_bytes();
    final_cells = cells_of(t.final_surface_table);
    paste(way.paste_by_key);
  });
  gm::headless::add_step([&] {
    lines_after = task::ground_surface_lines;
    boxes = box_texts();
    EXPECT_EQ(cells_of(t.final_surface_table), final_cells) << "the source stays";
    ASSERT_TRUE(gm::headless::click(menu().menu_undo));
  });
  gm::headless::add_step([&] { undone = task::task_file_bytes(); });
  run({path.string()});

  EXPECT_TRUE(boxes.empty()) << boxes.front();
  const task::InitialSurface& was = lines_before.initial_surface;
  const task::InitialSurface& now = lines_after.initial_surface;
  EXPECT_EQ(now.point_count, was.point_count);
  for (int32 p = 1; p <= task::max_points; ++p) {
    EXPECT_EQ(now.x[p], p == 3 ? lines_before.final_surface.x[3] : was.x[p]) << "x of point " << p;
    EXPECT_EQ(now.y[p], was.y[p]) << "y of point " << p;
  }
  EXPECT_EQ(lines_after.final_surface, lines_before.final_surface);
  EXPECT_EQ(test_support::task_file_difference(undone, before), "same");
}

INSTANTIATE_TEST_SUITE_P(Ways, OneCellClipboard,
                         ::testing::Values(Way{"keys", true, true}, Way{"menu", false, false},
                                           Way{"key_copy_menu_paste", true, false},
                                           Way{"menu_copy_key_paste", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A table of the window and the filled cell copied from it.
struct Target {
  const char* name;
  int32 core::TerrainPageWidgets::*terrain = nullptr;
  int32 core::WallPageWidgets::*wall = nullptr;
  int32 core::ChecksPageWidgets::*checks = nullptr;
  int32 core::LoadsPageWidgets::*loads = nullptr;
  int32 column = 1;
};

int32 handle_of(const Target& t) {
  if (t.terrain != nullptr) return core::terrain_page_widgets.*t.terrain;
  if (t.wall != nullptr) return core::wall_page_widgets.*t.wall;
  if (t.checks != nullptr) return core::checks_page_widgets.*t.checks;
  return core::loads_page_widgets.*t.loads;
}

// Tables of several sizes: the whole table marked and copied first (a block as large as the
// table), then the first cell of a column copied alone, by menu or key, and pasted into the last
// row of the table: it fits, only that cell is written, and one Undo gives the task back.
TEST_F(OneCellClipboard, OneCellPastesIntoTheLastRowOfEveryTable) {
  const Target targets[] = {
      {"End-GOK", &core::TerrainPageWidgets::final_surface_table, nullptr, nullptr, nullptr, 2},
      {"Anfangs-GOK", &core::TerrainPageWidgets::initial_surface_table, nullptr, nullptr, nullptr, 2},
      {"Reihen", nullptr, &core::WallPageWidgets::row_table, nullptr, nullptr, 2},
      {"Bauzustände", nullptr, nullptr, &core::ChecksPageWidgets::stage_table, nullptr, 1},
      {"Flächenlasten", nullptr, nullptr, nullptr, &core::LoadsPageWidgets::area_load_table, 2},
  };
  const std::filesystem::path path = copy_task();
  std::vector<std::string> faults;
  int tried = 0;
  gm::headless::add_step([&] {
    for (const Target& target : targets) {
      for (bool by_key : {false, true}) {
        const std::string where = std::string(target.name) + (by_key ? " by key" : " by menu");
        const int32 table = handle_of(target);
        const int32 column = target.column;
        auto rows = std::make_shared<int32>(0);
        auto before = std::make_shared<std::string>();
        auto cells = std::make_shared<std::vector<std::string>>();
        auto source = std::make_shared<std::string>();
        gm::headless::add_step([=] {
          int32 columns = 0;
          gm::enq_array_size(table, columns, *rows);
          ASSERT_TRUE(gm::input::click_cell(table, 1, 1));
          ASSERT_TRUE(gm::input::mark_cells(table, 1, 1, columns, *rows));
          copy(by_key);
        });
        gm::headless::add_step([=] { ASSERT_TRUE(gm::input::click_cell(table, column, 1)) << where; });
        gm::headless::add_step([=] {
          *source = shown(table, column, 1);
          copy(by_key);
        });
        gm::headless::add_step([=] { ASSERT_TRUE(gm::input::click_cell(table, column, *rows)) << where; });
        gm::headless::add_step([=] {
          gm::headless::clear_boxes();
          *before = task::task_file_bytes();
          *cells = cells_of(table);
          paste(by_key);
        });
        gm::headless::add_step([=, &faults, &tried] {
          ++tried;
          if (!gm::headless::boxes().empty()) faults.push_back(where + ": " + box_texts().front());
          std::vector<std::string> expected = *cells;
          expected[static_cast<std::size_t>((column - 1) * *rows + *rows - 1)] = *source;
          if (cells_of(table) != expected) faults.push_back(where + ": other cells than the last row's written");
          if (core::is_blank(*source)) faults.push_back(where + ": the copied cell is empty");
          gm::headless::click(menu().menu_undo);
        });
        gm::headless::add_step([=, &faults] {
          const std::string d = test_support::task_file_difference(task::task_file_bytes(), *before);
          if (d != "same") faults.push_back(where + ", undone: " + d);
        });
      }
    }
  });
  run({path.string()});
  EXPECT_EQ(tried, 10);
  std::string list;
  for (const std::string& f : faults) list += "\n  " + f;
  EXPECT_TRUE(faults.empty()) << list;
}

// Cut and delete of one cell clicked after a block was marked: only that cell is emptied, and
// one Undo gives it back.
TEST_F(OneCellClipboard, CutAndDeleteActOnTheOneCell) {
  const std::filesystem::path path = copy_task();
  const int32& table = core::checks_page_widgets.stage_table;
  for (const int32 command : {0, 1}) {
    auto cells = std::make_shared<std::vector<std::string>>();
    auto before = std::make_shared<std::string>();
    gm::headless::add_step([=, &table] {
      ASSERT_TRUE(gm::input::click_cell(table, 1, 1));
      ASSERT_TRUE(gm::input::mark_cells(table, 1, 1, 3, 2));
    });
    gm::headless::add_step([&table] { ASSERT_TRUE(gm::input::click_cell(table, 2, 1)); });
    gm::headless::add_step([=, &table] {
      *before = task::task_file_bytes();
      *cells = cells_of(table);
      ASSERT_FALSE(core::is_blank((*cells)[static_cast<std::size_t>(rows_of(table))]));
      gm::headless::click(command == 0 ? menu().menu_cut : menu().menu_delete);
    });
    gm::headless::add_step([=, &table] {
      std::vector<std::string> expected = *cells;
      expected[static_cast<std::size_t>(rows_of(table))] = "";
      EXPECT_EQ(cells_of(table), expected) << (command == 0 ? "cut" : "delete");
      gm::headless::click(menu().menu_undo);
    });
    gm::headless::add_step([=] {
      EXPECT_EQ(test_support::task_file_difference(task::task_file_bytes(), *before), "same")
          << (command == 0 ? "cut" : "delete");
    });
  }
  run({path.string()});
}

}  // namespace
