// The equations of the facing beam: every element is a beam on elastic bedding described by
// four constants; continuity, springs and loads at the nodes give a banded system, which is
// equilibrated, eliminated block by block with row exchange and solved in double precision.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "calc/facing/facing_beam.h"
#include "calc/facing/facing_beam_data.h"
#include "core/messages.h"
#include "core/program_state.h"

namespace calc {

namespace {

// Both solving steps share this one model. assemble_facing_beam_system fills band, right_side and
// equation_count; solve_band_system consumes them and leaves four constants per element in
// solution[bedding_case]. The order is fixed, and the system must be assembled again before each
// further solve, because elimination overwrites it.
FacingBeamModel& bm = facing_beam_model;

// This is an absolute threshold. It is compared only after the rows are equilibrated, so that rows
// holding plain deflections and rows multiplied by a bending stiffness are judged on one scale.
constexpr double pivot_limit = 1e-9;
// Depths are single precision values from separate tables, so two of them count as equal when they
// differ by less than this, not when they match exactly.
constexpr real same_depth = 1e-4f;

using Row = std::array<double, beam_band_width>;

// One equation row: the coefficients of the element above (columns 1-4) and below (5-8).
struct Equation {
  Row a{};
  double rhs = 0.0;
};

// The cast comes before the multiplication so that the product is formed in double precision.
double stiffness(int32 e) { return static_cast<double>(bm.element_modulus[e]) * bm.element_inertia[e]; }

// The factor turns a derivative into the quantity an equation needs: 1 for deflection or slope,
// the bending stiffness for moment or shear terms, a spring constant for a spring reaction.
std::array<double, 4> scaled(int32 bedding_case, int32 e, int32 derivative, double x, double factor) {
  std::array<double, 4> v = bedded_beam_shape_values(bedding_case, e, derivative, x);
  for (double& c : v) c *= factor;
  return v;
}

// The terms are added, not assigned, so a stiffness term and a spring term can share the same four
// columns. Offset 0 addresses the element above, offset 4 the one below.
void put(Equation& eq, int32 offset, const std::array<double, 4>& v, double sign) {
  for (int32 i = 0; i < 4; ++i) eq.a[offset + i] += sign * v[i];
}

bool write_row(int32 row, const Equation& eq) {
  // Callers increment the row before the call, so this check stops a write past the end of the
  // band. The false result ends the assembly.
  if (row > beam_max_equations) {
    core::report_message(8001);
    return false;
  }
  for (int32 c = 1; c <= beam_band_width; ++c) bm.band[row][c] = eq.a[c - 1];
  bm.right_side[row] = eq.rhs;
  return true;
}

int32 support_type_at(int32 node) {
  // The support index is the part of the node code between the two units; the sign of the code
  // plays no role in it. An index above node_several_supports means that no single support is
  // named, so the first one at the node's depth decides the type.
  const int32 index = (std::abs(bm.node_code[node]) % node_section_unit) / node_support_unit;
  if (index <= 0) return 0;
  if (index <= node_several_supports) return bm.support_type[index];
  for (int32 i = 1; i <= bm.support_count; ++i) {
    if (std::fabs(bm.support_depth[i] - bm.node_depth[node]) < same_depth) return bm.support_type[i];
  }
  return 0;
}

// The two equations at an end of the beam (head: element 1 at x = 0, foot: last element at
// its length; the foot mirrors the signs of the springs and loads).
bool end_equations(int32 bc, int32 combination, int32 node, int32 e, double x, double sign, int32& row) {
  double f = 0, m = 0, cr = 0, ct = 0;
  node_springs_and_loads(node, combination, f, m, cr, ct);
  const int32 type = support_type_at(node);
  const double ei = stiffness(e);
  Equation one, two;
  // Each branch yields exactly two equations. A fixed deflection or slope replaces the matching
  // shear or moment equation: a clamped end fixes both, a hinge keeps the moment equation, a
  // sliding support keeps the shear equation, and any other end keeps both together with their
  // springs.
  if (type == support_clamped) {
    put(one, 0, scaled(bc, e, 0, x, 1.0), 1.0);
    put(two, 0, scaled(bc, e, 1, x, 1.0), 1.0);
  } else if (type == support_hinged) {
    put(one, 0, scaled(bc, e, 0, x, 1.0), 1.0);
    put(two, 0, scaled(bc, e, 2, x, ei), 1.0);
    put(two, 0, scaled(bc, e, 1, x, cr), -sign);
    two.rhs = -sign * m;
  } else if (type == support_sliding) {
    put(one, 0, scaled(bc, e, 1, x, 1.0), 1.0);
    put(two, 0, scaled(bc, e, 3, x, ei), 1.0);
    put(two, 0, scaled(bc, e, 0, x, ct), sign);
    two.rhs = sign * f;
  } else {
    put(one, 0, scaled(bc, e, 2, x, ei), 1.0);
    put(one, 0, scaled(bc, e, 1, x, cr), -sign);
    one.rhs = -sign * m;
    put(two, 0, scaled(bc, e, 3, x, ei), 1.0);
    put(two, 0, scaled(bc, e, 0, x, ct), sign);
    two.rhs = sign * f;
  }
  return write_row(++row, one) && write_row(++row, two);
}

bool inner_equations(int32 bc, int32 combination, int32 node, int32& row) {
  const int32 above = node - 1;
  const int32 below = node;
  const double la = bm.element_length[above];
  const double eia = stiffness(above);
  const double eib = stiffness(below);
  std::array<Equation, 4> eq;
  double f = 0, m = 0, cr = 0, ct = 0;
  node_springs_and_loads(node, combination, f, m, cr, ct);
  const int32 type = bm.node_code[node] < 0 ? 0 : support_type_at(node);
  // A negative node code makes the node an ordinary continuous one whatever support lies there.
  // Its force comes from node_load and its moment is dropped, while the springs found above stay
  // in effect.
  if (bm.node_code[node] < 0) {
    f = bm.node_load[node];
    m = 0.0;
  }
  // This writes value above minus value below: the end of the upper element against the start of
  // the lower one. With the stiffnesses as factors, the right side is then the jump in moment or
  // shear that a load causes.
  auto continuity = [&](Equation& e, int32 derivative, double fa, double fb) {
    put(e, 0, scaled(bc, above, derivative, la, fa), 1.0);
    put(e, 4, scaled(bc, below, derivative, 0.0, fb), -1.0);
  };
  // A clamped node fixes deflection and slope separately on both sides, which uncouples the two
  // elements. Rows 1 and 3 touch only the upper element, rows 2 and 4 only the lower one, so the
  // solver meets zero pivots here and depends on its row exchange.
  if (type == support_clamped) {
    put(eq[0], 0, scaled(bc, above, 0, la, 1.0), 1.0);
    put(eq[1], 4, scaled(bc, below, 0, 0.0, 1.0), 1.0);
    put(eq[2], 0, scaled(bc, above, 1, la, 1.0), 1.0);
    put(eq[3], 4, scaled(bc, below, 1, 0.0, 1.0), 1.0);
  } else if (type == support_hinged) {
    put(eq[0], 0, scaled(bc, above, 0, la, 1.0), 1.0);
    put(eq[1], 4, scaled(bc, below, 0, 0.0, 1.0), 1.0);
    continuity(eq[2], 1, 1.0, 1.0);
    continuity(eq[3], 2, eia, eib);
    put(eq[3], 0, scaled(bc, above, 1, la, cr), -1.0);
    eq[3].rhs = m;
  } else if (type == support_sliding) {
    continuity(eq[0], 0, 1.0, 1.0);
    put(eq[1], 0, scaled(bc, above, 1, la, 1.0), 1.0);
    put(eq[2], 4, scaled(bc, below, 1, 0.0, 1.0), 1.0);
    continuity(eq[3], 3, eia, eib);
    put(eq[3], 0, scaled(bc, above, 0, la, ct), -1.0);
    eq[3].rhs = -f;
  } else {
    continuity(eq[0], 0, 1.0, 1.0);
    continuity(eq[1], 1, 1.0, 1.0);
    continuity(eq[2], 2, eia, eib);
    put(eq[2], 0, scaled(bc, above, 1, la, cr), -1.0);
    eq[2].rhs = m;
    continuity(eq[3], 3, eia, eib);
    put(eq[3], 0, scaled(bc, above, 0, la, ct), -1.0);
    eq[3].rhs = -f;
  }
  // Four rows per inner node and two per end give four rows per element. With 3 elements and 4
  // nodes that is 2 + 4 + 4 + 2 = 12.
  for (const Equation& e : eq) {
    if (!write_row(++row, e)) return false;
  }
  return true;
}

// All eight columns and the right side must move together, since a swapped row can carry
// coefficients of the next element.
void swap_rows(int32 r1, int32 r2) {
  for (int32 c = 1; c <= beam_band_width; ++c) std::swap(bm.band[r1][c], bm.band[r2][c]);
  std::swap(bm.right_side[r1], bm.right_side[r2]);
}

}  // namespace

std::array<double, 4> bedded_beam_shape_values(int32 bedding_case, int32 element, int32 derivative, double x) {
  // The lower bound keeps the division for the characteristic length finite where an element has
  // no bedding.
  const double kb = std::max(
      static_cast<double>(bm.element_bedding[bedding_case][element]) * bm.element_bedding_width[element], 1e-30);
  const double l = std::pow(4.0 * stiffness(element) / kb, 0.25);
  const double u = x / l;
  // The four products solve the equation of the bedded beam, and each derivative is again a
  // combination of them. At x = 0 only f4 is 1 and the others are 0, so the deflection there
  // equals the first constant.
  const double f1 = std::sin(u) * std::sinh(u);
  const double f2 = std::sin(u) * std::cosh(u);
  const double f3 = std::cos(u) * std::sinh(u);
  const double f4 = std::cos(u) * std::cosh(u);
  switch (derivative) {
    case 0:
      return {f4, f3, f2, f1};
    case 1:
      return {(f3 - f2) / l, (f4 - f1) / l, (f1 + f4) / l, (f3 + f2) / l};
    case 2: {
      const double d = -l * l / 2.0;
      return {f1 / d, f2 / d, -f3 / d, -f4 / d};
    }
    // Every derivative number other than 0, 1 and 2 ends here and gives the third derivative.
    default: {
      const double d = -l * l * l / 2.0;
      return {(f2 + f3) / d, (f1 + f4) / d, -(f4 - f1) / d, -(f3 - f2) / d};
    }
  }
}

void node_springs_and_loads(int32 node, int32 combination, double& force, double& moment, double& rotational,
                            double& translational) {
  force = moment = rotational = translational = 0.0;
  std::array<int32, 5> flags{};
  decode_support_flags(combination, flags);
  // Supports and loads act only if their type, 1 to 5, is switched on in the combination.
  auto active = [&](int32 type) { return type >= 1 && type <= 5 && flags[type - 1] == 1; };
  const real z = bm.node_depth[node];
  const int32 index = (std::abs(bm.node_code[node]) % node_section_unit) / node_support_unit;
  auto add_support = [&](int32 i) {
    if (!active(bm.support_load_type[i])) return;
    const int32 type = bm.support_type[i];
    // The comparisons rely on the numeric order of the support constants; renumbering them would
    // change which springs count.
    if (type == support_hinged || type >= support_elastic) rotational += bm.rotational_spring[i];
    if (type >= support_sliding) translational += bm.translational_spring[i];
  };
  if (index > node_several_supports) {
    // Here the springs of all active supports at this depth are summed, whereas support_type_at
    // takes the type from the first match.
    for (int32 i = 1; i <= bm.support_count; ++i) {
      if (std::fabs(bm.support_depth[i] - z) < same_depth) add_support(i);
    }
  } else if (index > 0) {
    add_support(index);
  }
  for (int32 j = 1; j <= bm.load_item_count; ++j) {
    if (!active(bm.load_type[j]) || std::fabs(bm.load_top[j] - z) >= same_depth) continue;
    const double value = static_cast<double>(bm.load_value_top[j]) * load_type_factor(bm.load_type[j]);
    if (bm.load_kind[j] == load_point_force) force += value;
    if (bm.load_kind[j] == load_point_moment) moment += value;
  }
}

void assemble_facing_beam_system(int32 bedding_case, int32 combination, int32& count) {
  for (int32 r = 1; r <= beam_max_equations; ++r) {
    bm.band[r].fill(0.0);
    bm.right_side[r] = 0.0;
  }
  bm.equation_count = 0;
  int32 row = 0;
  const int32 last = bm.element_count;
  bool ok = end_equations(bedding_case, combination, 1, 1, 0.0, 1.0, row);
  for (int32 n = 2; ok && n <= bm.node_count - 1; ++n) ok = inner_equations(bedding_case, combination, n, row);
  ok = ok && end_equations(bedding_case, combination, bm.node_count, last, bm.element_length[last], -1.0, row);
  count = row;
  // With a positive run status equation_count stays 0, and solve_band_system then does nothing.
  if (core::program_state.run_status <= 0) bm.equation_count = row;
}

void solve_band_system(int32 bedding_case) {
  const int32 rows = bm.equation_count;
  const int32 blocks = rows / 4;
  double largest = 0.0;
  for (int32 r = 1; r <= rows; ++r) {
    for (int32 c = 1; c <= beam_band_width; ++c) largest = std::max(largest, std::fabs(bm.band[r][c]));
  }
  for (int32 r = 1; r <= rows; ++r) {
    double row_max = 0.0;
    for (int32 c = 1; c <= beam_band_width; ++c) row_max = std::max(row_max, std::fabs(bm.band[r][c]));
    if (row_max <= 0.0) continue;
    // Each row is scaled to the largest coefficient of the whole system. With a largest value of
    // 1e6, a row whose maximum is 2 is multiplied by 500000; the right side gets the same factor,
    // so the solution does not change.
    const double f = largest / row_max;
    for (int32 c = 1; c <= beam_band_width; ++c) bm.band[r][c] *= f;
    bm.right_side[r] *= f;
  }
  for (int32 b = 1; b <= blocks; ++b) {
    const int32 first = 4 * b - 3;
    const bool last_block = b == blocks;
    // Besides its own four rows, a block reaches into the next two, because the last two equations
    // of the node below still contain this element's constants. The last block has no such rows.
    const int32 window = last_block ? 4 : 6;
    const int32 columns = last_block ? 4 : beam_band_width;
    for (int32 k = 1; k <= 4; ++k) {
      const int32 pr = first + k - 1;
      // Rows are exchanged only when the pivot is too small, and the first usable row is taken,
      // not the largest. If there is none, the function returns before solution is touched.
      if (std::fabs(bm.band[pr][k]) < pivot_limit) {
        int32 other = 0;
        for (int32 d = k + 1; d <= window && other == 0; ++d) {
          if (std::fabs(bm.band[first + d - 1][k]) >= pivot_limit) other = first + d - 1;
        }
        if (other == 0) {
          core::report_message(8002);
          return;
        }
        swap_rows(pr, other);
      }
      for (int32 d = k + 1; d <= window; ++d) {
        const int32 r = first + d - 1;
        const double factor = bm.band[r][k] / bm.band[pr][k];
        if (factor == 0.0) continue;
        for (int32 c = k; c <= columns; ++c) bm.band[r][c] -= factor * bm.band[pr][c];
        bm.right_side[r] -= factor * bm.right_side[pr];
      }
    }
    if (!last_block) {
      // The two extra rows now hold only the next element's constants. Moving them to columns 1-4
      // makes them the first two rows of the next block.
      for (int32 r = first + 4; r <= first + 5; ++r) {
        for (int32 c = 1; c <= 4; ++c) {
          bm.band[r][c] = bm.band[r][c + 4];
          bm.band[r][c + 4] = 0.0;
        }
      }
    }
  }
  FacingBeamModel::Column& x = bm.solution[bedding_case];
  for (int32 b = blocks; b >= 1; --b) {
    const int32 first = 4 * b - 3;
    for (int32 k = 4; k >= 1; --k) {
      const int32 r = first + k - 1;
      double sum = bm.right_side[r];
      for (int32 c = k + 1; c <= 4; ++c) sum -= bm.band[r][c] * x[first + c - 1];
      if (b < blocks) {
        // Columns 5-8 belong to the next element, already solved because the blocks run backwards.
        // For block 1, column 5 refers to x[5].
        for (int32 c = 5; c <= beam_band_width; ++c) sum -= bm.band[r][c] * x[first + c - 1];
      }
      x[r] = sum / bm.band[r][k];
    }
  }
}

}  // namespace calc
