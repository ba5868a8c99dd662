// The records of the library interface: offsets and sizes of every field on this platform, so that a
// caller built apart from the libraries agrees with them word for word.
#include <gtest/gtest.h>

#include <cstddef>

#include "rcdesign.h"
#include "support/test_env.h"

namespace {

// SetUp runs before the test body. The checks themselves compare only constants known at compile
// time, so no library function is called to obtain an offset or a size.
class InterfaceLayout : public ::testing::Test {
 protected:
  void SetUp() override { test_support::fresh_state(); }
};

// One row of a comparison: the offset the compiler gives a field, the offset the interface
// promises, and the name printed if they differ.
struct Field {
  const char* name;
  size_t offset, expected;
};

// Uses EXPECT_EQ rather than ASSERT_EQ, so that a shifted field does not hide the ones after it. A
// field inserted early in a record shows up as a run of failures, and the first name printed is
// where the shift begins.
void expect_fields(std::initializer_list<Field> fields) {
  for (const Field& f : fields) EXPECT_EQ(f.offset, f.expected) << f.name;
}

// Builds a Field from the record and field names, so the printed text cannot drift from the field
// measured: AT(rc_section, dimensions, 16) gives the name "rc_section.dimensions", its offsetof
// and 16. It has to be a macro because offsetof needs the member's name, not a value.
#define AT(record, field, expected) \
  Field { #record "." #field, offsetof(record, field), expected }

// Each record is checked twice over. The offsets catch a field that was moved, inserted or
// resized; sizeof also catches padding or a new field after the last one listed, which no offset
// would show.
TEST_F(InterfaceLayout, OffsetsAndSizesOfEveryRecord) {
  // Stops the build where pointers have another size. With 4-byte pointers the fields behind each
  // pointer would move up, and rc_section would shrink from 24 to 20 bytes.
  static_assert(sizeof(void*) == 8, "the layout below is that of 64-bit pointers");
  // Two 4-byte words and the 8 reserved bytes bring the pointer to 16, a multiple of 8, so no
  // padding is needed: 16 + 8 = 24.
  EXPECT_EQ(sizeof(rc_section), 24u);
  expect_fields({AT(rc_section, section_type, 0), AT(rc_section, dimension_count, 4), AT(rc_section, reserved, 8),
                 AT(rc_section, dimensions, 16)});
  // Pointers start at multiples of 8, which leaves two gaps of 4 bytes: lightweight_density ends
  // at 28 but section starts at 32, and added_layer_count ends at 44 but its depths start at 48.
  EXPECT_EQ(sizeof(bending_input_din), 96u);
  expect_fields({AT(bending_input_din, design_mode, 0), AT(bending_input_din, option_flags, 4),
                 AT(bending_input_din, fcd, 8), AT(bending_input_din, fyd, 12), AT(bending_input_din, eps_cu, 16),
                 AT(bending_input_din, eps_su, 20), AT(bending_input_din, lightweight_density, 24),
                 AT(bending_input_din, section, 32), AT(bending_input_din, added_layer_count, 40),
                 AT(bending_input_din, added_layer_depths, 48), AT(bending_input_din, added_layer_areas, 56),
                 AT(bending_input_din, cover_top, 64), AT(bending_input_din, cover_bottom, 68),
                 AT(bending_input_din, user_minimum_on, 72), AT(bending_input_din, user_minimum_percent, 76),
                 AT(bending_input_din, ring_reinforcement, 80), AT(bending_input_din, arc_angle, 84),
                 AT(bending_input_din, moment, 88), AT(bending_input_din, axial_force, 92)});
  // Two words shorter than the DIN record, without option_flags and lightweight_density: 96 - 8 =
  // 88. The fields behind them therefore sit 8 bytes earlier, and the two records cannot stand in
  // for each other.
  EXPECT_EQ(sizeof(bending_input_onorm), 88u);
  expect_fields({AT(bending_input_onorm, design_mode, 0), AT(bending_input_onorm, fcd, 4),
                 AT(bending_input_onorm, fyd, 8), AT(bending_input_onorm, eps_cu, 12),
                 AT(bending_input_onorm, eps_su, 16), AT(bending_input_onorm, section, 24),
                 AT(bending_input_onorm, added_layer_count, 32), AT(bending_input_onorm, added_layer_depths, 40),
                 AT(bending_input_onorm, added_layer_areas, 48), AT(bending_input_onorm, cover_top, 56),
                 AT(bending_input_onorm, cover_bottom, 60), AT(bending_input_onorm, user_minimum_on, 64),
                 AT(bending_input_onorm, user_minimum_percent, 68), AT(bending_input_onorm, ring_reinforcement, 72),
                 AT(bending_input_onorm, arc_angle, 76), AT(bending_input_onorm, moment, 80),
                 AT(bending_input_onorm, axial_force, 84)});
  // Eight 4-byte values without gaps. Both bending exports fill this same record, so a change here
  // reaches both libraries.
  EXPECT_EQ(sizeof(bending_output), 32u);
  expect_fields({AT(bending_output, as_top, 0), AT(bending_output, as_bottom, 4),
                 AT(bending_output, as_top_designed, 8), AT(bending_output, as_bottom_designed, 12),
                 AT(bending_output, neutral_axis_depth, 16), AT(bending_output, lever_arm, 20),
                 AT(bending_output, concrete_resultant_depth, 24), AT(bending_output, concrete_force, 28)});
  // Every export takes this record, so a change to it affects all callers. It holds no pointer and
  // needs no padding: 3 * 4 = 12.
  EXPECT_EQ(sizeof(rc_status), 12u);
  expect_fields({AT(rc_status, component, 0), AT(rc_status, error_code, 4), AT(rc_status, warning_code, 8)});
  // Four words put section at 16 without a gap. The last field ends at 84, and 4 bytes of tail
  // padding round the size up to 88, a multiple of the pointer alignment.
  EXPECT_EQ(sizeof(crack_input_din), 88u);
  expect_fields({AT(crack_input_din, crack_width_class, 0), AT(crack_input_din, check_flags, 4),
                 AT(crack_input_din, fct_eff, 8), AT(crack_input_din, ec_modulus, 12), AT(crack_input_din, section, 16),
                 AT(crack_input_din, cover_top, 24), AT(crack_input_din, as_top_given, 28),
                 AT(crack_input_din, cover_bottom, 32), AT(crack_input_din, as_bottom_given, 36),
                 AT(crack_input_din, added_layer_count, 40), AT(crack_input_din, added_layer_depths, 48),
                 AT(crack_input_din, added_layer_areas, 56), AT(crack_input_din, ring_reinforcement, 64),
                 AT(crack_input_din, arc_reinforcement, 68), AT(crack_input_din, arc_angle, 72),
                 AT(crack_input_din, moment, 76), AT(crack_input_din, axial_force, 80)});
  EXPECT_EQ(sizeof(crack_output_din), 24u);
  expect_fields({AT(crack_output_din, limit_bar_diameter, 0), AT(crack_output_din, max_bar_spacing, 4),
                 AT(crack_output_din, as_top_added, 8), AT(crack_output_din, as_bottom_added, 12),
                 AT(crack_output_din, as_min_crack, 16), AT(crack_output_din, crack_neutral_axis_depth, 20)});
  // Here the added layers come before the covers, the reverse of the DIN crack record, so
  // cover_top lies at 48 instead of 24. The only gap is the one after added_layer_count, from 28
  // to 32.
  EXPECT_EQ(sizeof(crack_input_onorm), 104u);
  expect_fields({AT(crack_input_onorm, crack_width_class, 0),
                 AT(crack_input_onorm, link_spacing_check, 4),
                 AT(crack_input_onorm, fyd, 8),
                 AT(crack_input_onorm, ec_modulus, 12),
                 AT(crack_input_onorm, section, 16),
                 AT(crack_input_onorm, added_layer_count, 24),
                 AT(crack_input_onorm, added_layer_depths, 32),
                 AT(crack_input_onorm, added_layer_areas, 40),
                 AT(crack_input_onorm, cover_top, 48),
                 AT(crack_input_onorm, as_top_given, 52),
                 AT(crack_input_onorm, cover_bottom, 56),
                 AT(crack_input_onorm, as_bottom_given, 60),
                 AT(crack_input_onorm, ring_reinforcement, 64),
                 AT(crack_input_onorm, arc_reinforcement, 68),
                 AT(crack_input_onorm, arc_angle, 72),
                 AT(crack_input_onorm, link_value_1, 76),
                 AT(crack_input_onorm, link_value_2, 80),
                 AT(crack_input_onorm, link_value_3, 84),
                 AT(crack_input_onorm, link_angle, 88),
                 AT(crack_input_onorm, strut_angle, 92),
                 AT(crack_input_onorm, moment, 96),
                 AT(crack_input_onorm, axial_force, 100)});
  // Five words make 20 bytes. Without a pointer the alignment is 4, so the size is not rounded up
  // to 24.
  EXPECT_EQ(sizeof(crack_output_onorm), 20u);
  expect_fields({AT(crack_output_onorm, limit_bar_diameter, 0), AT(crack_output_onorm, as_top_added, 4),
                 AT(crack_output_onorm, as_bottom_added, 8), AT(crack_output_onorm, crack_neutral_axis_depth, 12),
                 AT(crack_output_onorm, max_link_spacing, 16)});
  // Eight words fill the 32 bytes in front of section, and seven follow it from 40 to 64, so this
  // record has no padding at all.
  EXPECT_EQ(sizeof(shear_input_din), 64u);
  expect_fields({AT(shear_input_din, lightweight, 0), AT(shear_input_din, fcd, 4), AT(shear_input_din, fck, 8),
                 AT(shear_input_din, fywd, 12), AT(shear_input_din, fyd, 16),
                 AT(shear_input_din, lightweight_density, 20), AT(shear_input_din, axial_force, 24),
                 AT(shear_input_din, shear_force, 28), AT(shear_input_din, section, 32),
                 AT(shear_input_din, effective_depth, 40), AT(shear_input_din, shear_lever_arm, 44),
                 AT(shear_input_din, link_bar_diameter, 48), AT(shear_input_din, link_angle, 52),
                 AT(shear_input_din, as_long_tension, 56), AT(shear_input_din, strut_angle, 60)});
  // Nine words end at 36, so section moves on to 40. The last field ends at 68 and the size is
  // rounded up to 72.
  EXPECT_EQ(sizeof(shear_input_onorm), 72u);
  expect_fields({AT(shear_input_onorm, shear_method, 0), AT(shear_input_onorm, depth_factor_on, 4),
                 AT(shear_input_onorm, fcd, 8), AT(shear_input_onorm, fyd, 12),
                 AT(shear_input_onorm, link_min_strength, 16), AT(shear_input_onorm, fywd, 20),
                 AT(shear_input_onorm, tau_rd, 24), AT(shear_input_onorm, axial_force, 28),
                 AT(shear_input_onorm, shear_force, 32), AT(shear_input_onorm, section, 40),
                 AT(shear_input_onorm, effective_depth, 48), AT(shear_input_onorm, link_angle, 52),
                 AT(shear_input_onorm, as_long_tension, 56), AT(shear_input_onorm, added_tension_area, 60),
                 AT(shear_input_onorm, strut_angle, 64)});
  // Seven words shared by both shear exports, as bending_output is by the bending ones.
  EXPECT_EQ(sizeof(shear_output), 28u);
  expect_fields({AT(shear_output, asw_required, 0), AT(shear_output, asw_computed, 4), AT(shear_output, asw_min, 8),
                 AT(shear_output, shear_capacity_concrete, 12), AT(shear_output, shear_capacity_struts, 16),
                 AT(shear_output, strut_angle_used, 20), AT(shear_output, as_long_added, 24)});
}

}  // namespace
