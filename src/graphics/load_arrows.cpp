// One load symbol in world coordinates: a distributed load as a row of arrows on a
// ground segment with its upper edge and values, a line load as one arrow, or a
// force arrow of a force polygon with its value and designation.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/area_registry.h"
#include "core/number_edit.h"
#include "core/program_state.h"
#include "core/shared_helpers.h"
#include "core/text.h"
#include "graphics/force_labels_data.h"
#include "graphics/graphics.h"
#include "graphics/plot_state_data.h"

namespace graphics {

ForceLabelState force_label_state{};
PELLISTO_RESET_AREA(force_label_state);

namespace {

constexpr int32 label_length = 20;

// Designation texts of the force codes 1..38 (blank: no designation).
const char* const designations[] = {
    "",       " (G1)", " (P1G)", " (P1Q)", " (Ea)", " (W1)", " (Q1)", " (C1)", " (T)",  " (C12)",
    " (Q12)", " (G2)", " (P2G)", " (P2Q)", " (W2)", " (Ws)", " (C2)", "",      "",      " (G)",
    "(T)",    "(Pq)",  "(Pb)",   "(Pa)",   "(W)",   "(Q)",   "(C)",   "(Pg)",  "(Ps)",  "(Ph,r)",
    "(Pa,r)", "(W,r)", "(Ps,r)", "(Pb,r)", "(Qg)",  "(kN)",  " (Q2)", " (Qa)", " (Qi)",
};
constexpr int last_designation = 38;

// The number p written with two decimals, its blanks removed, and the unit after it.
std::string value_text(real p, const char* unit) { return core::trim(core::edit_fixed(p, 10, 2)) + unit; }

// Right-aligned in w characters (the A edit of a shorter text).
std::string right_aligned(const std::string& text, int w) {
  const int n = core::char_count(text);
  return n >= w ? text : std::string(static_cast<std::size_t>(w - n), ' ') + text;
}

struct Window {
  real xmin, xmax, ymin, ymax, char_w, char_h;
};

Window window() {
  const PlotState& p = plot_state;
  return {p.world_xmin,
          p.world_xmax,
          p.world_ymin,
          p.world_ymax,
          (p.world_xmax - p.world_xmin) / 80.0f,
          (p.world_ymax - p.world_ymin) / 50.0f};
}

void arrow_head(real x, real y, real spacing, int32 colour) {
  plot_line_to(x - spacing / 2.0f, y + spacing / 2.0f, colour);
  plot_line_to(x + spacing / 2.0f, y + spacing / 2.0f, colour);
  plot_line_to(x, y, colour);
}

void ground_label(real x, real y, const std::string& text, int32 colour, int32 direction) {
  draw_text_label(0, 0, x, y, 2, text, colour, 0, direction, label_length);
}

void distributed_load(int32 kind, real x1, real y1, real x2, real y2, real p1, real p2, real spacing, real scale,
                      int32 colour, int32 c) {
  const Window w = window();
  const real length = std::fabs(x2 - x1);
  const double arrows = spacing > 0.0f ? std::floor(static_cast<double>(length * 0.5f / spacing)) : 2.0;
  const int32 n = static_cast<int32>(std::clamp(arrows, 2.0, 1.0e9));
  // The arrows run from x1 towards x2, whichever side x2 lies on.
  const real step = (x2 - x1) / static_cast<real>(n - 1);
  auto arrow_x = [&](int32 i) { return x1 + static_cast<real>(i - 1) * step; };
  auto tail_at = [&](real x) {
    const real y = y1 + (y2 - y1) / (x2 - x1) * (x - x1);
    const real p = (p2 - p1) / (x2 - x1) * (x - x1) + p1;
    return y + p * scale;
  };
  // Only the arrows within twice the window's width beyond either side of it are drawn: a
  // zoomed picture's work is bounded by the window, not by the load's length in it.
  const double margin = 2.0 * (static_cast<double>(w.xmax) - w.xmin);
  const double lo = w.xmin - margin, hi = w.xmax + margin;
  double first = 1.0, last = n;
  if (step != 0.0f) {
    const double a = (lo - x1) / step + 1.0, b = (hi - x1) / step + 1.0;
    first = std::max(1.0, std::ceil(std::min(a, b)) - 1.0);
    last = std::min(static_cast<double>(n), std::floor(std::max(a, b)) + 1.0);
  }
  for (int32 i = static_cast<int32>(first); static_cast<double>(i) <= last; ++i) {
    const real x = arrow_x(i);
    const real y = y1 + (y2 - y1) / (x2 - x1) * (x - x1);
    plot_move_to(x, tail_at(x));
    plot_line_to(x, y, c);
    arrow_head(x, y, spacing, c);
  }
  const real tail1_y = tail_at(arrow_x(1)), tailn_x = arrow_x(n), tailn_y = tail_at(tailn_x);
  plot_move_to(x1, tail1_y);
  plot_line_to(tailn_x, tailn_y, c);
  if (kind != 1) return;
  const std::string t1 = value_text(p1, " (kN/m2)");
  const int32 l1 = core::trimmed_length(t1);
  if (p1 == p2) {
    const real x = (x1 + x2) / 2.0f - static_cast<real>(l1 / 2) * spacing;
    const real y = y1 + p1 * scale + 0.5f * spacing;
    if (x >= w.xmin && x <= w.xmax - static_cast<real>(l1) * w.char_w && y > w.ymin && y < w.ymax - w.char_h) {
      ground_label(x, y, t1, c, 1);
    } else if (x1 >= w.xmin && x1 <= w.xmax - static_cast<real>(l1) * w.char_w && y1 > w.ymin &&
               y1 < w.ymax - w.char_h) {
      ground_label(x1, y1 - w.char_h, t1, c, 1);
    }
    return;
  }
  auto fits = [&](real x, real y) {
    return x >= w.xmin && x <= w.xmax - w.char_w && y > w.ymin && y < w.ymax - 5.0f * w.char_h;
  };
  const real y_first = y1 + p1 * scale + 0.25f * spacing;
  if (fits(x1, y_first)) ground_label(x1, y_first, t1, c, 2);
  const std::string t2 = value_text(p2, colour < 0 ? " (kN/m2)" : "");
  const real x_second = std::max(x2, x1 + spacing);
  const real y_second = y2 + p2 * scale + 0.25f * spacing;
  if (fits(x_second, y_second)) ground_label(x_second, y_second, t2, c, 2);
}

void line_load(int32 kind, real x1, real y1, real p1, real spacing, real scale, int32 colour, int32 c) {
  const Window w = window();
  plot_move_to(x1, y1 + p1 * scale);
  plot_line_to(x1, y1, c);
  arrow_head(x1, y1, spacing, c);
  if (kind != 1) return;
  const std::string text = value_text(p1, colour < 0 ? " (kN/m)" : "");
  const int32 l = core::trimmed_length(text);
  const real x = x1 - 0.25f * spacing;
  const real y = y1 + p1 * scale + 0.5f * spacing;
  if (x >= w.xmin && x <= w.xmax - w.char_w && y > w.ymin && y < w.ymax - static_cast<real>(l + 1) * w.char_h) {
    ground_label(x, y, text, c, 2);
  }
}

void force_arrow(int32 kind, real x1, real y1, real x2, real y2, real p1, real p2, int32 colour) {
  const Window w = window();
  const real length = std::hypot(x2 - x1, y2 - y1);
  if (length == 0.0f || !std::isfinite(length)) return;
  plot_move_to(x1, y1);
  plot_line_to(x2, y2, colour);
  const real f = w.char_w > 0.0f ? std::max(3.0f, length / w.char_w) : 3.0f;
  const real dx = (x1 - x2) / f, dy = (y1 - y2) / f;
  plot_move_to(x1 - dx + 0.5f * dy, y1 - dy - 0.5f * dx);
  plot_line_to(x1, y1, colour);
  plot_line_to(x1 - dx - 0.5f * dy, y1 - dy + 0.5f * dx, colour);
  if (kind <= 0 || p2 == 0.0f) return;

  ForceLabelState& st = force_label_state;
  const real n = p2;
  const int code = static_cast<int>(std::fabs(n));
  if ((code <= 4 || code == 19 || code == 20) &&
      (st.last_label_code > static_cast<real>(code) || st.last_label_code == 0.0f)) {
    st.last_label_y = w.ymax;
  }
  if (code == 12 || code == 13) st.last_label_y = w.ymax;
  if (n == 11.0f && st.last_label_code < 11.0f) st.last_label_y = w.ymax;
  if (code == 6 || code == 15) st.last_label_y = (y1 + y2) / 2.0f;

  // Codes 17, 18 and beyond the table carry the value alone.
  const char* designation = code >= 1 && code <= last_designation ? designations[code] : "";
  std::string text = code >= 30 && code <= 33 ? right_aligned(designation, 6)
                     : *designation != '\0'   ? core::edit_fixed(p1, 10, 2) + right_aligned(designation, 7)
                                              : core::edit_fixed(p1, 10, 2);
  st.last_label_code = n;
  text = core::trim(text);
  const int32 l = core::trimmed_length(text);

  real x = (x1 + x2) / 2.0f + w.char_w;
  if (y2 < y1) x -= 1.2f * static_cast<real>(l) * w.char_w;
  real y = n < 0.0f ? (y1 + y2) / 2.0f - w.char_w / 1.5f : (y1 + y2) / 2.0f - w.char_w / 2.0f;
  if (code == 8) y += w.char_h / 2.0f;
  const real h = w.char_h;
  const real yl = st.last_label_y;
  if (yl - y < 1.5f * h && y2 >= y1 && x2 >= x1) y = yl - 2.0f * h;
  if (y - yl < h && y1 > y2 && x2 <= x1) y = yl + 2.0f * h;
  if (y - yl < 1.5f * h && y1 > y2 && code != 15 && code < 19) y = yl + 2.0f * h;
  if (std::fabs(y - yl) < 2.0f * h && y1 <= y2 && code > 20) y = yl - 2.0f * h;
  if (code == 20) y += h;
  // Off every label placed before: moved down, then up, a label height and a half at a time. The
  // label's box from the size its characters are drawn in (device units) in world units.
  real width = static_cast<real>(l) * w.char_w;
  real box_h = h;
  {
    const PlotState& p = plot_state;
    real cw = 0.0f, ch = 0.0f;
    label_character_size(0, cw, ch);
    // A document picture is drawn at the size of the picture window, a frame at its own.
    const core::SketchState& sk = core::program_state.sketch_state;
    const bool document = core::program_state.output_mode == 2;
    const real dw = document ? static_cast<real>(sk.pixel_width) : p.device_xmax - p.device_xmin;
    const real dh = document ? static_cast<real>(sk.pixel_height) : p.device_ymax - p.device_ymin;
    if (cw > 0.0f && ch > 0.0f && dw > 0.0f && dh > 0.0f) {
      width = static_cast<real>(l) * cw * (w.xmax - w.xmin) / dw;
      box_h = ch * (w.ymax - w.ymin) / dh;
    }
  }
  auto free_at = [&](real at) {
    for (int32 i = 0; i < st.box_count; ++i) {
      if (x < st.box_x1[i] && x + width > st.box_x0[i] && at - 0.25f * box_h < st.box_y1[i] &&
          at + box_h > st.box_y0[i])
        return false;
    }
    return true;
  };
  for (int32 step = 1; step <= 2 * ForceLabelState::max_boxes && !free_at(y); ++step) {
    const real shifted = y + (step % 2 == 1 ? -1.0f : 1.0f) * static_cast<real>((step + 1) / 2) * 1.5f * box_h;
    if (free_at(shifted)) {
      y = shifted;
      break;
    }
  }
  if (st.box_count < ForceLabelState::max_boxes) {
    st.box_x0[st.box_count] = x;
    st.box_x1[st.box_count] = x + width;
    st.box_y0[st.box_count] = y - 0.25f * box_h;
    st.box_y1[st.box_count] = y + box_h;
    ++st.box_count;
  }
  draw_text_label(0, 0, x, y, 2, text, colour, 0, 1, label_length);
  st.last_label_y = y;
}

}  // namespace

void draw_loads(int32 kind, real x1, real y1, real x2, real y2, real p1, real p2, real /*extra*/, real spacing,
                real scale, int32 colour) {
  if (kind <= 1) {
    const int32 c = std::abs(colour);
    if (x1 != x2) {
      distributed_load(kind, x1, y1, x2, y2, p1, p2, spacing, scale, colour, c);
    } else {
      line_load(kind, x1, y1, p1, spacing, scale, colour, c);
    }
  } else if (kind == 6) {
    force_arrow(kind, x1, y1, x2, y2, p1, p2, colour);
  }
}

}  // namespace graphics
