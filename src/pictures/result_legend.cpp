// The result legend after an interactive calculation: a table of the governing value of
// every check switched on, with the stage or row where it occurs, coloured when the check
// is not met.
#include <algorithm>
#include <string>

#include "calc/block/block_results_data.h"
#include "calc/facing/facing_results_data.h"
#include "calc/slip/slip_methods.h"
#include "calc/slip/slip_results_data.h"
#include "core/number_edit.h"
#include "core/output_texts.h"
#include "core/program_state.h"
#include "core/user_action_hooks.h"
#include "pictures/check_results.h"
#include "graphics/graphics.h"
#include "kit/gino_graphics.h"
#include "pictures/pictures.h"
#include "task/task_data.h"

namespace pictures {

using namespace graphics;
namespace {

constexpr int32 legend_kind = 13;
constexpr int32 not_met_colour = 4;
constexpr int32 partial_colour = 11;
constexpr int32 enlarged = 2;
constexpr int32 normal = 1;
constexpr real stage_value_limit = 100.0f;
constexpr real no_rows_value = -100.0f;

int32 colour_entry(int n) { return core::program_state.sketch_state.drawing_colours[n]; }
bool partial_factors() { return task::slip_surface_options.safety_standard > task::standard_global; }
int32 base_colour() { return partial_factors() ? partial_colour : colour_entry(1); }

std::string output_text(int32 record) {
  std::string text;
  int32 length = 0;
  core::read_output_text(record, text, length);
  return text;
}

std::string stage_label(int32 stage) { return stage == 0 ? " E" : core::edit_integer(stage, 2); }

class Legend {
 public:
  int32 y = 20;
  void next_row() { y += 15; }
  void text(int32 x, const std::string& t, int32 colour, int32 size = enlarged) {
    draw_text_label(x, y, 0, 0, 1, t, colour, size, 1, std::max<int32>(static_cast<int32>(t.size()), 1));
  }
  void caption(const std::string& t) { text(20, t, colour_entry(1)); }
  void number(int32 x, real v, int32 colour) { text(x, core::edit_fixed(v, 7, 2), colour); }
};

// The stage label and the safety factor v, or under partial factors the utilisation 1 / v;
// in colour 4 when the check is not met.
// A caption naming the construction stage of its value: a value of the final state (stage 0)
// is named as the final state's, not as a stage's.
std::string caption_for_stage(const std::string& caption, int32 stage) {
  const std::string stage_word = "Bauzustand";
  if (stage != 0 || !caption.ends_with(stage_word)) return caption;
  return caption.substr(0, caption.size() - stage_word.size()) + "Endzustand";
}

void show_factor(Legend& legend, int32 stage, real v) {
  legend.text(250, stage_label(stage), colour_entry(1));
  if (partial_factors()) {
    v = 1.0f / v;
    legend.number(280, v, v > 1.0f ? not_met_colour : base_colour());
  } else {
    legend.number(280, v, v < 1.0f ? not_met_colour : base_colour());
  }
}

// Rows 1 and 2: the governing polygonal slip surface of result set m over the stages and
// the final state.
void polygonal_row(Legend& legend, int32 m, const char* global_caption, const char* partial_caption) {
  legend.next_row();
  const std::string caption = partial_factors() ? partial_caption : global_caption;
  const auto& g = calc::polygonal_stage_results.values[m];
  const int32 stages = std::clamp<int32>(task::construction_stage_table.stage_count, 0, calc::last_result_stage);
  real stage_minimum = 1e11f;
  int32 stage = -1;
  for (int32 s = 1; s <= stages; ++s) {
    const real v = g[s][calc::sq_safety];
    if (v <= stage_value_limit && v != 0.0f && v != no_rows_value && v < stage_minimum) {
      stage_minimum = v;
      stage = s;
    }
  }
  const real f = g[0][calc::sq_safety];
  // A final state without a result leaves the row with its caption only.
  if (!is_safety_result(f)) {
    legend.caption(caption);
    return;
  }
  const real v = std::min(f, stage_minimum);
  const int32 shown_stage = stage_minimum <= f ? stage : 0;
  legend.caption(caption_for_stage(caption, shown_stage));
  show_factor(legend, shown_stage, v);
}

// Row 3: the smallest factor of the governing circles of the stages and the final state;
// stages without a result are passed over.
void circle_row(Legend& legend) {
  legend.next_row();
  const std::string caption =
      partial_factors() ? "Kreisf.Gleitflächen max.My Bauzustand" : "Kreisf.Gleitflächen min.Eta Bauzustand";
  const int32 stages = std::clamp<int32>(task::construction_stage_table.stage_count, 0, calc::last_result_stage);
  int32 stage = -1;
  real v = 0.0f;
  for (int32 s = 0; s <= stages; ++s) {
    const real c = calc::circle_stage_results.stages[s].safety;
    if (is_safety_result(c) && (stage < 0 || c < v)) {
      v = c;
      stage = s;
    }
  }
  if (stage < 0) {
    legend.caption(caption);
    return;
  }
  legend.caption(caption_for_stage(caption, stage));
  show_factor(legend, stage, v);
}

int32 bearing_method() { return task::option_switches[task::switch_bearing_method]; }
const calc::BlockCheckRecord& block_record(int32 load_case) { return calc::block_check_results.records[load_case]; }

// Row 4: the bearing capacity of load case 1; a result of load case 6 alone is shown as
// its text in colour 4 without a value.
void bearing_row(Legend& legend) {
  legend.next_row();
  const int32 method = bearing_method();
  const bool global = method <= task::bearing_global_pregl;
  const int32 load_case = bearing_load_case();
  if (load_case == calc::record_class_2_behind) {
    legend.text(20, output_text(1283), not_met_colour);
    return;
  }
  if (load_case != calc::record_all_loads) return;
  legend.caption(output_text(global ? 1251 : 1252));
  real v = 0.0f;
  if (!block_bearing_value(load_case, v)) return;
  const bool not_met = global ? v < 1.0f : v > 1.0f;
  legend.number(280, v, not_met ? not_met_colour : global ? colour_entry(1) : partial_colour);
}

// Row 5: the sliding of the nailed block, load case 1; values only with a thrust along
// the base.
void sliding_row(Legend& legend) {
  legend.next_row();
  const int32 method = bearing_method();
  legend.caption(output_text(method <= task::bearing_partial_on_b_4435 ? 1253 : 1254));
  const bool two_values = method == task::bearing_partial_on_b_4435 || method == task::bearing_ec7_a_on_b_4435 ||
                          method == task::bearing_ec7_a_on_b_1997;
  if (method == task::bearing_partial_on_b_4435 || method == task::bearing_ec7_a_on_b_4435) {
    legend.text(170, output_text(1255), colour_entry(1), normal);
  }
  const calc::BlockCheckRecord& r = block_record(calc::record_all_loads);
  if (!(r.design_check_t > 0.0f)) return;
  // Methods 1 to 4 show safety factors, the later ones utilisations.
  const bool factors = method <= task::bearing_partial_on_b_4435;
  const int32 met_colour = factors ? colour_entry(1) : partial_colour;
  auto show = [&](int32 x, real v) {
    legend.number(x, v, (factors ? v < 1.0f : v > 1.0f) ? not_met_colour : met_colour);
  };
  if (two_values) {
    show(250, r.sliding_ratio);
    show(280, r.second_sliding_ratio);
  } else {
    show(280, r.sliding_ratio);
  }
}

// The zone text of a zone code, without trailing blanks.
std::string zone_text(int32 zone) {
  std::string t = output_text(1260 + zone);
  t.erase(t.find_last_not_of(' ') + 1);
  return t;
}

// The utilisation 1 / F of a bearing safety factor exceeds its limit.
bool bearing_exceeded(real factor) { return !(factor > 0.0f) || 1.0f / factor > 1.005f; }

// Row 6: the eccentricity of the resultant in the base of the block; method 9 shows the
// permanent loads in a row of their own.
void overturning_rows(Legend& legend) {
  legend.next_row();
  const calc::BlockCheckRecord& all = block_record(calc::record_all_loads);
  // A load case without a result shows no eccentricity that could read as met.
  if (all.valid_flag != 1) return;
  const int32 z1 = static_cast<int32>(all.eccentricity_class);
  auto value = [&](real e, bool not_met) {
    legend.text(280, core::edit_fixed(e, 7, 3), not_met ? not_met_colour : colour_entry(1));
  };
  if (bearing_method() != task::bearing_ec7_a_on_b_1997) {
    // "Kippen: Lage der Resultierenden" with the value, the zone below it: the two texts are
    // too long to share a row.
    const int32 k = z1 + (all.eccentricity < 0.0f ? 3 : 0);
    legend.caption(output_text(1133));
    value(all.eccentricity, k == 3 || (k == 2 && task::slip_surface_options.variable_loads == task::toggle_off));
    if (k == 0) return;  // no zone to name
    legend.next_row();
    legend.caption(output_text(1133 + k));
    return;
  }
  const calc::BlockCheckRecord& permanent = block_record(calc::record_permanent_loads);
  const int32 z3 = static_cast<int32>(permanent.eccentricity_class);
  const int32 load_class = task::load_case_selections.bearing_situation;
  if (z3 == 0) {
    legend.caption("Exzentr. ständige Lasten (m), " + zone_text(z1));
    value(all.eccentricity, ((load_class == 1 || load_class == 2) && z1 > 1) ||
                                (load_class == 3 && bearing_exceeded(all.governing_ratio)));
    return;
  }
  legend.caption("Exzentr. alle Lasten (m), " + zone_text(z1));
  value(all.eccentricity,
        ((load_class == 1 || load_class == 2) && z1 > 2) || (load_class == 3 && bearing_exceeded(all.governing_ratio)));
  if (z3 < 1) return;
  legend.next_row();
  legend.caption("Exzentr. ständ.Lasten (m),  " + zone_text(z3));
  value(permanent.eccentricity, (load_class == 1 && z3 > 1) || (load_class == 2 && z3 > 2) ||
                                    (load_class == 3 && bearing_exceeded(permanent.governing_ratio)));
}

}  // namespace

void draw_result_legend() {
  select_drawing_frame(6, 0);
  gino::flush_graphics();
  core::drop_pending_actions();
  core::program_state.sketch_state.graphic_kind = legend_kind;
  real xmin = 0.0f, xmax = 10.0f, ymin = 0.0f, ymax = 8.0f;
  fit_world_window(xmin, xmax, ymin, ymax);
  Legend legend;
  draw_text_label(10, 15, 0, 0, 1, output_text(3), colour_entry(1), enlarged, 1, 80);
  draw_text_label(235, 10, 0, 0, 1, output_text(39), colour_entry(1), normal, 1, 80);
  draw_text_label(235, 20, 0, 0, 1, output_text(40), partial_colour, normal, 1, 80);

  for (const calc::SlipMethod& method : calc::slip_methods) {
    if (!calc::method_on(method.code)) continue;
    if (method.polygonal) {
      polygonal_row(legend, method.code, method.legend_safety_caption, method.legend_utilisation_caption);
    } else {
      circle_row(legend);
    }
  }

  if (task::option_switches[task::switch_bearing_check] == task::toggle_on) bearing_row(legend);
  if (task::option_switches[task::switch_sliding_check] == task::toggle_on) sliding_row(legend);
  if (task::option_switches[task::switch_overturning_check] == task::toggle_on) overturning_rows(legend);

  // Row 7: the largest nail or anchor force.
  legend.next_row();
  legend.caption("max. Kraft (kN) in Nagel-/Ankerreihe");
  real largest = 0.0f;
  int32 row = 0;
  const int32 rows = std::clamp<int32>(task::all_nail_rows.entry_count, 0, task::max_all_rows);
  for (int32 r = 1; r <= rows; ++r) {
    const real force = calc::nail_force_envelope.design_row_force[r];
    if (force > largest) largest = force, row = r;
  }
  legend.text(250, core::edit_integer(row, 2), colour_entry(1));
  legend.number(280, largest, base_colour());

  const task::FacingDesignInput& facing = task::facing_design_input;
  if (facing.facing_design_on != task::toggle_off) {
    // Row 8: the governing bending design, in colour 4 when that design is not met.
    legend.next_row();
    legend.caption("Biegebemessung M (kNm) und max. As (cm2)");
    const BendingDesign b = governing_bending_design(facing.design_code);
    legend.number(250, b.moment, partial_colour);
    legend.number(280, b.largest_area, b.marked ? not_met_colour : colour_entry(1));
    const int32 code = facing.design_code;
    if ((code == task::code_din_1045_1 || code == task::code_ec2_a || code == task::code_ec2_d) &&
        facing.punching_check == task::toggle_on) {
      legend.next_row();
      legend.caption(code == task::code_ec2_d ? "Durchstanzen NEd (kN) und VSd,1 (kN)"
                                              : "Durchstanzen NEd (kN) und max. As (cm2)");
      const PunchingRow p = governing_punching_row();
      legend.number(250, p.force, partial_colour);
      legend.number(280, p.second_value, p.marked ? not_met_colour : colour_entry(1));
    }
  }
  if (task::slip_surface_options.capacity_check == task::toggle_on && partial_factors()) {
    legend.next_row();
    legend.caption("Tragfähigkeit Nagel-/Ankerbeanspruchung P_d");
    const CapacityRow c = governing_capacity_row();
    legend.text(250, core::edit_integer(c.row, 2), colour_entry(1));
    legend.number(280, c.design_load, c.exceeded ? not_met_colour : partial_colour);
  }
  gino::flush_graphics();
}

}  // namespace pictures
