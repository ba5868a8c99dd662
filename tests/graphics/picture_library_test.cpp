// The picture library: the installed pelo.stg holds every picture the program asks for, with a
// group for every selection asked, and reads without a skipped or cut record; the interpreter's
// records as they arrive in the display list (texts, groups, rectangles, circles, the height
// ratio), a picture asked for twice drawn once, a missing number drawing nothing, and an
// unreadable library named in one box while the program goes on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/program_state.h"
#include "core/settings_data.h"
#include "graphics/plot_state_data.h"
#include "kit/gm.h"
#include "kit/gm_frames.h"
#include "kit/headless.h"
#include "pictures/picture_library.h"
#include "pictures/pictures.h"
#include "support/graphics_fixture.h"
#include "support/test_env.h"

namespace {

namespace fs = std::filesystem;

struct Wanted {
  int number;
  int first, last;
};

std::vector<Wanted> registry() {
  std::ifstream in(test_support::fixture("../data/pictures.tsv"));
  std::vector<Wanted> rows;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string number, selections;
    std::getline(fields, number, '\t');
    std::getline(fields, selections, '\t');
    const auto dash = selections.find('-');
    const int first = std::stoi(selections.substr(0, dash));
    const int last = dash == std::string::npos ? first : std::stoi(selections.substr(dash + 1));
    rows.push_back({std::stoi(number), first, last});
  }
  return rows;
}

TEST(PictureLibraryFile, HoldsEveryPictureAskedForWithItsGroupsAndReadsWhole) {
  const pictures::LibraryContents c =
      pictures::read_picture_library((test_support::build_data_dir() / "Hilf" / "pelo.stg").string());
  ASSERT_TRUE(c.readable);
  for (const std::string& f : c.faults) ADD_FAILURE() << f;
  const std::vector<Wanted> wanted = registry();
  ASSERT_GT(wanted.size(), 50u);
  for (const Wanted& w : wanted) {
    const auto it = c.pictures.find(w.number);
    if (it == c.pictures.end()) {
      ADD_FAILURE() << "picture " << w.number << " missing";
      continue;
    }
    EXPECT_GT(it->second.height_ratio, 0.0f) << w.number;
    EXPECT_GT(it->second.records, 3) << w.number;
    for (int s = std::max(1, w.first); s <= w.last; ++s)
      EXPECT_TRUE(it->second.groups.contains(s - 1)) << "picture " << w.number << " selection " << s;
  }
}

class PictureLibrary : public test_support::GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    gm::headless::set_box_echo(false);
    frame_ = graphics_frame(320, 250);
    core::program_state.sketch_state.picture_frame = frame_;
  }

  // A library of the given lines (80 columns each, shorter ones padded by the reader).
  std::string library(const std::string& name, const std::vector<std::string>& lines) {
    const fs::path path = test_support::fresh_folder("stg_" + name) / "pelo.stg";
    std::ofstream out(path, std::ios::binary);
    for (const std::string& l : lines) out << l << "\r\n";
    return path.string();
  }

  std::vector<const gino::Primitive*> of_kind(gino::primitive_kind kind) const {
    std::vector<const gino::Primitive*> out;
    for (const gino::Primitive& p : items())
      if (p.kind == kind) out.push_back(&p);
    return out;
  }
};

const std::vector<std::string> two_pictures = {
    "PICT     1",
    "HOEH     1.0000",
    "RGBC   0   0 255",
    "GRUP     2",
    "LINE     2     0",
    "   10.0000    10.0000",
    "   90.0000    10.0000",
    "GREN",
    "TEXT    10.0000    50.0000     0.0010     0     0     0",
    "zu klein",
    "TEXT    10.0000    60.0000     5.0000     0     0     0",
    "L\xe4nge 1.5",  // the file is CP1252
    "PICT     2",
    "HOEH     0.5000",
    "RECT    10.0000    10.0000    20.0000    30.0000     1     1",
    "CIRC     0.0000     0.0000     8.0000     8.0000     0     0",
};

TEST_F(PictureLibrary, GroupsTextsAndTheSecondRequestOfTheSamePicture) {
  const std::string path = library("groups", two_pictures);
  struct Case {
    int32 selection;
    gino::Rgb line_colour;
  } cases[] = {{3, {255.0f / 256.0f, 0.0f, 0.0f}}, {2, {0.0f, 0.0f, 0.0f}}, {0, {0.0f, 0.0f, 0.0f}}};
  for (const Case& c : cases) {
    core::program_state.sketch_state.last_picture_number = 0;
    pictures::draw_picture(frame_, path, 1, c.selection);
    const auto lines = of_kind(gino::primitive_kind::line);
    const auto polylines = of_kind(gino::primitive_kind::polyline);
    const gino::Primitive* line = !lines.empty() ? lines.front() : !polylines.empty() ? polylines.front() : nullptr;
    ASSERT_NE(line, nullptr) << c.selection;
    // The group with g = 2 is red for selection 3, black otherwise.
    EXPECT_EQ(line->colour, c.line_colour) << c.selection;
    // The tiny text is not drawn; the other one with its decimal comma.
    const auto texts = of_kind(gino::primitive_kind::text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->text.substr(0, 10), "Länge 1,5");
  }
  const std::size_t drawn = items().size();
  pictures::draw_picture(frame_, path, 1, 0);
  EXPECT_EQ(items().size(), drawn);
  EXPECT_TRUE(gm::headless::boxes().empty());
}

TEST_F(PictureLibrary, RectanglesCirclesAndTheHeightRatio) {
  const std::string path = library("shapes", two_pictures);
  pictures::draw_picture(frame_, path, 2, 0);
  // Height ratio 0.5: the window is 100 wide and 200 high before the fit to the frame.
  EXPECT_GE(graphics::plot_state.world_ymax - graphics::plot_state.world_ymin, 200.0f - 1e-3f);
  // The rectangle filled, and its three dashed sides drawn over the solid outline.
  const auto fills = of_kind(gino::primitive_kind::polygon);
  ASSERT_GE(fills.size(), 1u);
  // The circle: 73 points around (4, 4) at the radius sqrt(4 * 4 + 2 * 2).
  const gino::Primitive* circle = nullptr;
  for (const gino::Primitive& p : items())
    if (p.kind == gino::primitive_kind::polyline && p.points.size() >= 72) circle = &p;
  ASSERT_NE(circle, nullptr);
  const graphics::PlotState& ps = graphics::plot_state;
  auto to_picture_x = [&](float dx) { return (dx - ps.device_xmin - ps.offset_x) / ps.plot_scale + ps.world_xmin; };
  auto to_picture_y = [&](float dy) {
    return (ps.device_ymax - dy - ps.device_ymin - ps.offset_y) / ps.plot_scale + ps.world_ymin;
  };
  for (const gino::DevicePoint& d : circle->points) {
    const float r = std::hypot(to_picture_x(d.x) - 4.0f, to_picture_y(d.y) - 4.0f);
    EXPECT_NEAR(r, std::sqrt(20.0f), 0.05f);
  }
}

// Dashed lines, rectangles and arrows of a damaged library running out to huge coordinates:
// each draws its dashes near the frame and no more (their count bounded by the frame, not by the
// line's length), no dash leaves the box about the frame, and a line that starts in the frame
// shows its dashes there. Lines whose both ends lie beyond single precision's reach of the frame
// need only stay bounded.
TEST_F(PictureLibrary, DashedPiecesOfHugeCoordinatesAreBoundedByTheFrame) {
  const struct {
    const char* name;
    std::vector<std::string> records;
    bool starts_in_frame;
  } cases[] = {
      {"line to 1e9", {"LINE     2     1", "   10.0000    50.0000", "1000000000    50.0000"}, true},
      {"line to 1e30", {"LINE     2     1", "   10.0000    50.0000", "     1e+30    50.0000"}, true},
      {"line from -1e30 to 1e30", {"LINE     2     1", "    -1e+30    50.0000", "     1e+30    50.0000"}, false},
      {"line along the diagonal", {"LINE     2     1", "    -1e+25    -1e+25", "     1e+25     1e+25"}, false},
      {"rectangle 1e9 wide", {"RECT    10.0000    10.0000 1000000000    30.0000     1     0"}, true},
      {"arrow to 1e30", {"PFEI    10.0000    10.0000      1e+30    10.0000     2.0000     1     0"}, true},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> lines = {"PICT     1", "HOEH     1.0000", "RGBC   0   0   0"};
    lines.insert(lines.end(), c.records.begin(), c.records.end());
    core::program_state.sketch_state.last_picture_number = 0;
    pictures::draw_picture(frame_, library("huge_" + std::to_string(++n), lines), 1, 0);
    const graphics::PlotState& ps = graphics::plot_state;
    const float margin = std::max(ps.device_xmax - ps.device_xmin, ps.device_ymax - ps.device_ymin) * 1.01f;
    std::size_t dashes = 0, in_frame = 0;
    // The dashes are the lines of two points; a solid outline the first dash went on from is
    // one polyline, however far it runs.
    for (const gino::Primitive& p : items()) {
      if (p.kind != gino::primitive_kind::line) continue;
      ++dashes;
      bool inside = true;
      for (const gino::DevicePoint& d : p.points) {
        EXPECT_GE(d.x, ps.device_xmin - margin);
        EXPECT_LE(d.x, ps.device_xmax + margin);
        EXPECT_GE(d.y, ps.device_ymin - margin);
        EXPECT_LE(d.y, ps.device_ymax + margin);
        inside = inside && d.x >= ps.device_xmin && d.x <= ps.device_xmax && d.y >= ps.device_ymin &&
                 d.y <= ps.device_ymax;
      }
      if (inside) ++in_frame;
    }
    EXPECT_LT(dashes, 2000u);
    if (c.starts_in_frame) {
      EXPECT_GT(in_frame, 10u);
    }
  }
}

TEST_F(PictureLibrary, AMissingNumberDrawsNothingAndAnUnreadableFileOneBox) {
  const std::string path = library("missing", two_pictures);
  pictures::draw_picture(frame_, path, 1, 0);
  const std::size_t drawn = items().size();
  pictures::draw_picture(frame_, path, 77, 0);
  EXPECT_EQ(items().size(), drawn);

  const std::string absent = (test_support::fresh_folder("stg_absent") / "pelo.stg").string();
  pictures::draw_picture(frame_, absent, 1, 0);
  pictures::draw_picture(frame_, absent, 2, 0);
  pictures::redraw_picture();
  ASSERT_EQ(gm::headless::boxes().size(), 1u);
  EXPECT_EQ(gm::headless::boxes()[0].title, "Fehler mit Datei");
  EXPECT_EQ(gm::headless::boxes()[0].text,
            "Die Datei  " + absent + " kann nicht gelesen werden oder ist nicht vorhanden");
  // Once the library reads again, a later failure is named again.
  pictures::draw_picture(frame_, path, 1, 0);
  pictures::draw_picture(frame_, absent, 2, 0);
  EXPECT_EQ(gm::headless::boxes().size(), 2u);
}

}  // namespace

namespace {

// Every picture of the program's library with each of its selections, in frames of the shapes
// the layout gives the picture panel: every line, polygon and text lies inside the frame.
TEST_F(PictureLibrary, EveryPictureOfTheLibraryLiesInsideItsFrame) {
  const std::string path = (test_support::build_data_dir() / "Hilf" / "pelo.stg").string();
  struct Shape {
    int width, height;
  };
  const Shape shapes[] = {{320, 250}, {620, 420}, {200, 430}, {900, 250}};
  for (const Shape& shape : shapes) {
    frame_ = graphics_frame(shape.width, shape.height);
    core::program_state.sketch_state.picture_frame = frame_;
    for (const Wanted& w : registry()) {
      for (int s = std::max(0, w.first); s <= w.last; ++s) {
        SCOPED_TRACE(testing::Message() << "picture " << w.number << " selection " << s << ", " << shape.width
                                        << " x " << shape.height);
        pictures::draw_picture(frame_, path, w.number, s);
        const gino::DisplayList* list = gm::graphics_frame_picture(frame_);
        ASSERT_NE(list, nullptr);
        int outside = 0;
        for (const gino::Primitive& p : list->items) {
          float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f;
          auto take = [&](float x, float y) {
            x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
          };
          if (p.kind == gino::primitive_kind::text) {
            const std::size_t end = p.text.find_last_not_of(' ');
            if (end == std::string::npos || p.points.empty()) continue;
            const float a = p.angle * 3.14159265f / 180.0f;
            // One character width for each character (a UTF-8 sequence is one character).
            const auto characters = std::count_if(p.text.begin(), p.text.begin() + static_cast<std::ptrdiff_t>(end + 1),
                                                  [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
            const float length = static_cast<float>(characters) * p.char_width;
            for (const float along : {0.0f, length})
              for (const float across : {-0.25f * p.char_height, p.char_height})
                take(p.points[0].x + along * std::cos(a) - across * std::sin(a),
                     p.points[0].y + along * std::sin(a) + across * std::cos(a));
          } else {
            for (const gino::DevicePoint& q : p.points) take(q.x, q.y);
          }
          if (x0 > x1) continue;
          if (x0 < list->x0 - 0.5f || x1 > list->x1 + 0.5f || y0 < list->y0 - 0.5f || y1 > list->y1 + 0.5f) {
            ADD_FAILURE() << "outside the frame: " << (p.text.empty() ? "a line" : p.text) << " (" << x0 << ".." << x1
                          << ", " << y0 << ".." << y1 << ")";
            if (++outside > 2) break;
          }
        }
      }
    }
  }
}

}  // namespace
