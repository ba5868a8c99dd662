// The task file of the bearing-capacity program (*.kvl): the nailed block of the last
// calculation handed over as a footing, with the ground, groundwater and layer lines cut
// one block width beyond it, the permanent surface loads as strips and the bearing factors.
#include <algorithm>
#include <cmath>
#include <string>

#include "calc/block/block_results_data.h"
#include "calc/geometry/intersections.h"
#include "calc/geometry/layer_helpers.h"
#include "calc/geometry/wall_outline_data.h"
#include "core/constants.h"
#include "core/shared_helpers.h"
#include "report/export_files.h"
#include "task/framed_records.h"
#include "task/task_data.h"
#include "task/task_file.h"

namespace report {

using namespace task;

namespace {

// A line cut at the limit, as written.
struct CutLine {
  int32 count = 0;
  PointCoords x{};
  PointCoords y{};
};

// Copies a line of `count` points up to the limit x_limit: the first point beyond it becomes
// the point of its segment at the limit and ends the copy; from the second point on, a point
// at or right of x_a that lies above y_b takes the height of the point copied before it.
CutLine cut_line(int32 count, const PointCoords& xs, const PointCoords& ys, real x_a, real y_b, real x_limit) {
  CutLine cut;
  const int32 n = std::clamp<int32>(count, 0, max_points);
  for (int32 j = 1; j <= n; ++j) {
    real x = xs[j];
    real y = ys[j];
    if (x > x_limit) {
      // A line that starts beyond the limit keeps its first height there: there is no
      // segment to take the height from.
      if (j >= 2) {
        const real at_limit = core::interpolate_linear(ys[j - 1], ys[j], xs[j - 1], xs[j], x_limit);
        y = at_limit > y_b ? cut.y[j - 1] : at_limit;
      }
      x = x_limit;
      cut.x[j] = x;
      cut.y[j] = y;
      cut.count = j;
      return cut;
    }
    if (j >= 2 && x >= x_a && y > y_b) y = cut.y[j - 1];
    cut.x[j] = x;
    cut.y[j] = y;
    cut.count = j;
  }
  return cut;
}

void write_line(RecordWriter& out, const CutLine& line) {
  out.i4_record(line.count);
  for (int32 j = 1; j <= line.count; ++j) out.r4_record({line.x[j], line.y[j]});
}

// The half width of the strip that stands for a permanent line load (m).
constexpr real line_load_half_width = 0.1f;
// Switches of the bearing model that the export sets: strip loads present (3), area loads
// of given width (4, 5), the bearing check (11), switch 19 off.
constexpr int kova_strip_loads_switch = 3;

// The permanent surface loads in front of the block end as strips of the bearing model:
// the area loads that end before it, then the line loads as uniform strips 0.2 m wide.
calc::StripLoadList strips_before(real x_b) {
  calc::StripLoadList list{};
  const AreaLoadTable& areas = area_load_table;
  for (int32 i = 1; i <= std::clamp<int32>(areas.load_count, 0, max_area_loads); ++i) {
    if (areas.load_variable[i] != toggle_off || areas.x_end[i] > x_b) continue;
    list.strips[++list.count] = {areas.x_start[i], areas.x_end[i], areas.load_start[i], areas.load_end[i], 0.0f, 0.0f};
  }
  const LineLoadTable& lines = line_load_table;
  for (int32 i = 1; i <= std::clamp<int32>(lines.load_count, 0, max_line_loads); ++i) {
    if (list.count >= calc::max_strip_loads) break;
    if (lines.load_variable[i] != toggle_off || lines.x[i] + line_load_half_width > x_b) continue;
    // The load spread over the strip, in kN/m2 like the area loads.
    const real q = lines.load[i] / (2.0f * line_load_half_width);
    list.strips[++list.count] = {
        lines.x[i] - line_load_half_width, lines.x[i] + line_load_half_width, q, q, 0.0f, 0.0f};
  }
  return list;
}

// The resultant of all loads on the block base: the permanent and the variable resultant
// combined, at the point where its line of action meets the base.
calc::BaseForce all_loads_resultant() {
  const calc::BlockBaseResultants& r = calc::block_base_resultants;
  const calc::BaseForce& p = r.permanent_resultant;
  const calc::BaseForce& q = r.variable_resultant;
  if (q.h == 0.0f && q.v == 0.0f) return p;
  calc::BaseForce sum{};
  calc::combine_two_forces(p.x, p.y, p.h, p.v, q.x, q.y, q.h, q.v, calc::resultant_any_point, sum.x, sum.y, sum.h,
                           sum.v);
  if (sum.h != 0.0f) {
    const calc::BlockBasePoints& b = calc::block_base_points;
    real xs = sum.x, ys = sum.y;
    int32 flag = 0;
    calc::intersect_line_segment(sum.x, sum.y, sum.v / sum.h, b.base_x1, b.base_y1, b.base_x2, b.base_y2, xs, ys, flag);
    // A line of action parallel to the base meets it nowhere: the point of the sum stays.
    if (std::isfinite(xs) && std::isfinite(ys)) {
      sum.x = xs;
      sum.y = ys;
    }
  }
  return sum;
}

// A resultant on the base without its height.
void write_force(RecordWriter& out, const calc::BaseForce& f) { out.r4_record({f.x, f.h, f.v}); }

std::string kova_bytes() {
  const calc::BlockBasePoints& b = calc::block_base_points;
  const real x_a = b.base_x1, y_b = b.base_y2, x_b = b.base_x2;
  const real x_limit = x_b + (x_b - x_a);
  const int32 n = std::clamp<int32>(soil_layer_table.layer_count, 0, max_layers);
  const BearingPartialFactors& f = partial_factor_sets.bearing_partial_factors;

  RecordWriter out;
  common_task_header(out);
  const LayerLines& lines = layer_lines;
  write_line(out, cut_line(lines.point_count[0], lines.line_x[0], lines.line_y[0], x_a, y_b, x_limit));
  write_line(out, cut_line(groundwater_work_lines.point_count[1], groundwater_work_lines.x[1],
                           groundwater_work_lines.y[1], x_a, y_b, x_limit));
  out.i4_record(n);
  for (int32 i = 1; i <= n; ++i)
    write_line(out, cut_line(lines.point_count[i], lines.line_x[i], lines.line_y[i], x_a, y_b, x_limit));
  for (int32 i = 1; i <= n; ++i) {
    out.text_record(soil_layer_table.layer_names[i], layer_name_length);
    const auto& p = soil_layer_table.layer_parameters[i];
    out.r4_record({p[1], p[2], p[3], p[4]});
  }
  const calc::StripLoadList strips = strips_before(x_b);
  out.i4_record(strips.count);
  for (int32 s = 1; s <= strips.count; ++s) {
    const calc::StripLoad& strip = strips.strips[s];
    out.r4_record({strip.x_start, strip.x_end, strip.value_start, strip.value_end});
  }

  OptionSwitches switches = option_switches;
  switches[kova_strip_loads_switch] = calc::strip_load_list.count > 0 ? toggle_on : toggle_off;
  switches[switch_area_loads_present] = 1;
  switches[5] = 1;
  switches[switch_bearing_check] = 1;
  switches[19] = 2;
  out.begin_record();
  for (int i = 1; i <= option_switch_count; ++i) out.i4(switches[i]);
  out.end_record();
  if (option_switches[switch_bearing_method] > bearing_global_pregl) {
    out.i4_record(load_case_selections.bearing_situation);
    out.r4_record({f.bearing_action_factor, f.bearing_resistance_factor, f.bearing_gamma_phi, f.bearing_gamma_c});
  }
  // The footing length belongs to a footing of finite length; the file always describes a
  // strip footing (switch 4 of the bearing model is 1), so it has no length record.
  out.r4_record({b.base_x1, b.base_y1, b.base_x2, b.base_y2});
  write_force(out, all_loads_resultant());
  out.r4_record(0.0f);

  ReportSectionFlags flags = report_section_flags;
  for (int i = 1; i <= 20; ++i) flags[i] = 1;
  flags[16] = 2;
  flags[18] = 2;
  out.begin_record();
  for (int i = 1; i <= report_flag_count; ++i) out.i4(flags[i]);
  out.end_record();
  out.i4_record({0, 0});
  out.r4_record({f.bearing_gamma_g, f.bearing_gamma_q, f.bearing_gamma_r});
  write_force(out, calc::block_base_resultants.permanent_resultant);
  // The earth-pressure run keeps no adjusted factor: the value the facing steps reset it to.
  out.r4_record(0.0f);
  out.r4_record(calc::wall_outline.x[calc::base_friction_slot]);
  out.i4_record(0);
  out.r4_record(f.bearing_gamma_sliding);
  for (int32 i = 1; i <= n; ++i) {
    const real delta = two_thirds_friction(i);
    out.r4_record({delta, delta});
  }
  return out.bytes();
}

}  // namespace

// The block base and its resultants are results of the external stability only: without it
// the last calculation left none (or those of an earlier task).
std::string kova_export_refusal() {
  const calc::BlockBasePoints& b = calc::block_base_points;
  const bool block_checked = option_switches[switch_bearing_check] == toggle_on ||
                             option_switches[switch_sliding_check] == toggle_on ||
                             option_switches[switch_overturning_check] == toggle_on;
  if (!block_checked || !(b.base_x2 > b.base_x1))
    return "Der Datenexport für das Grundbruchprogramm braucht die Blocksohle der äußeren Standsicherheit.|"
           "Bitte berechnen Sie die Aufgabe mit einem Nachweis der äußeren Standsicherheit.";
  return {};
}

std::string kova_export_bytes() { return bytes_with_task_kept(kova_bytes); }

void export_kova_task(const std::string& path) { write_export_file(path, kova_export_refusal(), kova_bytes); }

}  // namespace report
