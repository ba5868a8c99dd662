// The row layout of the current wall section from its outline and its definition values. Each
// cell it changes is noted in order, so that the masks show it with its undo entry.
#include "calc/geometry/section_rows.h"

#include <cmath>

#include "calc/geometry/intersections.h"
#include "calc/geometry/wall_outline_data.h"
#include "core/constants.h"
#include "core/messages.h"
#include "core/shared_helpers.h"

namespace calc {

namespace {

using task::CurrentWallSection;

// Message: a row head from row 2 on lies below the wall foot.
constexpr int32 row_below_foot_message = 7097;

// The columns of a row that hold its values (all but the head point).
constexpr int32 value_columns[] = {1, 2, 3, 4, 5, 6, 7, 8, 11, 12};

// Wall inclination against the vertical and the offsets of the air-side face.
struct WallAngle {
  real a;
  real ox;
  real oy;
};

WallAngle wall_angle(const CurrentWallSection& w) {
  const real dy = w.head_y - w.foot_y;
  const real t = w.wall_thickness;
  if (std::fabs(dy) > 0.0f) {
    const real a = std::atan((w.head_x - w.foot_x) / dy);
    return {a, t * std::cos(a), t * std::sin(a)};
  }
  return {0.0f, t, 0.0f};
}

class RowLayout {
 public:
  RowLayout(CurrentWallSection& w, SectionRowsChanges& changes) : w_(w), changes_(changes), g_(wall_angle(w)) {}

  void outline() const {
    auto& o = wall_outline;
    o.x[1] = w_.head_x;
    o.y[1] = w_.head_y;
    o.x[2] = w_.foot_x;
    o.y[2] = w_.foot_y;
    o.x[3] = w_.foot_x - g_.ox;
    o.y[3] = w_.foot_y + g_.oy;
    o.x[4] = w_.head_x - g_.ox;
    o.y[4] = w_.head_y + g_.oy;
    o.point_count = 4;
    o.first_base_index = 2;
    o.second_base_index = 3;
  }

  // The section holds rows: a row with a distance (cleared rows keep none).
  bool has_rows() const {
    for (int32 r = 1; r <= w_.current_row_count; ++r) {
      if (w_.nail_row_table[r][task::col_distance] != 0.0f) return true;
    }
    return false;
  }

  // Head points of rows 1..count from their distances; no cell changes.
  void head_points_from_distances() {
    const real tan_a = std::tan(g_.a);
    real x = centre_top_x();
    real y = centre_top_y();
    for (int32 r = 1; r <= w_.current_row_count; ++r) {
      const real d = w_.nail_row_table[r][task::col_distance];
      x = x - d * tan_a;
      y = y - d;
      w_.nail_row_table[r][task::col_head_x] = x;
      w_.nail_row_table[r][task::col_head_y] = y;
    }
  }

  // Rows laid out again from the first-row distance and the row spacing. Every row receives the
  // definition values; with `keep_values` the rows that were there before and still lie on the
  // wall keep their own (length, inclination, forces, ...) and only the rows added below receive
  // them, and the lengths stay as they stand (no alignment to the back face).
  void generate_rows(bool keep_values = false) {
    if (!(w_.row_spacing > 0.0f)) return;
    const int32 q = w_.current_row_count;
    const real tan_a = std::tan(g_.a);
    auto& rows = w_.nail_row_table;

    rows[1][task::col_distance] = w_.first_row_distance;
    rows[1][task::col_head_x] = centre_top_x() - w_.first_row_distance * tan_a;
    rows[1][task::col_head_y] = centre_top_y() - w_.first_row_distance;
    int32 n = 1;
    while (n < task::max_rows && rows[n][task::col_head_y] - w_.row_spacing > w_.foot_y) {
      rows[n + 1][task::col_distance] = w_.row_spacing;
      rows[n + 1][task::col_head_x] = rows[n][task::col_head_x] - w_.row_spacing * tan_a;
      rows[n + 1][task::col_head_y] = rows[n][task::col_head_y] - w_.row_spacing;
      ++n;
    }
    for (int32 r = 1; r <= n; ++r) {
      if (keep_values && r <= q) {
        changes_.cells.push_back({r, task::col_distance, row_cell_change::set, rows[r][task::col_distance]});
      } else {
        give_section_values(r);
      }
    }
    w_.current_row_count = n;

    // Rows no longer generated lose their values; their head points stay.
    for (int32 r = n + 1; r <= q; ++r) {
      for (int32 c : value_columns) clear(r, c);
    }
    // New rows that received nothing are dropped again, from the last one up to the
    // first that holds a value.
    for (int32 r = n; r > q; --r) {
      if (!row_is_empty(r)) break;
      rows[r][task::col_distance] = 0.0f;
      changes_.cells.push_back({r, task::col_distance, row_cell_change::dropped, 0.0f});
      w_.current_row_count = r - 1;
    }
    changes_.rows_laid_out = true;
    if (!keep_values && w_.body_back_inclination != 0.0f) align_to_back_face();
  }

  // One definition value carried into the rows of one kind (or both).
  enum class row_kind { nails, anchors, both };

  void carry_value(int32 column, real nail_value, real anchor_value, row_kind kinds,
                   bool nail_only_when_positive = false) {
    for (int32 r = 1; r <= w_.current_row_count; ++r) {
      const bool anchor = is_anchor_row(r);
      if (anchor && kinds == row_kind::nails) continue;
      if (!anchor && kinds == row_kind::anchors) continue;
      if (!anchor && nail_only_when_positive && !(nail_value > 0.0f)) continue;
      set(r, column, anchor ? anchor_value : nail_value);
    }
  }

  void carry_body_length() {
    const bool all_rows = anchor_wall();
    for (int32 r = 1; r <= w_.current_row_count; ++r) {
      if (all_rows || w_.nail_row_table[r][task::col_body_length] > 0.0f) {
        set(r, task::col_body_length, w_.anchor_body_length);
      }
    }
  }

  // Row lengths of the wall's own kind aligned to the back face of the nailed body,
  // which passes through the end of the last row of that kind.
  void align_to_back_face() {
    const int32 n = w_.current_row_count;
    if (n < 2) return;
    const bool anchors = anchor_wall();
    auto own_kind = [&](int32 r) {
      const real body = w_.nail_row_table[r][task::col_body_length];
      return anchors ? body > 0.0f : body == 0.0f;
    };
    int32 reference = n;
    for (int32 r = n; r >= 1; --r) {
      if (own_kind(r)) {
        reference = r;
        break;
      }
    }
    const real ex = row_end_x(reference);
    const real ey = row_end_y(reference);
    const real b = w_.body_back_inclination;

    for (int32 r = n - 1; r >= 1; --r) {
      if (!own_kind(r)) continue;
      const real hx = w_.nail_row_table[r][task::col_head_x];
      const real hy = w_.nail_row_table[r][task::col_head_y];
      const real rx = row_end_x(r);
      const real ry = row_end_y(r);
      if (b == 0.0f) {
        // The row's axis cut with the vertical through the reference end.
        if (rx == hx) continue;
        const real y = core::interpolate_linear(hy, ry, hx, rx, ex);
        set(r, task::col_length, distance(hx, hy, ex, y));
      } else {
        const real m = std::tan((0.5f - b / 180.0f) * core::pi);
        real xs = 0.0f;
        real ys = 0.0f;
        int32 flag = no_crossing;
        // The slope-line family: its only vertical slopes are the steep ones, whereas the line
        // family would take a back face of about 32.5 degrees (slope 1.5708) for a vertical one.
        intersect_slope_line_segment(ex, ey, m, hx, hy, rx, ry, xs, ys, flag);
        if (flag == crossing_found) set(r, task::col_length, distance(hx, hy, xs, ys));
      }
    }
  }

  // The back inclination of the nailed body taken from the wall's own.
  void back_inclination_from_wall() {
    w_.body_back_inclination = g_.a / core::pi * 180.0f;
    changes_.back_inclination_from_wall = true;
  }

  // Distances recomputed from the head heights of the rows (a row point was moved).
  void distances_from_head_heights() {
    auto& rows = w_.nail_row_table;
    if (w_.current_row_count < 1) return;
    // Row 1 is measured from the top of the wall centre line, as its head point is.
    set(1, task::col_distance, centre_top_y() - rows[1][task::col_head_y]);
    for (int32 r = 2; r <= w_.current_row_count; ++r) {
      rows[r][task::col_distance] = rows[r - 1][task::col_head_y] - rows[r][task::col_head_y];
    }
  }

  void report_rows_below_foot() const {
    for (int32 r = 2; r <= w_.current_row_count; ++r) {
      if (w_.nail_row_table[r][task::col_head_y] < w_.foot_y) core::report_message(row_below_foot_message);
    }
  }

 private:
  CurrentWallSection& w_;
  SectionRowsChanges& changes_;
  const WallAngle g_;

  // Top of the wall centre line, from which row 1's distance is measured.
  real centre_top_x() const { return w_.head_x - g_.ox / 2.0f; }
  real centre_top_y() const { return w_.head_y + g_.oy / 2.0f; }

  void set(int32 r, int32 column, real value) {
    w_.nail_row_table[r][column] = value;
    changes_.cells.push_back({r, column, row_cell_change::set, value});
  }

  void clear(int32 r, int32 column) {
    w_.nail_row_table[r][column] = 0.0f;
    changes_.cells.push_back({r, column, row_cell_change::cleared, 0.0f});
  }

  bool is_anchor_row(int32 r) const { return w_.nail_row_table[r][task::col_body_length] != 0.0f; }

  static bool anchor_wall() {
    const int32 s = task::wall_section_table.current_section;
    return task::wall_section_table.wall_type.contains(s) &&
           task::wall_section_table.wall_type[s] == task::anchor_wall;
  }

  // The definition values a generated row receives, by its kind.
  void give_section_values(int32 r) {
    auto& row = w_.nail_row_table[r];
    if (is_anchor_row(r)) {
      if (w_.anchor_length != 0.0f) row[task::col_length] = w_.anchor_length;
      if (w_.anchor_inclination != 0.0f) row[task::col_inclination] = w_.anchor_inclination;
      row[task::col_anchor_force] = w_.anchor_force;
      row[task::col_spring] = w_.anchor_spring;
      row[task::col_area] = w_.anchor_area;
      row[task::col_proof_stress] = w_.anchor_yield;
    } else {
      if (w_.nail_length > 0.0f) row[task::col_length] = w_.nail_length;
      row[task::col_inclination] = w_.nail_inclination;
      row[task::col_nail_force] = w_.bond_limit_force;
      row[task::col_spring] = w_.nail_spring;
      row[task::col_area] = w_.nail_area;
      row[task::col_proof_stress] = w_.nail_yield;
    }
    for (int32 c : value_columns) changes_.cells.push_back({r, c, row_cell_change::set, row[c]});
  }

  // True when a row holds nothing besides its distance and head point.
  bool row_is_empty(int32 r) const {
    for (int32 c : {2, 3, 4, 5, 6, 7, 8, 11, 12}) {
      if (w_.nail_row_table[r][c] != 0.0f) return false;
    }
    return true;
  }

  static real radians(real degrees) { return degrees / 180.0f * core::pi; }

  real row_end_x(int32 r) const {
    const auto& row = w_.nail_row_table[r];
    return row[task::col_head_x] + row[task::col_length] * std::cos(g_.a + radians(row[task::col_inclination]));
  }

  real row_end_y(int32 r) const {
    const auto& row = w_.nail_row_table[r];
    return row[task::col_head_y] - row[task::col_length] * std::sin(g_.a + radians(row[task::col_inclination]));
  }

  static real distance(real xa, real ya, real xb, real yb) {
    const real dx = xb - xa;
    const real dy = yb - ya;
    return std::sqrt(dx * dx + dy * dy);
  }
};

}  // namespace

SectionRowsChanges update_section_rows(CurrentWallSection& w, int32 mode) {
  SectionRowsChanges changes;
  RowLayout rows(w, changes);
  using kind = RowLayout::row_kind;
  switch (mode) {
    case -1:
      rows.outline();
      rows.head_points_from_distances();
      break;
    case 0:
      // The foot or head moved: the rows are laid out again on the wall as it now stands, so
      // that none is left below a raised foot and a lowered foot gets rows down to it; each row
      // still on the wall keeps its values. Without a row spacing the heads move with the wall.
      rows.outline();
      if (!rows.has_rows()) {
        rows.generate_rows();
      } else if (w.row_spacing > 0.0f) {
        rows.generate_rows(true);
      } else {
        rows.head_points_from_distances();
      }
      break;
    case 1:
      // The thickness changed: the rows keep their values, their heads move with the centre
      // line. A section without rows (none, or only cleared ones) has them laid out.
      rows.outline();
      if (rows.has_rows()) {
        rows.head_points_from_distances();
      } else {
        rows.generate_rows();
      }
      break;
    case 2:
    case 3:
      rows.generate_rows();
      break;
    case 4:
      rows.carry_value(task::col_length, w.nail_length, w.anchor_length, kind::both, true);
      if (w.body_back_inclination != 0.0f) rows.align_to_back_face();
      break;
    case 5:
      rows.carry_value(task::col_inclination, w.nail_inclination, w.anchor_inclination, kind::both);
      if (w.body_back_inclination != 0.0f) rows.align_to_back_face();
      break;
    case 6:
      rows.carry_value(task::col_nail_force, w.bond_limit_force, 0.0f, kind::nails);
      break;
    case 7:
      rows.align_to_back_face();
      break;
    case 8:
      rows.head_points_from_distances();
      rows.report_rows_below_foot();
      break;
    case 9:
      rows.back_inclination_from_wall();
      break;
    case 10:
      rows.carry_value(task::col_spring, w.nail_spring, w.anchor_spring, kind::both);
      break;
    case 12:
      rows.carry_value(task::col_anchor_force, 0.0f, w.anchor_force, kind::anchors);
      break;
    case 13:
      rows.carry_value(task::col_prestress, 0.0f, w.prestress_force, kind::anchors);
      break;
    case 14:
      rows.carry_body_length();
      break;
    case 15:
      rows.head_points_from_distances();
      break;
    case 16:
      rows.distances_from_head_heights();
      break;
    case 17:
      rows.carry_value(task::col_area, w.nail_area, w.anchor_area, kind::both);
      break;
    case 18:
      rows.carry_value(task::col_proof_stress, w.nail_yield, w.anchor_yield, kind::both);
      break;
    default:
      break;
  }
  store_section_rows(w);
  return changes;
}

void store_section_rows(const CurrentWallSection& w) {
  auto& table = task::wall_section_table;
  const int32 s = table.current_section;
  if (s > 0 && table.nail_row_count.contains(s)) {
    table.nail_row_count[s] = w.current_row_count;
    for (int32 r = 1; r <= w.current_row_count; ++r) table.nail_tables[s][r] = w.nail_row_table[r];
  }
  auto& all = task::all_nail_rows;
  int32 k = 0;
  for (int32 section = 1; section <= table.section_count && section <= task::max_sections; ++section) {
    for (int32 r = 1; r <= table.nail_row_count[section] && r <= task::max_rows; ++r) {
      ++k;
      all.rows[k] = table.nail_tables[section][r];
      all.entry_section[k] = section;
      all.entry_row[k] = r;
      all.position[section][r] = k;
    }
  }
  all.entry_count = k;
}

}  // namespace calc
