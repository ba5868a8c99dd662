// The page "Wand" and the task data: the fill of the section list, of the values of the
// current section and of its table of rows, and the reader that takes them back with its undo
// items, the geometry updates each value feeds and the section names shown elsewhere.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "calc/geometry/wall_outline_data.h"
#include "core/constants.h"
#include "core/dialog_widgets.h"
#include "core/program_state.h"
#include "core/text.h"
#include "core/undo_buffer.h"
#include "core/undo_buffer_data.h"
#include "core/undo_items.h"
#include "core/widget_handles.h"
#include "gui/mask_data.h"
#include "gui/mask_pages.h"
#include "gui/masks.h"
#include "gui/section_geometry.h"
#include "gui/table_grid_helpers.h"
#include "gui/undo_recorders.h"
#include "gui/wall_fields.h"
#include "gui/wall_sections.h"
#include "kit/gm.h"
#include "task/task.h"
#include "task/task_data.h"

namespace gui {

namespace {

using W = core::WallPageWidgets;
using task::CurrentWallSection;

constexpr int32 relayout_row_table = 2;
constexpr int32 relayout_sections = 7;
namespace item = core::undo_item;
constexpr int32 mode_point = 0;
constexpr int32 mode_row_distances = 8;
constexpr int32 mode_back_from_wall = 9;
constexpr int32 mode_table = 20;
// The modes from this one on carry definition values into the rows or align them (below it the
// rows are laid out again or their heads moved).
constexpr int32 first_carry_mode = 4;
constexpr real back_inclination_tolerance = 0.005f;
constexpr int title_text_length = 255;

// Widget column c of the row table shows column row_column(c) of the nail row table.
constexpr int32 row_columns[task::shown_row_columns] = {1, 2, 3, 4, 5, 6, 7, 8, task::col_area, task::col_proof_stress};

const char* wall_type_text(int32 type) {
  if (type == task::nail_wall) return "Nagelwand";
  if (type == task::anchor_wall) return "Ankerwand";
  return nullptr;
}

bool replaying() { return core::undo_buffer.replaying == 1; }

// The back inclination that follows the wall points: the wall's angle against the vertical in
// degrees, 0 for a wall whose foot and head lie at one height.
real back_inclination_from_wall(const CurrentWallSection& c) {
  const real dy = c.head_y - c.foot_y;
  if (dy == 0.0f) return 0.0f;
  return std::atan((c.head_x - c.foot_x) / dy) * 180.0f / core::pi;
}

// The points of the wall outline that a section's geometry writes.
constexpr int32 outline_points = 4;

bool same_bits(real a, real b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// What a change of the current section may alter, kept before it: its values and rows and the
// points of the wall outline.
struct SectionBefore {
  CurrentWallSection section;
  real outline_x[outline_points + 1];
  real outline_y[outline_points + 1];
};

// Records what changed since `b` in section s as data items with the exact old values: a changed
// row count (first, so that its undo, which shows the table again, comes after the cells'), the
// cells of the rows in use, the section values, the outline points.
void record_section_change(SectionBefore& b, int32 s) {
  CurrentWallSection& c = task::current_wall_section;
  CurrentWallSection& o = b.section;
  // The rows in use before or after; those below both are no part of the task.
  const int32 used = std::clamp(std::max(o.current_row_count, c.current_row_count), 0, task::max_rows);
  bool rows_changed = o.current_row_count != c.current_row_count;
  for (int32 r = 1; r <= used && !rows_changed; ++r)
    for (int32 col = 1; col <= task::row_columns && !rows_changed; ++col)
      rows_changed = !same_bits(o.nail_row_table[r][col], c.nail_row_table[r][col]);
  if (rows_changed) {
    if (o.current_row_count != c.current_row_count)
      undo_record_item(item::section_row_count, 0, s, static_cast<real>(o.current_row_count));
    for (int32 r = 1; r <= used; ++r)
      for (int32 col = 1; col <= task::row_columns; ++col)
        if (!same_bits(o.nail_row_table[r][col], c.nail_row_table[r][col]))
          undo_record_item(item::row_cell, col, r, o.nail_row_table[r][col]);
    undo_record_item(item::cell_section, 0, 0, static_cast<real>(s));
  }
  for (const WallField& f : wall_fields) {
    const real old = task::section_value(o, f.value);
    if (!same_bits(old, task::section_value(c, f.value))) undo_record_item(f.item, 0, s, old);
  }
  const calc::WallOutline& outline = calc::wall_outline;
  for (int32 p = 1; p <= outline_points; ++p) {
    if (!same_bits(b.outline_x[p], outline.x[p])) undo_record_item(item::outline_x, 0, p, b.outline_x[p]);
    if (!same_bits(b.outline_y[p], outline.y[p])) undo_record_item(item::outline_y, 0, p, b.outline_y[p]);
  }
}

// A change of the current section with everything its geometry update drives: made with the
// recorders silent, then recorded whole with the exact old values. The widgets' own records
// would keep only the shown decimals of the cells the update wrote, and not what no widget
// shows (head points, the outline).
template <class Change>
void change_recorded(Change change) {
  SectionBefore b{task::current_wall_section, {}, {}};
  for (int32 p = 1; p <= outline_points; ++p) {
    b.outline_x[p] = calc::wall_outline.x[p];
    b.outline_y[p] = calc::wall_outline.y[p];
  }
  without_undo_recording(change);
  record_section_change(b, task::wall_section_table.current_section);
}

// A wall point changed: the back inclination from the points (shown with undo), then the modes.
void follow_point_change(point_kind point, CurrentWallSection& c, int32 s) {
  const W& w = core::wall_page_widgets;
  c.body_back_inclination = back_inclination_from_wall(c);
  task::wall_section_table.section_values[s][task::sv_body_back_inclination] = c.body_back_inclination;
  real shown = 0.0f;
  undo_track_value(w.body_inclination_field, shown, 0);
  gm::set_value_setting_real(w.body_inclination_field, c.body_back_inclination);
  undo_track_value(w.body_inclination_field, shown, gui::undo_record);
  if (point == point_kind::foot) {
    if (!replaying()) {
      compute_section_geometry(mode_point);
      compute_section_geometry(mode_back_from_wall);
    }
  } else {
    if (core::program_state.sketch_state.graphic_editor_open != 1) compute_section_geometry(mode_point);
    compute_section_geometry(mode_back_from_wall);
  }
}

void refill_export_list(int32 last) {
  const int32 list = core::dialog_widgets.export_section_list;
  gm::set_list_entry(list, gm::list_empty, 0);
  for (int32 i = 1; i <= last; ++i)
    gm::set_list_entry(list, gm::list_append, task::wall_section_table.section_names[i]);
}

// Step of the section list: names and wall types of the five rows, the count, the headings.
void read_section_list() {
  const W& w = core::wall_page_widgets;
  task::WallSectionTable& t = task::wall_section_table;
  const int32 section_before = section_before_step();
  bool section_made = false;
  t.section_count = 0;
  for (int32 i = 1; i <= task::max_sections; ++i) {
    const bool was_blank = core::is_blank(t.section_names[i]);
    std::string text = t.section_names[i];
    gui::undo_track_text_cell(w.section_table, 1, i, text, title_text_length, gui::undo_record);
    const std::string name = core::char_substr(text, 0, task::section_name_length);
    if (core::trim_right(name) != core::trim_right(t.section_names[i]) && i == t.current_section) {
      if (core::is_blank(t.section_names[i])) task::current_wall_section.current_row_count = 0;
      set_section_headings(name);
      t.section_names[i] = name;
      const int32 list = core::dialog_widgets.export_section_list;
      gm::set_list_entry(list, gm::list_empty, 0);
      for (int32 j = 1; j <= task::max_sections; ++j)
        if (!core::is_blank(t.section_names[j])) gm::set_list_entry(list, gm::list_append, t.section_names[j]);
    }
    // The name as the cell shows it, cut to 8 characters: the cell gets the cut name back, so
    // that a long name is not found changed again at every read.
    if (core::char_count(text) > task::section_name_length) gm::set_cell_setting(w.section_table, 1, i, name);
    t.section_names[i] = core::trim_right(name);
    if (core::is_blank(t.section_names[i])) continue;
    // A section comes into being here, also the current row's (its name was taken above).
    if (was_blank) give_section_grades(i);
    section_made = section_made || was_blank;
    int32 type = t.wall_type[i];
    gui::undo_track_list(w.wall_type_lists[i], 2, i, type, gui::undo_record);
    std::string cell;
    gui::undo_track_text_cell(w.section_table, 2, i, cell, title_text_length, 0);
    if (const char* shown = wall_type_text(type)) gm::set_cell_setting(w.section_table, 2, i, std::string(shown));
    gui::undo_track_text_cell(w.section_table, 2, i, cell, title_text_length, gui::undo_record);
    t.wall_type[i] = type;
    t.section_count = i;
  }
  // A name typed into a row without a section makes it one, which is then chosen: its Undo gives
  // back the section current before.
  if (section_made) record_section_before_step(section_before);
}

// The row titles of the three design tables: the names separated by "|".
void set_design_row_titles() {
  const task::WallSectionTable& t = task::wall_section_table;
  std::string titles;
  for (int32 i = 1; i <= task::max_sections; ++i) {
    titles += core::trim_right(t.section_names[i]);
    titles += i == t.section_count ? " " : "|";
  }
  const core::DesignPageWidgets& d = core::design_page_widgets;
  for (int32 table : {d.design_section_table, d.din_plate_table, d.ec2_plate_table})
    gm::set_widget_prop(table, gm::prop_row_titles, core::trim_right(titles));
}

// Step of the values: each entry into its field and section copy, a change with its undo item
// and its geometry updates.
void read_values() {
  CurrentWallSection& c = task::current_wall_section;
  const int32 s = task::wall_section_table.current_section;
  for (const WallField& f : wall_fields) {
    real& field = task::section_value(c, f.value);
    const real old = field;
    real v = old;
    undo_track_value(core::wall_page_widgets.*f.entry, v, 0);
    // The entry holds the stored value until the user types: only a typed value changes it. A
    // value carried into the rows is carried again when typed as it stands: the rows may hold
    // others (typed into the table, or taken while they were rows of the other kind).
    const bool committed = gm::take_typed_value(core::wall_page_widgets.*f.entry) &&
                           f.point == point_kind::none && f.modes[0] >= first_carry_mode;
    const bool changed = committed || (f.value == task::sv_body_back_inclination
                                           ? !(std::fabs(v - old) <= back_inclination_tolerance)
                                           : !(v == old));
    if (changed && std::isfinite(v)) {
      change_recorded([&] {
        field = v;
        task::wall_section_table.section_values[s][f.value] = v;
        if (f.point != point_kind::none) {
          follow_point_change(f.point, c, s);
        } else {
          for (int32 mode : f.modes)
            if (mode != no_wall_mode) compute_section_geometry(mode);
        }
      });
    }
    // A value that is not a number is refused: the entry shows the field again.
    if (!std::isfinite(v)) {
      gm::set_value_setting_real(core::wall_page_widgets.*f.entry, field);
      v = field;
    }
    field = v;
    task::wall_section_table.section_values[s][f.value] = v;
  }
}

// Step of the table of rows: rows 1 to the first with distance 0; the caller records what
// changed.
void read_row_table() {
  const W& w = core::wall_page_widgets;
  CurrentWallSection& c = task::current_wall_section;
  task::WallSectionTable& t = task::wall_section_table;
  const int32 s = t.current_section;
  const int32 old = c.current_row_count;
  c.current_row_count = 0;
  wall_reader_state.row_distances_changed = 0;
  for (int32 r = 1; r <= task::max_rows; ++r) {
    const task::RowValues kept = t.nail_tables[s][r];
    for (int32 k = 1; k <= task::shown_row_columns; ++k) {
      const int32 col = row_columns[k - 1];
      // A row below the count showed nothing: it is compared with an empty cell.
      const real stored = r <= old ? c.nail_row_table[r][col] : 0.0f;
      real v = stored;
      gui::undo_track_real_cell(w.row_table, k, r, v, 0);
      if (!(v == stored) && col == task::col_distance) wall_reader_state.row_distances_changed = 1;
      c.nail_row_table[r][col] = v;
      t.nail_tables[s][r][col] = v;
    }
    if (c.nail_row_table[r][task::col_distance] == 0.0f) {
      // The row below the count that ends the table: the section keeps what it held there, which
      // an Undo of its row count gives back.
      if (r > old) t.nail_tables[s][r] = kept;
      break;
    }
    c.current_row_count = r;
    t.nail_row_count[s] = r;
  }
  if (c.current_row_count != old) {
    core::program_state.sketch_state.current_element = std::min(c.current_row_count + 1, task::max_rows);
    relayout_input_tables(relayout_row_table);
  }
}

}  // namespace

void set_section_headings(const std::string& name) {
  const W& w = core::wall_page_widgets;
  const std::string eight = core::pad_right(name, task::section_name_length);
  gm::set_text_setting(w.wall_geometry_heading, "Wandgeometrie " + eight);
  gm::set_text_setting(w.definition_heading, "Definition der Nägel und Anker " + eight);
  gm::set_text_setting(w.row_table_heading, "Nagel- und Ankergeometrie " + eight);
}

namespace {

// Section s's entry in the section list: its name, its kind's list and text.
void show_section_entry(int32 s) {
  const W& w = core::wall_page_widgets;
  const task::WallSectionTable& t = task::wall_section_table;
  gm::set_cell_setting(w.section_table, 1, s, core::char_substr(t.section_names[s], 0, task::section_name_length));
  gm::set_list_entry(w.wall_type_lists[s], gm::list_select, t.wall_type[s]);
  if (const char* text = wall_type_text(t.wall_type[s])) gm::set_cell_setting(w.section_table, 2, s, std::string(text));
}

// The working copy's values and rows.
void show_working_copy() {
  const W& w = core::wall_page_widgets;
  CurrentWallSection& c = task::current_wall_section;
  for (const WallField& f : wall_fields) gm::set_value_setting_real(w.*f.entry, task::section_value(c, f.value));
  for (int32 r = 1; r <= task::max_rows; ++r)
    for (int32 k = 1; k <= task::shown_row_columns; ++k) gm::clear_array_cell(w.row_table, k, r);
  for (int32 r = 1; r <= std::min(c.current_row_count, task::max_rows); ++r)
    for (int32 k = 1; k <= task::shown_row_columns; ++k)
      gm::set_cell_setting(w.row_table, k, r, c.nail_row_table[r][row_columns[k - 1]]);
}

}  // namespace

void fill_wall_masks() {
  const W& w = core::wall_page_widgets;
  const task::WallSectionTable& t = task::wall_section_table;
  for (int32 r = 1; r <= task::max_sections; ++r) gm::clear_array_cell(w.section_table, 1, r);
  for (int32 s = 1; s <= std::min(t.section_count, task::max_sections); ++s) show_section_entry(s);
  show_working_copy();
}

void show_section_in_page(int32 s) {
  task::get_wall_section_data(s);
  show_section_entry(s);
  show_working_copy();
}

void read_wall_section_mask() {
  task::WallSectionTable& t = task::wall_section_table;
  core::undo_group_begin();
  read_section_list();
  set_design_row_titles();
  if (t.section_count >= 1) {
    relayout_input_tables(relayout_sections);
    refill_export_list(t.section_count);
  } else {
    t.section_count = 1;
  }
  read_values();
  // The head points that follow changed distances are part of the same step.
  change_recorded([] {
    read_row_table();
    if (wall_reader_state.row_distances_changed == 1) compute_section_geometry(mode_row_distances);
  });
  core::undo_group_end();
  if (t.current_section >= 1) compute_section_geometry(mode_table);
}

}  // namespace gui
