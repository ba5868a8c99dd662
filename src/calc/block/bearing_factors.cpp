// The bearing-capacity factors N_d, N_c, N_b of the failure zone: closed formulas for
// the methods of DIN 4017 and the Austrian and Eurocode methods, and the lookups in the
// coefficient tables oenorm.bwt (method 1) and trbwt.seq / trbwt.rnd (method 3).
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "calc/block/block_check.h"
#include "calc/block/block_check_work_data.h"
#include "calc/factors/partial_factors_data.h"
#include "calc/geometry/numeric_helpers.h"
#include "core/data_folders.h"
#include "core/messages.h"
#include "core/program_state.h"
#include "kit/sys.h"
#include "task/task_data.h"

namespace calc {

namespace {

constexpr real tiny_phi = 1e-5f;
constexpr real angle_nudge = 1e-6f;
constexpr int32 trbwt_blocks = 64;
constexpr int32 trbwt_record_bytes = 12;
constexpr int32 trbwt_row_records = 9;

real system_pi() { return task::program_identity.pi_value; }
real degrees(real radians) { return radians * 180.0f / system_pi(); }

// After a message of this step: the run stops.
void stop_run() { core::program_state.run_status = 1; }

// Position of a factor at corner (i, j, k, l) in corner_triples: 0 N_b, 1 N_c, 2 N_d.
int32 corner_slot(int32 factor, int32 i, int32 j, int32 k, int32 l) {
  return factor * 16 + (i - 1) + 2 * (j - 1) + 4 * (k - 1) + 8 * (l - 1);
}

struct Factors {
  real n_d, n_c, n_b;
};

// Closed formulas: DIN 4017 form (tan^2(pi/4 + phi/2)) or the Austrian / Eurocode form
// ((1 + sin phi) / (1 - sin phi)); both are the same function of phi. Computed in double
// so that the quotient (N_d - 1) / tan phi stays exact near small angles.
Factors closed_formula_factors(real phi_r, bool din_form, real n_c_at_zero) {
  if (phi_r <= tiny_phi) return {1.0f, n_c_at_zero, 0.0f};
  const double phi = phi_r;
  const double pi = system_pi();
  const double t = std::tan(phi);
  const double passive =
      din_form ? std::pow(std::tan(pi / 4.0 + phi / 2.0), 2.0) : (1.0 + std::sin(phi)) / (1.0 - std::sin(phi));
  const double n_d = std::exp(pi * t) * passive;
  return {static_cast<real>(n_d), static_cast<real>((n_d - 1.0) / t), static_cast<real>((n_d - 1.0) * t)};
}

void store_corner(int32 i, int32 j, int32 k, int32 l, const Factors& f) {
  auto& c = block_check_work.corner_triples;
  c[corner_slot(0, i, j, k, l)] = f.n_b;
  c[corner_slot(1, i, j, k, l)] = f.n_c;
  c[corner_slot(2, i, j, k, l)] = f.n_d;
}

Factors corner(int32 i, int32 j, int32 k, int32 l) {
  const auto& c = block_check_work.corner_triples;
  return {c[corner_slot(2, i, j, k, l)], c[corner_slot(1, i, j, k, l)], c[corner_slot(0, i, j, k, l)]};
}

Factors interpolate(real x, real x1, real x2, const Factors& a, const Factors& b) {
  return {interpolate_in_table(x, x1, x2, a.n_d, b.n_d), interpolate_in_table(x, x1, x2, a.n_c, b.n_c),
          interpolate_in_table(x, x1, x2, a.n_b, b.n_b)};
}

void set_factors(const Factors& f) {
  auto& b = block_check_work.bearing_factors;
  b[bf_n_d] = f.n_d;
  b[bf_n_c] = f.n_c;
  b[bf_n_b] = f.n_b;
}

// ---- the table files ------------------------------------------------------------

// A line of a formatted table without its line end.
bool read_line(std::ifstream& in, std::string& line) {
  if (!std::getline(in, line)) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

// A number of a fixed field (1-based first column, width); a field without a decimal
// point has one implied decimal place when `implied` is set. Nothing for a blank field
// or one that is not a number.
std::optional<double> field_number(const std::string& line, std::size_t first, std::size_t width, bool implied) {
  if (line.size() < first) return std::nullopt;
  std::string f = line.substr(first - 1, width);
  const auto b = f.find_first_not_of(' ');
  if (b == std::string::npos) return std::nullopt;
  f = f.substr(b, f.find_last_not_of(' ') - b + 1);
  try {
    std::size_t used = 0;
    const double v = std::stod(f, &used);
    if (used != f.size()) return std::nullopt;
    if (implied && f.find('.') == std::string::npos) return v / 10.0;
    return v;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// Reads oenorm.bwt into onorm_table (angles in radians); the row count, or 0 when the
// file is missing, short or malformed or holds more rows than the table takes.
int32 read_onorm_table() {
  std::ifstream in(onorm_table_file());
  std::string line;
  if (!in || !read_line(in, line)) return 0;
  const auto count = field_number(line, 1, 5, false);
  if (!count || *count < 1 || *count > onorm_table_rows || *count != std::floor(*count)) return 0;
  const int32 n = static_cast<int32>(*count);
  const real to_radians = system_pi() / 180.0f;
  for (int32 r = 1; r <= n; ++r) {
    if (!read_line(in, line)) return 0;
    std::array<real, 5> v{};
    for (std::size_t c = 0; c < 5; ++c) {
      const auto x = field_number(line, 1 + 7 * c, 7, true);
      if (!x) return 0;
      v[c] = static_cast<real>(*x);
    }
    block_check_work.onorm_table[r] = {v[0] * to_radians, v[1] * to_radians, v[2], v[3], v[4]};
  }
  return n;
}

// The first records of the 64 blocks of trbwt.rnd, or nothing when trbwt.seq is
// missing, short or malformed.
std::optional<std::array<int32, trbwt_blocks>> read_trbwt_sequence() {
  std::ifstream in(trbwt_sequence_file());
  if (!in) return std::nullopt;
  std::array<int32, trbwt_blocks> first{};
  std::string line;
  for (auto& f : first) {
    if (!read_line(in, line)) return std::nullopt;
    const auto v = field_number(line, 1, 10, false);
    if (!v || *v < 1 || *v != std::floor(*v)) return std::nullopt;
    f = static_cast<int32>(*v);
  }
  return first;
}

// The records of trbwt.rnd as 2 N_b, N_d, N_c each, or nothing when the file is
// missing or unreadable or its length is not a whole number of records.
std::optional<std::vector<std::array<float, 3>>> read_trbwt_records() {
  std::string bytes;
  if (!sys::read_file(trbwt_record_file(), bytes)) return std::nullopt;
  if (bytes.empty() || bytes.size() % trbwt_record_bytes != 0) return std::nullopt;
  std::vector<std::array<float, 3>> records(bytes.size() / trbwt_record_bytes);
  for (std::size_t r = 0; r < records.size(); ++r) {
    for (std::size_t v = 0; v < 3; ++v) {
      const auto* p = reinterpret_cast<const unsigned char*>(&bytes[r * trbwt_record_bytes + v * 4]);
      const std::uint32_t u = static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                              (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
      records[r][v] = std::bit_cast<float>(u);
    }
  }
  return records;
}

// ---- method 1 -------------------------------------------------------------------

void onorm_table_factors() {
  BlockCheckWork& w = block_check_work;
  const int32 n = read_onorm_table();
  if (n == 0) {
    core::report_message(message_bearing_table_unreadable);
    stop_run();
    return;
  }
  real phi = w.mean_phi;
  real delta = w.load_inclination;
  real phi_lo = 0.0f, phi_hi = 100.0f, delta_lo = 0.0f, delta_hi = 100.0f;
  for (int32 r = 1; r <= n; ++r) {
    const OnormRow& row = w.onorm_table[r];
    if (row.phi == phi) phi += angle_nudge;
    if (row.delta == delta) delta += angle_nudge;
    if (row.phi <= phi && row.phi > phi_lo) phi_lo = row.phi;
    if (row.phi >= phi && row.phi < phi_hi) phi_hi = row.phi;
    if (row.delta <= delta && row.delta > delta_lo) delta_lo = row.delta;
    if (row.delta >= delta && row.delta < delta_hi) delta_hi = row.delta;
  }
  w.factor_corners[5] = degrees(delta_lo);
  w.factor_corners[6] = degrees(delta_hi);
  w.factor_corners[7] = degrees(phi_lo);
  w.factor_corners[8] = degrees(phi_hi);

  // The four corner rows LL, LH, HL, HH (phi, delta lower or upper), exact matches.
  bool found[2][2] = {{false, false}, {false, false}};
  for (int32 r = 1; r <= n; ++r) {
    const OnormRow& row = w.onorm_table[r];
    for (int32 k = 1; k <= 2; ++k) {
      for (int32 l = 1; l <= 2; ++l) {
        if (row.phi == (l == 1 ? phi_lo : phi_hi) && row.delta == (k == 1 ? delta_lo : delta_hi)) {
          store_corner(1, 1, k, l, {row.n_d, row.n_c, row.n_b});
          found[l - 1][k - 1] = true;
        }
      }
    }
  }
  const bool ll = found[0][0], lh = found[0][1], hl = found[1][0], hh = found[1][1];
  const Factors f_ll = corner(1, 1, 1, 1), f_lh = corner(1, 1, 2, 1);
  const Factors f_hl = corner(1, 1, 1, 2), f_hh = corner(1, 1, 2, 2);
  const auto bilinear = [&] {
    if (phi_lo != phi_hi && delta_lo != delta_hi) {
      const Factors lower = interpolate(delta, delta_lo, delta_hi, f_ll, f_lh);
      const Factors upper = interpolate(delta, delta_lo, delta_hi, f_hl, f_hh);
      return interpolate(phi, phi_lo, phi_hi, lower, upper);
    }
    if (phi_lo != phi_hi) return interpolate(phi, phi_lo, phi_hi, f_ll, f_hl);
    return interpolate(delta, delta_lo, delta_hi, f_ll, f_lh);
  };
  if (ll && hl && hh) {
    if (lh) {
      set_factors(bilinear());
      return;
    }
    Factors f{};
    plane_value_at_point(phi_lo, delta_lo, f_ll.n_d, phi_hi, delta_lo, f_hl.n_d, phi_hi, delta_hi, f_hh.n_d, phi, delta,
                         f.n_d);
    plane_value_at_point(phi_lo, delta_lo, f_ll.n_c, phi_hi, delta_lo, f_hl.n_c, phi_hi, delta_hi, f_hh.n_c, phi, delta,
                         f.n_c);
    plane_value_at_point(phi_lo, delta_lo, f_ll.n_b, phi_hi, delta_lo, f_hl.n_b, phi_hi, delta_hi, f_hh.n_b, phi, delta,
                         f.n_b);
    set_factors(f);
    return;
  }
  // The table does not bracket the point: the factors come from what was found.
  core::report_message(message_onorm_no_corners);
  stop_run();
  if (ll && !hl && !hh) {
    set_factors(f_ll);
  } else if (hh && !ll && !hl) {
    set_factors(f_hh);
  } else if (hl && !ll && !hh) {
    set_factors(f_hl);
  } else if (ll && hl) {
    set_factors(interpolate(phi, phi_lo, phi_hi, f_ll, f_hl));
  } else if (ll && hh) {
    set_factors(interpolate(phi, phi_lo, phi_hi, f_ll, f_hh));
  } else if (hl && hh) {
    set_factors(interpolate(delta, delta_lo, delta_hi, f_hl, f_hh));
  } else {
    core::report_message(message_onorm_no_bracket_line);
    stop_run();
    set_factors(bilinear());
  }
}

// ---- method 3 -------------------------------------------------------------------

struct Brackets {
  real lower, upper;
  int32 count;
};

// Brackets of alpha, beta or delta in steps of 5 degrees; one bracket at exactly 0.
Brackets five_degree_brackets(real angle) {
  if (angle == 0.0f) return {0.0f, 0.0f, 1};
  const real lower = 5.0f * std::trunc(std::trunc(degrees(angle)) / 5.0f);
  return {lower, lower + 5.0f, 2};
}

void trbwt_table_factors() {
  int32 na = 0, nb = 0, nd = 0;
  if (!read_trbwt_tables(na, nb, nd)) return;
  const BlockCheckWork& w = block_check_work;
  const auto& fc = w.factor_corners;
  const real alpha = degrees(w.base_inclination), beta = degrees(w.ground_slope);
  const real delta = degrees(w.load_inclination), phi = degrees(w.mean_phi);
  Factors at[3][3]{};
  for (int32 i = 1; i <= na; ++i) {
    for (int32 j = 1; j <= nb; ++j) {
      const Factors upper_missing = corner(i, j, 2, 1);
      if (nd == 2 && upper_missing.n_d == 0.0f && upper_missing.n_c == 0.0f && upper_missing.n_b == 0.0f) {
        at[i][j] = interpolate(phi, fc[7], fc[8], corner(i, j, 1, 1), corner(i, j, 2, 2));
        continue;
      }
      const Factors first = interpolate(phi, fc[7], fc[8], corner(i, j, 1, 1), corner(i, j, 1, 2));
      at[i][j] = first;
      if (nd == 2) {
        const Factors second = interpolate(phi, fc[7], fc[8], corner(i, j, 2, 1), corner(i, j, 2, 2));
        at[i][j] = interpolate(delta, fc[5], fc[6], first, second);
      }
    }
  }
  if (w.ground_slope != 0.0f) {
    const Factors lower = interpolate(beta, fc[3], fc[4], at[1][1], at[1][2]);
    if (w.base_inclination != 0.0f) {
      const Factors upper = interpolate(beta, fc[3], fc[4], at[2][1], at[2][2]);
      set_factors(interpolate(alpha, fc[1], fc[2], lower, upper));
    } else {
      set_factors(lower);
    }
  } else if (w.base_inclination != 0.0f) {
    set_factors(interpolate(alpha, fc[1], fc[2], at[1][1], at[2][1]));
  } else {
    set_factors(at[1][1]);
  }
}

}  // namespace

std::filesystem::path onorm_table_file() { return core::family_data_folder() / "oenorm.bwt"; }
std::filesystem::path trbwt_sequence_file() { return core::family_data_folder() / "trbwt.seq"; }
std::filesystem::path trbwt_record_file() { return core::family_data_folder() / "trbwt.rnd"; }

real interpolate_in_table(real x, real x1, real x2, real y1, real y2) {
  if (x2 == x1) return y1;  // one bracket: nothing to interpolate
  return y1 + (y2 - y1) / (x2 - x1) * (x - x1);
}

bool read_trbwt_tables(int32& alpha_brackets, int32& beta_brackets, int32& delta_brackets) {
  BlockCheckWork& w = block_check_work;
  const Brackets a = five_degree_brackets(w.base_inclination);
  Brackets b = five_degree_brackets(w.ground_slope);
  if (b.count == 2 && b.upper == 35.0f) b = {25.0f, 30.0f, 2};
  const Brackets d = five_degree_brackets(w.load_inclination);
  real phi_lo = 2.5f * std::trunc(degrees(w.mean_phi) / 2.5f + 0.5f);
  if (phi_lo == 40.0f) phi_lo = 37.5f;
  const real phi_hi = phi_lo + 2.5f;
  alpha_brackets = a.count;
  beta_brackets = b.count;
  delta_brackets = d.count;
  auto& fc = w.factor_corners;
  fc[1] = a.lower, fc[2] = a.upper, fc[3] = b.lower, fc[4] = b.upper;
  fc[5] = d.lower, fc[6] = d.upper, fc[7] = phi_lo, fc[8] = phi_hi;

  const auto first = read_trbwt_sequence();
  const auto records = first ? read_trbwt_records() : std::nullopt;
  if (!first || !records) {
    core::report_message(message_bearing_table_unreadable);
    stop_run();
    return false;
  }
  const real alpha_at[2] = {a.lower, a.upper}, beta_at[2] = {b.lower, b.upper};
  const real delta_at[2] = {d.lower, d.upper}, phi_at[2] = {phi_lo, phi_hi};
  for (int32 i = 1; i <= a.count; ++i) {
    for (int32 j = 1; j <= b.count; ++j) {
      const long alpha_deg = std::lround(alpha_at[i - 1]), beta_deg = std::lround(beta_at[j - 1]);
      const long block_a = alpha_deg / 5 + 1, block_b = beta_deg / 5 + 1;
      if (alpha_deg % 5 != 0 || beta_deg % 5 != 0 || block_a < 1 || block_a > 8 || block_b < 1 || block_b > 8) {
        core::report_message(message_no_trbwt_block);
        stop_run();
        return false;
      }
      const int32 first_record = (*first)[8 * (block_a - 1) + (block_b - 1)];
      for (int32 k = 1; k <= d.count; ++k) {
        const long delta_deg = std::lround(delta_at[k - 1]);
        for (int32 l = 1; l <= 2; ++l) {
          // Scan the block row by row (phi from the ground slope up to 40 degrees), each
          // row record by record (delta 0, 5, ..); a zero record ends a short row.
          Factors found{};
          std::size_t next = static_cast<std::size_t>(first_record);
          const real phi_start = static_cast<real>(beta_deg);
          const int32 rows = static_cast<int32>(std::trunc((40.5f - phi_start + 2.5f) / 2.5f));
          bool matched = false;
          for (int32 row = 0; row < rows && !matched; ++row) {
            const real phi_row = phi_start + 2.5f * static_cast<real>(row);
            for (int32 rec = 0; rec < trbwt_row_records; ++rec) {
              if (next < 1 || next > records->size()) {
                core::report_message(message_bearing_table_unreadable);
                stop_run();
                return false;
              }
              const auto& v = (*records)[next - 1];
              ++next;
              if (v[0] + v[1] + v[2] == 0.0f) break;
              if (5L * rec == delta_deg && std::fabs(phi_row - phi_at[l - 1]) < 0.1f) {
                found = {v[1], v[2], v[0] / 2.0f};
                matched = true;
                break;
              }
            }
          }
          store_corner(i, j, k, l, found);
        }
      }
    }
  }
  return true;
}

void bearing_capacity_factors() {
  BlockCheckWork& w = block_check_work;
  const int32 method = task::option_switches[task::switch_bearing_method];
  switch (method) {
    case task::bearing_global_on_b_4432:
      onorm_table_factors();
      break;
    case task::bearing_global_pregl:
      trbwt_table_factors();
      break;
    case task::bearing_global_din_4017:
    case task::bearing_partial_din_4017_1979: {
      const Factors f = closed_formula_factors(w.mean_phi, true, 5.0f);
      set_factors(f);
      store_corner(1, 1, 1, 1, f);
      break;
    }
    case task::bearing_partial_din_4017_2006:
    case task::bearing_ec7_d_din_1054: {
      // At phi = 0 the formulas tend to N_c = pi + 2.
      const Factors f = closed_formula_factors(w.mean_phi, true, system_pi() + 2.0f);
      set_factors(f);
      store_corner(1, 1, 1, 1, f);
      break;
    }
    case task::bearing_partial_on_b_4435:
    case task::bearing_ec7_a_on_b_4435: {
      // Design strength: phi and c reduced by their partial factors.
      const ActivePartialFactors& pf = active_partial_factors;
      const real phi_d = std::atan(std::tan(w.mean_phi) / pf.active_bearing_gamma_phi);
      const Factors f = closed_formula_factors(phi_d, false, 5.14f);
      set_factors(f);
      store_corner(1, 1, 1, 1, f);
      break;
    }
    default: {
      const Factors f = closed_formula_factors(w.mean_phi, false, 5.14f);
      set_factors(f);
      store_corner(1, 1, 1, 1, f);
      break;
    }
  }
  w.bearing_factors[bf_nu_b] = w.bearing_factors[bf_nu_c] = w.bearing_factors[bf_nu_d] = 1.0f;
}

}  // namespace calc
