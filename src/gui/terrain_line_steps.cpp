// A change of the terrain lines as one undo step: an edit of the merged polygon table moves
// points of every line at that abscissa (the surfaces, the groundwater line, the layer lines),
// and a point button moves the rows of a line, whose rows below its last point the next fill
// of the table clears; the cells' own records cannot give either back. The lines are kept
// whole before the change, with the cells of the point tables the change altered; the step's
// item names the kept copy, and its undo puts the lines back and shows them again in every
// table, each point-table cell as it was (a cell that showed nothing shows nothing again, not
// the 0 the lines hold there). The copy stays while an entry may name it again.
#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include "core/program_state.h"
#include "core/undo_buffer_data.h"
#include "core/undo_items.h"
#include "core/widget_handles.h"
#include "gui/masks.h"
#include "gui/table_grid_helpers.h"
#include "gui/undo_recorders.h"
#include "kit/widget_contents.h"
#include "task/task_data.h"

namespace gui {

namespace {

struct TerrainLines {
  task::GroundSurfaceLines surfaces;
  task::GroundwaterLines water;
  task::GroundwaterWorkLines work;
  task::LayerLines lines;
  int32 groundwater_present;
  friend bool operator==(const TerrainLines&, const TerrainLines&) = default;
};

TerrainLines current_lines() {
  return {task::ground_surface_lines, task::groundwater_lines, task::groundwater_work_lines, task::layer_lines,
          task::option_switches[task::switch_groundwater_present]};
}

// The lines before a change and the point-table cells the change altered, as they were.
struct KeptLines {
  TerrainLines lines;
  std::vector<gm::WidgetContents> cells;
};

// The cells of every point table: the surfaces, the groundwater line and the layers' bottom lines.
std::vector<gm::WidgetContents> point_table_cells() {
  std::vector<gm::WidgetContents> cells;
  if (!masks_active()) return cells;
  const core::TerrainPageWidgets& t = core::terrain_page_widgets;
  std::vector<int32> tables = {t.initial_surface_table, t.final_surface_table, t.groundwater_table};
  for (int32 k = 1; k <= task::max_layers; ++k) tables.push_back(core::soil_layer_mask_widgets.layer_bottom_tables[k]);
  for (const int32 table : tables) {
    if (table == 0) continue;
    std::vector<gm::WidgetContents> one = gm::capture_widget_contents(table);
    cells.insert(cells.end(), one.begin(), one.end());
  }
  return cells;
}

// The copies the entries name, by number. An undo keeps its copy: a Redo puts the entry back,
// and its undo needs the copy again. A new change gives up the copies that no entry names (those
// of the steps undone before it), and with no entry left every copy.
std::map<int32, KeptLines> kept_lines;
int32 last_kept = 0;

// The copies above the highest number an entry of the buffer names.
void give_up_unnamed_copies() {
  const core::UndoBuffer& b = core::undo_buffer;
  int32 named = 0;
  for (int32 n = 1; n <= b.entry_count; ++n)
    if (b.kind[n] == core::undo_item::terrain_lines) named = std::max(named, static_cast<int32>(b.old_value[n]));
  kept_lines.erase(kept_lines.upper_bound(named), kept_lines.end());
}

}  // namespace

void record_terrain_lines_change(const std::function<void()>& change) {
  const TerrainLines before = current_lines();
  const std::vector<gm::WidgetContents> cells = point_table_cells();
  without_undo_recording(change);
  if (current_lines() == before) return;
  give_up_unnamed_copies();
  last_kept += 1;
  kept_lines[last_kept] = {before, gm::changed_widget_contents(cells)};
  undo_record_item(core::undo_item::terrain_lines, 0, 0, static_cast<real>(last_kept));
}

void restore_terrain_lines(int32 number) {
  const auto kept = kept_lines.find(number);
  if (kept == kept_lines.end()) return;
  const TerrainLines& l = kept->second.lines;
  const std::vector<gm::WidgetContents>& cells = kept->second.cells;
  task::ground_surface_lines = l.surfaces;
  task::groundwater_lines = l.water;
  task::groundwater_work_lines = l.work;
  task::layer_lines = l.lines;
  task::option_switches[task::switch_groundwater_present] = l.groundwater_present;
  // Every table that shows the lines shows them again, so that the read-back keeps them.
  // The refill writes every point table from the lines (a row with one cell shown shows both);
  // what it wrote is put back as the change left it, then the cells the change altered as they
  // were before it.
  without_undo_recording([&cells] {
    const std::vector<gm::WidgetContents> left = point_table_cells();
    fill_terrain_tables(1);
    gm::restore_widget_contents(gm::changed_widget_contents(left));
    gm::restore_widget_contents(cells);
    update_terrain_copies(0);
  });
}

}  // namespace gui
