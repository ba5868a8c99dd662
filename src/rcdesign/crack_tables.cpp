// The tables of crack control without direct calculation: limit bar diameters and bar spacings of
// DIN 1045-1, limit bar diameters and link spacings of ON B 4700.
#include "crack_tables.h"

#include <cmath>

namespace rcdesign {

namespace {

constexpr double not_admissible = -1e10;

// Linear interpolation in a table of rows (stress in N/mm2, value); beyond the last row -1.
double interpolate_rows(const double (*rows)[4], int count, int column, double sigma) {
  if (sigma < rows[0][0]) return rows[0][column];
  if (sigma > rows[count - 1][0]) return -1;
  for (int i = 1; i < count; ++i) {
    if (sigma <= rows[i][0]) {
      const double t = (sigma - rows[i - 1][0]) / (rows[i][0] - rows[i - 1][0]);
      return rows[i - 1][column] + t * (rows[i][column] - rows[i - 1][column]);
    }
  }
  return rows[count - 1][column];
}

}  // namespace

// Table 20 of DIN 1045-1: limit bar diameter in m for the steel stress in kN/m2.
double din_limit_bar_diameter(int crack_width_class, double sigma_s) {
  static const double rows[][4] = {{160, 28, 42, 56}, {200, 18, 28, 36}, {240, 13, 19, 25}, {280, 9, 14, 18},
                                   {320, 7, 11, 14},  {360, 6, 8, 11},   {400, 5, 7, 9},    {450, 4, 5, 7}};
  const double v = interpolate_rows(rows, 8, crack_width_class + 1, sigma_s / 1000);
  return v < 0 ? -1 : v / 1000;
}

// Table 21 of DIN 1045-1: maximum bar spacing in m; negative where not admissible.
double din_max_bar_spacing(int crack_width_class, double sigma_s) {
  static const double rows[][4] = {{160, 200, 300, 300},
                                   {200, 150, 250, 300},
                                   {240, 100, 200, 250},
                                   {280, 50, 150, 200},
                                   {320, not_admissible, 100, 150},
                                   {360, not_admissible, 50, 100}};
  const double v = interpolate_rows(rows, 6, crack_width_class + 1, sigma_s / 1000);
  return v < 0 ? -1 : v / 1000;
}

// The limit bar diameter of ON B 4700 in m for the class, the reinforcement ratio in % and the steel
// stress in kN/m2; negative where not admissible.
double onorm_limit_bar_diameter(int crack_width_class, double rho, double sigma_s) {
  static const double ratios[6] = {0.25, 0.5, 1.0, 1.5, 2.0, 2.5};
  static const double class0[7][7] = {{180, 16, 34, 42, 50, 64, 64}, {220, 14, 26, 28, 36, 48, 56},
                                      {240, 12, 20, 24, 32, 40, 50}, {260, 10, 16, 20, 28, 36, 44},
                                      {300, 8, 12, 16, 22, 28, 36},  {340, 7, 8, 12, 16, 22, 28},
                                      {380, 6, 7, 10, 14, 18, 22}};
  static const double class1[5][7] = {{180, 8, 14, 16, 18, 22, 26},
                                      {220, 6, 9, 9, 11, 13, 16},
                                      {240, 5, 7, 7, 8, 10, 13},
                                      {260, 4, 5, 5, 6, 8, 10},
                                      {300, 3, 3, 3, 3, 4, 5}};
  if (crack_width_class != 0 && crack_width_class != 1) return -1;
  const double(*rows)[7] = crack_width_class == 0 ? class0 : class1;
  const int count = crack_width_class == 0 ? 7 : 5;
  const double sigma = sigma_s / 1000, tol = 1e-7;
  if (rho < ratios[0] - tol || sigma > rows[count - 1][0] + tol) return -1;
  int column = 0;
  while (column < 6 && ratios[column] < rho - tol) ++column;
  auto in_row = [&](int row) {
    if (column >= 6) return rows[row][6];
    if (column == 0) return rows[row][1];
    const double t = (rho - ratios[column - 1]) / (ratios[column] - ratios[column - 1]);
    return rows[row][column] + t * (rows[row][column + 1] - rows[row][column]);
  };
  int row = 0;
  while (row < count && rows[row][0] < sigma - tol) ++row;
  if (row == 0) return in_row(0) / 1000;
  const double t = (sigma - rows[row - 1][0]) / (rows[row][0] - rows[row - 1][0]);
  return (in_row(row - 1) + t * (in_row(row) - in_row(row - 1))) / 1000;
}

// The largest spacing of the shear links of ON B 4700 in m.
double onorm_max_link_spacing(double link_value_1, double link_value_2, double link_value_3, double fyd,
                              double link_angle, double strut_angle) {
  const double v = (0.9 / std::tan(strut_angle) - 3.5 * link_value_2 / link_value_1) * fyd;
  double sigma_w = std::sin(link_angle) * link_value_1 / link_value_3 * v / 1000;
  if (!(sigma_w > 0)) sigma_w = 0;
  static const double points[][2] = {{50, 30}, {75, 20}, {100, 15}, {150, 10}, {200, 5}};
  if (sigma_w <= 50) return 0.30;
  if (sigma_w > 200) return 0;
  for (int i = 1; i < 5; ++i)
    if (sigma_w <= points[i][0]) {
      const double t = (sigma_w - points[i - 1][0]) / (points[i][0] - points[i - 1][0]);
      return (points[i - 1][1] + t * (points[i][1] - points[i - 1][1])) / 100;
    }
  return 0;
}

}  // namespace rcdesign
