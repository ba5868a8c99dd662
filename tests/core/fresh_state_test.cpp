// The tests' clean state: after fresh_state every shared area is as at program
// start, whichever subsystem owns it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "calc/factors/partial_factors_data.h"
#include "calc/geometry/segment_slopes_data.h"
#include "calc/geometry/stage_geometry_data.h"
#include "calc/geometry/wall_outline_data.h"
#include "calc/slip/slip_circle_data.h"
#include "core/area_registry.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "core/undo_buffer_data.h"
#include "core/widget_handles.h"
#include "graphics/plot_state_data.h"
#include "report/report.h"
#include "support/test_env.h"
#include "task/task_data.h"

namespace {

// Pairs a write that moves one area away from its start value with a check that reads that area
// again. The name must be spelled exactly as core::registered_area_name gives it, because the
// second test compares the two strings.
struct DirtyArea {
  const char* name;
  std::function<void()> dirty;
  std::function<bool()> clean;
};

// The list is built on the first call and then shared by both tests. The lambdas capture nothing
// and reach the areas as globals, so they see the live state whenever they run. Start values are
// not all zero: zoom_factor and gamma_g_weight must come back as 1.0, so a reset that merely
// zeroed the memory would fail here. An area takes part in these tests only if it has an entry in
// this list.
const std::vector<DirtyArea>& dirty_areas() {
  static const std::vector<DirtyArea> areas = {
      {"task_records", [] { task::wall_section_table.section_count = 3; },
       [] { return task::task_records == task::TaskData{}; }},
      {"program_identity", [] { task::program_identity.program_number = 9; },
       [] { return task::program_identity == task::ProgramIdentity{}; }},
      {"program_state", [] { core::program_state.run_status = 1000; },
       [] { return core::program_state.run_status == 0; }},
      {"registry_settings", [] { core::registry_settings.window_x = 40; },
       [] { return core::registry_settings.window_x == 0; }},
      {"program_paths", [] { core::program_paths.task_path = "/tmp/a.plx"; },
       [] { return core::program_paths.task_path.empty(); }},
      {"widget_handles", [] { core::master_window_widgets.status_bar = 12; },
       [] { return core::master_window_widgets.status_bar == 0; }},
      {"undo_buffer", [] { core::undo_buffer.entry_count = 4; }, [] { return core::undo_buffer.entry_count == 0; }},
      {"plot_state", [] { graphics::plot_state.zoom_factor = 4.0f; },
       [] { return graphics::plot_state.zoom_factor == 1.0f; }},
      {"output_graphic", [] { graphics::output_graphic.metafile_complete = 1; },
       [] { return graphics::output_graphic.metafile_complete == 0; }},
      {"active_partial_factors", [] { calc::active_partial_factors.gamma_g_weight = 1.35f; },
       [] { return calc::active_partial_factors.gamma_g_weight == 1.0f; }},
      {"wall_outline", [] { calc::wall_outline.point_count = 5; }, [] { return calc::wall_outline.point_count == 0; }},
      {"stage_geometry", [] { calc::stage_geometry.saved_initial_count = 5; },
       [] { return calc::stage_geometry.saved_initial_count == 0; }},
      {"outline_foot_backup", [] { calc::outline_foot_backup.point2_x = 2.0f; },
       [] { return calc::outline_foot_backup.point2_x == 0.0f; }},
      {"segment_slope_tables", [] { calc::segment_slope_tables.layer_segment_slopes[1][1] = 0.5f; },
       [] { return calc::segment_slope_tables.layer_segment_slopes[1][1] == 0.0f; }},
      {"slip_circle_data", [] { calc::slip_circle_data.slice_count = 7; },
       [] { return calc::slip_circle_data.slice_count == 0; }},
      {"document_files", [] { report::open_document_file(false, test_support::fresh_folder("fresh") / "doc.rtf"); },
       [] { return !report::document_file_open(false); }},
  };
  return areas;
}

TEST(FreshState, LeavesNoAreaDirty) {
  // Every area is dirtied before the single reset, so one call has to restore them all together.
  // The last entry really opens a file, which the reset must close again.
  for (const DirtyArea& area : dirty_areas()) area.dirty();
  test_support::fresh_state();
  // EXPECT rather than ASSERT lets the loop go on after a failure, so one run names each area that
  // is still dirty.
  for (const DirtyArea& area : dirty_areas()) EXPECT_TRUE(area.clean()) << area.name;
}

// Counts how often each listed name occurs in the registry: a forgotten registration gives 0 and a
// double one 2, and both fail.
TEST(FreshState, EveryAreaIsRegisteredOnce) {
  std::vector<std::string> names;
  for (int i = 0; i < core::registered_area_count(); ++i) names.emplace_back(core::registered_area_name(i));
  for (const DirtyArea& area : dirty_areas()) {
    int found = 0;
    // n is a std::string, so this compares the characters and not the pointers.
    for (const std::string& n : names) found += n == area.name ? 1 : 0;
    EXPECT_EQ(found, 1) << area.name;
  }
}

}  // namespace
