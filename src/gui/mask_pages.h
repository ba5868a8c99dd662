// The fills of the input masks, one per mask, that the mask transfer calls in its order, and
// the small rules the masks share (layer captions, stage texts).
#pragma once

#include <string>

#include "core/types.h"

namespace gui {

// Page "Wand": the section list, the values of the current section and its table of rows.
void fill_wall_masks();
// Page "GOK, GW": the toggle, both surface tables and the groundwater table.
void fill_terrain_masks();
// Section s into the working copy (task::get_wall_section_data) and onto the page "Wand": its
// entry in the section list, its values and its rows.
void show_section_in_page(int32 s);
// The headings of the three sub-pages of "Wand" with a section's name (8 characters).
void set_section_headings(const std::string& name);
// Section s made current and shown on the page "Wand": its values, rows and headings, the
// tables laid out again.
void show_wall_section(int32 s);
// The 20 layer pages and their tab captions.
void fill_layer_pages();
// Page "Lasten": both load tables with their toggles and stage lists.
void fill_load_tables();

// update_terrain_copies over the present cells; a change only this refresh made does not mark
// the task as modified.
void refresh_terrain_copies();

// The value entry of soil parameter c (1 unit weight .. 4 friction angle) on layer page k.
int32 parameter_entry(int32 layer, int c);

// The tab caption of layer page k: the designation without trailing blanks when its first
// character is neither blank nor NUL, else the number right-aligned in two places.
std::string layer_page_caption(int32 layer, const std::string& name);
// The layer number or stage number in two characters, right-aligned (" 7", "12").
std::string two_digits(int32 number);
// The stage text of a load's code under the cell: "für alle", " ab BZ" and the stage in two
// places, "Endzust."; blank for a code below 1.
std::string stage_cell_text(int32 code, int32 stage_count);

}  // namespace gui
