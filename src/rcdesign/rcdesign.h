/* Interface of the section design libraries rcdesign_de (DIN 1045-1) and rcdesign_at (ON B 4700).
   Every export takes the addresses of an input, an output and a status record that the caller owns;
   units kN, kNm, m, kN/m2, m2; an axial force is positive in tension. Valid C and C++. */
#ifndef RCDESIGN_H
#define RCDESIGN_H

#include <stdint.h>

#if defined(_WIN32)
#define RCDESIGN_EXPORT
#else
#define RCDESIGN_EXPORT __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Section kinds of rc_section.section_type. */
enum {
  rc_slab_strip = 1,       /* h; width 1 m */
  rc_rectangle = 2,        /* b, h */
  rc_tee_top = 3,          /* b_w, h, b_f, h_f; flange at the top face */
  rc_tee_bottom = 4,       /* b_w, h, b_f, h_f; flange at the bottom face */
  rc_i_section = 5,        /* b_w, h, b_top, h_top, b_bottom, h_bottom */
  rc_circle = 6,           /* D */
  rc_widened_middle = 7,   /* b, h, b_add, h_add, h_below */
  rc_widened_middle_2 = 8, /* as 7 */
  rc_shear_only = 9        /* b_w, h and flange pairs; shear export of rcdesign_de only */
};

typedef struct rc_section {
  int32_t section_type;
  int32_t dimension_count; /* not read by the libraries */
  int32_t reserved[2];
  const float* dimensions;
} rc_section;

typedef struct bending_input_din {
  int32_t design_mode;  /* 2 DIN 1045-1 rules, 3 alternative rules, other: laws of 3 without rules */
  int32_t option_flags; /* 1 symmetric, 4 gamma_c 1.3, 8 x <= 0.45 d, 0x10 x <= 0.25 d, 0x20 lightweight, 0x80 k 1.08 */
  float fcd;
  float fyd;
  float eps_cu;
  float eps_su;
  float lightweight_density; /* t/m3 */
  const rc_section* section;
  int32_t added_layer_count;
  const float* added_layer_depths;
  float* added_layer_areas; /* made positive in place */
  float cover_top;
  float cover_bottom;
  int32_t user_minimum_on;
  float user_minimum_percent;
  float ring_reinforcement;
  float arc_angle;
  float moment;
  float axial_force;
} bending_input_din;

typedef struct bending_input_onorm {
  int32_t design_mode; /* 1 symmetric reinforcement, other values free reinforcement */
  float fcd;
  float fyd;
  float eps_cu;
  float eps_su;
  const rc_section* section;
  int32_t added_layer_count;
  const float* added_layer_depths;
  float* added_layer_areas;
  float cover_top;
  float cover_bottom;
  int32_t user_minimum_on;
  float user_minimum_percent;
  float ring_reinforcement;
  float arc_angle;
  float moment;
  float axial_force;
} bending_input_onorm;

typedef struct bending_output {
  float as_top;
  float as_bottom;
  float as_top_designed;
  float as_bottom_designed;
  float neutral_axis_depth;
  float lever_arm;
  float concrete_resultant_depth;
  float concrete_force;
} bending_output;

typedef struct rc_status {
  int32_t component;
  int32_t error_code;
  int32_t warning_code;
} rc_status;

typedef struct crack_input_din {
  int32_t crack_width_class; /* 0 wk 0.2 mm, 1 wk 0.3 mm, 2 wk 0.4 mm */
  int32_t check_flags;       /* 1 limit bar diameter, 2 maximum bar spacing, 3 both */
  float fct_eff;
  float ec_modulus;
  const rc_section* section;
  float cover_top;
  float as_top_given;
  float cover_bottom;
  float as_bottom_given;
  int32_t added_layer_count;
  const float* added_layer_depths;
  const float* added_layer_areas;
  float ring_reinforcement;
  float arc_reinforcement;
  float arc_angle;
  float moment;
  float axial_force;
} crack_input_din;

typedef struct crack_output_din {
  float limit_bar_diameter;
  float max_bar_spacing;
  float as_top_added;
  float as_bottom_added;
  float as_min_crack;
  float crack_neutral_axis_depth;
} crack_output_din;

typedef struct crack_input_onorm {
  int32_t crack_width_class; /* 0 the 7-row table, 1 the 5-row table */
  int32_t link_spacing_check;
  float fyd;
  float ec_modulus;
  const rc_section* section;
  int32_t added_layer_count;
  const float* added_layer_depths;
  const float* added_layer_areas;
  float cover_top;
  float as_top_given;
  float cover_bottom;
  float as_bottom_given;
  float ring_reinforcement;
  float arc_reinforcement;
  float arc_angle;
  float link_value_1;
  float link_value_2;
  float link_value_3;
  float link_angle;
  float strut_angle;
  float moment;
  float axial_force;
} crack_input_onorm;

typedef struct crack_output_onorm {
  float limit_bar_diameter;
  float as_top_added;
  float as_bottom_added;
  float crack_neutral_axis_depth;
  float max_link_spacing;
} crack_output_onorm;

typedef struct shear_input_din {
  int32_t lightweight;
  float fcd;
  float fck;
  float fywd;
  float fyd;
  float lightweight_density; /* t/m3 */
  float axial_force;
  float shear_force;
  const rc_section* section;
  float effective_depth;
  float shear_lever_arm;
  float link_bar_diameter;
  float link_angle;
  float as_long_tension;
  float strut_angle;
} shear_input_din;

typedef struct shear_input_onorm {
  int32_t shear_method;
  int32_t depth_factor_on;
  float fcd;
  float fyd;
  float link_min_strength;
  float fywd;
  float tau_rd;
  float axial_force;
  float shear_force;
  const rc_section* section;
  float effective_depth;
  float link_angle;
  float as_long_tension;
  float added_tension_area;
  float strut_angle;
} shear_input_onorm;

typedef struct shear_output {
  float asw_required;
  float asw_computed;
  float asw_min;
  float shear_capacity_concrete;
  float shear_capacity_struts;
  float strut_angle_used;
  float as_long_added;
} shear_output;

/* rcdesign_de: result 0 without error, -1 when status->error_code is set. */
RCDESIGN_EXPORT int Laengsbewehrung_DINNEU(bending_input_din* input, bending_output* output, rc_status* status);
RCDESIGN_EXPORT int Rissnachweis_DIN_NEU(crack_input_din* input, crack_output_din* output, rc_status* status);
RCDESIGN_EXPORT int Schubbewehrung_DIN_NEU(shear_input_din* input, shear_output* output, rc_status* status);

/* rcdesign_at */
RCDESIGN_EXPORT int Laengsbewehrung_ONORM(bending_input_onorm* input, bending_output* output, rc_status* status);
RCDESIGN_EXPORT int Rissnachweis_ONORM(crack_input_onorm* input, crack_output_onorm* output, rc_status* status);
RCDESIGN_EXPORT int Schubbewehrung_ONORM(shear_input_onorm* input, shear_output* output, rc_status* status);

#ifdef __cplusplus
}
#endif

#endif
