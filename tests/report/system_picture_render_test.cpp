// The system picture of the input list as its reader sees it: drawn into the document
// copy's metafile, embedded in the document and rendered by LibreOffice, it keeps the
// shape of its picture box.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/app.h"
#include "core/program_state.h"
#include "graphics/graphics.h"
#include "kit/gino_graphics.h"
#include "pictures/pictures.h"
#include "report/report.h"
#include "report/report_fixture.h"
#include "task/task.h"

namespace {

bool program_found(const char* name) {
  return std::system((std::string("command -v ") + name + " > /dev/null 2>&1").c_str()) == 0;
}

// Width and height of the box of all dark pixels of a binary PGM picture.
bool dark_box(const std::filesystem::path& pgm, int& width, int& height) {
  std::ifstream in(pgm, std::ios::binary);
  std::string magic;
  int w = 0, h = 0, maxval = 0;
  in >> magic >> w >> h >> maxval;
  in.get();
  if (magic != "P5" || w <= 0 || h <= 0 || maxval != 255) return false;
  std::string pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), '\0');
  in.read(pixels.data(), static_cast<std::streamsize>(pixels.size()));
  int x0 = w, x1 = -1, y0 = h, y1 = -1;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (static_cast<unsigned char>(pixels[static_cast<std::size_t>(y) * w + x]) < 128) {
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
  width = x1 - x0 + 1;
  height = y1 - y0 + 1;
  return x1 >= x0;
}

class SystemPictureRender : public report_test::ReportTest {
 protected:
  void SetUp() override {
    ReportTest::SetUp();
    gino::open_gino();
    graphics::init_graphics();
    app::load_task_defaults(1);
    core::program_paths.task_path = (folder_ / "wand1.plx").string();
    core::program_paths.program_code = "PELO";
    std::filesystem::create_directories(core::shared_data_folder());
    open_both();
  }
};

TEST_F(SystemPictureRender, EmbeddedSystemPictureKeepsItsShapeInLibreOffice) {
  if (!program_found("soffice") || !program_found("pdftoppm")) GTEST_SKIP() << "LibreOffice or pdftoppm missing";
  core::program_state.sketch_state.colour_output = 1;
  graphics::begin_output_graphic(23, 2);
  pictures::draw_report_system();
  graphics::end_output_graphic(0, 0);
  report::embed_wmf_picture(2);
  report::close_document_files();
  // The picture group in a document of its own (the writer's prologue opens it otherwise).
  const auto wrapped = folder_ / "bild.rtf";
  std::ofstream(wrapped, std::ios::binary) << "{\\rtf1\\ansi\n" << report_test::read_bytes(document()) << "}\n";
  const auto profile = test_support::fresh_folder("lo-profile");
  const std::string convert = "timeout 240 soffice -env:UserInstallation=file://" + profile.string() +
                              " --headless --convert-to pdf --outdir '" + folder_.string() + "' '" + wrapped.string() +
                              "' > /dev/null 2>&1";
  ASSERT_EQ(std::system(convert.c_str()), 0);
  const auto pdf = folder_ / "bild.pdf";
  ASSERT_TRUE(std::filesystem::exists(pdf));
  const std::string render =
      "pdftoppm -gray -r 100 -f 1 -l 1 '" + pdf.string() + "' '" + (folder_ / "page").string() + "' > /dev/null 2>&1";
  ASSERT_EQ(std::system(render.c_str()), 0);
  std::filesystem::path page;
  for (const auto& e : std::filesystem::directory_iterator(folder_))
    if (e.path().extension() == ".pgm") page = e.path();
  int width = 0, height = 0;
  ASSERT_TRUE(dark_box(page, width, height));
  // The picture's border box against its metafile extent of 1600 x 1104.
  const double ratio = static_cast<double>(width) / height;
  EXPECT_NEAR(ratio / (1600.0 / 1104.0), 1.0, 0.02) << width << " x " << height;
}

}  // namespace
