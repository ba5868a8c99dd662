// Where the program's files lie: stored folders as they stand, blank ones
// resolved beside the executable or in the user's data folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "core/data_folders.h"
#include "core/settings_data.h"
#include "support/test_env.h"

namespace {

namespace fs = std::filesystem;

class DataFoldersTest : public ::testing::Test {
 protected:
  void SetUp() override { test_support::fresh_state(); }
};

TEST_F(DataFoldersTest, BlankFoldersResolveToTheInstalledData) {
  const fs::path share = fs::weakly_canonical(test_support::build_data_dir());
  EXPECT_EQ(fs::weakly_canonical(core::installed_data_folder()), share);
  EXPECT_EQ(fs::weakly_canonical(core::prog_folder()), share);
  EXPECT_EQ(fs::weakly_canonical(core::family_data_folder()), share / "90");
  EXPECT_EQ(fs::weakly_canonical(core::help_folder()), share / "Hilf");
  EXPECT_EQ(fs::weakly_canonical(core::documentation_folder()), share / "Doku");
  EXPECT_EQ(core::help_text_file().filename(), "pelo.rtf");
  EXPECT_EQ(core::picture_library_file().filename(), "pelo.stg");
  // The family's data folder of the build holds the message file.
  EXPECT_TRUE(fs::exists(core::family_data_folder() / "KvlError.txt"));
  // Resolving writes nothing back.
  EXPECT_TRUE(core::program_paths.prog_root.empty());
  EXPECT_TRUE(core::program_paths.help_root.empty());
}

TEST_F(DataFoldersTest, SharedDataFolderLiesUnderXdgDataHome) {
  const fs::path data_home = std::getenv("XDG_DATA_HOME");
  EXPECT_EQ(core::shared_data_folder(), data_home / "Quarvel");
  EXPECT_EQ(core::data_folder(), data_home / "Quarvel");
  EXPECT_TRUE(core::make_shared_data_folder());
  EXPECT_TRUE(fs::is_directory(data_home / "Quarvel"));
  EXPECT_TRUE(core::program_paths.data_root.empty());
}

TEST_F(DataFoldersTest, StoredFoldersAreUsedAsTheyStand) {
  core::program_paths.prog_root = "/opt/pellisto/";
  core::program_paths.help_root = "/opt/pellisto/Hilf/";
  core::program_paths.data_root = "/var/tmp/pelo";
  EXPECT_EQ(core::family_data_folder(), fs::path("/opt/pellisto/90"));
  EXPECT_EQ(core::help_text_file(), fs::path("/opt/pellisto/Hilf/pelo.rtf"));
  EXPECT_EQ(core::documentation_folder(), fs::path("/opt/pellisto/Doku"));
  EXPECT_EQ(core::data_folder(), fs::path("/var/tmp/pelo"));
  // A folder of blanks counts as blank.
  core::program_paths.data_root = "   ";
  EXPECT_EQ(core::data_folder(), core::shared_data_folder());
}

}  // namespace
