// The second example task, built here as the program builds the sample: two terraced
// nail-wall sections under EC 7 (D) with optimised lengths, slip circles, the nail
// capacity and the EC 2 (D) design with punching. It is the file examples/terrassen.plx
// (PELLISTO_UPDATE_GOLDEN=1 writes it anew) and the input check accepts it. The results
// documents of both example tasks are golden files; LibreOffice converts them to PDF,
// whose text holds the results chapter and the last rows of the report.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/app.h"
#include "calc/calc.h"
#include "calc/factors/partial_factors.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "core/text.h"
#include "kit/gm.h"
#include "kit/sys.h"
#include "report_fixture.h"
#include "support/example_walls.h"
#include "support/golden.h"
#include "support/polylines.h"
#include "support/random_task.h"
#include "support/test_env.h"
#include "task/task.h"
#include "task/task_data.h"
#include "task/task_file.h"

namespace {

using namespace task;

using test_support::Point;

void lay_out_section(int32 s, const char* name, Point foot, Point head) {
  test_support::lay_out_nail_section(s, name, foot, head, test_support::example_nail_values());
}

// The sample task turned into the terraced example.
void build_terraced_example() {
  app::load_task_defaults(1);
  // The lower section 2 from (32, 30) to (32.5, 35), a berm of 2 m, the upper section 1 to (35, 39.5).
  const std::vector<Point> final_surface{{0.0f, 30.2f},   {25.0f, 30.2f}, {31.91f, 30.2f}, {32.5f, 35.0f},
                                         {34.49f, 35.0f}, {35.0f, 39.5f}, {60.0f, 42.0f}};
  const std::vector<Point> initial{{0.0f, 30.2f},    {25.0f, 30.2f}, {31.91f, 36.63f}, {32.5f, 37.18f},
                                   {34.49f, 39.03f}, {35.0f, 39.5f}, {60.0f, 42.0f}};
  GroundSurfaceLines& g = ground_surface_lines;
  test_support::set_polyline(g.final_surface.x, g.final_surface.y, g.final_surface.point_count, final_surface);
  test_support::set_polyline(g.initial_surface.x, g.initial_surface.y, g.initial_surface.point_count, initial);
  g.initial_surface.y_e = g.initial_surface.y;
  test_support::set_polyline(layer_lines.line_x[0], layer_lines.line_y[0], layer_lines.point_count[0], final_surface);
  GroundwaterWorkLines& w = groundwater_work_lines;
  w.point_count[1] = groundwater_lines.point_count;
  w.x[1] = groundwater_lines.x;
  w.y[1] = groundwater_lines.y;
  w.point_count[2] = g.initial_surface.point_count;
  w.x[2] = g.initial_surface.x;
  w.y[2] = g.initial_surface.y;

  wall_section_table.section_count = 2;
  lay_out_section(1, "Oben", {34.5f, 35.0f}, {35.0f, 39.5f});
  lay_out_section(2, "Unten", {32.0f, 30.0f}, {32.5f, 35.0f});
  wall_section_table.current_section = 1;
  get_wall_section_data(1);

  // Two excavation stages: to the berm and to the foot of the lower wall.
  ConstructionStageTable& st = construction_stage_table;
  st = ConstructionStageTable{};
  st.stage_count = 2;
  const real levels[] = {36.0f, 32.0f};
  for (int32 k = 1; k <= 2; ++k) {
    st.stage_level[k] = levels[k - 1];
    int32 nails = 0;
    for (int32 s = 1; s <= wall_section_table.section_count; ++s)
      for (int32 r = 1; r <= wall_section_table.nail_row_count[s]; ++r)
        if (wall_section_table.nail_tables[s][r][col_head_y] > levels[k - 1] + 0.01f) ++nails;
    st.stage_nail_rows[k] = nails;
  }
  area_load_table.x_start[1] = 36.0f;
  area_load_table.from_stage[1] = 1;  // "alle"

  SlipSurfaceOptions& so = slip_surface_options;
  so.safety_standard = standard_ec7_2014;
  so.optimise_lengths = toggle_on;
  so.required_safety = 1.0f;
  so.method_one_body = toggle_on;
  so.method_two_bodies = toggle_off;
  so.method_circles = toggle_on;
  so.capacity_check = toggle_on;
  so.capacity_lengths = 1;
  option_switches[switch_use_optimised_lengths] = toggle_on;
  option_switches[switch_bearing_method] = bearing_ec7_d_din_1054;
  option_switches[switch_earth_pressure_and_forces] = toggle_on;
  CircleSearchInput& ci = circle_search_input;
  ci.lengths_used = 3;
  option_switches[switch_circle_centres] = centres_grid;
  ci.grid_x[1] = 28.0f;
  ci.grid_x[3] = 37.0f;
  ci.grid_y[1] = 44.0f;
  ci.grid_y[3] = 50.0f;
  ci.grid_divisions_h = 3;
  ci.grid_divisions_v = 3;
  load_case_selections.bearing_situation = 1;
  test_support::set_ec7_d_selections_and_factors();

  FacingDesignInput& fd = facing_design_input;
  fd.facing_design_on = toggle_on;
  fd.design_code = code_ec2_d;
  fd.punching_check = toggle_on;
  fd.reinforcement_layout = 1;
  fd.result_extent = 1;
  fd.bar_diameter = 10.0f;
  for (int32 s = 1; s <= 2; ++s) {
    fd.concrete_grade[s] = 5;
    fd.steel_grade[s] = 1;
    fd.cover_earth[s] = 0.04f;
    fd.cover_air[s] = 0.04f;
    fd.nail_plate_shape[s] = plate_circle;
    fd.nail_plate_size[s] = 15.0f;
  }
  calc::set_partial_safety_factors(calc::factors_facing_design, calc::factors_to_fields, 5, 1, 1);
  for (int f : {21, 22, 25}) report_section_flags[f] = toggle_on;
  core::program_state.data_modified = 0;
}

std::filesystem::path example_file() {
  return std::filesystem::path(PELLISTO_SOURCE_ROOT) / "examples" / "terrassen.plx";
}

TEST(ExampleTask, StoredTerracedExampleIsTheTaskAsBuiltAndPassesTheInputCheck) {
  test_support::fresh_state();
  build_terraced_example();
  const std::string bytes = task_file_bytes();
  if (std::getenv("PELLISTO_UPDATE_GOLDEN") != nullptr) std::ofstream(example_file(), std::ios::binary) << bytes;
  EXPECT_TRUE(report_test::read_bytes(example_file()) == bytes) << "examples/terrassen.plx is not the example as built";
  EXPECT_TRUE(test_support::task_passes_input_check());
}

// The calculation of an example task with its documents, as the command runs it, with every
// output switch on.
class ExampleResults : public report_test::ReportTest {
 protected:
  std::string calculated_document(const char* file) {
    const std::filesystem::path task = folder_ / "wand1.plx";
    std::filesystem::copy_file(std::filesystem::path(PELLISTO_SOURCE_ROOT) / "examples" / file, task,
                               std::filesystem::copy_options::overwrite_existing);
    core::program_paths.prog_root = test_support::build_data_dir().string() + "/";
    app::open_task_file();
    EXPECT_EQ(core::program_state.run_status, 0);
    report_test::switch_every_output_on();
    core::program_state.messages_enabled = 1;
    core::program_state.calculation_running = 1;
    core::program_state.run_status = 0;
    app::perform_calculation(77, window_, rich_text_, tree_);
    std::string doc = report_test::read_bytes(document());
    // The test's own folder is numbered by the tests run before it in the process.
    report_test::replace_all(doc, folder_.string(), "$FOLDER");
    report_test::replace_all(doc, folder_.parent_path().filename().string() + "/" + folder_.filename().string(),
                             "$FOLDERNAME");
    return report_test::with_temp_placeholders(doc);
  }

  // The PDF text of the document, blanks collapsed; empty when LibreOffice is missing.
  std::string pdf_text() { return report_test::collapsed_blanks(pdf_pages_text()); }

  // The PDF text of the document as it stands, pages apart by form feeds.
  std::string pdf_pages_text() {
    const auto out = test_support::fresh_folder("pdf");
    const auto profile = test_support::fresh_folder("soffice-profile");
    EXPECT_EQ(sys::run_program({"soffice", "-env:UserInstallation=file://" + profile.string(), "--headless",
                                "--convert-to", "pdf", "--outdir", out.string(), document().string()}),
              0);
    std::string text;
    EXPECT_EQ(sys::run_program_output({"pdftotext", "-layout", (out / "wand1.pdf").string(), "-"}, text), 0);
    return text;
  }
};

struct ExampleCase {
  const char* file;
  const char* golden;
  std::vector<std::string> in_pdf;
};

class ExampleResultsCase : public ExampleResults, public ::testing::WithParamInterface<ExampleCase> {};

TEST_P(ExampleResultsCase, Golden) {
  const std::string doc = calculated_document(GetParam().file);
  EXPECT_TRUE(report_test::braces_balance(doc));
  EXPECT_NE(doc.find("Ergebnisse der Berechnung"), std::string::npos);
  // No index fault ended the output.
  EXPECT_EQ(report_test::run_message_count(9900), 0);
  EXPECT_TRUE(test_support::matches_golden(doc, GetParam().golden));
}

TEST_P(ExampleResultsCase, LibreOfficeConvertsItToPdf) {
  if (sys::find_program("soffice").empty()) GTEST_SKIP() << "soffice (libreoffice-writer-nogui) is not installed";
  ASSERT_FALSE(sys::find_program("pdftotext").empty()) << "pdftotext (poppler-utils) is needed";
  calculated_document(GetParam().file);
  const std::string text = pdf_text();
  EXPECT_NE(text.find("Ergebnisse der Berechnung"), std::string::npos) << text;
  for (const std::string& s : GetParam().in_pdf) EXPECT_NE(text.find(s), std::string::npos) << s;
}

// The texts of the document's headings (the paragraph after each hidden marker), as shown.
std::vector<std::string> heading_texts(const std::string& rtf) {
  std::vector<std::string> texts;
  const std::regex heading(R"(\[HEAD[0-9]{3}\]\}\n(?:\{\\[a-z0-9\\]+ )([^\n]*?)(?:\\par \}|\}\\par|\})\n)");
  for (std::sregex_iterator i(rtf.begin(), rtf.end(), heading), end; i != end; ++i) {
    texts.push_back(report_test::collapsed_blanks(core::decode_cp1252((*i)[1].str())));
  }
  return texts;
}

// No page of the document ends with a heading whose text or picture starts the next page, and no
// page is empty (header and footer only).
TEST_P(ExampleResultsCase, NoPageEndsWithAHeadingAndNoneIsEmpty) {
  if (sys::find_program("soffice").empty()) GTEST_SKIP() << "soffice (libreoffice-writer-nogui) is not installed";
  const std::string doc = calculated_document(GetParam().file);
  const std::vector<std::string> headings = heading_texts(doc);
  ASSERT_GT(headings.size(), 10u);
  const std::string text = pdf_pages_text();
  std::size_t begin = 0;
  int page = 0;
  while (begin < text.size()) {
    const std::size_t end = std::min(text.find('\f', begin), text.size());
    ++page;
    std::vector<std::string> lines;
    std::istringstream in(text.substr(begin, end - begin));
    for (std::string line; std::getline(in, line);) {
      line = report_test::collapsed_blanks(line);
      if (!line.empty() && line != " ") lines.push_back(core::trim(line));
    }
    begin = end + 1;
    if (lines.empty()) continue;  // after the last page break
    // Header: "Programm:", "Projekt:"; footer: "Datei:", "Seite n".
    std::vector<std::string> body;
    for (const std::string& line : lines) {
      if (line.rfind("Programm:", 0) == 0 || line.rfind("Projekt:", 0) == 0 || line.rfind("Datei:", 0) == 0 ||
          line.rfind("Seite ", 0) == 0) {
        continue;
      }
      body.push_back(line);
    }
    ASSERT_FALSE(body.empty()) << "page " << page << " is empty";
    if (end >= text.size() || text.find_first_not_of("\f\n ", end) == std::string::npos) break;  // last page
    for (const std::string& h : headings) {
      EXPECT_NE(body.back(), core::trim(h)) << "page " << page << " ends with the heading " << h;
    }
  }
  EXPECT_GT(page, 5);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, ExampleResultsCase,
    ::testing::Values(ExampleCase{"sample.plx",
                                  "report/golden/sample_results.rtf",
                                  {"Erddruck auf die Wand", "Kräfte an den Nagel-/Ankerköpfen", " 5N 34,41 "}},
                      ExampleCase{"terrassen.plx",
                                  "report/golden/terrassen_results.rtf",
                                  {"Maximale Kräfte aller Nachweise", "Tragfähigkeit der Nägel und Anker",
                                   "Durchstanzen Wandabschnitt Unten", " 8N 97,2 "}}),
    [](const ::testing::TestParamInfo<ExampleCase>& info) { return info.index == 0 ? "sample" : "terraced"; });

}  // namespace
