// The editor's two choices of the view: the tab choice picks the view of a main page, the
// sub-tab choice the section, line, or slip-surface view inside it. Each brings the matching
// main-window page to the front and remembers it; the editor then restarts on the new view.
#include <algorithm>
#include <initializer_list>

#include "core/program_state.h"
#include "core/widget_handles.h"
#include "editor/editor.h"
#include "editor/point_tools.h"
#include "gui/mask_pages.h"
#include "kit/gm.h"
#include "pictures/pictures.h"
#include "task/task_data.h"

namespace editor {

namespace {

core::SketchState& sketch() { return core::program_state.sketch_state; }

// The pages given to the front in this order; `kept` is the page the editor remembers.
void to_front(std::initializer_list<int32> pages, int32 kept) {
  for (int32 page : pages) gm::set_widget_status(page, 2);
  editor_state.current_page = kept;
}
// The same, the last page remembered.
void to_front(std::initializer_list<int32> pages) { to_front(pages, *(pages.end() - 1)); }

bool search_mode() { return task::slip_surface_options.slip_surface_mode == task::search_slip_surfaces; }
bool recalculation_mode() {
  return task::slip_surface_options.slip_surface_mode == task::recalculate_slip_surfaces;
}
bool has_stages() { return task::construction_stage_table.stage_count > 0; }
bool grid_centres() { return task::option_switches[task::switch_circle_centres] == task::centres_grid; }

void stages_view() {
  const core::ChecksPageWidgets& c = core::checks_page_widgets;
  show_view(View::stages);
  to_front({c.checks_page, c.general_subpage});
}

void grid_view() {
  const core::ChecksPageWidgets& c = core::checks_page_widgets;
  show_view(View::circle_grid);
  to_front({c.checks_page, c.circle_subpage});
}

// A terrain element the terrain view can edit: -10 the initial surface, 0 the final surface, a
// layer bottom up to the layer count.
bool terrain_element(int32 element) {
  return element == -10 || (element >= 0 && element <= std::min(task::soil_layer_table.layer_count, task::max_layers));
}

void choose_tab(int32 entry) {
  core::SketchState& s = sketch();
  const core::WallPageWidgets& wall = core::wall_page_widgets;
  const core::TerrainPageWidgets& terrain = core::terrain_page_widgets;
  const core::ChecksPageWidgets& checks = core::checks_page_widgets;
  switch (entry) {
    case 1:
      show_view(View::wall);
      core::program_state.show_extreme = 0;
      to_front({wall.wall_page, wall.row_table_subpage});
      break;
    case 2:
      show_view(View::terrain);
      // The view of another page left no terrain element chosen: the final surface is edited.
      if (!terrain_element(s.current_element)) s.current_element = 0;
      to_front({terrain.terrain_page, terrain.surface_subpage}, terrain.terrain_page);
      break;
    case 3:
      show_view(View::groundwater);
      to_front({terrain.terrain_page, terrain.surface_subpage});
      break;
    case 4:
      if (search_mode() && has_stages()) {
        stages_view();
        s.current_subelement = 1;
      } else if (search_mode() && grid_centres()) {
        grid_view();
      } else if (recalculation_mode()) {
        show_view(View::given_slip_surface);
        to_front({checks.checks_page, checks.recalc_subpage});
      }
      break;
    case 5:
      show_view(View::loads);
      s.current_subelement = 0;
      to_front({core::loads_page_widgets.loads_page});
      break;
    case 6:
      show_view(View::terrain);
      s.current_element = 0;
      to_front({core::lists_page_widgets.lists_page});
      break;
    default:
      break;
  }
}

// The wall view's section s made current and shown in the wall masks.
void choose_section(int32 s) {
  task::WallSectionTable& t = task::wall_section_table;
  const core::WallPageWidgets& wall = core::wall_page_widgets;
  to_front({wall.wall_page, wall.row_table_subpage});
  gui::show_wall_section(s < 1 || s > std::min(t.section_count, task::max_sections) ? 1 : s);
  gm::draw_widget(wall.row_table);
  core::SketchState& k = sketch();
  k.section_drawn = t.current_section;
  k.current_element = 0;
  k.current_subelement = -1;
}

void choose_terrain_line(int32 s) {
  core::SketchState& k = sketch();
  const core::TerrainPageWidgets& terrain = core::terrain_page_widgets;
  if (s == 1 || s == 2) {
    k.current_element = s == 1 ? -10 : 0;
    to_front({terrain.terrain_page, terrain.surface_subpage});
  } else if (s > 2 && s - 2 <= std::min(task::soil_layer_table.layer_count, task::max_layers)) {
    k.current_element = s - 2;
    to_front({terrain.terrain_page, core::soil_layer_mask_widgets.layer_pages[s - 2]});
  }
}

void choose_sub_tab(int32 s) {
  core::SketchState& k = sketch();
  const core::ChecksPageWidgets& checks = core::checks_page_widgets;
  const View view = current_view();
  if (view == View::wall) {
    choose_section(s);
  } else if (view == View::terrain) {
    choose_terrain_line(s);
  } else if ((view == View::circle_grid || view == View::stages) && search_mode()) {
    if (s == 1 && has_stages()) stages_view();
    else if (s == 1 && grid_centres()) grid_view();
    else if (s == 2 && has_stages() && grid_centres()) grid_view();
    // The stage view shows a stage: the first one when none was chosen.
    if (current_view() == View::stages && k.current_subelement < 1) k.current_subelement = 1;
  } else if ((view == View::recalculation_circle || view == View::given_slip_surface) && recalculation_mode()) {
    if (s == 1) {
      show_view(View::given_slip_surface);
      to_front({checks.checks_page, checks.recalc_subpage});
    } else if (s == 2) {
      show_view(View::recalculation_circle);
      to_front({checks.checks_page, checks.circle_subpage});
    }
    if (s == 1 || s == 2) k.current_subelement = 0;
  }
}

}  // namespace

View current_view() { return static_cast<View>(sketch().graphic_kind); }
void show_view(View view) { sketch().graphic_kind = static_cast<int32>(view); }

bool choose_view(int32 widget) {
  const core::GraphicEditorWidgets& w = core::graphic_editor_widgets;
  if (widget == 0 || (widget != w.tab_choice && widget != w.subtab_choice)) return false;
  const int32 entry = gm::enq_list_status(widget);
  if (widget == w.tab_choice) choose_tab(entry);
  else choose_sub_tab(entry);
  // The selection and the fields named a point of the view left.
  core::SketchState& s = sketch();
  editor_state.selected_point = 0;
  for (int32 i = 1; i <= core::editor_value_fields; ++i) gm::set_value_setting_real(w.value_fields[i], 0.0f);
  setup_graphic_editor_fields(s.graphic_kind);
  pictures::reset_graphics_zoom(w.editor_frame);
  return true;
}

}  // namespace editor
