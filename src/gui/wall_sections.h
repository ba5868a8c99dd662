// The wall sections of the page "Wand" inserted and deleted as whole positions of the section
// table, and the two undos of these operations, which put back what they overwrote.
#pragma once

#include "core/types.h"

namespace gui {

// "A-einf.": a copy of the current section named "A neu" at its position, the sections from
// there on one position back; refused at five sections and for a current position that would
// leave a gap. True when a section was inserted.
bool insert_wall_section();
// "A-lö": the current section deleted and kept behind the last one; the section now at its
// position (the last, when the last was deleted) becomes current and is shown. Refused with a
// box for the only section and for a position behind the last section.
void delete_wall_section();

// The undos: the section inserted at position r removed, or the section deleted at r put back.
void remove_inserted_section(int32 r);
void restore_deleted_section(int32 r);

// A row of the section list chosen: when it holds no section and the current position does, the
// current section is noted as the one an Undo of a section made at that row gives back.
void note_section_left(int32 row);
// The section an Undo of a step that makes a section gives back: the current one when its
// position holds a section, else the one noted when the row without a section was chosen.
int32 section_before_step();
// Recorded with a step that makes a section: its Undo makes section s current again and shows it,
// as a click on its row does.
void record_section_before_step(int32 s);

// The section list of the page: names and wall types of the sections, blanks below them; the
// page "Bemessung" shows the sections' design data at their rows.
void show_section_list();

// A length of the current section larger than the model is wide (the wall's thickness, a nail
// or anchor length, a row's length) is named in pane 0 of the status bar; the value stays taken.
// The warning gives way to the text it covered once no length is too large.
void warn_of_sizes_beyond_model();

}  // namespace gui
