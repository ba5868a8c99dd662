// The concrete and steel grade lists of the wall sections on the page "Bemessung": the grades
// the design code offers, the stored grade selected. A grade the code does not offer is never
// shown or designed with: it becomes the code's first grade, with a notice.
#include <algorithm>
#include <string>
#include <vector>

#include "core/messages.h"
#include "core/program_state.h"
#include "core/undo_items.h"
#include "core/widget_handles.h"
#include "gui/design_fields.h"
#include "gui/masks.h"
#include "gui/undo_recorders.h"
#include "kit/gm.h"
#include "task/task_data.h"

namespace gui {

namespace {

using Grades = std::vector<std::string>;

// A section's concrete or steel grade that its design code does not offer.
constexpr int32 grade_not_offered = 9993;

const Grades onorm_concrete = {"B20 (C 16/20)", "B25 (C 20/25)", "B30 (C 25/30)",
                               "B40",           "B50 (C 40/50)", "B60 (C 50/60)"};
const Grades onorm_steel = {"Bst 220", "Bst 420", "Bst 500", "Bst 550", "Bst 600"};
const Grades din_concrete = {"C 12/15", "C 16/20", "C 20/25", "C 25/30", "C 30/37",
                             "C 35/45", "C 40/50", "C 45/55", "C 50/60"};
const Grades din_steel = {"Bst 500"};
const Grades ec2_concrete = {"C12/15", "C16/20", "C20/25", "C25/30", "C30/37", "C35/45", "C40/50", "C45/55", "C50/60"};
const Grades ec2_a_steel = {"BSt 500A/B", "BSt 550A/B", "BSt 600A"};
const Grades ec2_d_steel = {"B500A/B"};

struct CodeGrades {
  const Grades* concrete;
  const Grades* steel;
};

bool grades_of(int32 design_code, CodeGrades& out) {
  switch (design_code) {
    case task::code_on_b_4700:
      out = {&onorm_concrete, &onorm_steel};
      return true;
    case task::code_din_1045_1:
      out = {&din_concrete, &din_steel};
      return true;
    case task::code_ec2_a:
      out = {&ec2_concrete, &ec2_a_steel};
      return true;
    case task::code_ec2_d:
      out = {&ec2_concrete, &ec2_d_steel};
      return true;
    default:
      return false;
  }
}

// Fills one list and selects the grade. A grade below 1 (never chosen) is the first; one beyond
// the list becomes the first with a notice, so that the design never meets it. Either change is
// recorded for undo; while an undo restores, the grade stays as it was given back.
void fill_list(int32 list, const Grades& grades, int32& grade, int32 section) {
  if (!design_choices_restored()) {
    const int32 before = grade;
    if (grade > static_cast<int32>(grades.size())) {
      grade = 1;
      core::program_state.data_modified = 1;
      core::report_message_with_int(grade_not_offered, section);
    }
    grade = std::max(grade, 1);
    record_design_choice(grade, before);
  }
  if (list == 0) return;
  gm::set_list_entry(list, gm::list_empty, 0);
  for (const std::string& g : grades) gm::set_list_entry(list, gm::list_append, g);
  gm::set_list_entry(list, gm::list_select, grade);
}

}  // namespace

void give_section_grades(int32 section) {
  if (section < 1 || section > task::max_sections) return;
  for (std::size_t k = 0; k < std::size(design_fields); ++k) {
    const DesignField& f = design_fields[k];
    if (f.picture_by != design_picture::grade || f.choice(section) >= 1) continue;
    undo_record_item(core::undo_item::design_choice, static_cast<int32>(k), section,
                     static_cast<real>(f.choice(section)));
    f.choice(section) = 1;
  }
  // The lists of the section show its grades, so that a read of the page takes them.
  CodeGrades grades{};
  if (!grades_of(task::facing_design_input.design_code, grades)) return;
  const core::DesignPageWidgets& d = core::design_page_widgets;
  task::FacingDesignInput& f = task::facing_design_input;
  fill_list(d.concrete_grade_lists[section], *grades.concrete, f.concrete_grade[section], section);
  fill_list(d.steel_grade_lists[section], *grades.steel, f.steel_grade[section], section);
}

void fill_grade_lists(int32 mode) {
  const core::DesignPageWidgets& d = core::design_page_widgets;
  task::FacingDesignInput& f = task::facing_design_input;
  CodeGrades grades{};
  if (mode == 1 && grades_of(f.design_code, grades)) {
    const int32 sections = std::clamp(task::wall_section_table.section_count, 0, task::max_sections);
    for (int32 s = 1; s <= sections; ++s) {
      fill_list(d.concrete_grade_lists[s], *grades.concrete, f.concrete_grade[s], s);
      fill_list(d.steel_grade_lists[s], *grades.steel, f.steel_grade[s], s);
    }
  }
  gm::draw_widget(d.design_tab_box);
}

}  // namespace gui
