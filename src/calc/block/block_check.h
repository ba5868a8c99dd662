// The steps of the block check of the nailed soil body that the bearing-capacity,
// sliding and overturning checks share: the store of a verification case's result and
// the bearing-capacity factors with their coefficient tables.
#pragma once

#include <filesystem>

#include "core/types.h"

namespace calc {

// Messages of the bearing-capacity factors.
inline constexpr int32 message_no_trbwt_block = 1015;
inline constexpr int32 message_onorm_no_corners = 1043;
inline constexpr int32 message_onorm_no_bracket_line = 1044;
inline constexpr int32 message_bearing_table_unreadable = 9980;

// Copies the work area into result record `record` (1..6); 5 writes only the largest
// eccentricity of case 1 into record 1.
void store_bearing_case_result(int32 record);

// N_d, N_c, N_b and the shape factors of the failure zone by the selected method.
void bearing_capacity_factors();
// The corners of the trbwt tables around alpha, beta, delta and phi; the number of
// brackets in use for alpha, beta and delta (1 when the angle is 0, else 2). False when
// a table cannot be read or has no block for a bracket pair (message given).
bool read_trbwt_tables(int32& alpha_brackets, int32& beta_brackets, int32& delta_brackets);
// y1 + (y2 - y1) / (x2 - x1) * (x - x1).
real interpolate_in_table(real x, real x1, real x2, real y1, real y2);

// The coefficient tables in the family's data folder.
std::filesystem::path onorm_table_file();
std::filesystem::path trbwt_sequence_file();
std::filesystem::path trbwt_record_file();

}  // namespace calc
