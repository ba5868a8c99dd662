// Metafile pictures in the document: the picture group's fixed lines, the
// hexadecimal lines, the large form and a picture that cannot be read.
#include <gtest/gtest.h>

#include "report_fixture.h"

namespace {

using core::program_state;
using report_test::lines_of;
using report_test::read_bytes;

class PictureEmbeddingTest : public report_test::ReportTest {
 protected:
  void SetUp() override {
    ReportTest::SetUp();
    std::filesystem::create_directories(core::shared_data_folder());
    open_both();
  }
  void write_picture(int target, const std::string& bytes) {
    std::ofstream(report::picture_file_path(target), std::ios::binary | std::ios::trunc) << bytes;
  }
};

TEST_F(PictureEmbeddingTest, PictureNamesFollowTheProgramCode) {
  EXPECT_EQ(report::picture_file_path(1), core::shared_data_folder() / "PELOb.wmf");
  EXPECT_EQ(report::picture_file_path(2), core::shared_data_folder() / "PELO.wmf");
}

TEST_F(PictureEmbeddingTest, GroupLinesAndHexadecimalBlocks) {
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
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(lines[11], "}}");
}

// A picture that is missing, or whose reading fails (a read error of the disk).
class UnreadablePicture : public PictureEmbeddingTest, public ::testing::WithParamInterface<bool> {};

TEST_P(UnreadablePicture, AbandonsTheOutput) {
  std::filesystem::remove(report::picture_file_path(2));
  if (GetParam()) std::filesystem::create_symlink("/proc/self/mem", report::picture_file_path(2));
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
