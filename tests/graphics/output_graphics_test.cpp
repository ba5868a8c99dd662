// Output graphics: the preview, document and turned large metafiles with their
// picture boxes and extents, files that replace or cannot replace earlier ones,
// and the step pause with its caption, dropped input and a close that aborts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "core/data_folders.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "graphics/graphics.h"
#include "graphics/plot_state_data.h"
#include "kit/gino_graphics.h"
#include "kit/gm.h"
#include "kit/gm_view.h"
#include "kit/headless.h"
#include "kit/headless_view.h"
#include "report/report.h"
#include "support/golden.h"
#include "support/graphics_fixture.h"
#include "support/test_env.h"

namespace {

using graphics::output_graphic;

// Binary mode keeps the bytes as they are on disk, without newline translation, so they can be
// searched for records, compared with the golden file and turned into hex. A file that cannot be
// opened yields an empty string.
std::string file_bytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The logical extent (width, height) written into a metafile's window-extent record.
std::pair<int, int> extent_of(const std::string& bytes) {
  // The records start after the 18-byte metafile header. Each begins with its size as a 32-bit
  // count of 16-bit words, low word first, followed by the function number. The loop condition
  // makes sure these six bytes can be read.
  for (std::size_t pos = 18; pos + 6 <= bytes.size();) {
    auto word = [&](std::size_t at) {
      // The bytes go through unsigned char because a plain char may be signed: a byte of 0xB8
      // would otherwise be sign-extended and spoil the word.
      return static_cast<int>(static_cast<unsigned char>(bytes[at]) | (static_cast<unsigned char>(bytes[at + 1]) << 8));
    };
    const std::size_t size = static_cast<std::size_t>(word(pos) | (word(pos + 2) << 16));
    // A record is at least its own three-word head. A smaller size means damaged data, and a size
    // of 0 would keep the loop on the same spot for good.
    if (size < 3) break;
    // The window-extent record stores its height before its width, so the two words are swapped to
    // return (width, height).
    if (word(pos + 4) == 0x020C) return {word(pos + 8), word(pos + 6)};
    // The size counts words, the position counts bytes.
    pos += 2 * size;
  }
  // Reached when no extent record was found, also for an empty or missing file; no expected extent
  // in these tests equals (0, 0).
  return {0, 0};
}

// Fixture that gives the output routines a program code, from which the picture files take their
// names, and a 400 x 300 calculation frame. It leaves the output mode alone, so a test that wants
// a metafile sets it to 2 before beginning the picture.
class OutputGraphics : public test_support::GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    core::program_paths.program_code = "PELO";
    frame_ = graphics_frame(400, 300);
    core::program_state.sketch_state.calculation_frame = frame_;
  }

  // Draws a small picture into the open metafile: a fitted window and a line.
  void draw_picture() {
    // The world window is 20 by 5 and the line below runs from corner to corner of it. The golden
    // file holds exactly this drawing, so a change here changes the expected bytes too.
    real xmin = 0, xmax = 20, ymin = 0, ymax = 5;
    graphics::fit_world_window(xmin, xmax, ymin, ymax);
    graphics::plot_move_to(0, 0);
    graphics::plot_line_to(20, 5, 4);
    graphics::draw_text_label(0, 0, 10, 2, 2, "2.50", 0, 1, 1, 4);
  }
};

// With the output mode not set to 2, beginning a picture must neither switch the device nor fill
// in a pixel size, and ending one that was not begun must be harmless.
TEST_F(OutputGraphics, OnTheScreenBothRoutinesDoNothing) {
  const auto& s = core::program_state.sketch_state;
  graphics::begin_output_graphic(23, 1);
  EXPECT_EQ(gino::current_device(), gino::device_kind::screen);
  EXPECT_EQ(s.pixel_width, 0);
  graphics::end_output_graphic(2, 0);
  graphics::end_output_graphic(0, 0);
  EXPECT_EQ(gino::current_device(), gino::device_kind::screen);
}

// Runs begin, draw and end for each kind and size, and checks the picture box while the metafile
// is open, then the file name, completion flag and written extent once the device is back on the
// screen.
TEST_F(OutputGraphics, PreviewAndDocumentPicturesWithTheirExtents) {
  core::program_state.output_mode = 2;
  struct Case {
    int32 kind, large;
    int32 width, height, page_w, page_h, extent_w, extent_h;
    const char* file;
  };
  // Normal pictures take 0.92 of the page height: 0.92 x 300 = 276 and 0.92 x 1200 = 1104. The
  // large one fills its page of 3000 x 2085, but its file has the extent 2085 x 3000 because it is
  // written turned by a quarter.
  const Case cases[] = {
      {1, 0, 400, 276, 400, 300, 400, 276, "PELOb.wmf"},
      {2, 0, 1600, 1104, 1600, 1200, 1600, 1104, "PELO.wmf"},
      {2, 1, 3000, 2085, 3000, 2085, 2085, 3000, "PELO.wmf"},
      {1, 1, 400, 276, 400, 300, 400, 276, "PELOb.wmf"},  // the preview of a large picture stays small
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    auto& s = core::program_state.sketch_state;
    s.large_picture = c.large;
    s.large_picture_scale = c.large ? 100 : 0;
    // The preview flag in the sketch state has to agree with the kind passed to the begin call.
    s.preview_picture = c.kind == 1 ? 1 : 0;
    graphics::begin_output_graphic(23, c.kind);
    EXPECT_EQ(gino::current_device(), gino::device_kind::metafile);
    EXPECT_EQ(s.pixel_width, c.width);
    EXPECT_EQ(s.pixel_height, c.height);
    EXPECT_EQ(s.window_width, c.page_w);
    EXPECT_EQ(s.window_height, c.page_h);
    draw_picture();
    graphics::end_output_graphic(0, 0);
    EXPECT_EQ(gino::current_device(), gino::device_kind::screen);
    EXPECT_EQ(output_graphic.metafile_complete, 1);
    const auto path = core::shared_data_folder() / c.file;
    EXPECT_EQ(output_graphic.metafile_name, path.string());
    ASSERT_TRUE(std::filesystem::exists(path));
    // The extent is read back from the finished file, so it checks what a reader of the metafile
    // gets, not what the sketch state holds.
    EXPECT_EQ(extent_of(file_bytes(path)), std::make_pair(c.extent_w, c.extent_h));
  }
  EXPECT_EQ(core::program_state.run_status, 0);
}

TEST_F(OutputGraphics, DocumentPictureMatchesItsGoldenFile) {
  core::program_state.output_mode = 2;
  graphics::begin_output_graphic(23, 2);
  draw_picture();
  graphics::end_output_graphic(0, 0);
  ASSERT_EQ(output_graphic.metafile_complete, 1);
  EXPECT_TRUE(test_support::matches_golden(file_bytes(core::shared_data_folder() / "PELO.wmf"),
                                           "graphics/golden/document_picture.wmf"));
}

TEST_F(OutputGraphics, LargeFormIsTurnedOntoTheUprightPage) {
  core::program_state.output_mode = 2;
  auto& s = core::program_state.sketch_state;
  s.large_picture = 1;
  s.large_picture_scale = 100;
  graphics::begin_output_graphic(23, 2);
  // Counted straight after the begin call, so these four primitives come from the routine itself
  // and not from the test.
  const std::size_t border = gino::metafile_picture().items.size();
  EXPECT_EQ(border, 4u);
  // The picture's lower left corner (0, 0) lands at the page's lower right (2085, 0).
  graphics::plot_state.world_xmin = 0, graphics::plot_state.world_xmax = 30;
  // Set by hand instead of by fitting, so that the scale is exact: 3000 / 30 = 2085 / 20.85 = 100
  // pixels per unit. A point (x, y) then lands at (2085 - 100y, 100x), which takes (30, 20.85) to
  // (0, 3000).
  graphics::plot_state.world_ymin = 0, graphics::plot_state.world_ymax = 20.85f;
  graphics::plot_state.window_empty = 0;
  graphics::plot_move_to(0, 0);
  graphics::plot_line_to(30, 20.85f, 0);
  // A reference into the picture's items, so it is checked before the label below is appended.
  const auto& line = gino::metafile_picture().items.back();
  EXPECT_NEAR(line.points[0].x, 2085.0f, 0.01f);
  EXPECT_NEAR(line.points[0].y, 0.0f, 0.01f);
  EXPECT_NEAR(line.points[1].x, 0.0f, 0.01f);
  EXPECT_NEAR(line.points[1].y, 3000.0f, 0.01f);
  graphics::draw_text_label(0, 0, 1, 1, 2, "M", 0, 1, 1, 1);
  // Text has to turn with the picture, hence the angle of 90 degrees for a label drawn level.
  EXPECT_EQ(gino::metafile_picture().items.back().angle, 90.0f);
  graphics::end_output_graphic(0, 0);
}

TEST_F(OutputGraphics, ANewPictureReplacesTheFileAndAFailedOneLeavesNone) {
  core::program_state.output_mode = 2;
  const auto path = core::shared_data_folder() / "PELO.wmf";
  graphics::begin_output_graphic(23, 2);
  draw_picture();
  graphics::end_output_graphic(0, 0);
  // Kept in memory because the next begin call removes the file.
  const std::string first = file_bytes(path);

  graphics::begin_output_graphic(23, 2);
  EXPECT_FALSE(std::filesystem::exists(path)) << "the earlier picture is gone while the next is drawn";
  graphics::plot_move_to(0, 0);
  graphics::plot_line_to(1, 1, 0);
  graphics::end_output_graphic(0, 0);
  EXPECT_NE(file_bytes(path), first);

  // A picture that cannot be written: reported, and no file is left to be embedded.
  core::program_state.messages_enabled = 1;
  graphics::begin_output_graphic(23, 2);
  draw_picture();
  // A directory under the temporary file's name blocks the writing. It is created after the
  // drawing, so the failure falls into the end call, when the earlier picture is already gone.
  std::filesystem::create_directory(path.string() + ".tmp");
  graphics::end_output_graphic(0, 0);
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(output_graphic.metafile_complete, 0);
  EXPECT_NE(core::program_state.run_status, 0) << "the failure is reported";
  // Removed so that later pictures of the same name can be written again.
  std::filesystem::remove(path.string() + ".tmp");
}

// Draws a preview and a large picture, embeds each and looks for its size entries, directly
// followed by its own bytes as hex, in the finished documents. The preview belongs in PELO.rtf,
// the large picture in wand1.rtf.
TEST_F(OutputGraphics, PicturesAreEmbeddedIntoBothDocumentsWithTheirSizes) {
  core::program_state.output_mode = 2;
  const auto folder = test_support::fresh_folder("embedding");
  ASSERT_TRUE(report::open_document_file(false, folder / "wand1.rtf"));
  ASSERT_TRUE(report::open_document_file(true, folder / "PELO.rtf"));
  auto& s = core::program_state.sketch_state;
  // The preview copy, then the document's large picture, as the report writers draw them.
  s.preview_picture = 1;
  s.colour_output = 1;
  graphics::begin_output_graphic(23, 1);
  draw_picture();
  graphics::end_output_graphic(0, 0);
  const std::string preview_bytes = file_bytes(report::picture_file_path(1));
  report::embed_wmf_picture(1);
  s.preview_picture = 0;
  s.large_picture = 1;
  s.large_picture_scale = 100;
  graphics::begin_output_graphic(23, 2);
  draw_picture();
  graphics::end_output_graphic(0, 0);
  const std::string document_bytes = file_bytes(report::picture_file_path(2));
  report::embed_wmf_picture(2);
  s.large_picture = 0;
  report::close_document_files();
  ASSERT_EQ(core::program_state.run_status, 0);

  auto hex = [](const std::string& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    // High half of the byte first, in capitals: the byte 0x9A becomes "9A".
    for (unsigned char b : bytes) out += {digits[b >> 4], digits[b & 15]};
    return out;
  };
  // Takes out the line breaks, so that hex data spread over several lines can be found as one
  // string.
  auto joined = [](const std::string& rtf) {
    std::string out;
    for (char c : rtf)
      if (c != '\n' && c != '\r') out.push_back(c);
    return out;
  };
  const std::string preview = joined(file_bytes(folder / "PELO.rtf"));
  const std::string document = joined(file_bytes(folder / "wand1.rtf"));
  // The goal sizes are in twips, 1440 to the inch: 7622 is about 5.3 inches. Because the hex
  // follows the header without a gap, a picture embedded with another's sizes would not match.
  EXPECT_NE(preview.find("\\picw10689\\pich7387\\picwgoal7622\\pichgoal5226\\wmetafile8" + hex(preview_bytes) + "}}"),
            std::string::npos);
  EXPECT_NE(document.find("\\picw13928\\pich19150\\picwgoal9100\\pichgoal12357\\wmetafile8" + hex(document_bytes) +
                          "}}\\par"),
            std::string::npos);
  EXPECT_EQ(extent_of(preview_bytes), std::make_pair(400, 276));
  EXPECT_EQ(extent_of(document_bytes), std::make_pair(2085, 3000));
}

// The headless view that also notes the caption of the start button whenever it is redrawn.
class CaptionRecorder : public gm::view {
 public:
  // Wraps a headless view and forwards the calls to it, so the queued steps still drive the
  // program; just the redraw is replaced.
  CaptionRecorder(std::int32_t button, std::vector<std::string>& captions)
      : inner_(gm::make_headless_view()), button_(button), captions_(captions) {}
  bool has_display() const override { return inner_->has_display(); }
  bool wait_for_action() override { return inner_->wait_for_action(); }
  void process_pending() override { inner_->process_pending(); }
  std::int32_t message_box(const gm::BoxRecord& box) override { return inner_->message_box(box); }
  void notice_box(const gm::BoxRecord& box) override { inner_->notice_box(box); }
  void file_browser(const gm::FileBrowserRequest& request, std::string& name, std::string& folder) override {
    inner_->file_browser(request, name, folder);
  }
  // Reads the caption at the moment of the redraw, so the list holds the captions in the order
  // they were shown, including those replaced before the pause returns. Other widgets are ignored.
  void redraw(std::int32_t handle) override {
    if (handle != button_) return;
    gm::WidgetInfo info;
    gm::enq_widget_info(handle, info);
    captions_.push_back(info.text);
  }

 private:
  std::unique_ptr<gm::view> inner_;
  std::int32_t button_;
  std::vector<std::string>& captions_;
};

// Adds a start button and a second button to the window, for pauses driven by queued headless
// steps. The steps must be queued before the end call, which does not return from a pause until a
// step has pressed the start button or closed the window.
class StepPause : public OutputGraphics {
 protected:
  void SetUp() override {
    OutputGraphics::SetUp();
    // The trailing blank is part of the caption and the tests compare it exactly.
    start_ = gm::create_push_button(window_, 10, 10, 100, 25, "Abbruch Berechnung ");
    other_ = gm::create_push_button(window_, 10, 40, 100, 25, "Andere");
    // Each button reports its own handle as its callback number, which tells a press of one from a
    // press of the other.
    gm::define_callback(start_, start_);
    gm::define_callback(other_, other_);
    gm::manage();
  }
  std::string caption() const {
    gm::WidgetInfo info;
    gm::enq_widget_info(start_, info);
    return info.text;
  }
  std::int32_t start_ = 0;
  std::int32_t other_ = 0;
};

TEST_F(StepPause, WaitsForTheStartButtonAndDropsEverythingElse) {
  std::vector<std::string> drawn;
  gm::set_view(std::make_unique<CaptionRecorder>(start_, drawn));
  std::string caption_during;
  gm::headless::add_step([&] {
    caption_during = caption();
    gm::headless::click(other_);
  });
  // The second step runs only if the first click on the other button did not end the pause. Here
  // both clicks come in one step: the first must be dropped and the second must still be found
  // behind it.
  gm::headless::add_step([&] {
    gm::headless::click(other_);
    gm::headless::click(start_);
  });
  graphics::end_output_graphic(1, start_);
  EXPECT_EQ(caption_during, "Berechnung fortsetzen");
  EXPECT_EQ(drawn, (std::vector<std::string>{"Berechnung fortsetzen", "Berechnung läuft...", "Abbruch Berechnung "}))
      << "the press shows that the run goes on; then the button aborts the run again";
  EXPECT_EQ(caption(), "Abbruch Berechnung ") << "the caption the run shows";
  EXPECT_EQ(gm::check_callback(), 0) << "the other clicks have no effect afterwards";
  EXPECT_EQ(core::program_state.run_status, 0);
}

// Closing the window ends the wait without a press of the start button: the run status becomes
// 1000 and the button gets its old caption back.
TEST_F(StepPause, ClosingTheMasterWindowEndsTheRunAsAnAbort) {
  gm::headless::add_step([&] { gm::headless::close_window(window_); });
  graphics::end_output_graphic(1, start_);
  EXPECT_EQ(core::program_state.run_status, 1000);
  EXPECT_EQ(caption(), "Abbruch Berechnung ");
  EXPECT_EQ(gm::action(), -1) << "the event loop still sees the close";
}

TEST_F(StepPause, NoPauseWithoutTheSwitchOrWithoutAButton) {
  // This step serves as a probe: a call that waited would use it up. One step still pending at the
  // end shows that neither the switch value 2 nor the button handle 0 led to a pause.
  gm::headless::add_step([&] { gm::headless::click(other_); });
  graphics::end_output_graphic(2, start_);
  graphics::end_output_graphic(1, 0);
  EXPECT_EQ(gm::headless::pending_steps(), 1u);
  EXPECT_EQ(caption(), "Abbruch Berechnung ");
}

}  // namespace
