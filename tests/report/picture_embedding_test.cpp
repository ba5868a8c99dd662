// Metafile pictures in the document: the picture group's fixed lines, the
// hexadecimal lines, the large form and a picture that cannot be read.
#include <gtest/gtest.h>

#include "kit/gino_graphics.h"
#include "report_fixture.h"

namespace {

using core::program_state;
using report_test::lines_of;
using report_test::read_bytes;

// Checks how a metafile on disk turns into an RTF picture group. Set-up creates the shared data
// folder and opens both output files; a test then puts bytes into a target's picture file, embeds
// that target, closes the files and compares the lines read back. Target 1 goes to the preview
// copy and target 2 to the document. In the groups compared here, eleven fixed lines come first,
// then the data at 40 bytes a line, then the closing line.
class PictureEmbeddingTest : public report_test::ReportTest {
 protected:
  void SetUp() override {
    ReportTest::SetUp();
    std::filesystem::create_directories(core::shared_data_folder());
    open_both();
  }
  // The stream is a temporary that closes at the end of the statement, so the bytes are on disk
  // before the next call reads them. Binary mode keeps bytes such as 0A unchanged, and truncation
  // drops an earlier, longer picture.
  void write_picture(int target, const std::string& bytes) {
    std::ofstream(report::picture_file_path(target), std::ios::binary | std::ios::trunc) << bytes;
  }
};

TEST_F(PictureEmbeddingTest, PictureNamesFollowTheProgramCode) {
  EXPECT_EQ(report::picture_file_path(1), core::shared_data_folder() / "PELOb.wmf");
  EXPECT_EQ(report::picture_file_path(2), core::shared_data_folder() / "PELO.wmf");
}

TEST_F(PictureEmbeddingTest, GroupLinesAndHexadecimalBlocks) {
  // 80 bytes fill exactly two lines of 40. The first three show a leading zero, a newline byte and
  // a byte with its top bit set; the other 37 of the first line give the 74 digits '1'.
  std::string bytes(80, '\x11');
  bytes[0] = '\x00';
  bytes[1] = '\x0A';
  bytes[2] = '\xFF';
  write_picture(2, bytes);
  report::embed_wmf_picture(2);
  report::close_document_files();
  const auto lines = lines_of(read_bytes(document()));
  const std::vector<std::string> head = {
      "{{\\pict{\\*\\picprop\\shplid1025{\\sp{\\sn shapeType}{\\sv 75}}",
      "{\\sp{\\sn fFlipH}{\\sv 0}}{\\sp{\\sn fFlipV}{\\sv 0}}",
      "{\\sp{\\sn pibFlags}{\\sv 2}}{\\sp{\\sn fRecolorFillAsPicture}{\\sv 0}}",
      "{\\sp{\\sn fUseShapeAnchor}{\\sv 0}}{\\sp{\\sn fLine}{\\sv 0}}",
      "{\\sp{\\sn fLayoutInCell}{\\sv 0}}",
      "{\\sp{\\sn fAllowOverlap}{\\sv 0}}",
      "{\\sp{\\sn fLayoutInCell}{\\sv 0}}}",
      "\\picscalex100\\picscaley99\\piccropl0\\piccropr0\\piccropt0\\piccropb0",
      "\\picw10689\\pich7387",
      "\\picwgoal7622\\pichgoal5226",
      "\\wmetafile8",
  };
  ASSERT_EQ(lines.size(), head.size() + 3);
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 11), head);
  EXPECT_EQ(lines[11], "000AFF" + std::string(74, '1'));
  EXPECT_EQ(lines[12], std::string(80, '1'));
  EXPECT_EQ(lines[13], "}}");
  EXPECT_TRUE(read_bytes(preview()).empty()) << "target 2 never touches the preview copy";
  EXPECT_EQ(program_state.document_blank_skip, 0);
}

TEST_F(PictureEmbeddingTest, LargeFormAndShortLastLine) {
  // One byte more than a full line: 41 bytes give a line of 40 bytes and a last line holding the
  // single "20", without padding.
  write_picture(1, std::string(41, '\x20'));
  program_state.sketch_state.large_picture = 1;
  report::embed_wmf_picture(1);
  report::close_document_files();
  const auto lines = lines_of(read_bytes(preview()));
  ASSERT_EQ(lines.size(), 14u);
  EXPECT_EQ(lines[8], "\\picw13928\\pich19150");
  EXPECT_EQ(lines[9], "\\picwgoal9100\\pichgoal12357");
  std::string row;
  for (int i = 0; i < 40; ++i) row += "20";
  EXPECT_EQ(lines[11], row);
  EXPECT_EQ(lines[12], "20");
  EXPECT_EQ(lines[13], "}}\\par");
  EXPECT_EQ(program_state.document_blank_skip, 2);
  EXPECT_TRUE(read_bytes(document()).empty()) << "target 1 never touches the document";
}

TEST_F(PictureEmbeddingTest, EmptyMetafileGivesNoDataLines) {
  write_picture(2, "");
  report::embed_wmf_picture(2);
  report::close_document_files();
  const auto lines = lines_of(read_bytes(document()));
  // The 11 fixed lines and the closing line alone: no bytes must not leave a blank data line
  // between them.
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(lines[11], "}}");
}

// The picture the metafile device has just written is embedded as its file holds it; a file
// changed since, or one removed and written anew by others, is read from the disk.
TEST_F(PictureEmbeddingTest, APictureJustWrittenIsEmbeddedAsItsFileHoldsIt) {
  const std::string name = report::picture_file_path(2).string();
  gino::wmf(80, 640, 480);
  gino::set_device_file_name(name, 0);
  gino::move_to_2d(10.0f, 10.0f);
  gino::draw_line_to_2d(100.0f, 50.0f);
  gino::flush_graphics();
  ASSERT_EQ(gino::metafile_write_status(), gino::metafile_written);
  // The file is read back independently of the device, so the bytes the device kept can be
  // compared with what is really on disk.
  const std::string written = read_bytes(name);
  std::string kept;
  ASSERT_TRUE(gino::written_metafile_bytes(name, kept));
  EXPECT_EQ(kept, written);
  EXPECT_FALSE(gino::written_metafile_bytes(report::picture_file_path(1).string(), kept)) << "another file";

  report::embed_wmf_picture(2);
  // Same name, new content: the second embedding has to give these three bytes and not the kept
  // drawing.
  write_picture(2, "\x01\x02\x03");
  report::embed_wmf_picture(2);
  gino::remove_file(name);
  EXPECT_FALSE(gino::written_metafile_bytes(name, kept)) << "removed";
  write_picture(2, "\x04");
  report::embed_wmf_picture(2);
  report::close_document_files();

  static const char digits[] = "0123456789ABCDEF";
  std::string hex;
  for (char c : written) {
    // The cast matters where char is signed: a byte such as FF would otherwise shift to a negative
    // index into the digits.
    hex.push_back(digits[static_cast<unsigned char>(c) >> 4]);
    hex.push_back(digits[static_cast<unsigned char>(c) & 0x0F]);
  }
  const auto lines = lines_of(read_bytes(document()));
  // Division rounded up: 80 bytes give 119 / 40 = 2 lines, 81 bytes give 120 / 40 = 3.
  const std::size_t data_lines = (written.size() + 39) / 40;
  // The first group has 12 lines besides its data; the two later ones have 13 each, since their
  // few bytes fit on one data line.
  ASSERT_EQ(lines.size(), 12 + data_lines + 2 * 13);
  std::string first;
  for (std::size_t i = 0; i < data_lines; ++i) first += lines[11 + i];
  EXPECT_EQ(first, hex);
  EXPECT_EQ(lines[11 + data_lines], "}}");
  EXPECT_EQ(lines[12 + data_lines + 11], "010203");
  EXPECT_EQ(lines[12 + data_lines + 13 + 11], "04");
}

// A picture that is missing, or whose reading fails (a read error of the disk).
class UnreadablePicture : public PictureEmbeddingTest, public ::testing::WithParamInterface<bool> {};

TEST_P(UnreadablePicture, AbandonsTheOutput) {
  std::filesystem::remove(report::picture_file_path(2));
  // On Linux this file opens, but reading from its start fails, which gives a read error rather
  // than a missing file.
  if (GetParam()) std::filesystem::create_symlink("/proc/self/mem", report::picture_file_path(2));
  // A value that is neither 0 nor 1, so the 1 expected below must have been set by the failure
  // itself.
  program_state.run_status = -1;
  report::embed_wmf_picture(2);
  ASSERT_EQ(gm::headless::boxes().size(), 1u);
  EXPECT_EQ(gm::headless::boxes()[0].title, "Fehler mit Datei");
  EXPECT_EQ(gm::headless::boxes()[0].text, "Die Datei  " + report::picture_file_path(2).string() +
                                               " kann nicht gelesen werden oder ist nicht vorhanden");
  EXPECT_EQ(program_state.run_status, 1);
  EXPECT_FALSE(report::document_file_open(false));
  EXPECT_FALSE(report::document_file_open(true));
  EXPECT_TRUE(read_bytes(document()).empty()) << "no half picture group";
}

INSTANTIATE_TEST_SUITE_P(MissingOrFailing, UnreadablePicture, ::testing::Bool());

}  // namespace
