// The data items by which a move of the cross-section is undone: the points and head points
// that no widget shows (wall outline, row heads, the values of every section), the sketch shown
// before the move, and the points of the slip surfaces to recalculate while their page is
// neither shown nor read.
#pragma once

#include "core/types.h"

namespace editor {

// Item codes of the moved points.
namespace moved_item {
inline constexpr int32 graphic_kind = 16;
inline constexpr int32 outline_x = 20;
inline constexpr int32 outline_y = 21;
inline constexpr int32 row_head_x = 22;
inline constexpr int32 row_head_y = 23;
inline constexpr int32 section_head_x = 28;
inline constexpr int32 section_head_y = 29;
inline constexpr int32 section_foot_x = 30;
inline constexpr int32 section_foot_y = 31;
inline constexpr int32 section_row_head_x = 32;
inline constexpr int32 section_row_head_y = 33;
inline constexpr int32 all_rows_head_x = 34;
inline constexpr int32 all_rows_head_y = 35;
// The points of the slip surfaces to recalculate while the search mode neither shows nor reads
// their entries: kink x and y, end x, circle centre x and y.
inline constexpr int32 recalc_kink_x = 64;
inline constexpr int32 recalc_kink_y = 65;
inline constexpr int32 recalc_end_x = 66;
inline constexpr int32 recalc_centre_x = 67;
inline constexpr int32 recalc_centre_y = 68;
}  // namespace moved_item

// Restores a point of the slip surfaces to recalculate (items 64 to 68); false for any other
// kind. The other items are restored with the rest of the data items.
bool restore_recalculation_point(int32 kind, real value);

}  // namespace editor
