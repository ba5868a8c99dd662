/*
 * Fills the global task data with nail walls and with the selections and factors their checks use.
 * A test takes the definition values, alters them if it needs to, and passes them to the layout,
 * which makes them the current section, has its geometry computed and stores it. Load cases,
 * classes and partial factors are set by a separate call.
 */
#include "support/example_walls.h"

#include "calc/factors/partial_factors.h"
#include "gui/section_geometry.h"
#include "task/task.h"

namespace test_support {

// Foot and head are not set here; the layout fills them in from its own arguments.
task::CurrentWallSection example_nail_values() {
  task::CurrentWallSection c{};
  c.wall_thickness = 0.25f;
  c.wall_unit_weight = 25.0f;
  c.first_row_distance = 0.8f;
  c.row_spacing = 1.2f;
  c.horizontal_spacing = 1.5f;
  c.nail_length = 6.0f;
  c.nail_inclination = 10.0f;
  c.bond_limit_force = 30.0f;
  c.nail_area = 804.0f;
  c.nail_yield = 500.0f;
  return c;
}

void lay_out_nail_section(int32 s, const std::string& name, Point foot, Point head,
                          const task::CurrentWallSection& values) {
  task::WallSectionTable& t = task::wall_section_table;
  t.current_section = s;
  t.section_names[s] = name;
  t.wall_type[s] = task::nail_wall;
  task::CurrentWallSection& c = task::current_wall_section;
  // The whole struct is copied before foot and head are set; the other way round, the copy would
  // overwrite them with those in `values`.
  c = values;
  c.foot_x = foot.x;
  c.foot_y = foot.y;
  c.head_x = head.x;
  c.head_y = head.y;
  gui::compute_section_geometry(0);
  gui::compute_section_geometry(7);
  // Storing comes last, after the geometry calls have worked on the current section.
  task::store_mask_copies();
}

void set_ec7_d_selections_and_factors() {
  task::LoadCaseSelections& sel = task::load_case_selections;
  // The loop runs over pointers so that the fill reaches the shared selections and not copies of
  // them.
  for (task::SelectionPair* p :
       {&sel.polygon1_load_case, &sel.polygon2_load_case, &sel.polygon1_situation, &sel.polygon2_situation,
        &sel.circle_load_case, &sel.circle_situation, &sel.capacity_load_case, &sel.capacity_situation})
    p->fill(1);
  for (task::SelectionPair* p : {&sel.polygon1_class, &sel.polygon2_class, &sel.circle_class, &sel.capacity_class})
    p->fill(2);
  for (int32 kind : {calc::factors_polygon_stages, calc::factors_polygon_final, calc::factors_circle_stages,
                     calc::factors_circle_final, calc::factors_capacity_stages, calc::factors_capacity_final})
    calc::set_partial_safety_factors(kind, calc::factors_to_fields, 4, 1, 2);
  calc::set_partial_safety_factors(calc::factors_bearing, calc::factors_to_fields, 4, 1, 2);
}

}  // namespace test_support
