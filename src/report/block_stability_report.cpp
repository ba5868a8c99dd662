// The block-stability section of the results chapter: which of the tables of
// the bearing-capacity, sliding and overturning checks are written, the value
// kinds of their headings, and the picture of the governing failure body. The
// section reads the block check's results and changes none of them: what the
// picture sets of the shared areas is put back afterwards.
#include "pictures/pictures.h"
#include "report/block_stability_report.h"
#include "calc/block/block_check_work_data.h"
#include "calc/block/block_results_data.h"
#include "calc/block/external_stability.h"
#include "calc/geometry/stage_geometry.h"
#include "core/messages.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "report/block_report_support.h"
#include "report/input_lines.h"
#include "report/report.h"
#include "report/results_report.h"
#include "task/task_data.h"

namespace report {

namespace {

using namespace block_lines;

constexpr int32 section_heading = 1213;
constexpr int32 improved_without_result = 1075;
constexpr int32 row_not_counted = 7134;
// The resultant outside the base: before its wall-side corner, behind its far corner.
constexpr int32 outside_front_text = 1218;
constexpr int32 outside_back_text = 1219;
// The block picture's place among the nine report pictures (large switch and scale), counted
// from the report switch of the first picture of the results as the other result pictures are.
constexpr int32 block_picture_graphic = flag_block_picture - 27;
static_assert(block_picture_graphic == 6, "picture 6 is \"Gleitkörper Grundbruch\"");

bool on(int32 s) { return task::option_switches[s] == task::toggle_on; }
int32 report_flag(int32 f) { return task::report_section_flags[f]; }

// A record written whole and marked behind its text.
void write_marked_text(int32 text) {
  const int32 n = put_record(1, text);
  if (document_output_ended() || n == 0) return;
  highlight_in_output_line(core::program_paths.report_line, n + 1);
  write_report_line(n + 1);
}

// The value-kind letter for a heading: 'k' (or the letter in force), blank where the method shows
// no letter.
char kind_k(bool blank) {
  const char e = set_value_kind_marker('k');
  return blank ? ' ' : e;
}

// Optimised lengths in use: every row takes the optimised length of the final state (the rows
// keep theirs when no polygonal method found any).
void use_optimised_lengths() {
  if (task::slip_surface_options.optimise_lengths != task::toggle_on) return;
  if (!on(task::switch_use_optimised_lengths)) return;
  calc::CheckLengthChoice choice;
  calc::optimised_check_lengths(choice);
  if (!choice.replaced) return;
  task::AllNailRows& rows = task::all_nail_rows;
  for (int32 n = 1; n <= rows.entry_count; ++n) rows.rows[n][task::col_length] = choice.lengths[n];
}

// The picture over the terrain of the final state; the work areas of the check and the picture
// settings are as before afterwards.
void write_block_picture(int32 c) {
  const int32 picture_switch = report_flag(flag_block_picture);
  if (picture_switch != 1 && picture_switch != 3) return;
  const calc::BlockCheckWork work = calc::block_check_work;
  const calc::BlockBaseResultants resultants = calc::block_base_resultants;
  const core::SketchState& s = core::program_state.sketch_state;
  const core::SketchState kept = s;
  const char letter = method() <= 3 ? set_value_kind_marker('k') : set_value_kind_marker('d');
  const calc::ExcavationCut terrain =
      calc::stage_terrain(calc::final_state_stage, task::current_wall_section, calc::wall_outline);
  const task::ReportGraphicOptions& g = task::report_graphic_options;
  draw_block_report_picture(picture_switch, g.large_graphic[block_picture_graphic],
                            g.graphic_scale[block_picture_graphic], c, letter,
                            {task::all_nail_rows, pictures::task_grid_corner(), pictures::cut_terrain(terrain)});
  calc::block_check_work = work;
  calc::block_base_resultants = resultants;
  core::SketchState& now = core::program_state.sketch_state;
  now.colour_output = kept.colour_output;
  now.preview_picture = kept.preview_picture;
  now.large_picture = kept.large_picture;
  now.large_picture_scale = kept.large_picture_scale;
  now.current_element = kept.current_element;
  now.graphic_kind = kept.graphic_kind;
}

// The section's tables and picture.
void write_block_stability_section() {
  const calc::BlockCheckRecord& r1 = record(calc::record_all_loads);
  if (r1.improved_flag == 1 && r1.valid_flag == 0) core::report_message(improved_without_result);
  int32 c = calc::record_all_loads;
  const bool bearing = on(task::switch_bearing_check);
  const bool sliding = on(task::switch_sliding_check);
  const bool overturning = on(task::switch_overturning_check);
  const bool any = bearing || sliding || overturning;
  const int32 block_switch = report_flag(flag_block_stability);
  const bool block_on = block_switch == task::toggle_on;
  const int32 outside = calc::block_check_work.outside_flag;
  const int32 m = method();
  int32 not_met = 0;

  if (any && block_on) {
    write_rtf_section_heading(section_heading, 1);
    // The check ended with the resultant outside the base: the document says so.
    if (outside == 1) write_marked_text(outside_front_text);
    if (outside == -1) write_marked_text(outside_back_text);
    if (outside == 0) c = write_block_safety_table(block_switch, kind_k(m >= 5));
  }
  if (document_output_ended()) return;
  if (any && c == calc::record_class_2_behind) {
    for (int32 text : {1280, 1281, 1282}) write_marked_text(text);
    write_rtf_empty_paragraph();
    const char e3 = kind_k(m >= 4);
    const char e4 = kind_k(false);
    write_sliding_overturning_lines(block_switch, block_switch, e3, e4, not_met);
    return;
  }
  if (any && bearing && outside == 0 && block_on)
    write_bearing_factor_table(report_flag(flag_bearing_factors), c, kind_k(m == 4));

  if (any && outside == 0 && block_on) {
    const char e1 = kind_k(m == 4);
    const char e2 = kind_k(m >= 4);
    const char e3 = kind_k(m >= 4);
    const char e4 = kind_k(false);
    // Each part follows its check and the block switch.
    const int32 v_bearing = bearing ? block_switch : task::toggle_off;
    const int32 v_sliding = sliding ? block_switch : task::toggle_off;
    const int32 v_overturning = overturning ? block_switch : task::toggle_off;
    write_bearing_case_results(v_bearing, v_sliding, v_overturning, c, e1, e2, e3, e4, not_met);
  }
  if (document_output_ended()) return;

  // A check not met, with rows the shown result does not count: each such row is named.
  const calc::BlockCheckRecord& shown = record(c);
  if (not_met == 1) {
    for (int32 i = 1; i <= task::all_nail_rows.entry_count && i <= task::max_all_rows; ++i)
      if (shown.row_forces[i] == 1.0f) core::report_message_with_int(row_not_counted, i);
  }

  use_optimised_lengths();
  if (bearing && outside <= 0) write_block_picture(c);
}

}  // namespace

void write_report_block_stability() {
  write_block_stability_section();
  // A value-kind letter that no heading took does not reach the next section.
  set_letter(' ');
}

}  // namespace report
