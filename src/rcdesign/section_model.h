// The strip model of a section, the per-call work record of the bending design and the stress-strain
// laws of concrete and reinforcement of both design codes.
#pragma once

#include <vector>

#include "design_code.h"

namespace rcdesign {

// Work record of one bending call; strips are numbered from the top face down (slot 0 unused).
struct BendingWork {
  double es = 2e8;
  double ac = 0, ys = 0, h = 0, d_minus_ys = 0, zs = 0, d = 0;
  double deepest = 0, shallowest = 0;
  int strip_count = 0;
  std::vector<double> strip_height, strip_width;
  double x = 0, x_lim = 0, x_lim_symmetric = 0;
  double base_factor = 1.0, ramp_factor = 0;
  double added_below = 0, added_above = 0;
  int mirrored = 0;
  double edge_strain = 0;
  double governing_minimum = 0;
  int top_set_aside = 0;
  double saved_cover_top = 0;
  double saved_moment = 0, saved_axial_force = 0;
  double eps_c2 = -0.002, eps_c2u = -0.0035, n = 2.0, fck = 0;
  int symmetric = 0;
  // The additional layers of the call (copies; mirrored with the strips).
  std::vector<double> layer_depth, layer_area;
};

// Whether the DIN 1045-1 laws of mode 2 apply (class table, sloped steel branch).
inline bool din_laws(const bending_input_din& in) { return din && in.design_mode == 2; }
// Whether the input rules of mode 3 apply (minimum eccentricity, lifted cover of thin sections).
inline bool input_rules(const bending_input_din& in) { return !din || in.design_mode == 3; }

// Cuts the section into strips (section types 1 to 8).
void build_strip_model(const rc_section& section, BendingWork& w);
// Types 7 and 8: the widening taken into the design is limited to b/8.
void limit_widened_strips(const rc_section& section, BendingWork& w);
// Makes the strengths and strains of the input carry their signs: fcd and eps_cu negative, fyd and eps_su positive.
void normalise_signs(bending_input_din& in);
// Gross values, signs, steel modulus and (mode 2 of rcdesign_de) the concrete class.
void set_material_parameters(bending_input_din& in, BendingWork& w);
// 0, 1 (cover or layer depth invalid) or 3 (covers not below the height).
int check_section_input(bending_input_din& in, BendingWork& w);
// Turns the section upside down, for a negative moment and again to undo it.
void mirror_strip_model(bending_input_din& in, BendingWork& w);

double strip_width_at_depth(const BendingWork& w, double depth);
double proportional_layer_stress(const bending_input_din& in, const BendingWork& w, double depth);
double steel_stress(const bending_input_din& in, const BendingWork& w, double eps);
double concrete_stress(const bending_input_din& in, const BendingWork& w, double eps);
double strain_ramp_factor(double eps);

}  // namespace rcdesign
