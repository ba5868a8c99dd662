// Resets every shared area and the kit model to the state at program start.
// Each subsystem's reset is called here as the subsystem is added.
#include "support/test_env.h"

#include "calc/factors/partial_factors_data.h"
#include "calc/geometry/segment_slopes_data.h"
#include "calc/geometry/stage_geometry_data.h"
#include "calc/geometry/wall_outline_data.h"
#include "calc/slip/slip_circle_data.h"
#include "core/area_registry.h"
#include "core/state_reset.h"
#include "core/undo_buffer_data.h"
#include "graphics/graphics.h"
#include "kit/headless.h"
#include "report/report.h"
#include "task/task.h"

namespace test_support {

void fresh_state() {
  gm::reset_model();
  graphics::reset_plot_state();
  gm::headless::set_box_echo(false);
  core::reset_program_state();
  core::reset_settings();
  core::reset_widget_handles();
  task::reset_task_areas();
  calc::active_partial_factors = calc::ActivePartialFactors{};
  calc::wall_outline = calc::WallOutline{};
  calc::stage_geometry = calc::StageGeometry{};
  calc::outline_foot_backup = calc::OutlineFootBackup{};
  calc::segment_slope_tables = calc::SegmentSlopeTables{};
  calc::slip_circle_data = calc::SlipCircleData{};
  core::undo_buffer = core::UndoBuffer{};
  core::reset_all_areas();
  report::close_document_files();
}

}  // namespace test_support
