// Test environment: temporary XDG folders, the build's data folder, and the
// reset of every shared area to its program-start state.
#pragma once

#include <filesystem>
#include <string>

namespace test_support {

// Creates the temporary folder and points XDG_CONFIG_HOME and XDG_DATA_HOME into it.
void prepare_environment();
void remove_environment();
// Empties the configuration and data folders and removes the fresh folders, whose numbers start
// again at 1: before each test.
void empty_folders();

// The temporary root of this test run.
std::filesystem::path temp_root();

// A fresh, empty folder below the temporary root.
std::filesystem::path fresh_folder(const std::string& name);

// The build tree's copy of data/ (share/pellisto).
std::filesystem::path build_data_dir();

// A file of the test fixtures (tests/<relative>).
std::filesystem::path fixture(const std::string& relative);

// Every shared area value-initialised and a fresh kit model, as at program start.
void fresh_state();

}  // namespace test_support
