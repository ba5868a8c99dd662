// The value entries of the page "Wand", one row each: the entry, the section value it shows, its
// undo item, how a change is followed (a wall point, or the modes of the section geometry), its
// help key, its picture and whether the wall sketch is drawn again on a touch. The fill and the
// reader of the page and its handler loop over this table.
#pragma once

#include "core/types.h"
#include "core/undo_items.h"
#include "core/widget_handles.h"
#include "task/task_data.h"

namespace gui {

// How a changed wall point is followed up: the back inclination from the wall, then mode 0
// (skipped during an undo replay for the foot, while the editor is open for the head) and
// mode 9 (skipped during an undo replay for the foot). A change of the wall's points lays the
// rows out again down to the foot, a change of its thickness moves their heads; both keep the
// values of the rows that stay and the lengths as they stand, typed or aligned: the rows follow
// the back face (mode 7) only when a definition value changes.
enum class point_kind { none, foot, head };

// No mode of the section geometry.
inline constexpr int32 no_wall_mode = -100;

struct WallField {
  int32 core::WallPageWidgets::*entry;
  int value;  // task::sv_*
  int32 item;
  point_kind point;
  int32 modes[3];  // the geometry modes a change runs in turn; no_wall_mode: none
  const char* help;
  int32 picture;
  int32 picture_variant;
  bool sketch;  // a touch draws the whole current section, no row highlighted
};

namespace wall_field_rows {
using W = core::WallPageWidgets;
namespace item = core::undo_item;
inline constexpr int32 none = no_wall_mode;
inline constexpr point_kind no_point = point_kind::none;

// In the order in which the reader takes them; the back inclination comes last.
inline constexpr WallField rows[] = {
    {&W::foot_x_field, task::sv_foot_x, item::foot_x, point_kind::foot, {none, none, none}, "[HELP Fusp]", 3, 1, true},
    {&W::foot_y_field, task::sv_foot_y, item::foot_y, point_kind::foot, {none, none, none}, "[HELP Fusp]", 3, 2, true},
    {&W::head_x_field, task::sv_head_x, item::head_x, point_kind::head, {none, none, none}, "[HELP Kopp]", 2, 1, true},
    {&W::head_y_field, task::sv_head_y, item::head_y, point_kind::head, {none, none, none}, "[HELP Kopp]", 2, 2, true},
    {&W::thickness_field, task::sv_wall_thickness, item::wall_thickness, no_point, {1, none, none},
     "[HELP dWand]", 4, 1, true},
    {&W::unit_weight_field, task::sv_wall_unit_weight, item::wall_unit_weight, no_point, {none, none, none},
     "[HELP wWand]", 5, 1, false},
    {&W::first_row_distance_field, task::sv_first_row_distance, item::first_row_distance, no_point, {0, 2, none},
     "[HELP a0Nagl]", 15, 1, true},
    {&W::row_spacing_field, task::sv_row_spacing, item::row_spacing, no_point, {0, 3, none},
     "[HELP a1Nagl]", 16, 1, true},
    {&W::horizontal_spacing_field, task::sv_horizontal_spacing, item::horizontal_spacing, no_point, {none, none, none},
     "[HELP bNagl]", 12, 1, false},
    {&W::nail_length_field, task::sv_nail_length, item::nail_length, no_point, {4, 7, none},
     "[HELP lNagl]", 20, 1, true},
    {&W::anchor_length_field, task::sv_anchor_length, item::anchor_length, no_point, {4, 7, none},
     "[HELP lNagl]", 20, 1, true},
    {&W::anchor_body_length_field, task::sv_anchor_body_length, item::anchor_body_length, no_point, {14, 4, 7},
     "[HELP lNagl]", 56, 1, true},
    {&W::nail_inclination_field, task::sv_nail_inclination, item::nail_inclination, no_point, {5, none, none},
     "[HELP aNagl]", 20, 2, true},
    {&W::anchor_inclination_field, task::sv_anchor_inclination, item::anchor_inclination, no_point, {5, none, none},
     "[HELP aNagl]", 20, 2, true},
    {&W::nail_force_field, task::sv_bond_limit_force, item::bond_limit_force, no_point, {6, none, none},
     "[HELP sNagl]", 23, 1, true},
    {&W::anchor_force_field, task::sv_anchor_force, item::anchor_force, no_point, {12, none, none},
     "[HELP tAnke]", 58, 1, true},
    {&W::prestress_force_field, task::sv_prestress_force, item::prestress_force, no_point, {13, none, none},
     "[HELP vAnke]", 59, 1, true},
    {&W::nail_spring_field, task::sv_nail_spring, item::nail_spring, no_point, {10, none, none},
     "[HELP sAnke]", 60, 1, true},
    {&W::anchor_spring_field, task::sv_anchor_spring, item::anchor_spring, no_point, {10, none, none},
     "[HELP sAnke]", 60, 1, true},
    {&W::nail_area_field, task::sv_nail_area, item::nail_area, no_point, {17, none, none}, "[HELP xNagl]", 72, 1, true},
    {&W::anchor_area_field, task::sv_anchor_area, item::anchor_area, no_point, {17, none, none},
     "[HELP xNagl]", 72, 1, true},
    {&W::nail_yield_field, task::sv_nail_yield, item::nail_yield, no_point, {18, none, none},
     "[HELP xNagl]", 73, 1, true},
    {&W::anchor_yield_field, task::sv_anchor_yield, item::anchor_yield, no_point, {18, none, none},
     "[HELP xNagl]", 73, 1, true},
    {&W::body_inclination_field, task::sv_body_back_inclination, item::body_back_inclination, no_point, {7, none, none},
     "[HELP tNagl6]", 24, 1, true},
};
}  // namespace wall_field_rows

inline constexpr const auto& wall_fields = wall_field_rows::rows;

}  // namespace gui
