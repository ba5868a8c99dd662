// The tables of crack control without direct calculation; steel stresses in kN/m2, results in m,
// negative where a table does not admit the stress.
#pragma once

namespace rcdesign {

// Table 20 of DIN 1045-1 for the crack width class 0 (wk 0.2 mm), 1 (0.3 mm) or 2 (0.4 mm).
double din_limit_bar_diameter(int crack_width_class, double sigma_s);
// Table 21 of DIN 1045-1.
double din_max_bar_spacing(int crack_width_class, double sigma_s);
// ON B 4700 for class 0 (7-row table) or 1 (5-row table) and the reinforcement ratio rho in %.
double onorm_limit_bar_diameter(int crack_width_class, double rho, double sigma_s);
// The largest spacing of the shear links of ON B 4700.
double onorm_max_link_spacing(double link_value_1, double link_value_2, double link_value_3, double fyd,
                              double link_angle, double strut_angle);

}  // namespace rcdesign
