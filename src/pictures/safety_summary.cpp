// The safety summary after a batch calculation: the governing value of every check that
// is switched on, drawn into the calculation frame and appended as one line of 100
// fixed columns to peloerge.dat in the working folder.
#include <algorithm>
#include <fstream>
#include <string>

#include "calc/block/block_results_data.h"
#include "calc/slip/slip_methods.h"
#include "calc/slip/slip_results_data.h"
#include "core/messages.h"
#include "core/number_edit.h"
#include "core/output_texts.h"
#include "core/program_state.h"
#include "pictures/check_results.h"
#include "graphics/graphics.h"
#include "kit/gino_graphics.h"
#include "pictures/pictures.h"
#include "task/task_data.h"

namespace pictures {

using namespace graphics;
namespace {

constexpr int32 summary_kind = 11;
constexpr int32 line_length = 100;
// The summary file cannot be appended to.
constexpr int32 message_summary_not_written = 9943;
constexpr const char* summary_file = "peloerge.dat";
// Option switch of the circular slip surfaces (1 on).
constexpr int switch_circles = 14;
constexpr real no_value_limit = 20000.0f;

int32 colour_entry(int n) { return core::program_state.sketch_state.drawing_colours[n]; }
bool partial_factors() { return task::slip_surface_options.safety_standard > task::standard_global; }

class Summary {
 public:
  std::string line = std::string(line_length, ' ');

  void caption(int32 y, const std::string& text) { draw_text_label(30, y, 0, 0, 1, text, colour_entry(2), 2, 1, 80); }
  void caption_record(int32 y, int32 record) {
    std::string text;
    int32 length = 0;
    core::read_output_text(record, text, length);
    caption(y, text);
  }
  // The value on screen at x = 200 and in the line from the given column.
  void value(int32 y, int32 column, real v) {
    draw_text_label(200, y, 0, 0, 1, core::edit_fixed(v, 7, 2), colour_entry(2), 2, 1, 10);
    line.replace(static_cast<std::size_t>(column - 1), 9, core::edit_fixed(v, 9, 2));
  }
  // A second value beside it at x = 250, on screen only.
  void second_value(int32 y, real v) {
    draw_text_label(250, y, 0, 0, 1, core::edit_fixed(v, 7, 2), colour_entry(2), 2, 1, 10);
  }
};

// The slip-surface value of a final-state factor: the factor or, under partial factors,
// the utilisation.
real slip_value(real s) { return partial_factors() ? 1.0f / s : s; }

}  // namespace

void draw_safety_summary() {
  core::SketchState& sketch = core::program_state.sketch_state;
  // A redraw of the picture shown already draws it again but appends no further line.
  const bool redraw = sketch.graphic_kind == summary_kind;
  sketch.graphic_kind = summary_kind;
  select_drawing_frame(6, 0);
  real xmin = 0.0f, xmax = 10.0f, ymin = 0.0f, ymax = 8.0f;
  fit_world_window(xmin, xmax, ymin, ymax);
  Summary summary;
  draw_text_record_label(30, 30, 0, 0, 1, 6249, colour_entry(1), 2, 1);

  // The polygonal methods' rows, 25 apart, their values in the line at columns 1, 11, ...
  for (int32 m = 1; m <= calc::result_set_count; ++m) {
    if (!calc::method_on(m)) continue;
    const int32 y = 30 + 25 * m;
    summary.caption_record(y, calc::slip_method(m).summary_record);
    const real s = calc::polygonal_stage_results.values[m][0][calc::sq_safety];
    if (is_safety_result(s) && s < no_value_limit) summary.value(y, 10 * m - 9, slip_value(s));
  }
  if (task::option_switches[switch_circles] == task::toggle_on) {
    summary.caption_record(105, calc::slip_method(calc::circle_method).summary_record);
    const real s = calc::circle_stage_results.stages[0].safety;
    if (is_safety_result(s)) summary.value(105, 21, slip_value(s));
  }
  if (task::option_switches[task::switch_bearing_check] == task::toggle_on) {
    summary.caption_record(130, 1212);
    // A result of load case 6 alone is a bearing check the report calls not performed: no
    // value, as for a check that is off.
    real v = 0.0f;
    if (bearing_load_case() == calc::record_all_loads && block_bearing_value(calc::record_all_loads, v))
      summary.value(130, 31, v);
  }
  if (task::option_switches[task::switch_sliding_check] == task::toggle_on) {
    summary.caption_record(155, 1118);
    const calc::BlockCheckRecord& all_loads = calc::block_check_results.records[calc::record_all_loads];
    if (all_loads.design_check_t > 0.0f) {
      summary.value(155, 41, all_loads.sliding_ratio);
      const int32 method = task::option_switches[task::switch_bearing_method];
      if (method == task::bearing_partial_on_b_4435 || method == task::bearing_ec7_a_on_b_4435 ||
          method == task::bearing_ec7_a_on_b_1997) {
        summary.second_value(155, all_loads.second_sliding_ratio);
      }
    }
  }
  const task::FacingDesignInput& facing = task::facing_design_input;
  const bool ec2 = facing.design_code == task::code_ec2_a || facing.design_code == task::code_ec2_d;
  if (ec2) {
    summary.caption_record(180, 3262);
    const real r = governing_bending_design(facing.design_code).largest_area;
    if (r != 0.0f) summary.value(180, 51, r);
  }
  if (ec2 && facing.facing_design_on == task::toggle_on && facing.punching_check == task::toggle_on) {
    summary.caption_record(205, 3620);
    summary.value(205, 61, second_value_at_largest_punching_force());
  }
  if (partial_factors() && task::slip_surface_options.capacity_check == task::toggle_on) {
    summary.caption(230, "Beanspruchung P_d");
    summary.value(230, 71, governing_capacity_row().design_load);
  }

  if (!redraw) {
    std::ofstream out(summary_file, std::ios::app | std::ios::binary);
    if (out) out << summary.line << '\n';
    out.close();
    if (!out) core::report_message(message_summary_not_written);
  }
  gino::flush_graphics();
}

}  // namespace pictures
