// The wall sections inserted and deleted: a section moves between positions as a whole (name,
// values, wall type, row count, every row of its table and its design data), and what an
// operation overwrites is kept, so that one undo gives back the section table bit for bit.
#include "gui/wall_sections.h"

#include <algorithm>
#include <string>

#include "core/area_registry.h"
#include "core/program_state.h"
#include "core/text.h"
#include "core/undo_buffer.h"
#include "core/undo_items.h"
#include "core/widget_handles.h"
#include "gui/mask_data.h"
#include "gui/mask_pages.h"
#include "gui/masks.h"
#include "gui/undo_recorders.h"
#include "kit/gino_graphics.h"
#include "kit/gm.h"
#include "pictures/pictures.h"
#include "task/task.h"
#include "task/task_data.h"

namespace gui {

KeptSections kept_sections{};
PELLISTO_RESET_AREA(kept_sections);

namespace {

constexpr int32 relayout_sections = 7;
const char* const new_section_name = "A neu";

task::WallSectionTable& table() { return task::wall_section_table; }

KeptSection slot(int32 position) {
  const task::WallSectionTable& t = table();
  KeptSection s;
  s.name = t.section_names[position];
  s.values = t.section_values[position];
  s.wall_type = t.wall_type[position];
  s.row_count = t.nail_row_count[position];
  s.rows = t.nail_tables[position];
  const task::FacingDesignInput& f = task::facing_design_input;
  s.design = {f.concrete_grade[position],     f.steel_grade[position],      f.cover_earth[position],
              f.cover_air[position],          f.min_row_spacing[position],  f.nail_plate_shape[position],
              f.nail_plate_size[position],    f.nail_plate_width[position], f.anchor_plate_shape[position],
              f.anchor_plate_size[position],  f.anchor_plate_width[position]};
  s.deleted_name = kept_sections.deleted_section_names[position];
  return s;
}

void put(int32 position, const KeptSection& s) {
  task::WallSectionTable& t = table();
  t.section_names[position] = s.name;
  t.section_values[position] = s.values;
  t.wall_type[position] = s.wall_type;
  t.nail_row_count[position] = s.row_count;
  t.nail_tables[position] = s.rows;
  task::FacingDesignInput& f = task::facing_design_input;
  f.concrete_grade[position] = s.design.concrete_grade;
  f.steel_grade[position] = s.design.steel_grade;
  f.cover_earth[position] = s.design.cover_earth;
  f.cover_air[position] = s.design.cover_air;
  f.min_row_spacing[position] = s.design.min_row_spacing;
  f.nail_plate_shape[position] = s.design.nail_plate_shape;
  f.nail_plate_size[position] = s.design.nail_plate_size;
  f.nail_plate_width[position] = s.design.nail_plate_width;
  f.anchor_plate_shape[position] = s.design.anchor_plate_shape;
  f.anchor_plate_size[position] = s.design.anchor_plate_size;
  f.anchor_plate_width[position] = s.design.anchor_plate_width;
  kept_sections.deleted_section_names[position] = s.deleted_name;
}

void move_section(int32 from, int32 to) {
  KeptSection s = slot(from);
  s.deleted_name = kept_sections.deleted_section_names[to];
  put(to, s);
}

// The position an operation is about to overwrite, kept for its undo.
void keep(int32 position) {
  KeptSections& k = kept_sections;
  if (k.count == kept_section_capacity) {
    for (int32 i = 1; i < kept_section_capacity; ++i) k.slots[i] = k.slots[i + 1];
    k.count -= 1;
  }
  k.count += 1;
  k.slots[k.count] = slot(position);
}

// The position as the operation found it; nothing when nothing is kept (given up when full).
void put_back(int32 position) {
  KeptSections& k = kept_sections;
  if (k.count < 1) return;
  put(position, k.slots[k.count]);
  k.count -= 1;
}

void show_headings(int32 position) { set_section_headings(table().section_names[position]); }

// The section at the position into the working copy and the page, with its name in the headings.
void show_position(int32 position) {
  show_section_in_page(position);
  show_headings(position);
}

void redraw_whole_wall() {
  core::SketchState& s = core::program_state.sketch_state;
  s.section_drawn = 0;
  s.current_element = 0;
  s.current_subelement = -1;
  pictures::draw_wall_sketch();
  gino::flush_graphics();
}

}  // namespace

void show_section_list() {
  const core::WallPageWidgets& w = core::wall_page_widgets;
  const task::WallSectionTable& t = table();
  const int32 count = std::clamp(t.section_count, 0, task::max_sections);
  for (int32 s = 1; s <= count; ++s) {
    gm::set_cell_setting(w.section_table, 1, s, core::char_substr(t.section_names[s], 0, task::section_name_length));
    gm::set_list_entry(w.wall_type_lists[s], gm::list_select, t.wall_type[s]);
    if (t.wall_type[s] == task::nail_wall) gm::set_cell_setting(w.section_table, 2, s, std::string("Nagelwand"));
    if (t.wall_type[s] == task::anchor_wall) gm::set_cell_setting(w.section_table, 2, s, std::string("Ankerwand"));
  }
  for (int32 s = count + 1; s <= task::max_sections; ++s) {
    // A row without a section shows no name and no wall type (its list chooses none).
    gm::set_list_entry(w.wall_type_lists[s], gm::list_select, 0);
    gm::clear_array_cell(w.section_table, 1, s);
    gm::set_cell_setting(w.section_table, 1, s, std::string(" "));
    gm::set_cell_setting(w.section_table, 2, s, std::string(" "));
  }
  relayout_input_tables(relayout_sections);
  gm::draw_widget(w.section_table);
  // The design data moved with their sections: the page "Bemessung" shows them at their rows.
  fill_design_page();
}

namespace {

bool holds_section(int32 position) {
  const task::WallSectionTable& t = table();
  return position >= 1 && position <= std::min(t.section_count, task::max_sections) &&
         !core::is_blank(t.section_names[position]);
}

}  // namespace

void note_section_left(int32 row) {
  const int32 current = table().current_section;
  if (!holds_section(row) && holds_section(current)) wall_reader_state.section_left = current;
}

int32 section_before_step() {
  const int32 current = table().current_section;
  if (holds_section(current)) return current;
  // A section noted that is gone since (another task, sections deleted): the first.
  return holds_section(wall_reader_state.section_left) ? wall_reader_state.section_left : 1;
}

void record_section_before_step(int32 s) {
  undo_record_item(core::undo_item::current_section, 0, 0, static_cast<real>(s));
}

bool insert_wall_section() {
  task::WallSectionTable& t = table();
  if (t.section_count >= task::max_sections) {
    gm::display_info_box("Anzahl der Wandabschnitte", "Die maximale Anzahl der Wandabschnitte ist schon erreicht.");
    return false;
  }
  // The copy goes to the current section, the section the user chose; a current position
  // further behind the last section than the next free one would leave a gap.
  const int32 r = t.current_section;
  const int32 n = t.section_count;
  if (r < 1 || r > n + 1) return false;
  const int32 before = section_before_step();
  keep(n + 1);
  for (int32 k = n + 1; k >= r + 1; --k) move_section(k - 1, k);
  t.section_names[r] = new_section_name;
  show_headings(r);
  t.section_count = n + 1;
  // The design choices the page brings into its lists are recorded after the insertion, at the
  // positions it left: Undo gives them back before it takes the section out.
  core::undo_group_begin();
  // Undone after the section is taken out, which leaves position r current: at a row without a
  // section until then, the section current before it was chosen is current again.
  record_section_before_step(before);
  undo_record_item(core::undo_item::section_inserted, 0, 0, static_cast<real>(r));
  show_section_list();
  core::undo_group_end();
  return true;
}

void delete_wall_section() {
  task::WallSectionTable& t = table();
  // The section deleted is the current one, the section the page shows.
  const int32 r = t.current_section;
  const int32 n = t.section_count;
  if (r > n) {
    gm::display_error_box("Fehler beim Löschen eines Wandabschnittes",
                          "Der betreffende Wandabschnitt muss im Menü zuerst angeklickt werden.");
    return;
  }
  if (n <= 1 || r < 1) {
    gm::display_info_box("Anzahl der Wandabschnitte", "Zumindest ein Wandabschnitt muss erhalten bleiben.");
    return;
  }
  KeptSection deleted = slot(r);
  for (int32 k = r; k <= n - 1; ++k) move_section(k + 1, k);
  keep(n);
  t.section_count = n - 1;
  // Behind the last section: the deleted section, its name kept apart for its undo.
  const std::string name_there = t.section_names[n];
  deleted.deleted_name = deleted.name;
  put(n, deleted);
  t.section_names[n] = name_there;
  core::undo_group_begin();
  undo_record_item(core::undo_item::section_deleted, 0, 0, static_cast<real>(r));
  show_section_list();
  core::undo_group_end();
  // The section now at the position becomes current; after the last section the one before it.
  t.current_section = std::min(r, t.section_count);
  show_position(t.current_section);
  redraw_whole_wall();
}

void remove_inserted_section(int32 r) {
  task::WallSectionTable& t = table();
  const int32 n = t.section_count;
  if (r < 1 || r > n) return;
  for (int32 k = r; k <= n - 1; ++k) move_section(k + 1, k);
  put_back(n);
  t.section_count = n - 1;
  t.current_section = r;
  show_position(r);
  show_section_list();
}

void restore_deleted_section(int32 r) {
  task::WallSectionTable& t = table();
  const int32 n = t.section_count;
  if (r < 1 || r > n + 1 || n + 1 > task::max_sections) return;
  KeptSection deleted = slot(n + 1);
  deleted.name = deleted.deleted_name;
  for (int32 k = n + 1; k >= r + 1; --k) move_section(k - 1, k);
  // The kept names stay with their positions.
  deleted.deleted_name = kept_sections.deleted_section_names[r];
  put(r, deleted);
  put_back(n + 1);
  t.section_count = n + 1;
  t.current_section = r;
  show_position(r);
  show_section_list();
}

}  // namespace gui
