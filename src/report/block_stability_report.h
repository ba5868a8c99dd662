// The tables, result lines and picture of the block-stability section of the
// results chapter: the forces on the block base, the bearing-capacity factors,
// the bearing, sliding and overturning lines with their marks, and the picture
// of the governing failure body. They read the block check's result records and
// change none of them.
#pragma once

#include <string>

#include "core/types.h"
#include "pictures/pictures.h"

namespace report {

// The forces on the block base of the shown record (switch 1: with its sub-heading). Nothing
// without the bearing check. Returns the record shown: 1, or 6 when only record 6 holds a result.
int32 write_block_safety_table(int32 report_switch, char kind_letter);
// The bearing-capacity factors of record `record` (only when the switch is 1).
void write_bearing_factor_table(int32 report_switch, int32 record, char kind_letter);
// The bearing-capacity lines of record `record`; not_met is 1 after any marked line, else 0.
void write_bearing_case_details(int32 record, char letter_1, char letter_2, int32& not_met);
// The sliding and overturning lines of record 1, each part when its switch is 1; a marked
// sliding line sets not_met to 1.
void write_sliding_overturning_lines(int32 sliding_switch, int32 overturning_switch, char letter_3, char letter_4,
                                     int32& not_met);
// The bearing lines (when v_bearing is 1), then the sliding and overturning lines.
void write_bearing_case_results(int32 v_bearing, int32 v_sliding, int32 v_overturning, int32 record, char e1,
                                char e2, char e3, char e4, int32& not_met);
// The picture of the failure body of record `record` into the preview (in colour) and the
// document (by the colour switch of the report pictures), after its sub-heading; picture switch 1
// or 3, else nothing. The rows are drawn at the lengths of `content`, over its terrain (the section
// passes the final state's).
void draw_block_report_picture(int32 picture_switch, int32 large_switch, int32 large_scale, int32 record,
                               char kind_letter,
                               const pictures::PictureContent& content = pictures::task_picture_content());
// One pass of that picture into the graphic begun by the caller.
void draw_block_case_picture(int32 record,
                             const pictures::PictureContent& content = pictures::task_picture_content());
// World window, title, soil layers, axes and legend of that picture.
void block_report_picture_extents(int32 colour_a, int32 colour_b,
                                  const pictures::PictureContent& content = pictures::task_picture_content());
// The legend of that picture: the fixed scale of a large picture ("M 1:250"), else the scale caption.
std::string block_picture_legend();

}  // namespace report
