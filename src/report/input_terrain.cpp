// The terrain and the loads of the input list: the point tables of the ground
// surfaces and layer bottoms three to a page, the soil layers, the groundwater
// line and the tables of the line and area loads.
#include <algorithm>
#include <array>

#include "core/number_edit.h"
#include "core/settings_data.h"
#include "core/text.h"
#include "report/input_lines.h"
#include "report/report.h"
#include "task/task_data.h"

namespace report {

namespace {

// A page of the ground-surface tables: three head lines and a line per point.
constexpr int32 page_head_lines = 3;
// Sized for a line with max_points points, so row page_head_lines + k stays inside the array for
// each k that add_block uses.
constexpr int32 page_lines = page_head_lines + task::max_points;
// Each block is 20 columns wide with 3 blank columns between blocks: 1-20, 24-43 and 47-66. This
// is why the page is written with length 66.
constexpr int32 block_starts[] = {1, 24, 47};

// Up to three blocks collected side by side before printing, since a paragraph runs across all of
// them. `rows` is the point count of the longest block, `blocks` the number already placed.
struct PointPage {
  std::array<std::string, page_lines> lines;
  int32 rows = 0;
  int32 blocks = 0;
};

void clear_page(PointPage& page) {
  for (std::string& l : page.lines) l = std::string(static_cast<std::size_t>(report_line_length), ' ');
  page.rows = 0;
  page.blocks = 0;
}

// Writes text over page line `row` (1-based) from `column` on.
void put_page_text(PointPage& page, int32 row, int32 column, const std::string& text) {
  // Borrows the shared line so that put_line_text can do the column editing on a page line, then
  // puts the earlier content back. `keep` is a reference to the buffer and `saved` a copy; a
  // second reference would lose the old text.
  std::string& keep = core::program_paths.report_line;
  const std::string saved = keep;
  keep = page.lines[static_cast<std::size_t>(row - 1)];
  put_line_text(column, text);
  page.lines[static_cast<std::size_t>(row - 1)] = keep;
  keep = saved;
}

// The next block of the page: its title, the head "###     x(m)    y(m)" (with the line number
// when one is given), its dashes and its points.
void add_block(PointPage& page, const std::string& title, const int32* number, int32 count, const task::PointCoords& x,
               const task::PointCoords& y) {
  // The index is not checked against block_starts, so the caller must write and clear the page
  // once three blocks are on it.
  const int32 b = page.blocks++;
  const int32 start = block_starts[b];
  put_page_text(page, 1, start, core::char_substr(title, 0, 20));
  put_page_text(page, 2, start,
                (number != nullptr ? core::edit_integer(*number, 3) : std::string("   ")) + "     x(m)    y(m)");
  if (b == 0) {
    put_page_text(page, 3, start, std::string(20, '-'));
  } else {
    // Later blocks start their dashes 3 columns early, over the gap. The pieces 1-20, 21-43 and
    // 44-66 join into one unbroken rule.
    put_page_text(page, 3, start - 3, std::string(23, '-'));
  }
  const int32 n = std::clamp<int32>(count, 0, task::max_points);
  for (int32 k = 1; k <= n; ++k) {
    // The coordinates take columns start + 5 to start + 11 and start + 13 to start + 19. In the
    // second block that is 29-35 for x and 37-43 for y.
    put_page_text(page, page_head_lines + k, start + 5, core::edit_fixed(x[k], 7, 2));
    put_page_text(page, page_head_lines + k, start + 13, core::edit_fixed(y[k], 7, 2));
  }
  // The page is as long as its longest block; shorter blocks leave blanks below their last point.
  page.rows = std::max(page.rows, n);
}

void write_page(PointPage& page) {
  std::string& keep = core::program_paths.report_line;
  for (int32 row = 1; row <= page.rows + page_head_lines; ++row) {
    keep = page.lines[static_cast<std::size_t>(row - 1)];
    // The first line holds the names of the layers.
    if (row == 1) {
      write_report_task_line(66);
    } else {
      write_report_line(66);
    }
  }
  write_rtf_empty_paragraph();
  // Empties the page so that the caller can fill the same object with the next three blocks. The
  // shared line keeps the last row printed.
  clear_page(page);
}

}  // namespace

// With three stages, code 4 gives "ab BZ  3", code 5 "Endzust." and code 6 an empty text. The code
// of a stage is one more than its number, which is why 1 is subtracted.
std::string stage_text(int32 from_stage) {
  const int32 stages = task::construction_stage_table.stage_count;
  if (from_stage == task::load_for_all_stages) return "alle";
  if (from_stage >= 2 && from_stage - 1 <= stages) return "ab BZ " + core::edit_integer(from_stage - 1, 2);
  if (from_stage == stages + 2) return "Endzust.";
  return {};
}

// Index 0 of the layer lines is the final ground surface and 1..layers are the layers. With five
// layers the pages hold both surfaces and layer 1, then layers 2 to 4, then layer 5.
void write_input_ground_surface(int32 print_switch) {
  if (print_switch != task::toggle_on) return;
  write_rtf_section_heading(10, 1);
  const task::LayerLines& lines = task::layer_lines;
  const task::InitialSurface& initial = task::ground_surface_lines.initial_surface;
  const int32 layers = std::clamp<int32>(task::soil_layer_table.layer_count, 0, task::max_layers);
  PointPage page;
  clear_page(page);
  for (int32 i = 0; i <= layers; ++i) {
    if (document_output_ended()) return;
    const std::string title = i == 0 ? std::string("End-GOK") : task::soil_layer_table.layer_names[i];
    add_block(page, title, &i, lines.point_count[i], lines.line_x[i], lines.line_y[i]);
    if (i == 0) add_block(page, "Anfangs-GOK", nullptr, initial.point_count, initial.x, initial.y);
    // Index 0 adds two blocks and the others one, so the count meets 3 exactly and never passes
    // it. The second condition prints a last page that is not full, also when there are no layers.
    if (page.blocks == 3 || i == layers) write_page(page);
  }
}

void write_input_soil_layers(int32 print_switch) {
  if (print_switch != task::toggle_on) return;
  set_value_kind_marker('k');
  write_rtf_section_heading(1520, 1);
  write_rtf_table_header(7014, 3);
  const task::SoilLayerTable& t = task::soil_layer_table;
  const int32 layers = std::clamp<int32>(t.layer_count, 0, task::max_layers);
  for (int32 i = 1; i <= layers; ++i) {
    const auto& p = t.layer_parameters[i];
    blank_report_line();
    // The index printed here is the one in the block head of the ground-surface tables, which
    // links the two lists.
    put_line_integer(2, i, 3);
    put_line_fixed(8, p[1], 7, 2);
    put_line_fixed(16, p[2], 7, 2);
    put_line_fixed(24, p[3], 8, 2);
    put_line_fixed(34, p[4], 6, 2);
    write_report_line(64);
  }
  write_rtf_empty_paragraph();
}

void write_input_groundwater(int32 groundwater_present, int32 print_switch) {
  // Both switches must be on. A groundwater line without points still gets its heading and table
  // head.
  if (groundwater_present != task::toggle_on || print_switch != task::toggle_on) return;
  write_rtf_section_heading(12, 1);
  write_rtf_table_header(13, 1);
  const task::GroundwaterWorkLines& w = task::groundwater_work_lines;
  const int32 n = std::clamp<int32>(w.point_count[1], 0, task::max_points);
  for (int32 j = 1; j <= n; ++j) {
    blank_report_line();
    put_line_integer(2, j, 3);
    put_line_fixed(11, w.x[1][j], 8, 2);
    put_line_fixed(23, w.y[1][j], 8, 2);
    write_report_line(42);
  }
  write_rtf_empty_paragraph();
}

namespace {

// The variable flag's text (records 14 "ja", 15 "nein") and the stage text of a load.
void put_load_kind(int32 variable, int32 from_stage, int32 flag_column, int32 stage_column) {
  // Without a variable flag the stage text is left out too, so both columns stay blank.
  if (variable <= 0) return;
  // Flag 1 gives record 14 and flag 2 record 15. A higher flag gives no record: its column stays
  // blank, but the stage is still written.
  const int32 record = choice_record(13, variable, 2);
  int32 n = 0;
  if (record != 0) put_line_text(flag_column, record_text(record, n));
  put_line_text(stage_column, stage_text(from_stage));
}

}  // namespace

void write_input_surface_loads(int32 line_loads_present, int32 area_loads_present, int32 print_switch) {
  if (print_switch != task::toggle_on) return;
  const bool lines = line_loads_present == task::toggle_on;
  const bool areas = area_loads_present == task::toggle_on;
  // Returns before the heading, so a task without surface loads leaves no trace in the list.
  if (!lines && !areas) return;
  set_value_kind_marker('k');
  write_rtf_section_heading(1524, 1);
  if (lines) {
    const task::LineLoadTable& t = task::line_load_table;
    write_rtf_subheading(1525);
    write_rtf_table_header(7255, 2);
    for (int32 i = 1; i <= std::clamp<int32>(t.load_count, 0, task::max_line_loads); ++i) {
      blank_report_line();
      put_line_fixed(6, t.x[i], 8, 2);
      put_line_fixed(19, t.load[i], 8, 2);
      // Has to follow the numbers, because put_line_fixed blanks everything to the right of its
      // start. The stage text, at most eight characters, ends by column 52.
      put_load_kind(t.load_variable[i], t.from_stage[i], 35, 45);
      write_report_line(65);
    }
    write_rtf_empty_paragraph();
  }
  if (areas) {
    const task::AreaLoadTable& t = task::area_load_table;
    write_rtf_subheading(1528);
    write_rtf_table_header(7280, 2);
    for (int32 i = 1; i <= std::clamp<int32>(t.load_count, 0, task::max_area_loads); ++i) {
      blank_report_line();
      put_line_fixed(2, t.x_start[i], 8, 2);
      put_line_fixed(11, t.x_end[i], 8, 2);
      put_line_fixed(22, t.load_start[i], 8, 2);
      put_line_fixed(33, t.load_end[i], 8, 2);
      // Same order as for the line loads; here the stage text ends by column 63, within the
      // written length of 65.
      put_load_kind(t.load_variable[i], t.from_stage[i], 47, 56);
      write_report_line(65);
    }
    write_rtf_empty_paragraph();
  }
}

}  // namespace report
