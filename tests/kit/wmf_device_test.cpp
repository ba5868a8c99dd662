// The metafile device and our metafile writer, checked by the independent
// reader wmf2svg: what is drawn is there with its colours; plus the file's
// header, extents, fonts, the turned page and files that cannot be written.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <utility>
#include <vector>

#include "kit/gino_graphics.h"
#include "kit/wmf_writer.h"
#include "support/test_env.h"
#include "wmf_reader_support.h"

namespace {

constexpr std::uint16_t meta_setwindowext = 0x020C;
constexpr std::uint16_t meta_setviewportext = 0x020E;
constexpr std::uint16_t meta_intersectcliprect = 0x0416;
constexpr std::uint16_t meta_polyline = 0x0325;
constexpr std::uint16_t meta_createfontindirect = 0x02FB;
constexpr std::uint16_t meta_exttextout = 0x0A32;

std::string file_bytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A picture of 400 x 276 units holding the primitives.
gino::DisplayList picture_of(std::vector<gino::Primitive> items) {
  gino::DisplayList picture;
  picture.x1 = 400;
  picture.y1 = 276;
  picture.items = std::move(items);
  return picture;
}

class WmfDevice : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::fresh_state();
    gino::open_gino();
    folder_ = test_support::fresh_folder("wmf_device");
  }

  // Opens the metafile device on a file with the given drawing limits.
  std::filesystem::path open_device(const std::string& name, float width, float height) {
    const std::filesystem::path path = folder_ / name;
    gino::suspend_device();
    gino::wmf(80, 640, 480);
    gino::set_device_file_name(path.string(), 0);
    gino::define_picture_units(1.0f);
    gino::set_drawing_limits(width, height);
    return path;
  }

  std::filesystem::path folder_;
};

TEST_F(WmfDevice, ReaderFindsLinesPolygonsAndTextsWithTheirColours) {
  ASSERT_TRUE(wmf_test::reader_available()) << "wmf2svg (libwmf-bin) is missing";
  const auto path = open_device("picture.wmf", 1600, 1104);
  // wmf2svg names colours, so the picture uses colours with exact SVG names.
  gino::define_rgb(5, 1.0f, 0.0f, 0.0f);  // red
  gino::set_line_colour(5);
  gino::move_to_2d(100, 100);
  gino::draw_line_to_2d(700, 500);
  gino::define_rgb(5, 1.0f, 1.0f, 0.0f);  // redefined after drawing: the line stays red

  const float px[] = {900, 1100, 1100};
  const float py[] = {100, 100, 300};
  gino::define_rgb(6, 0.0f, 0.5f, 0.0f);  // green
  gino::set_line_colour(6);
  gino::move_to_2d(900, 300);
  gino::fill_polygon_to_2d_1(0, 3, px, py);

  gino::define_rgb(7, 0.0f, 0.0f, 1.0f);  // blue
  gino::set_line_colour(7);
  gino::set_char_size(14.4f, 18.0f);
  gino::set_str_angle(90.0f);
  gino::move_to_2d(200, 800);
  gino::display_str("Kies 0,5   ", 11);

  gino::define_rgb(8, 0.0f, 0.5f, 0.5f);  // teal
  gino::set_line_colour(8);
  gino::set_broken_line(1);
  gino::move_to_2d(100, 1000);
  gino::draw_line_to_2d(1500, 1000);
  gino::set_broken_line(0);

  gino::define_rgb(9, 0.5f, 0.0f, 0.0f);  // maroon, hatched
  gino::set_line_colour(9);
  gino::move_to_2d(1200, 600);
  const float hx[] = {1500, 1500, 1200};
  const float hy[] = {600, 900, 900};
  gino::fill_polygon_to_2d_1(1, 3, hx, hy);

  gino::flush_graphics();
  gino::gui_win();
  ASSERT_EQ(gino::metafile_write_status(), gino::metafile_written);

  const std::string svg = wmf_test::svg_of(path);
  ASSERT_FALSE(svg.empty());
  EXPECT_EQ(wmf_test::svg_count(svg, "<polyline", "stroke:red"), 1) << svg;
  EXPECT_EQ(wmf_test::svg_count(svg, "<polyline", "stroke:yellow"), 0) << svg;
  EXPECT_EQ(wmf_test::svg_count(svg, "<polygon", "fill:green"), 1) << svg;
  EXPECT_EQ(wmf_test::svg_count(svg, "<text", "fill:blue"), 1) << svg;
  EXPECT_NE(svg.find(">Kies 0,5</text>"), std::string::npos) << svg;
  EXPECT_EQ(wmf_test::svg_count(svg, "<polyline", "stroke:teal"), 1) << svg;
  EXPECT_NE(svg.find("stroke-dasharray:none; stroke:red"), std::string::npos) << svg;
  EXPECT_EQ(svg.find("stroke-dasharray:none; stroke:teal"), std::string::npos) << "the broken line is dashed";
  EXPECT_GE(wmf_test::svg_count(svg, "<polyline", "stroke:maroon"), 10) << "hatch lines" << svg;
}

// The writer writes a joined polyline as the records of the pieces drawn: the same bytes as
// the pieces kept apart.
TEST_F(WmfDevice, AJoinedPolylineIsWrittenAsThePiecesDrawn) {
  gino::Primitive p;
  p.kind = gino::primitive_kind::polyline;
  p.points = {{0, 0}, {10, 0}, {10, 10}, {20, 30}, {40, 30}};
  p.joins = {1, 2, 3};
  gino::DisplayList joined = picture_of({p});
  p.colour = gino::Rgb{1.0f, 0.0f, 0.0f};
  p.style = gino::line_style::dashed;
  joined.items.push_back(p);
  gino::DisplayList apart = joined;
  apart.items = gino::drawn_primitives(joined);
  ASSERT_EQ(apart.items.size(), 8u);
  EXPECT_EQ(gino::encode_wmf(joined, 400, 276), gino::encode_wmf(apart, 400, 276));
}

// A damaged task's coordinate of 3e38 reaches the picture as a huge, infinite or not-a-number
// page coordinate. Lines and polygons are clipped to what a metafile coordinate holds, keeping
// their direction; what has a point that is no number, and a text anchored outside the range,
// is left out; nothing else of the picture changes. Run under the sanitizers, a point that is no
// number converted to a 16-bit coordinate fails the test.
TEST_F(WmfDevice, CoordinatesBeyondAMetafilesRangeAreClippedAndNoNumberIsLeftOut) {
  const float huge = 3e38f, inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  constexpr std::uint16_t meta_polygon = 0x0324;
  constexpr std::int32_t height = 276;
  auto line = [](std::vector<gino::DevicePoint> points, gino::primitive_kind kind = gino::primitive_kind::polyline) {
    gino::Primitive p;
    p.kind = kind;
    p.points = std::move(points);
    p.text = "Bild";
    p.char_height = 10.0f;
    return p;
  };
  using Points = std::vector<std::pair<int, int>>;  // metafile coordinates, y down
  struct Case {
    const char* what;
    gino::Primitive primitive;
    std::uint16_t function;
    std::vector<Points> records;  // none: left out
  };
  const Case cases[] = {
      {"in range, as ever", line({{10, 20}, {30, 40}, {30, 40}}), meta_polyline, {{{10, 256}, {30, 236}, {30, 236}}}},
      {"to 3e38, cut at the edge", line({{100, 100}, {huge, 100}}), meta_polyline, {{{100, 176}, {32767, 176}}}},
      {"far off, its direction kept", line({{0, 0}, {100000, 40000}}), meta_polyline, {{{0, 276}, {32767, -12831}}}},
      {"from -3e38 to 3e38 across the picture", line({{-huge, 138}, {huge, 138}}), meta_polyline,
       {{{-32768, 138}, {32767, 138}}}},
      {"out and back: two runs", line({{0, 0}, {0, -huge}, {10, 0}, {20, 0}}), meta_polyline,
       {{{0, 276}, {0, 32767}}, {{10, 32767}, {10, 276}, {20, 276}}}},
      {"a point no number between", line({{10, 10}, {nan, 5}, {20, 20}, {30, 30}}), meta_polyline,
       {{{20, 256}, {30, 246}}}},
      {"an infinite point", line({{10, 10}, {inf, 5}, {-inf, -inf}}), meta_polyline, {}},
      {"far outside altogether", line({{huge, huge}, {huge, -huge}}), meta_polyline, {}},
      {"a polygon reaching 3e38, cut at the edge", line({{0, 0}, {huge, 0}, {0, 100}, {0, 0}}, gino::primitive_kind::polygon),
       meta_polygon, {{{0, 276}, {32767, 276}, {32767, 176}, {0, 176}, {0, 276}}}},
      {"a polygon with a point no number", line({{0, 0}, {nan, 0}, {0, 100}, {0, 0}}, gino::primitive_kind::polygon),
       meta_polygon, {}},
      {"a polygon with an infinite point", line({{0, 0}, {inf, 0}, {0, 100}, {0, 0}}, gino::primitive_kind::polygon),
       meta_polygon, {}},
      {"a text at 3e38", line({{huge, 10}}, gino::primitive_kind::text), meta_exttextout, {}},
      {"a text at no number", line({{10, nan}}, gino::primitive_kind::text), meta_exttextout, {}},
      {"a text in range", line({{10, 20}}, gino::primitive_kind::text), meta_exttextout, {{{256, 10}}}},
  };
  for (const Case& c : cases) {
    std::vector<std::uint16_t> header;
    std::vector<wmf_test::Record> records;
    ASSERT_TRUE(wmf_test::parse(gino::encode_wmf(picture_of({c.primitive}), 400, height), header, records)) << c.what;
    std::vector<Points> written;
    for (const wmf_test::Record& r : records) {
      if (r.function != c.function) continue;
      Points points;
      if (r.function == meta_exttextout) {
        points.emplace_back(static_cast<std::int16_t>(r.params[0]), static_cast<std::int16_t>(r.params[1]));
      } else {
        for (std::size_t i = 0; i < r.params[0]; ++i)
          points.emplace_back(static_cast<std::int16_t>(r.params[1 + 2 * i]),
                              static_cast<std::int16_t>(r.params[2 + 2 * i]));
      }
      written.push_back(points);
    }
    EXPECT_EQ(written, c.records) << c.what;
  }
}

// A line of more points than a record holds goes on in the next record from the point where the
// one before ended: none is lost.
TEST_F(WmfDevice, ALineOfMorePointsThanARecordHoldsIsWrittenWhole) {
  gino::Primitive p;
  p.kind = gino::primitive_kind::polyline;
  for (int i = 0; i < 40000; ++i) p.points.push_back({static_cast<float>(i % 400), static_cast<float>(i / 400)});
  std::vector<std::uint16_t> header;
  std::vector<wmf_test::Record> records;
  ASSERT_TRUE(wmf_test::parse(gino::encode_wmf(picture_of({p}), 400, 276), header, records));
  std::vector<std::pair<int, int>> points;
  for (const wmf_test::Record& r : records) {
    if (r.function != meta_polyline) continue;
    ASSERT_LE(r.params[0], 16000);
    // Every record but the first begins where the one before ended.
    for (std::size_t i = points.empty() ? 0 : 1; i < r.params[0]; ++i)
      points.emplace_back(r.params[1 + 2 * i], 276 - r.params[2 + 2 * i]);
  }
  ASSERT_EQ(points.size(), p.points.size());
  for (std::size_t i = 0; i < points.size(); i += 997)
    EXPECT_EQ(points[i], (std::pair<int, int>(static_cast<int>(p.points[i].x), static_cast<int>(p.points[i].y)))) << i;
}

TEST_F(WmfDevice, HeaderAndLogicalExtentOfEachPictureSize) {
  struct Case {
    float width, height;
  };
  for (const Case c : {Case{400, 276}, Case{1600, 1104}, Case{2085, 3000}}) {
    const auto path = open_device("extent.wmf", c.width, c.height);
    gino::set_line_colour(1);
    gino::move_to_2d(1, 1);
    gino::draw_line_to_2d(c.width - 1, c.height - 1);
    gino::flush_graphics();
    gino::gui_win();
    const std::string bytes = file_bytes(path);
    std::vector<std::uint16_t> header;
    std::vector<wmf_test::Record> records;
    ASSERT_TRUE(wmf_test::parse(bytes, header, records)) << c.width;
    EXPECT_EQ(header[0], 1);
    EXPECT_EQ(header[1], 9);
    EXPECT_EQ(header[2], 0x0300);
    EXPECT_EQ(header[3] | (header[4] << 16), bytes.size() / 2) << "file size in words";
    EXPECT_NE(bytes.substr(0, 4), std::string("\xD7\xCD\xC6\x9A", 4)) << "no placeable header";
    std::uint32_t largest = 3;
    bool extent_found = false;
    for (const auto& r : records) {
      largest = std::max<std::uint32_t>(largest, static_cast<std::uint32_t>(r.params.size() + 3));
      if (r.function == meta_setwindowext) {
        EXPECT_EQ(r.params[0], static_cast<std::uint16_t>(c.height));
        EXPECT_EQ(r.params[1], static_cast<std::uint16_t>(c.width));
        extent_found = true;
      }
    }
    EXPECT_TRUE(extent_found);
    EXPECT_EQ(header[6] | (header[7] << 16), largest) << "largest record";
  }
}

// Each picture clips to its frame before anything is drawn (bottom, right, top, left), so that a
// line running beyond the frame never reaches the page around it.
TEST_F(WmfDevice, EachPictureClipsToItsFrameBeforeItDraws) {
  struct Case {
    float width, height;
  };
  for (const Case c : {Case{400, 276}, Case{2085, 3000}}) {
    const auto path = open_device("clip.wmf", c.width, c.height);
    gino::set_line_colour(1);
    gino::move_to_2d(-50, -50);
    gino::draw_line_to_2d(c.width + 50, c.height / 2);
    gino::flush_graphics();
    gino::gui_win();
    std::vector<std::uint16_t> header;
    std::vector<wmf_test::Record> records;
    ASSERT_TRUE(wmf_test::parse(file_bytes(path), header, records)) << c.width;
    int clips = 0;
    bool drawn_before_clip = false;
    for (const auto& r : records) {
      if (r.function == meta_polyline && clips == 0) drawn_before_clip = true;
      if (r.function != meta_intersectcliprect) continue;
      ++clips;
      const std::vector<std::uint16_t> frame{static_cast<std::uint16_t>(c.height), static_cast<std::uint16_t>(c.width),
                                             0, 0};
      EXPECT_EQ(r.params, frame) << c.width;
    }
    EXPECT_EQ(clips, 1) << c.width;
    EXPECT_FALSE(drawn_before_clip) << c.width;
  }
}

// The number of an attribute of the SVG's root element (width="741"), 0 when missing.
double svg_root_attribute(const std::string& svg, const std::string& name) {
  const std::size_t root = svg.find("<svg");
  if (root == std::string::npos) return 0.0;
  const std::size_t at = svg.find(" " + name + "=\"", root);
  if (at == std::string::npos) return 0.0;
  return std::atof(svg.c_str() + at + name.size() + 3);
}

TEST_F(WmfDevice, AReaderWithoutTheDocumentsSizeKeepsThePicturesAspectRatio) {
  ASSERT_TRUE(wmf_test::reader_available()) << "wmf2svg (libwmf-bin) is missing";
  struct Case {
    float width, height;
  };
  for (const Case c : {Case{400, 276}, Case{1600, 1104}, Case{2085, 3000}}) {
    const auto path = open_device("aspect.wmf", c.width, c.height);
    gino::set_line_colour(1);
    gino::move_to_2d(0, 0);
    gino::draw_line_to_2d(c.width, c.height);
    gino::flush_graphics();
    gino::gui_win();
    std::vector<std::uint16_t> header;
    std::vector<wmf_test::Record> records;
    ASSERT_TRUE(wmf_test::parse(file_bytes(path), header, records)) << c.width;
    int viewports = 0;
    for (const auto& r : records)
      if (r.function == meta_setviewportext) {
        EXPECT_EQ(r.params[0], static_cast<std::uint16_t>(c.height));
        EXPECT_EQ(r.params[1], static_cast<std::uint16_t>(c.width));
        ++viewports;
      }
    EXPECT_EQ(viewports, 1) << "the viewport extent beside the window extent";
    const std::string svg = wmf_test::svg_of(path);
    const double width = svg_root_attribute(svg, "width"), height = svg_root_attribute(svg, "height");
    ASSERT_GT(height, 0.0) << svg;
    EXPECT_NEAR(width / height, c.width / c.height, 0.01 * c.width / c.height) << svg;
  }
}

TEST_F(WmfDevice, TextsKeepCp1252AndTheirEscapementAndSize) {
  const auto path = open_device("text.wmf", 1600, 1104);
  gino::set_char_size(14.4f, 18.0f);
  gino::set_str_angle(90.0f);
  gino::move_to_2d(100, 100);
  gino::display_str("23,5 (\u00B0) \u00C4", 12);
  gino::flush_graphics();
  gino::gui_win();
  std::vector<std::uint16_t> header;
  std::vector<wmf_test::Record> records;
  ASSERT_TRUE(wmf_test::parse(file_bytes(path), header, records));
  bool font_found = false, text_found = false;
  for (const auto& r : records) {
    if (r.function == meta_createfontindirect) {
      EXPECT_EQ(static_cast<std::int16_t>(r.params[0]), -18) << "character height";
      EXPECT_EQ(r.params[1], 14) << "character width";
      EXPECT_EQ(r.params[2], 900) << "escapement in tenths of a degree";
      font_found = true;
    }
    if (r.function == meta_exttextout) {
      EXPECT_EQ(r.params[0], 1104 - 100) << "y counted downward";
      EXPECT_EQ(r.params[1], 100);
      ASSERT_EQ(r.params[2], 10);
      std::string text;
      for (std::size_t i = 4; i < r.params.size(); ++i) {
        text.push_back(static_cast<char>(r.params[i] & 0xFF));
        text.push_back(static_cast<char>(r.params[i] >> 8));
      }
      EXPECT_EQ(text.substr(0, 10), std::string("23,5 (\xB0) \xC4"));
      text_found = true;
    }
  }
  EXPECT_TRUE(font_found);
  EXPECT_TRUE(text_found);
}

TEST_F(WmfDevice, TurnedPageMapsThePictureOntoTheUprightPage) {
  open_device("turned.wmf", 2085, 3000);
  gino::rotate_2d(90.0f);
  gino::shift_2d(0.0f, -2085.0f);
  gino::move_to_2d(0, 0);
  gino::draw_line_to_2d(3000, 2085);
  const auto& items = gino::metafile_picture().items;
  ASSERT_EQ(items.size(), 1u);
  EXPECT_FLOAT_EQ(items[0].points[0].x, 2085.0f);
  EXPECT_FLOAT_EQ(items[0].points[0].y, 0.0f);
  EXPECT_FLOAT_EQ(items[0].points[1].x, 0.0f);
  EXPECT_FLOAT_EQ(items[0].points[1].y, 3000.0f);
  gino::gui_win();
  // Back on the screen the transform is gone.
  gino::suspend_device();
  gino::wmf(80, 640, 480);
  gino::move_to_2d(0, 0);
  gino::draw_line_to_2d(10, 20);
  EXPECT_FLOAT_EQ(gino::metafile_picture().items[0].points[1].y, 20.0f);
}

// A flushed picture's file holds the picture as it was flushed by the time anything may look at it
// or change it: the status, the kept bytes, the device, its file name and limits, a new picture,
// the file's removal; drawing after the flush reaches the file only through a later flush, the
// return to the screen or the device's closing.
TEST_F(WmfDevice, AFlushedPictureIsInItsFileWhenNextLookedAtOrChanged) {
  struct Case {
    const char* name;
    void (*after_flush)(const std::string& path);
  };
  const Case cases[] = {
      {"the status", [](const std::string&) { gino::metafile_write_status(); }},
      {"the kept bytes",
       [](const std::string& p) {
         std::string bytes;
         gino::written_metafile_bytes(p, bytes);
       }},
      {"a new picture", [](const std::string&) { gino::wmf(80, 640, 480); }},
      {"another file name", [](const std::string& p) { gino::set_device_file_name(p + ".neu", 0); }},
      {"new limits", [](const std::string&) { gino::set_drawing_limits(800, 552); }},
      {"the screen device", [](const std::string&) { gino::ogl_win(); }},
      {"a suspended screen", [](const std::string&) { gino::suspend_device(); }},
      {"another file removed", [](const std::string& p) { gino::remove_file(p + ".alt"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto path = open_device("flushed.wmf", 400, 276);
    gino::set_line_colour(1);
    gino::move_to_2d(10, 10);
    gino::draw_line_to_2d(200, 100);
    gino::flush_graphics();
    const std::string flushed = gino::encode_wmf(gino::metafile_picture(), 400, 276);
    gino::move_to_2d(20, 20);
    gino::draw_line_to_2d(300, 200);  // after the flush
    c.after_flush(path.string());
    EXPECT_EQ(file_bytes(path), flushed);
    std::filesystem::remove(path);
  }

  // A second flush takes the later drawing; the return to the screen takes what was drawn since.
  const auto path = open_device("flushed.wmf", 400, 276);
  gino::move_to_2d(10, 10);
  gino::draw_line_to_2d(200, 100);
  gino::flush_graphics();
  gino::move_to_2d(20, 20);
  gino::draw_line_to_2d(300, 200);
  gino::flush_graphics();
  const std::string both = gino::encode_wmf(gino::metafile_picture(), 400, 276);
  ASSERT_EQ(gino::metafile_write_status(), gino::metafile_written);
  EXPECT_EQ(file_bytes(path), both);
  gino::draw_line_to_2d(350, 250);
  gino::gui_win();
  EXPECT_EQ(file_bytes(path), gino::encode_wmf(gino::metafile_picture(), 400, 276));
  EXPECT_NE(file_bytes(path), both);

  // Closing the device completes the whole picture, the drawing after the flush too.
  const auto closed = open_device("closed.wmf", 400, 276);
  gino::draw_line_to_2d(200, 100);
  gino::flush_graphics();
  gino::draw_line_to_2d(300, 200);
  gino::close_device();
  EXPECT_EQ(file_bytes(closed), gino::encode_wmf(gino::metafile_picture(), 400, 276));
  EXPECT_EQ(gino::metafile_picture().items.size(), 2u);

  // Removing the flushed file itself leaves no file behind.
  const auto removed = open_device("removed.wmf", 400, 276);
  gino::draw_line_to_2d(200, 100);
  gino::flush_graphics();
  EXPECT_EQ(gino::remove_file(removed.string()), 0);
  gino::gui_win();
  EXPECT_FALSE(std::filesystem::exists(removed)) << "nothing drawn since: not written again";
}

TEST_F(WmfDevice, AFileThatCannotBeWrittenIsReportedAndNoEarlierPictureStays) {
  gino::DisplayList picture;
  // A missing folder.
  EXPECT_FALSE(gino::write_wmf(folder_ / "missing" / "a.wmf", picture, 400, 276));
  EXPECT_FALSE(std::filesystem::exists(folder_ / "missing" / "a.wmf"));
  // A stale picture whose replacement cannot be written is removed.
  const auto stale = folder_ / "PELO.wmf";
  std::ofstream(stale) << "old picture";
  std::filesystem::permissions(stale, std::filesystem::perms::owner_read);  // may not be written
  EXPECT_FALSE(gino::write_wmf(stale, picture, 400, 276));
  EXPECT_FALSE(std::filesystem::exists(stale));
  // The device reports the failed write.
  open_device("missing/b.wmf", 400, 276);
  gino::flush_graphics();
  EXPECT_EQ(gino::metafile_write_status(), gino::metafile_write_failed);
}

}  // namespace
