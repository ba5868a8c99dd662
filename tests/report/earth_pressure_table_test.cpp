// The earth-pressure tables of both example tasks read back column by column: each heading
// ends over its column and names what the column prints, checked against the run's records
// and against the statics the values obey (the pressure sums to the resultant, the section
// force H drops at each nail row, M is V times the thrust line's offset from the middle).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/app.h"
#include "calc/earth/earth_pressure_data.h"
#include "core/constants.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "core/text.h"
#include "input_list_support.h"
#include "report/results_report.h"
#include "report_fixture.h"
#include "task/task_data.h"

namespace {

using report_test::DocumentLine;

// A line as its characters, so that a column is a character's place.
std::u32string chars_of(const std::string& utf8) {
  std::u32string out;
  std::size_t pos = 0;
  while (pos < utf8.size()) out.push_back(core::next_code_point(utf8, pos));
  return out;
}

std::string utf8_of(const std::u32string& text) {
  std::string out;
  for (char32_t c : text) core::append_utf8(out, c);
  return out;
}

// A heading or value of a line: its text and the columns (1-based) of its first and last character.
struct Word {
  std::string text;
  int start;
  int end;
};

// The words of a line; a unit in brackets one blank after a name belongs to it ("x (m)").
std::vector<Word> words_of(const std::string& line) {
  const std::u32string c = chars_of(line);
  std::vector<Word> out;
  for (std::size_t i = 0; i < c.size();) {
    if (c[i] == U' ') {
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j < c.size() && c[j] != U' ') ++j;
    Word w{utf8_of(c.substr(i, j - i)), static_cast<int>(i) + 1, static_cast<int>(j)};
    if (c[i] == U'(' && !out.empty() && out.back().end == w.start - 2 && out.back().text.front() != '(') {
      out.back().text += " " + w.text;
      out.back().end = w.end;
    } else {
      out.push_back(w);
    }
    i = j;
  }
  return out;
}

int line_length(const std::string& line) { return static_cast<int>(chars_of(core::trim_right(line)).size()); }

double number(std::string text) {
  for (char& ch : text)
    if (ch == ',') ch = '.';
  return std::stod(text);
}

// The group heading (first header line) over a column: the first group that ends at or after it.
std::string group_over(const std::vector<Word>& groups, int end) {
  for (const Word& g : groups)
    if (g.end >= end) return g.text;
  return "";
}

// A table as the document shows it: its header lines, its data lines, and the value of a data
// line under each heading, looked up by "group/name" (the first header line holds the groups).
struct Table {
  std::vector<std::string> head;
  std::vector<std::string> data;
  std::map<std::string, int> column;  // "group/name" -> end column

  // Checks the head's geometry: no header line longer than the data lines, every heading ending
  // over a column, every value ending under a name; then names the columns by the line `names`.
  // A text left-justified in columns up to `text_end` (a name) counts as ending there.
  void read_head(std::size_t names, int text_end = 0) {
    int widest = 0;
    std::map<int, int> value_ends;
    for (const std::string& d : data) {
      widest = std::max(widest, line_length(d));
      for (const Word& v : words_of(d)) ++value_ends[v.start <= text_end ? text_end : v.end];
    }
    ASSERT_GT(head.size(), names);
    const std::vector<Word> groups = words_of(head[0]);
    for (const Word& n : words_of(head[names])) column[group_over(groups, n.end) + "/" + n.text] = n.end;
    for (const std::string& h : head) {
      EXPECT_LE(line_length(h), widest) << "a header line longer than the data lines: " << h;
      for (const Word& w : words_of(h))
        EXPECT_EQ(value_ends.count(w.end), 1u) << "\"" << w.text << "\" ends in column " << w.end << " over no column";
    }
    for (const auto& [end, count] : value_ends) {
      // A column is named in the name line, or alone by its heading in the group line.
      const bool named = std::any_of(column.begin(), column.end(), [&](const auto& c) { return c.second == end; }) ||
                         std::any_of(groups.begin(), groups.end(), [&](const Word& g) { return g.end == end; });
      EXPECT_TRUE(named) << count << " values end in column " << end << ", under no name";
    }
  }
  bool has(const std::string& key) const { return column.count(key) == 1; }
  // The value of line j under the heading `key`.
  double at(std::size_t j, const std::string& key) const {
    for (const Word& v : words_of(data[j]))
      if (v.end == column.at(key)) return number(v.text);
    ADD_FAILURE() << "no value under " << key << " in " << data[j];
    return NAN;
  }
};

constexpr double printed = 0.0051;  // the rounding of a value printed with two decimals

class EarthPressureTables : public report_test::ReportTest {
 protected:
  void calculate(const char* file) {
    const std::filesystem::path task = folder_ / "wand1.plx";
    std::filesystem::copy_file(std::filesystem::path(PELLISTO_SOURCE_ROOT) / "examples" / file, task,
                               std::filesystem::copy_options::overwrite_existing);
    core::program_paths.prog_root = test_support::build_data_dir().string() + "/";
    app::open_task_file();
    ASSERT_EQ(core::program_state.run_status, 0);
    for (int f = 1; f <= task::report_flag_count; ++f) task::report_section_flags[f] = task::toggle_off;
    task::report_section_flags[report::flag_earth_pressure] = task::toggle_on;
    task::report_section_flags[report::flag_short_results] = task::toggle_on;
    core::program_state.messages_enabled = 1;
    core::program_state.calculation_running = 1;
    core::program_state.run_status = 0;
    app::perform_calculation(77, window_, rich_text_, tree_);
    doc_ = report_test::document_lines(document());
  }

  // The paragraphs after the first line of `kind` that starts with `text` and ends with `name`.
  std::vector<std::string> paragraphs_after(char kind, const std::string& text, const std::string& name) const {
    std::size_t i = 0;
    while (i < doc_.size() && !(doc_[i].kind == kind && doc_[i].text.rfind(text, 0) == 0 &&
                                core::trim_right(doc_[i].text).ends_with(name)))
      ++i;
    EXPECT_LT(i, doc_.size()) << "no line " << text << " " << name;
    std::vector<std::string> out;
    for (++i; i < doc_.size() && doc_[i].kind == 'P'; ++i) out.push_back(doc_[i].text);
    return out;
  }

  // The short table's heading, marked "(k)" when the task uses partial factors.
  std::string short_heading() const {
    for (const DocumentLine& l : doc_)
      if (l.kind == 'H' && (l.text == "Erddruck auf die Wand" || l.text.rfind("Erddruck auf die Wand (", 0) == 0))
        return core::trim_right(l.text);
    ADD_FAILURE() << "no short table";
    return "";
  }

  // A table of the paragraphs: `head_lines` header lines, the dashed line, the data lines.
  static Table table_of(const std::vector<std::string>& lines, std::size_t head_lines) {
    Table t;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (i < head_lines) {
        t.head.push_back(lines[i]);
      } else if (i > head_lines) {
        t.data.push_back(lines[i]);
      } else {
        EXPECT_NE(lines[i].find("---"), std::string::npos) << "the dashed line under the head";
      }
    }
    return t;
  }

  // The points of section s that carry pressure: one table line each, in order.
  static std::vector<const calc::FacingPressureResults::Point*> pressure_points(int32 s) {
    const calc::FacingPressureResults& r = calc::facing_pressure_results;
    std::vector<const calc::FacingPressureResults::Point*> out;
    for (int32 j = 1; j <= r.point_count[s]; ++j)
      if (r.values[s][j][4] != 0.0f) out.push_back(&r.values[s][j]);
    return out;
  }

  // The number of nail rows of section s with their heads between two levels.
  static int32 rows_between(int32 s, real bottom, real top) {
    int32 rows = 0;
    for (int32 n = 1; n <= task::wall_section_table.nail_row_count[s]; ++n) {
      const real y = task::wall_section_table.nail_tables[s][n][task::col_head_y];
      if (y > bottom && y <= top) ++rows;
    }
    return rows;
  }

  void check_section_table(int32 s, const std::string& name) {
    const calc::FacingPressureResults& r = calc::facing_pressure_results;
    Table t = table_of(paragraphs_after('S', "Erddruck und Stützlinie im Wandabschnitt", name), 3);
    const auto points = pressure_points(s);
    ASSERT_FALSE(points.empty());
    ASSERT_EQ(t.data.size(), points.size());
    ASSERT_EQ(r.thrust_line_flag[s], 1) << "the examples determine the thrust line";
    t.read_head(1);
    const std::vector<std::string> keys = {"Wandrückseite/x", "Wandrückseite/y", "Erddruck/e",
                                           "Erddruck/Winkel", "Schnittkräfte/H", "Schnittkräfte/V",
                                           "Stützlinie/x",    "Stützlinie/M",    "Stützlinie/K"};
    ASSERT_EQ(t.column.size(), keys.size());
    for (const std::string& k : keys) ASSERT_TRUE(t.has(k)) << k;
    // The unit under each name.
    const std::map<std::string, std::string> units = {
        {"Wandrückseite/x", "(m)"},    {"Wandrückseite/y", "(m)"},  {"Erddruck/e", "(kN/m2)"},
        {"Erddruck/Winkel", "(Grad)"}, {"Schnittkräfte/H", "(kN/m)"}, {"Schnittkräfte/V", "(kN/m)"},
        {"Stützlinie/x", "(m)"},       {"Stützlinie/M", "(kNm/m)"}};
    std::map<int, std::string> unit_at;
    for (const Word& w : words_of(t.head[2])) unit_at[w.end] = w.text;
    for (const auto& [k, u] : units) EXPECT_EQ(unit_at[t.column[k]], u) << k;

    // Each column against the run's record of the sub-step: P1, P2 its middle on the wall back,
    // P4 its rise, P5 its force, P6 the force's direction, P7, P8 the section forces of the wall
    // above it, P9 their moment, P10 the thrust line's x, P11 the section's middle, P12 its width.
    double sum_h = 0.0, sum_v = 0.0, h_before = 0.0;
    int32 drops = 0;
    for (std::size_t j = 0; j < points.size(); ++j) {
      const auto& p = *points[j];
      SCOPED_TRACE(t.data[j]);
      EXPECT_NEAR(t.at(j, "Wandrückseite/x"), p[1], printed);
      EXPECT_NEAR(t.at(j, "Wandrückseite/y"), p[2], printed);
      const double e = t.at(j, "Erddruck/e");
      const double angle = t.at(j, "Erddruck/Winkel");
      EXPECT_NEAR(e, p[5] / std::fabs(p[4]), printed);
      EXPECT_NEAR(angle, p[6] * 180.0 / core::pi, printed);
      const double h = t.at(j, "Schnittkräfte/H");
      const double v = t.at(j, "Schnittkräfte/V");
      EXPECT_NEAR(h, p[7], printed);
      EXPECT_NEAR(v, p[8], printed);
      const double xt = t.at(j, "Stützlinie/x");
      const double m = t.at(j, "Stützlinie/M");
      EXPECT_NEAR(xt, p[10], printed);
      EXPECT_NEAR(m, p[9], printed);
      EXPECT_NEAR(m, v * (p[11] - xt), 0.01 + printed * (std::fabs(v) + std::fabs(p[11] - xt)))
          << "M is V times the thrust line's offset from the middle of the section";
      const double offset = std::fabs(p[10] - p[11]);
      const int k = offset <= p[12] / 6.0 ? 6 : offset <= p[12] / 3.0 ? 3 : offset <= p[12] / 2.0 ? 1 : 0;
      EXPECT_EQ(static_cast<int>(t.at(j, "Stützlinie/K")), k);
      // The pressure over the sub-step's height in the force's direction.
      const double force = e * std::fabs(p[4]);
      const double rad = angle * core::pi / 180.0;
      sum_h += force * std::cos(rad);
      sum_v += force * std::sin(rad);
      // H of the section grows by the sub-step's horizontal pressure and drops at a nail row.
      const double rest = h - h_before - force * std::cos(rad);
      if (rest < -1.0) {
        ++drops;
      } else {
        EXPECT_NEAR(rest, 0.0, 0.03);
      }
      h_before = h;
    }
    const auto& first = *points.front();
    const auto& last = *points.back();
    const int32 rows = rows_between(s, last[2] + last[4] / 2.0f, first[2] - first[4] / 2.0f);
    EXPECT_GT(rows, 0);
    EXPECT_EQ(drops, rows) << "H drops once at each nail row of the section";

    // The summary: the resultant's point on the wall back, then its components.
    const std::vector<std::string> summary = paragraphs_after('S', "Erddruckresultierende im Wandabschnitt", name);
    ASSERT_EQ(summary.size(), 2u);
    EXPECT_EQ(summary[0].rfind("Angriffspunkt an der Wand x, y (m)", 0), 0u) << summary[0];
    EXPECT_EQ(summary[1].rfind("Resultierende Rh, Rv (kN/m)", 0), 0u) << summary[1];
    const auto values = [](const std::string& l) {
      const std::vector<Word> w = words_of(l);
      EXPECT_GE(w.size(), 2u);
      EXPECT_EQ(w[w.size() - 2].end, 47);
      EXPECT_EQ(w.back().end, 57);
      return std::pair{number(w[w.size() - 2].text), number(w.back().text)};
    };
    const auto [xr, yr] = values(summary[0]);
    const auto [rh, rv] = values(summary[1]);
    EXPECT_NEAR(xr, r.summary[s][1], printed);
    EXPECT_NEAR(yr, r.summary[s][2], printed);
    EXPECT_NEAR(rh, r.summary[s][3], printed);
    EXPECT_NEAR(rv, r.summary[s][4], printed);
    const double rounding = printed * static_cast<double>(points.size());
    EXPECT_NEAR(rh, sum_h, rounding) << "Rh is the horizontal sum of the pressure";
    EXPECT_NEAR(rv, sum_v, rounding) << "Rv is the vertical sum of the pressure";
    // The point lies on the straight wall back, between its first and last sub-step.
    EXPECT_LE(yr, first[2] + printed);
    EXPECT_GE(yr, last[2] - printed);
    const double along = (yr - last[2]) / (first[2] - last[2]);
    EXPECT_NEAR(xr, last[1] + along * (first[1] - last[1]), 0.02) << "on the wall back";

    // The section's row of the short table: its name and the same four values.
    Table short_table = table_of(paragraphs_after('H', short_heading(), short_heading()), 2);
    ASSERT_EQ(short_table.data.size(), static_cast<std::size_t>(task::wall_section_table.section_count));
    // The name stands in columns 2-9 under "Abschnitt".
    const std::size_t row = static_cast<std::size_t>(s - 1);
    const std::vector<Word> cells = words_of(short_table.data[row]);
    ASSERT_FALSE(cells.empty());
    EXPECT_EQ(cells.front().start, 2);
    EXPECT_EQ(core::trim_right(utf8_of(chars_of(short_table.data[row]).substr(1, 8))), name);
    short_table.read_head(1, 9);
    const std::vector<std::string> short_keys = {"Angriffspunkt/x (m)", "Angriffspunkt/y (m)",
                                                 "Resultierende/Rh (kN/m)", "Resultierende/Rv (kN/m)"};
    ASSERT_EQ(short_table.column.size(), short_keys.size());
    for (const std::string& k : short_keys) ASSERT_TRUE(short_table.has(k)) << k;
    EXPECT_EQ(words_of(short_table.head[0]).front().text, "Abschnitt");
    EXPECT_NEAR(short_table.at(row, short_keys[0]), xr, printed);
    EXPECT_NEAR(short_table.at(row, short_keys[1]), yr, printed);
    EXPECT_NEAR(short_table.at(row, short_keys[2]), rh, printed);
    EXPECT_NEAR(short_table.at(row, short_keys[3]), rv, printed);
  }

  void check_example(const char* file) {
    calculate(file);
    ASSERT_EQ(core::program_state.run_status, 0) << file;
    for (int32 s = 1; s <= task::wall_section_table.section_count; ++s) {
      const std::string name = core::trim_right(task::wall_section_table.section_names[s]);
      SCOPED_TRACE(std::string(file) + ", section " + name);
      check_section_table(s, name);
    }
  }

  std::vector<DocumentLine> doc_;
};

TEST_F(EarthPressureTables, SampleColumnsAreWhatTheirHeadingsName) { check_example("sample.plx"); }

TEST_F(EarthPressureTables, TerracedExampleColumnsAreWhatTheirHeadingsName) { check_example("terrassen.plx"); }

}  // namespace
