// Reading a task file of this or an older version: the records go into a fresh
// copy of the task built from the program-start values; only a file that reads
// completely replaces the open task. Older files get the defaults of the
// groups they lack; fixed normalisations follow.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>

#include "core/program_state.h"
#include "core/settings.h"
#include "core/settings_data.h"
#include "core/text.h"
#include "core/undo_buffer.h"
#include "kit/gm_notices.h"
#include "kit/sys.h"
#include "task/factor_field_map.h"
#include "task/task.h"
#include "task/task_data.h"
#include "task/task_file.h"
#include "task/task_file_codec.h"
#include "task/task_hooks.h"

namespace task {

namespace {

constexpr int S = stages_state;
constexpr int F = final_state;

// The appended group that holds every wall section.
constexpr int wall_section_group = 5;

// No task file comes near this size; anything larger is not one.
constexpr std::size_t largest_task_file = 16u * 1024u * 1024u;

// ---- default steps of the groups an older file lacks ---------------------------------------

void copy_page1_to_page2() {
  for (int st : {S, F}) {
    for (int kind : {sel_load_case, sel_situation, sel_class})
      selection(page_polygon2, st, kind) = selection(page_polygon1, st, kind);
    for (int pos : {pos_g, pos_q, pos_water, pos_phi, pos_c, pos_anchor, pos_nail})
      factor(page_polygon2, st, pos) = factor(page_polygon1, st, pos);
  }
}

// The effect factors Gam_E of pages 2 and 3 for EC 7:2009 (A). Only these are
// taken from the standard's values; the other factors of the pages keep what
// the file holds.
void set_effect_factors_for_standard() {
  PartialFactorSets kept = partial_factor_sets;
  set_situation_factors();
  for (int page : {page_polygon2, page_circle})
    for (int st : {S, F})
      for (int pos : {pos_e_g, pos_e_q})
        *factor_field(kept, page, st, pos) = *factor_field(partial_factor_sets, page, st, pos);
  partial_factor_sets = kept;
}

// Applies the default steps from that of group `first` (2..18) to the last.
void apply_group_defaults(int first) {
  WallSectionTable& t = wall_section_table;
  CurrentWallSection& w = current_wall_section;
  FacingDesignInput& d = facing_design_input;
  SlipSurfaceOptions& opt = slip_surface_options;
  GroundSurfaceLines& surf = ground_surface_lines;

  for (int step = std::max(first, 2); step <= appended_group_count; ++step) {
    switch (step) {
      case 2:
        opt.safety_rule = rule_force_comparison;
        break;
      case 3:
        t.wall_type[1] = nail_wall;
        w.anchor_extra = w.anchor_length = w.anchor_body_length = 0.0f;
        w.anchor_inclination = w.anchor_force = w.prestress_force = w.anchor_spring = 0.0f;
        break;
      case 4:
        d.min_row_spacing[1] = 0.0f;
        break;
      case 5:
        t.section_count = 1;
        t.section_names[1] = "A 1";
        for (int n = 1; n <= sv_body_back_inclination; ++n) t.section_values[1][n] = section_value(w, n);
        t.nail_row_count[1] = w.current_row_count;
        for (int32 r = 1; r <= w.current_row_count; ++r) t.nail_tables[1][r] = w.nail_row_table[r];
        surf.surfaces_identical = toggle_off;
        break;
      case 6:
        for (int32 s = 1; s <= t.section_count; ++s) {
          d.concrete_grade[s] = d.working_concrete_grade;
          d.steel_grade[s] = d.working_steel_grade;
          d.cover_earth[s] = d.legacy_cover_earth;
          d.cover_air[s] = d.legacy_cover_air;
          d.min_row_spacing[s] = d.min_row_spacing[1];
          if (d.punching_check == toggle_on) {
            d.nail_plate_shape[s] = d.nail_plate_shape[1];
            d.nail_plate_size[s] = d.nail_plate_size[1];
            d.nail_plate_width[s] = d.nail_plate_width[1];
            d.anchor_plate_shape[s] = d.anchor_plate_shape[1];
            d.anchor_plate_size[s] = d.anchor_plate_size[1];
            d.anchor_plate_width[s] = d.anchor_plate_width[1];
          }
        }
        break;
      case 7:
        for (int32 s = 1; s <= t.section_count; ++s) t.wall_type[s] = nail_wall;
        break;
      case 8: {
        const InitialSurface& ini = surf.initial_surface;
        surf.final_surface.point_count = ini.point_count;
        layer_lines.point_count[0] = ini.point_count;
        for (int p = 1; p <= max_points; ++p) {
          surf.final_surface.x[p] = layer_lines.line_x[0][p] = ini.x[p];
          surf.final_surface.y[p] = layer_lines.line_y[0][p] = ini.y[p];
        }
        break;
      }
      case 9:
        for (int32 j = 1; j <= line_load_table.load_count; ++j) line_load_table.from_stage[j] = load_for_all_stages;
        for (int32 j = 1; j <= area_load_table.load_count; ++j) area_load_table.from_stage[j] = load_for_all_stages;
        break;
      case 10:
        opt.minimum_earth_pressure = toggle_off;
        break;
      case 11: {
        w.nail_area = w.anchor_area = w.nail_yield = w.anchor_yield = 0.0f;
        for (int32 i = 1; i <= w.current_row_count; ++i)
          w.nail_row_table[i][col_area] = w.nail_row_table[i][col_proof_stress] = 0.0f;
        for (int32 s = 1; s <= t.section_count; ++s) {
          for (int32 k = 1; k <= t.nail_row_count[s]; ++k)
            t.nail_tables[s][k][col_area] = t.nail_tables[s][k][col_proof_stress] = 0.0f;
          for (int n = sv_nail_area; n <= sv_anchor_yield; ++n) t.section_values[s][n] = 0.0f;
        }
        for (int kind : {sel_load_case, sel_situation, sel_class}) selection(page_capacity, F, kind) = 0;
        for (int pos : {pos_g, pos_q, pos_phi, pos_c, pos_anchor, pos_nail, pos_steel, pos_eta_anchor, pos_eta_nail})
          factor(page_capacity, F, pos) = 1.0f;
        report_section_flags[25] = 1;
        break;
      }
      case 12:
        for (int32 j = 1; j <= area_load_table.load_count; ++j)
          area_load_table.load_end[j] = area_load_table.load_start[j];
        opt.capacity_lengths = 1;
        break;
      case 13:
        if (recalculation_input.sliding_bodies == one_sliding_body) {
          opt.method_one_body = toggle_on;
          opt.method_two_bodies = toggle_off;
        } else if (recalculation_input.sliding_bodies == two_sliding_bodies) {
          copy_page1_to_page2();
          opt.method_one_body = toggle_off;
          opt.method_two_bodies = toggle_on;
        }
        opt.method_circles = toggle_on;
        break;
      case 14:
        opt.capacity_check = toggle_on;
        break;
      case 15:
        if (opt.safety_standard == standard_ec7_2009) set_effect_factors_for_standard();
        break;
      case 16:
        factor(page_design, S, pos_g) = 1.35f;
        factor(page_design, S, pos_q) = 1.5f;
        break;
      case 17:
        for (int st : {S, F}) factor(page_circle, st, pos_water) = factor(page_circle, st, pos_g);
        break;
      case 18:
        factor(page_bearing, S, pos_water) = factor(page_bearing, S, pos_g);
        break;
      default:
        break;
    }
  }
}

// ---- enumerated values that index the program's lists ------------------------------------------

bool within(int32 v, int32 hi) { return v >= 0 && v <= hi; }

// The grade lists of the design codes: concrete and steel entries.
void grade_list_sizes(int32 code, int32& concrete, int32& steel) {
  switch (code) {
    case code_on_b_4700:
      concrete = 6, steel = 5;
      break;
    case code_din_1045_1:
      concrete = 9, steel = 1;
      break;
    case code_ec2_a:
      concrete = 9, steel = 3;
      break;
    case code_ec2_d:
      concrete = 9, steel = 1;
      break;
    default:
      concrete = steel = 0;
      break;
  }
}

// True when every choice read from the file lies within its list (0, "never
// set", included). A value outside would index a list beyond its end.
bool choices_valid() {
  const SlipSurfaceOptions& opt = slip_surface_options;
  const FacingDesignInput& d = facing_design_input;
  const LoadCaseSelections& sel = load_case_selections;
  bool ok =
      within(opt.slip_surface_mode, recalculate_slip_surfaces) && within(opt.safety_standard, standard_ec7_2014) &&
      within(opt.safety_rule, rule_fellenius) && within(opt.kink_point_position, kink_at_edge) &&
      within(opt.capacity_lengths, 2) && within(recalculation_input.sliding_bodies, two_sliding_bodies) &&
      within(earth_pressure_options.redistribution, 4) &&
      within(circle_search_input.arc_wedges, arc_passive_and_active) && within(circle_search_input.lengths_used, 3) &&
      within(option_switches[switch_bearing_method], bearing_ec7_a_on_b_1997) &&
      within(option_switches[switch_circle_centres], centres_automatic) && within(d.design_code, code_ec2_d) &&
      within(d.reinforcement_layout, 2) && within(report_section_flags[17], 4) && within(sel.bearing_situation, 3) &&
      within(sel.design_situation_din, 3);
  for (int st : {S, F}) {
    ok = ok && within(sel.polygon1_load_case[st], 3) && within(sel.polygon2_load_case[st], 3) &&
         within(sel.polygon1_situation[st], 3) && within(sel.polygon2_situation[st], 3) &&
         within(sel.polygon1_class[st], 3) && within(sel.polygon2_class[st], 3) &&
         within(sel.circle_load_case[st], 3) && within(sel.circle_situation[st], 3) &&
         within(sel.circle_class[st], 3) && within(sel.capacity_load_case[st], 3) &&
         within(sel.capacity_situation[st], 3) && within(sel.capacity_class[st], 3);
  }
  int32 concrete = 0, steel = 0;
  grade_list_sizes(d.design_code, concrete, steel);
  const bool lightweight_lists = d.design_code == code_din_1045_1 && d.lightweight_concrete == lightweight;
  for (int32 s = 1; s <= wall_section_table.section_count; ++s) {
    ok = ok && within(wall_section_table.wall_type[s], 2) && within(d.nail_plate_shape[s], 2) &&
         within(d.anchor_plate_shape[s], 2);
    if (concrete > 0 && !lightweight_lists)
      ok = ok && within(d.concrete_grade[s], concrete) && within(d.steel_grade[s], steel);
  }
  const int32 last_stage_code = construction_stage_table.stage_count + 2;
  for (int32 j = 1; j <= line_load_table.load_count; ++j)
    ok = ok && within(line_load_table.load_variable[j], 2) && within(line_load_table.from_stage[j], last_stage_code);
  for (int32 j = 1; j <= area_load_table.load_count; ++j)
    ok = ok && within(area_load_table.load_variable[j], 2) && within(area_load_table.from_stage[j], last_stage_code);
  return ok;
}

// Reads the records into the task data. False when the file is damaged.
bool read_records(std::string_view bytes) {
  RecordReader reader(bytes);
  TaskFileCodec c(reader);
  try {
    walk_header(c);
    walk_core_records(c);
    // Inside the appended groups the end of the file, or a record that cannot
    // be read, marks an older version: the defaults supply the rest.
    int defaults_from = 0;
    for (int g = 1; g <= appended_group_count && defaults_from == 0; ++g) {
      // The sections of a wall-section group that ends early are discarded whole,
      // also those already read into the slots beyond the one the defaults build.
      std::optional<WallSectionTable> sections_before;
      if (g == wall_section_group) sections_before = wall_section_table;
      try {
        walk_group(c, g);
      } catch (const FileEnds&) {
        if (sections_before) wall_section_table = *sections_before;
        defaults_from = std::max(g, 2);
      } catch (const StopReading&) {
        defaults_from = 8;
      }
    }
    if (defaults_from != 0) apply_group_defaults(defaults_from);
  } catch (const FileEnds&) {
    return false;
  } catch (const BadValue&) {
    return false;
  } catch (const std::out_of_range&) {
    // A value read earlier led an index beyond a record: the file is damaged.
    return false;
  } catch (const std::logic_error&) {
    return false;
  }
  return choices_valid();
}

// ---- normalisations after reading -------------------------------------------------------------

// Removes every point equal to its predecessor in x and y; the columns move together.
template <typename... Columns>
void remove_repeated_points(int32& count, PointCoords& x, PointCoords& y, Columns&... more) {
  int32 kept = count > 0 ? 1 : 0;
  for (int32 i = 2; i <= count; ++i) {
    if (x[i] == x[kept] && y[i] == y[kept]) continue;
    ++kept;
    x[kept] = x[i];
    y[kept] = y[i];
    ((more[kept] = more[i]), ...);
  }
  count = kept;
}

void normalise() {
  GroundSurfaceLines& surf = ground_surface_lines;
  InitialSurface& ini = surf.initial_surface;
  Polyline& fin = surf.final_surface;
  remove_repeated_points(ini.point_count, ini.x, ini.y, ini.y_e);
  remove_repeated_points(fin.point_count, fin.x, fin.y);
  layer_lines.point_count[0] = fin.point_count;
  for (int p = 1; p <= max_points; ++p) {
    layer_lines.line_x[0][p] = fin.x[p];
    layer_lines.line_y[0][p] = fin.y[p];
  }

  for (int k = 1; k <= report_graphic_count; ++k)
    if (report_graphic_options.large_graphic[k] == 0) report_graphic_options.large_graphic[k] = toggle_off;

  FacingDesignInput& d = facing_design_input;
  for (int32* v : {&d.din_symmetric, &d.din_minimum_mode, &d.din_minimum_size})
    if (*v != 0 && *v != 1) *v = 1;
  if (d.din_neutral_axis_limit < 0 || d.din_neutral_axis_limit > 2) d.din_neutral_axis_limit = 1;
  if (d.design_code == code_din_1045_1) {
    if (partial_factor_sets.din_concrete_factor == 0.0f) partial_factor_sets.din_concrete_factor = 1.5f;
    if (partial_factor_sets.din_steel_factor == 0.0f) partial_factor_sets.din_steel_factor = 1.15f;
  }

  if (line_load_table.load_count == 0 && area_load_table.load_count == 0) report_section_flags[5] = 2;
  if (wall_face_loads.load_count == 0) report_section_flags[6] = 2;
  if (report_section_flags[40] == 0) report_section_flags[40] = 1;

  option_switches[switch_groundwater_present] = groundwater_work_lines.point_count[1] >= 2 ? 1 : 2;
  pressure_percentages[1] = 100.0f;
  pressure_percentages[2] = 0.0f;
  option_switches[switch_coefficient_mode] = 1;
  if (d.facing_design_on == toggle_off) report_section_flags[22] = toggle_off;

  SlipSurfaceOptions& opt = slip_surface_options;
  if (opt.slip_surface_mode == 0) opt.slip_surface_mode = search_slip_surfaces;
  if (opt.slip_surface_mode == recalculate_slip_surfaces) construction_stage_table.stage_count = 0;
  // A polygonal method toggle never set (a search-mode file from before the
  // methods group, or one written with the toggles unset) computes that method,
  // as the calculation does for the sample task; the check reads only 1 as on.
  if (opt.method_one_body == 0) opt.method_one_body = toggle_on;
  if (opt.method_two_bodies == 0) opt.method_two_bodies = toggle_on;
  if (wall_section_table.wall_type[1] == 0) wall_section_table.wall_type[1] = nail_wall;
  if (option_switches[switch_earth_pressure_and_forces] == 0)
    option_switches[switch_earth_pressure_and_forces] = toggle_on;
  option_switches[25] = 1;

  default_project_name(project_text.project_title);

  // The working copy takes section 1.
  wall_section_table.current_section = 1;
  get_wall_section_data(1);

  if (opt.slip_surface_mode == recalculate_slip_surfaces) {
    for (int j = 1; j <= max_line_loads; ++j) line_load_table.from_stage[j] = load_for_all_stages;
    for (int j = 1; j <= max_area_loads; ++j) area_load_table.from_stage[j] = load_for_all_stages;
  }
}

void report_unreadable(const std::string& path) {
  gm::display_error_box("Fehler mit Datei",
                        "Die Datei " + core::trim_right(path) + " kann nicht gelesen werden oder ist nicht vorhanden");
}

// Whether the file reads: its records are read into the program-start task and
// checked, and the task records and footer lines are put back whatever it holds,
// so that a file that does not read changes nothing at all.
bool file_reads(std::string_view bytes) {
  core::ProgramState& ps = core::program_state;
  const auto kept_task = std::make_unique<TaskData>(capture_task_data());
  const auto kept_footer = core::program_paths.footer_lines;
  const int32 kept_footer_count = ps.footer_line_count;

  install_task_data(program_start_task());
  for (auto& line : core::program_paths.footer_lines) line.clear();
  ps.footer_line_count = 0;
  const bool ok = read_records(bytes);

  install_task_data(*kept_task);
  core::program_paths.footer_lines = kept_footer;
  ps.footer_line_count = kept_footer_count;
  return ok;
}

}  // namespace

int32 read_task_bytes(std::string_view bytes, const std::string& path) {
  core::ProgramState& ps = core::program_state;
  // A refused file leaves the open task as it was, its results and calculation_done with it.
  if (!file_reads(bytes)) {
    report_unreadable(path);
    ps.run_status = 1;
    return ps.run_status;
  }

  // A fresh task: the program-start values, cleared for reading, so that a
  // file reads the same whatever task was open before.
  const auto kept_task = std::make_unique<TaskData>(capture_task_data());
  const auto kept_paths = std::make_unique<core::ProgramPaths>(core::program_paths);
  const auto kept_state = std::make_unique<core::ProgramState>(ps);
  install_task_data(program_start_task());
  for (auto& line : core::program_paths.footer_lines) line.clear();
  ps.footer_line_count = 0;
  ps.run_status = 0;
  ps.calculation_done = 0;
  init_task_defaults(0);
  if (!read_records(bytes)) {
    // Not reached: the records read the same from the cleared task. Should they
    // not, the open task is kept all the same.
    install_task_data(*kept_task);
    core::program_paths = *kept_paths;
    ps = *kept_state;
    report_unreadable(path);
    ps.run_status = 1;
    return ps.run_status;
  }

  normalise();
  ps.calculation_done = 0;
  ps.results_calculated = 0;
  ps.run_status = 0;
  return ps.run_status;
}

bool task_file_reads(const std::string& path) {
  std::string bytes;
  return sys::read_file_bounded(core::trim_right(path), largest_task_file, bytes) == sys::ReadResult::read &&
         file_reads(bytes);
}

void read_task_file() {
  core::ProgramState& ps = core::program_state;
  const std::string path = core::trim_right(core::program_paths.task_path);
  std::string bytes;
  const sys::ReadResult read = sys::read_file_bounded(path, largest_task_file, bytes);
  if (read == sys::ReadResult::not_opened) {
    gm::display_error_box("Fehler beim Datei öffenen",
                          "Die Datei ist nicht vorhanden.||Geben Sie den Dateinamen nochmals an.");
    ps.run_status = 1;
    return;
  }
  if (read != sys::ReadResult::read) {
    report_unreadable(path);
    ps.run_status = 1;
    return;
  }
  read_task_bytes(bytes, path);
}

}  // namespace task
