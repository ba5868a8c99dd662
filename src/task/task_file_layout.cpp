// The layout of the task file, record by record: the header, the core records
// and the 18 appended groups, walked once for writing and once for reading.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/program_state.h"
#include "core/settings_data.h"
#include "task/factor_field_map.h"
#include "task/task.h"
#include "task/task_data.h"
#include "task/task_file_codec.h"

namespace task {

// ---- codec ---------------------------------------------------------------------------------

void TaskFileCodec::begin(int length) {
  // The expected length goes to the reader before an item is taken, so a record that does not fit
  // the layout ends the walk with FileEnds and none of its items reach the task data.
  if (reading()) {
    if (!reader_->next_record(length)) throw FileEnds{};
  } else {
    writer_->begin_record();
  }
}

void TaskFileCodec::end(int length) {
  if (reading()) return;
  // The declared length is checked against what the items really wrote: three reals must come with
  // a declared 12. A walk changed on one side only stops here, before the record is closed.
  if (writer_->payload_size() != static_cast<std::size_t>(length))
    throw std::logic_error("task file record of the wrong length");
  writer_->end_record();
  // Counted only once the record is complete, so while items are being written record_count is the
  // number of records before the current one.
  ++layout.record_count;
}

void TaskFileCodec::i4(int32& value) {
  if (reading())
    value = reader_->i4();
  else
    writer_->i4(value);
}

// A real that is not a number or infinite is no value of any field: the file is damaged.
real TaskFileCodec::read_finite() {
  // Both r4 and r4_out read through here, so a damaged real ends the walk even where its value
  // would be dropped.
  const real value = reader_->r4();
  if (!std::isfinite(value)) throw BadValue{"real"};
  return value;
}

void TaskFileCodec::r4(real& value) {
  if (reading())
    value = read_finite();
  else
    write_real(value);
}

void TaskFileCodec::write_real(real value) {
  // Only the first bad record is kept. With 7 records complete, a NaN in the next one gives 7 + 1
  // = 8, which is the 1-based number. The value is still written and the walk goes on, so the
  // caller has to look at layout.first_non_finite_record afterwards.
  if (!std::isfinite(value) && layout.first_non_finite_record == 0)
    layout.first_non_finite_record = layout.record_count + 1;
  writer_->r4(value);
}

void TaskFileCodec::text(std::string& value, int n) {
  if (reading())
    value = reader_->text(n);
  else
    writer_->text(value, n);
}

void TaskFileCodec::count(int32& value, int lo, int hi, const char* what) {
  // The value lands in the field before it is checked, so on BadValue the task data already hold
  // the refused count, and nothing here puts the old one back. The check matters because these
  // counts bound the loops over the fixed tables.
  i4(value);
  if (reading() && (value < lo || value > hi)) throw BadValue{what};
}

void TaskFileCodec::i4_out(int32 value) {
  // The reader must still consume the item, or the next item of the same record would be taken
  // from the wrong place.
  if (reading())
    reader_->i4();
  else
    writer_->i4(value);
}

void TaskFileCodec::r4_out(real value) {
  if (reading())
    read_finite();
  else
    write_real(value);
}

void TaskFileCodec::mark_core_end() {
  // With group_end[0] equal to core_end, group k takes the bytes from group_end[k - 1] to
  // group_end[k] for every k, the first group included.
  if (!reading()) layout.core_end = layout.group_end[0] = writer_->bytes().size();
}

void TaskFileCodec::mark_group_end(int group) {
  if (!reading()) layout.group_end[static_cast<std::size_t>(group)] = writer_->bytes().size();
}

namespace {

// ---- factor cells of the records, shared by writer and reader ------------------------------

constexpr int S = stages_state;
// S and F stand for the two states in the cell lists below. The order of the cells in a list is
// their order in the file, so rearranging a list changes the format.
constexpr int F = final_state;

// One record holding a real for each cell. N comes from the list itself, so the length follows the
// list: four cells give 16 bytes, six give 24.
template <std::size_t N>
void factor_record(TaskFileCodec& c, const FactorCell (&cells)[N]) {
  c.record(static_cast<int>(4 * N), [&] {
    for (const FactorCell& cell : cells) c.r4(factor(cell));
  });
}

// The six selections of pages 1 to 3.
void page_selections(TaskFileCodec& c, int page) {
  // Three kinds times two states, 4 bytes each, make the 24 bytes. The states alternate within
  // each kind, as they do in the factor records of pages 1 to 3.
  c.record(24, [&] {
    for (int kind : {sel_load_case, sel_situation, sel_class}) {
      c.i4(selection(page, S, kind));
      c.i4(selection(page, F, kind));
    }
  });
}

// The three selections of one state of the capacity page.
void capacity_selections(TaskFileCodec& c, int state) {
  // Unlike page_selections this holds one state only. Group 11 calls it once for S and once for F,
  // with the factors of that state directly after it.
  c.record(12, [&] {
    for (int kind : {sel_load_case, sel_situation, sel_class}) c.i4(selection(page_capacity, state, kind));
  });
}

// The factors of one state of the capacity page.
void capacity_factors(TaskFileCodec& c, int st) {
  const int p = page_capacity;
  // Six records per state, of 8, 8, 8, 8, 4 and 8 bytes. The single steel factor has a record of
  // its own and must not be joined to a neighbour.
  factor_record(c, {FactorCell{p, st, pos_g}, FactorCell{p, st, pos_q}});
  factor_record(c, {FactorCell{p, st, pos_g_anchor}, FactorCell{p, st, pos_q_anchor}});
  factor_record(c, {FactorCell{p, st, pos_phi}, FactorCell{p, st, pos_c}});
  factor_record(c, {FactorCell{p, st, pos_anchor}, FactorCell{p, st, pos_nail}});
  factor_record(c, {FactorCell{p, st, pos_steel}});
  factor_record(c, {FactorCell{p, st, pos_eta_anchor}, FactorCell{p, st, pos_eta_nail}});
}

// The fourteen factors of pages 1 and 2 in their four records.
void polygon_factors(TaskFileCodec& c, int p) {
  // Three records of 16 bytes and one of 8, together 56 bytes for the 14 factors. Page 1 uses them
  // in the core records, page 2 in group 13.
  factor_record(c,
                {FactorCell{p, S, pos_g}, FactorCell{p, F, pos_g}, FactorCell{p, S, pos_q}, FactorCell{p, F, pos_q}});
  factor_record(c, {FactorCell{p, S, pos_water}, FactorCell{p, F, pos_water}, FactorCell{p, S, pos_anchor},
                    FactorCell{p, F, pos_anchor}});
  factor_record(
      c, {FactorCell{p, S, pos_phi}, FactorCell{p, F, pos_phi}, FactorCell{p, S, pos_c}, FactorCell{p, F, pos_c}});
  factor_record(c, {FactorCell{p, S, pos_nail}, FactorCell{p, F, pos_nail}});
}

int32 stored_footer_count() { return std::clamp<int32>(core::program_state.footer_line_count, 0, 25); }

}  // namespace

// ---- header ------------------------------------------------------------------------------------

void walk_header(TaskFileCodec& c) {
  auto& footer = core::program_paths.footer_lines;
  // This start value matters to the writer only; the reader replaces it with the count from the
  // first record.
  int32 n = stored_footer_count();
  c.record(4, [&] { c.i4(n); });
  if (c.reading()) {
    // The count is not checked: lines beyond the 25th are read and dropped.
    const int32 stored = std::clamp<int32>(n, 0, 25);
    // The loop runs to the count in the file, so the title record after it is found even when more
    // lines are stored than are kept: a count of 30 reads 30 records and keeps 25. A negative
    // count reads none and is kept as 0.
    for (int32 i = 1; i <= n; ++i) {
      std::string line;
      c.record(255, [&] { c.text(line, 255); });
      if (i <= stored) footer[i] = line;
    }
    core::program_state.footer_line_count = stored;
  } else {
    // Here n was clamped to 0..25 before it was written, so the count in the file and the number
    // of line records agree.
    for (int32 i = 1; i <= n; ++i) c.record(255, [&] { c.text(footer[i], 255); });
  }
  c.record(80, [&] { c.text(project_text.project_title, project_title_length); });
  for (int i = 1; i <= max_description_lines; ++i)
    c.record(80, [&] { c.text(project_text.description_lines[i], description_line_length); });
}

void common_task_header(RecordWriter& out) {
  // The codec lives for this call only, and its layout notes go with it. The records themselves
  // stay in the caller's writer.
  TaskFileCodec c(out);
  walk_header(c);
}

// ---- core records ------------------------------------------------------------------------------

void walk_core_records(TaskFileCodec& c) {
  const bool reading = c.reading();
  InitialSurface& initial = ground_surface_lines.initial_surface;
  CurrentWallSection& w = current_wall_section;

  // T5, T6: the initial ground surface (x, y_e, y).
  c.record(4, [&] { c.count(initial.point_count, 0, max_points, "initial surface points"); });
  // The count record has to come first: when reading, it sets the bound of this loop. The same
  // pattern of count, then entries, holds for the other tables below.
  for (int32 i = 1; i <= initial.point_count; ++i)
    c.record(12, [&] {
      c.r4(initial.x[i]);
      c.r4(initial.y_e[i]);
      c.r4(initial.y[i]);
    });

  // T7, T8: the groundwater line.
  c.record(4, [&] { c.count(groundwater_lines.point_count, 0, max_points, "groundwater points"); });
  for (int32 i = 1; i <= groundwater_lines.point_count; ++i)
    c.record(8, [&] {
      c.r4(groundwater_lines.x[i]);
      c.r4(groundwater_lines.y[i]);
    });
  if (reading) {
    groundwater_work_lines.point_count[1] = groundwater_lines.point_count;
    for (int32 i = 1; i <= max_points; ++i) {
      groundwater_work_lines.x[1][i] = groundwater_lines.x[i];
      groundwater_work_lines.y[1][i] = groundwater_lines.y[i];
    }
  } else {
    // T9 to T14 always hold wall section 1.
    get_wall_section_data(1);
  }

  // T9 to T14: wall section 1 in the single-section form.
  c.record(16, [&] {
    // These records go through the working copy of the wall section. The anchor values of the same
    // copy follow in group 3, and its areas and yield values in group 11.
    c.r4(w.foot_x);
    c.r4(w.foot_y);
    c.r4(w.head_x);
    c.r4(w.head_y);
  });
  c.record(8, [&] {
    c.r4(w.wall_thickness);
    c.r4(w.wall_unit_weight);
  });
  c.record(16, [&] {
    c.r4(w.first_row_distance);
    c.r4(w.row_spacing);
    c.r4(w.horizontal_spacing);
    c.r4(w.nail_length);
  });
  c.record(16, [&] {
    c.r4(w.nail_inclination);
    c.r4(w.bond_limit_force);
    c.r4(w.nail_spring);
    c.r4(w.body_back_inclination);
  });
  c.record(4, [&] { c.count(w.current_row_count, 0, max_rows, "rows"); });
  // The 40 bytes are ten reals, so shown_row_columns has to be 10, or end() throws when writing.
  // Area and proof stress of each row are not among them; they come in group 11.
  for (int32 i = 1; i <= w.current_row_count; ++i)
    c.record(40, [&] {
      for (int col = 1; col <= shown_row_columns; ++col) c.r4(w.nail_row_table[i][col]);
    });

  // T15 to T19: the soil layers with their bottom lines.
  SoilLayerTable& soil = soil_layer_table;
  c.record(4, [&] { c.count(soil.layer_count, 0, max_layers, "layers"); });
  // Names, bottom lines and parameters are three separate passes over the layers. The data of one
  // layer therefore do not lie together, and the passes cannot be merged without changing the
  // format.
  for (int32 k = 1; k <= soil.layer_count; ++k) c.record(80, [&] { c.text(soil.layer_names[k], layer_name_length); });
  for (int32 k = 1; k <= soil.layer_count; ++k) {
    c.record(4, [&] { c.count(layer_lines.point_count[k], 0, max_points, "layer points"); });
    for (int32 j = 1; j <= layer_lines.point_count[k]; ++j)
      c.record(8, [&] {
        c.r4(layer_lines.line_x[k][j]);
        c.r4(layer_lines.line_y[k][j]);
      });
  }
  // Six reals per layer fill the 24 bytes, so another layer parameter cannot be added here; it
  // would need a record in a new group.
  for (int32 k = 1; k <= soil.layer_count; ++k)
    c.record(24, [&] {
      for (int p = 1; p <= layer_parameter_count; ++p) c.r4(soil.layer_parameters[k][p]);
    });
  if (reading) layer_lines.point_count[0] = initial.point_count;

  // T20: option switches 1 to 40.
  for (int i = 1; i <= stored_option_switches; ++i) c.record(4, [&] { c.i4(option_switches[i]); });

  // T21 to T24: line and area loads, when their switches are on.
  if (option_switches[switch_line_loads_present] == toggle_on) {
    // The option switches were read just above and decide whether this block is in the file at
    // all. The line load and area load switches must therefore hold their stored values before
    // this point.
    c.record(4, [&] { c.count(line_load_table.load_count, 0, max_line_loads, "line loads"); });
    for (int32 j = 1; j <= line_load_table.load_count; ++j)
      c.record(12, [&] {
        c.r4(line_load_table.x[j]);
        c.r4(line_load_table.load[j]);
        c.i4(line_load_table.load_variable[j]);
      });
  } else if (reading) {
    // Without these records the count is cleared, so loads of the task held before do not remain
    // in the one just read.
    line_load_table.load_count = 0;
  }
  if (option_switches[switch_area_loads_present] == toggle_on) {
    c.record(4, [&] { c.count(area_load_table.load_count, 0, max_area_loads, "area loads"); });
    for (int32 j = 1; j <= area_load_table.load_count; ++j)
      c.record(16, [&] {
        // The record has no room for load_end and from_stage. They follow in groups 12 and 9, in
        // the same order of loads.
        c.r4(area_load_table.x_start[j]);
        c.r4(area_load_table.x_end[j]);
        c.r4(area_load_table.load_start[j]);
        c.i4(area_load_table.load_variable[j]);
      });
  } else if (reading) {
    area_load_table.load_count = 0;
  }

  // T25 to T27. In search mode the pass counter is stored as 0.
  SlipSurfaceOptions& opt = slip_surface_options;
  // This changes the shared field itself, not just the bytes written, because the codec writes
  // straight from it.
  if (!reading && opt.slip_surface_mode == search_slip_surfaces) recalculation_input.sliding_bodies = 0;
  // The reader gets sliding_bodies here, before it knows slip_surface_mode, which is first stored
  // in group 1. What follows from the two together is therefore worked out there.
  c.record(12, [&] {
    c.i4(opt.safety_standard);
    c.i4(recalculation_input.sliding_bodies);
    c.i4(opt.variable_loads);
  });
  c.record(4, [&] { c.i4(earth_pressure_options.redistribution); });
  c.record(4, [&] { c.r4(earth_pressure_options.active_pressure_reduction); });

  // T28 to T30: construction stages.
  ConstructionStageTable& stages = construction_stage_table;
  c.record(4, [&] { c.count(stages.stage_count, 0, max_stages, "stages"); });
  for (int32 j = 1; j <= stages.stage_count; ++j) {
    c.record(4, [&] { c.r4(stages.stage_level[j]); });
    c.record(8, [&] {
      c.i4(stages.stage_nail_rows[j]);
      c.i4(stages.stage_anchor_rows[j]);
    });
  }

  // T31 to T33.
  c.record(8, [&] {
    c.i4(opt.kink_point_position);
    c.i4(opt.kink_position_aux);
  });
  if (reading) {
    // An aux value of kink_at_edge wins over any stored position. Otherwise a position of 0 takes
    // the aux value, and a position other than 0 stays as read.
    if (opt.kink_position_aux == kink_at_edge)
      opt.kink_point_position = kink_at_edge;
    else if (opt.kink_point_position == 0)
      opt.kink_point_position = opt.kink_position_aux;
  }
  c.record(8, [&] {
    c.i4(opt.optimise_lengths);
    c.i4(opt.optimise_aux);
  });
  // Either item can carry the choice: a stored pair of 0 and 1 gives 1, and so does 1 and 0. Only
  // the first field is adjusted.
  if (reading && opt.optimise_lengths == 0) opt.optimise_lengths = opt.optimise_aux;
  // The required safety goes into both items and is read from the first, so
  // the value entered survives whatever the second item holds.
  c.record(8, [&] {
    c.r4(opt.required_safety);
    if (reading)
      c.r4(opt.required_safety_aux);
    else
      c.r4_out(opt.required_safety);
  });

  // T34 to T38: page 1.
  page_selections(c, page_polygon1);
  polygon_factors(c, page_polygon1);

  // T39 to T44: the circle search.
  CircleSearchInput& circ = circle_search_input;
  c.record(4, [&] { c.i4(circ.arc_wedges); });
  c.record(4, [&] { c.r4(circ.earth_resistance_factor); });
  c.record(4, [&] { c.i4(circ.lengths_used); });
  for (int i = 1; i <= grid_corner_count; ++i)
    c.record(8, [&] {
      c.r4(circ.grid_x[i]);
      c.r4(circ.grid_y[i]);
    });
  c.record(8, [&] {
    c.i4(circ.grid_divisions_h);
    c.i4(circ.grid_divisions_v);
  });
  c.record(4, [&] { c.r4(circ.centre_step); });

  // T45 to T48: page 3 under partial safety factors.
  if (opt.safety_standard > standard_global) {
    // Whether these records exist depends on safety_standard from T25. The water factors of this
    // page and its pos_e_g and pos_e_q factors are not here; groups 17 and 15 hold them, whatever
    // the standard.
    const int p = page_circle;
    page_selections(c, p);
    factor_record(c,
                  {FactorCell{p, S, pos_g}, FactorCell{p, F, pos_g}, FactorCell{p, S, pos_q}, FactorCell{p, F, pos_q}});
    factor_record(
        c, {FactorCell{p, S, pos_phi}, FactorCell{p, F, pos_phi}, FactorCell{p, S, pos_c}, FactorCell{p, F, pos_c}});
    factor_record(c, {FactorCell{p, S, pos_anchor}, FactorCell{p, F, pos_anchor}, FactorCell{p, S, pos_nail},
                      FactorCell{p, F, pos_nail}});
  }

  // T49, T50: the bearing page.
  {
    const int p = page_bearing;
    c.record(4, [&] { c.i4(selection(p, S, sel_load_case)); });
    factor_record(c, {FactorCell{p, S, pos_phi}, FactorCell{p, S, pos_c}, FactorCell{p, S, pos_g},
                      FactorCell{p, S, pos_q}, FactorCell{p, S, pos_resistance}, FactorCell{p, S, pos_sliding}});
    if (reading) {
      BearingPartialFactors& b = partial_factor_sets.bearing_partial_factors;
      // The zero is replaced before the copy, so both fields agree: a stored 0 gives 1 in both, a
      // stored 1.35 gives 1.35 in both. The resistance factor becomes 1 whatever it held.
      if (b.bearing_gamma_g == 0.0f) b.bearing_gamma_g = 1.0f;
      b.bearing_action_factor = b.bearing_gamma_g;
      b.bearing_resistance_factor = 1.0f;
      const int32 method = option_switches[switch_bearing_method];
      // Only the two partial-factor methods keep their own values for phi and c. Under another
      // method both are set to 1, whatever the file holds.
      if (method != bearing_partial_on_b_4435 && method != bearing_partial_din_4017_1979) {
        b.bearing_gamma_phi = 1.0f;
        b.bearing_gamma_c = 1.0f;
      }
    }
  }

  // T51 to T64: the facing design, by design code.
  FacingDesignInput& d = facing_design_input;
  c.record(20, [&] {
    c.i4(d.facing_design_on);
    c.i4(d.design_code);
    c.i4(d.working_concrete_grade);
    c.i4(d.working_steel_grade);
    c.i4(d.design_reserved);
  });
  c.record(8, [&] {
    // Two zeros keep the place of items that have no field. The reader drops them, but a value
    // that is not finite still refuses the file.
    c.r4_out(0.0f);
    c.r4_out(0.0f);
  });
  c.record(8, [&] {
    c.r4(d.legacy_cover_earth);
    c.r4(d.legacy_cover_air);
  });
  // The design code read in the record above selects the records from here on, so it must not be
  // changed until the walk is past them. Group 6 tests it again.
  const int32 code = d.design_code;
  if (code == code_on_b_4700 || code == code_ec2_a || code == code_ec2_d)
    c.record(8, [&] {
      c.i4(d.reinforcement_layout);
      c.i4(d.result_extent);
    });
  if (code == code_din_1045_1) {
    c.record(20, [&] {
      c.i4(d.lightweight_concrete);
      c.i4(d.din_symmetric);
      c.i4(d.din_minimum_mode);
      c.i4(d.din_minimum_size);
      c.i4(d.din_neutral_axis_limit);
    });
    c.record(12, [&] {
      c.r4(d.lightweight_density);
      c.r4(d.din_minimum_value);
      c.r4(d.bar_diameter);
    });
  }
  // This test and the next one on code_din_1045_1 compare by size, so they rest on the numeric
  // order of the code constants. A new code also decides by its number which records a file holds.
  if (code >= code_on_b_4700) {
    const int p = page_design;
    c.record(4, [&] { c.i4(selection(p, S, sel_load_case)); });
    factor_record(c, {FactorCell{p, S, pos_g_aux1}, FactorCell{p, S, pos_g_aux2}, FactorCell{p, S, pos_g_e0},
                      FactorCell{p, S, pos_g}, FactorCell{p, S, pos_q}});
    factor_record(c, {FactorCell{p, S, pos_concrete}, FactorCell{p, S, pos_steel}});
  }
  if (code >= code_din_1045_1) {
    // The plates of all five sections are read back, not only those of section 1.
    c.record(4, [&] { c.i4(d.punching_check); });
    c.record(20, [&] {
      for (int s = 1; s <= max_sections; ++s) c.i4(d.nail_plate_shape[s]);
    });
    // All sizes come first, then all widths: 2 times 5 reals make 40 bytes. This and the 20-byte
    // shape records fix max_sections at 5.
    c.record(40, [&] {
      for (int s = 1; s <= max_sections; ++s) c.r4(d.nail_plate_size[s]);
      for (int s = 1; s <= max_sections; ++s) c.r4(d.nail_plate_width[s]);
    });
    c.record(20, [&] {
      for (int s = 1; s <= max_sections; ++s) c.i4(d.anchor_plate_shape[s]);
    });
    c.record(40, [&] {
      for (int s = 1; s <= max_sections; ++s) c.r4(d.anchor_plate_size[s]);
      for (int s = 1; s <= max_sections; ++s) c.r4(d.anchor_plate_width[s]);
    });
    // A circular plate has a size but no width, so a width left in the file is cleared. Group 6
    // repeats this after reading its own plate records.
    if (reading) {
      for (int s = 1; s <= max_sections; ++s) {
        if (d.nail_plate_shape[s] == plate_circle) d.nail_plate_width[s] = 0.0f;
        if (d.anchor_plate_shape[s] == plate_circle) d.anchor_plate_width[s] = 0.0f;
      }
    }
  }

  // T65 to T68: the report switches.
  for (int i = 1; i <= report_flag_count; ++i) c.record(4, [&] { c.i4(report_section_flags[i]); });
  ReportGraphicOptions& g = report_graphic_options;
  // The record has exactly seven items. Entries 8 and 9 of large_graphic and entry 9 of
  // graphic_scale are stored in group 1.
  c.record(28, [&] {
    for (int k = 1; k <= 7; ++k) c.i4(g.large_graphic[k]);
  });
  c.record(28, [&] {
    for (int k = 1; k <= 7; ++k) c.i4(g.graphic_scale[k]);
  });
  c.record(4, [&] { c.i4(report_section_flags.report_flag_0); });
  // Must stay behind the last core record, since the end of the core records is also where group 1
  // begins.
  c.mark_core_end();
}

// ---- appended groups -------------------------------------------------------------------------------

namespace {

// The values of one section in 14 records, nail and anchor values paired where both exist. The
// steel areas and yield values of the section are left to group 11.
void walk_section_values(TaskFileCodec& c, int32 j) {
  auto& v = wall_section_table.section_values[j];
  c.record(8, [&] {
    c.r4(v[sv_foot_x]);
    c.r4(v[sv_foot_y]);
  });
  c.record(8, [&] {
    c.r4(v[sv_head_x]);
    c.r4(v[sv_head_y]);
  });
  c.record(4, [&] { c.r4(v[sv_wall_thickness]); });
  c.record(4, [&] { c.r4(v[sv_wall_unit_weight]); });
  c.record(4, [&] { c.r4(v[sv_first_row_distance]); });
  c.record(4, [&] { c.r4(v[sv_row_spacing]); });
  c.record(8, [&] {
    c.r4(v[sv_horizontal_spacing]);
    c.r4(v[sv_anchor_extra]);
  });
  c.record(8, [&] {
    c.r4(v[sv_nail_length]);
    c.r4(v[sv_anchor_length]);
  });
  c.record(4, [&] { c.r4(v[sv_anchor_body_length]); });
  c.record(8, [&] {
    c.r4(v[sv_nail_inclination]);
    c.r4(v[sv_anchor_inclination]);
  });
  c.record(8, [&] {
    c.r4(v[sv_bond_limit_force]);
    c.r4(v[sv_anchor_force]);
  });
  c.record(4, [&] { c.r4(v[sv_prestress_force]); });
  c.record(8, [&] {
    c.r4(v[sv_nail_spring]);
    c.r4(v[sv_anchor_spring]);
  });
  c.record(4, [&] { c.r4(v[sv_body_back_inclination]); });
}

void group_1(TaskFileCodec& c) {
  ReportGraphicOptions& g = report_graphic_options;
  SlipSurfaceOptions& opt = slip_surface_options;
  RecalculationInput& rc = recalculation_input;
  c.record(4, [&] { c.i4(g.large_graphic[8]); });
  c.record(8, [&] {
    c.i4(g.large_graphic[9]);
    c.i4(g.graphic_scale[9]);
  });
  // The mode decides whether the next two records are present, and also the circle record of group
  // 11, so it is read before either test.
  c.record(4, [&] { c.i4(opt.slip_surface_mode); });
  if (opt.slip_surface_mode == recalculate_slip_surfaces) {
    c.record(12, [&] {
      c.r4(rc.kink_x);
      c.r4(rc.kink_y);
      c.r4(rc.end_x);
    });
    if (c.reading()) {
      // The number of bodies read in T26 is put to use now that the mode is known: one body
      // switches the two-body method off, two bodies switch the one-body method off. Group 13,
      // where present, replaces both switches with stored ones.
      if (rc.sliding_bodies == one_sliding_body) opt.method_two_bodies = toggle_off;
      if (rc.sliding_bodies == two_sliding_bodies) opt.method_one_body = toggle_off;
    }
    c.record(8, [&] {
      c.r4(rc.circle_x);
      c.r4(rc.circle_y);
    });
  }
  c.record(4, [&] { c.r4(circle_search_input.radius_step); });
  // In recalculation mode the value read as radius step also serves as the circle's radius. Files
  // that reach group 11 carry a radius of their own, which then replaces this one.
  if (c.reading() && opt.slip_surface_mode == recalculate_slip_surfaces)
    rc.circle_radius = circle_search_input.radius_step;
}

void group_3(TaskFileCodec& c) {
  CurrentWallSection& w = current_wall_section;
  c.record(4, [&] { c.i4(wall_section_table.wall_type[1]); });
  // The working copy still has to hold wall section 1, as the core records left it. These are the
  // anchor values that T9 to T14 have no place for.
  c.record(12, [&] {
    c.r4(w.anchor_extra);
    c.r4(w.anchor_length);
    c.r4(w.anchor_body_length);
  });
  c.record(16, [&] {
    c.r4(w.anchor_inclination);
    c.r4(w.anchor_force);
    c.r4(w.prestress_force);
    c.r4(w.anchor_spring);
  });
}

void group_5(TaskFileCodec& c) {
  WallSectionTable& t = wall_section_table;
  // A count of 0 is refused here, unlike in the other tables: a task has at least one wall
  // section. Groups 6, 7 and 11 loop over this count without storing it again.
  c.record(4, [&] { c.count(t.section_count, 1, max_sections, "wall sections"); });
  for (int32 j = 1; j <= t.section_count; ++j) {
    c.record(8, [&] { c.text(t.section_names[j], section_name_length); });
    c.record(4, [&] { c.count(t.nail_row_count[j], 0, max_rows, "section rows"); });
    walk_section_values(c, j);
    // Only the first ten columns, as in T14. The area and proof stress columns of the same rows
    // follow in group 11, which relies on the row counts read here.
    for (int32 k = 1; k <= t.nail_row_count[j]; ++k)
      c.record(40, [&] {
        for (int col = 1; col <= shown_row_columns; ++col) c.r4(t.nail_tables[j][k][col]);
      });
  }
  c.record(4, [&] { c.i4(ground_surface_lines.surfaces_identical); });
}

void group_6(TaskFileCodec& c) {
  FacingDesignInput& d = facing_design_input;
  for (int32 j = 1; j <= wall_section_table.section_count; ++j) {
    c.record(8, [&] {
      c.i4(d.concrete_grade[j]);
      c.i4(d.steel_grade[j]);
    });
    c.record(8, [&] {
      c.r4(d.cover_earth[j]);
      c.r4(d.cover_air[j]);
    });
    c.record(4, [&] { c.r4(d.min_row_spacing[j]); });
    // The code is tested as well as the switch because punching_check is in the file only from
    // code_din_1045_1 on. With a lower code the field keeps what it held before, and the switch
    // alone could make the reader expect plate records that are not there.
    if (d.punching_check == toggle_on && d.design_code >= code_din_1045_1) {
      c.record(4, [&] { c.i4(d.nail_plate_shape[j]); });
      c.record(8, [&] {
        c.r4(d.nail_plate_size[j]);
        c.r4(d.nail_plate_width[j]);
      });
      c.record(4, [&] { c.i4(d.anchor_plate_shape[j]); });
      c.record(8, [&] {
        c.r4(d.anchor_plate_size[j]);
        c.r4(d.anchor_plate_width[j]);
      });
    }
    if (c.reading()) {
      if (d.nail_plate_shape[j] == plate_circle) d.nail_plate_width[j] = 0.0f;
      if (d.anchor_plate_shape[j] == plate_circle) d.anchor_plate_width[j] = 0.0f;
    }
  }
}

void group_8(TaskFileCodec& c) {
  Polyline& fin = ground_surface_lines.final_surface;
  c.record(4, [&] { c.count(fin.point_count, 0, max_points, "final surface points"); });
  if (c.reading() && fin.point_count == 0) throw StopReading{};
  for (int32 i = 1; i <= fin.point_count; ++i)
    c.record(8, [&] {
      c.r4(fin.x[i]);
      c.r4(fin.y[i]);
    });
  // Line 0 of the layer lines is the final ground surface.
  layer_lines.point_count[0] = fin.point_count;
  if (c.reading()) {
    for (int32 i = 1; i <= max_points; ++i) {
      layer_lines.line_x[0][i] = fin.x[i];
      layer_lines.line_y[0][i] = fin.y[i];
    }
  }
}

void group_9(TaskFileCodec& c) {
  // No counts are stored here. Switches and load counts come from T20 to T24, and with both
  // switches off the group has no records at all.
  if (option_switches[switch_line_loads_present] == toggle_on)
    for (int32 j = 1; j <= line_load_table.load_count; ++j) c.record(4, [&] { c.i4(line_load_table.from_stage[j]); });
  if (option_switches[switch_area_loads_present] == toggle_on)
    for (int32 j = 1; j <= area_load_table.load_count; ++j) c.record(4, [&] { c.i4(area_load_table.from_stage[j]); });
}

void group_11(TaskFileCodec& c) {
  CurrentWallSection& w = current_wall_section;
  WallSectionTable& t = wall_section_table;
  c.record(16, [&] {
    c.r4(w.nail_area);
    c.r4(w.anchor_area);
    c.r4(w.nail_yield);
    c.r4(w.anchor_yield);
  });
  // The rows of section 1 go out through the working copy first and again in the section table
  // below. Both loops depend on counts read earlier, in T13 and in group 5.
  for (int32 i = 1; i <= w.current_row_count; ++i)
    c.record(8, [&] {
      c.r4(w.nail_row_table[i][col_area]);
      c.r4(w.nail_row_table[i][col_proof_stress]);
    });
  for (int32 j = 1; j <= t.section_count; ++j) {
    c.record(8, [&] {
      c.r4(t.section_values[j][sv_nail_area]);
      c.r4(t.section_values[j][sv_anchor_area]);
    });
    c.record(8, [&] {
      c.r4(t.section_values[j][sv_nail_yield]);
      c.r4(t.section_values[j][sv_anchor_yield]);
    });
    for (int32 k = 1; k <= t.nail_row_count[j]; ++k)
      c.record(8, [&] {
        c.r4(t.nail_tables[j][k][col_area]);
        c.r4(t.nail_tables[j][k][col_proof_stress]);
      });
  }
  // The mode read in group 1 decides on this record. It repeats the centre stored there and gives
  // the radius an item of its own, apart from the radius step.
  if (slip_surface_options.slip_surface_mode == recalculate_slip_surfaces)
    c.record(12, [&] {
      c.r4(recalculation_input.circle_x);
      c.r4(recalculation_input.circle_y);
      c.r4(recalculation_input.circle_radius);
    });
  capacity_selections(c, S);
  capacity_factors(c, S);
  capacity_selections(c, F);
  capacity_factors(c, F);
}

void group_12(TaskFileCodec& c) {
  // Completes the area loads of T24, one real for each load in table order. The records are
  // present only under the same switch.
  if (option_switches[switch_area_loads_present] == toggle_on)
    for (int32 j = 1; j <= area_load_table.load_count; ++j) c.record(4, [&] { c.r4(area_load_table.load_end[j]); });
  c.record(4, [&] { c.i4(slip_surface_options.capacity_lengths); });
}

void group_13(TaskFileCodec& c) {
  SlipSurfaceOptions& opt = slip_surface_options;
  // These stored switches replace what group 1 derived from the number of sliding bodies.
  c.record(12, [&] {
    c.i4(opt.method_one_body);
    c.i4(opt.method_two_bodies);
    c.i4(opt.method_circles);
  });
  page_selections(c, page_polygon2);
  polygon_factors(c, page_polygon2);
}

void group_15(TaskFileCodec& c) {
  // The records alternate between page 2 and page 3: first pos_e_g for both pages, then pos_e_q
  // for both.
  factor_record(c, {FactorCell{page_polygon2, S, pos_e_g}, FactorCell{page_polygon2, F, pos_e_g}});
  factor_record(c, {FactorCell{page_circle, S, pos_e_g}, FactorCell{page_circle, F, pos_e_g}});
  factor_record(c, {FactorCell{page_polygon2, S, pos_e_q}, FactorCell{page_polygon2, F, pos_e_q}});
  factor_record(c, {FactorCell{page_circle, S, pos_e_q}, FactorCell{page_circle, F, pos_e_q}});
}

}  // namespace

void walk_group(TaskFileCodec& c, int group) {
  // Groups have to be walked in ascending order after the core records, because later ones use
  // what earlier ones read: group 11, for example, needs the mode from group 1 and the section and
  // row counts from group 5.
  switch (group) {
    case 1:
      group_1(c);
      break;
    case 2:
      c.record(4, [&] { c.i4(slip_surface_options.safety_rule); });
      break;
    case 3:
      group_3(c);
      break;
    case 4:
      // Only section 1 has a value here. Group 6 stores the spacing for each section and so
      // replaces it in files that go that far.
      c.record(4, [&] { c.r4(facing_design_input.min_row_spacing[1]); });
      break;
    case 5:
      group_5(c);
      break;
    case 6:
      group_6(c);
      break;
    case 7:
      // Section 1 is stored again although group 3 already holds its wall type; when both are
      // read, this value stands.
      for (int32 j = 1; j <= wall_section_table.section_count; ++j)
        c.record(4, [&] { c.i4(wall_section_table.wall_type[j]); });
      break;
    case 8:
      group_8(c);
      break;
    case 9:
      group_9(c);
      break;
    case 10:
      c.record(4, [&] { c.i4(slip_surface_options.minimum_earth_pressure); });
      break;
    case 11:
      group_11(c);
      break;
    case 12:
      group_12(c);
      break;
    case 13:
      group_13(c);
      break;
    case 14:
      c.record(4, [&] { c.i4(slip_surface_options.capacity_check); });
      break;
    case 15:
      group_15(c);
      break;
    case 16:
      // The same two cells are in the core records from code_on_b_4700 on. For lower codes this is
      // their only place in the file; otherwise the value read here is the one that stays.
      factor_record(c, {FactorCell{page_design, S, pos_g}, FactorCell{page_design, S, pos_q}});
      break;
    case 17:
      factor_record(c, {FactorCell{page_circle, S, pos_water}, FactorCell{page_circle, F, pos_water}});
      break;
    case 18:
      factor_record(c, {FactorCell{page_bearing, S, pos_water}});
      break;
    default:
      // Thrown before the mark below, so mark_group_end is not called with an index outside
      // group_end.
      throw std::logic_error("no such record group");
  }
  // A group without records still gets its mark: with no loads present, group_end[9] equals
  // group_end[8].
  c.mark_group_end(group);
}

}  // namespace task
