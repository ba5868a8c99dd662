// Test main: every suite runs with its own configuration and data folders in a
// fresh temporary directory, so no test reads or writes the user's settings.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/test_env.h"

namespace {

class PellistoEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { test_support::prepare_environment(); }
  void TearDown() override { test_support::remove_environment(); }
};

// Each test starts with empty configuration, data and work folders, as in a run of its own: what
// an earlier test of the binary wrote there (documents, pictures, settings) is not met.
class FreshFolders : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo& /*test*/) override { test_support::empty_folders(); }
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new PellistoEnvironment);
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshFolders);
  return RUN_ALL_TESTS();
}
