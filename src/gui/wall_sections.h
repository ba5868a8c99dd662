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

// The section list of the page: names and wall types of the sections, blanks below them; the
// page "Bemessung" shows the sections' design data at their rows.
void show_section_list();

// A length of the current section larger than the model is wide (the wall's thickness, a nail
// or anchor length, a row's length) is named in pane 0 of the status bar; the value stays taken.
// The warning gives way to the text it covered once no length is too large.
void warn_of_sizes_beyond_model();

}  // namespace gui
