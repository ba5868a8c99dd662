// Records of the section design tests: a rectangle of C25/30 and BSt 500 and the inputs of both
// bending exports built on it.
#pragma once

#include "rcdesign.h"

namespace rcdesign_test {

inline constexpr float fcd_c25 = -14166.667f;  // 0.85 * 25 / 1.5 N/mm2 in kN/m2
inline constexpr float fyd_500 = 434782.6f;    // 500 / 1.15 N/mm2 in kN/m2

// A section that owns its dimensions.
struct Section {
  float dims[7] = {};
  rc_section record{};
  Section(int type, std::initializer_list<float> values) {
    int i = 0;
    for (float v : values) dims[i++] = v;
    record = rc_section{type, i, {0, 0}, dims};
  }
  Section(const Section&) = delete;
};

inline bending_input_din din_bending(const Section& s, int mode, float moment, float axial_force) {
  bending_input_din in{};
  in.design_mode = mode;
  in.fcd = fcd_c25;
  in.fyd = fyd_500;
  in.eps_cu = -0.0035f;
  in.eps_su = 0.025f;
  in.section = &s.record;
  in.cover_top = 0.05f;
  in.cover_bottom = 0.05f;
  in.arc_angle = 360;
  in.moment = moment;
  in.axial_force = axial_force;
  return in;
}

inline bending_input_onorm onorm_bending(const Section& s, int mode, float moment, float axial_force) {
  bending_input_onorm in{};
  in.design_mode = mode;
  in.fcd = fcd_c25;
  in.fyd = fyd_500;
  in.eps_cu = -0.0035f;
  in.eps_su = 0.01f;
  in.section = &s.record;
  in.cover_top = 0.05f;
  in.cover_bottom = 0.05f;
  in.arc_angle = 360;
  in.moment = moment;
  in.axial_force = axial_force;
  return in;
}

}  // namespace rcdesign_test
