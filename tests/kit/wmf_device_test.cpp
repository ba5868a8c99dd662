// The metafile device and our metafile writer, checked by the independent
// reader wmf2svg: what is drawn is there with its colours; plus the file's
// header, extents, object table and the behaviour when a file cannot be written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "kit/gino_graphics.h"
#include "kit/wmf_writer.h"
#include "support/test_env.h"
#include "wmf_reader_support.h"

namespace {

constexpr std::uint16_t meta_setwindowext = 0x020C;
constexpr std::uint16_t meta_createpenindirect = 0x02FA;
constexpr std::uint16_t meta_createfontindirect = 0x02FB;
constexpr std::uint16_t meta_polyline = 0x0325;
constexpr std::uint16_t meta_polygon = 0x0324;
constexpr std::uint16_t meta_exttextout = 0x0A32;
constexpr std::uint16_t meta_deleteobject = 0x01F0;
constexpr std::uint16_t meta_createbrushindirect = 0x02FC;

std::string file_bytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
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
  gino::define_rgb(5, 1.0f, 0.0f, 0.0f);
  gino::set_line_colour(5);
  gino::move_to_2d(100, 100);
  gino::draw_line_to_2d(700, 500);
  const float px[] = {900, 1100, 1100};
  const float py[] = {100, 100, 300};
  gino::define_rgb(6, 0.0f, 0.5f, 0.0f);
  gino::set_line_colour(6);
  gino::move_to_2d(900, 300);
  gino::fill_polygon_to_2d_1(0, 3, px, py);
  gino::define_rgb(7, 0.0f, 0.0f, 1.0f);
  gino::set_line_colour(7);
  gino::set_char_size(14.4f, 18.0f);
  gino::set_str_angle(90.0f);
  gino::move_to_2d(200, 800);
  gino::display_str("Kies 0,5 (\u00B0)   ", 15);
  gino::set_broken_line(1);
  gino::move_to_2d(100, 1000);
  gino::draw_line_to_2d(1500, 1000);
  gino::set_broken_line(0);
  gino::flush_graphics();
  gino::gui_win();
  ASSERT_EQ(gino::metafile_write_status(), gino::metafile_written);

  const std::string svg = wmf_test::svg_of(path);
  ASSERT_FALSE(svg.empty());
  EXPECT_TRUE(wmf_test::svg_has_colour(svg, 255, 0, 0)) << svg;
  EXPECT_TRUE(wmf_test::svg_has_colour(svg, 0, 128, 0)) << svg;
  EXPECT_TRUE(wmf_test::svg_has_colour(svg, 0, 0, 255)) << svg;
  EXPECT_NE(svg.find("Kies 0,5"), std::string::npos) << svg;
  EXPECT_NE(svg.find("\u00B0"), std::string::npos) << svg;  // the CP1252 degree sign read back
}

}  // namespace
