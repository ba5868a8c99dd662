// Helpers of the task file tests: files on disk, walking the framing of a file,
// the minimal task and a task that fills every group with values of its own.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/program_state.h"
#include "core/settings_data.h"
#include "support/test_env.h"
#include "task/factor_field_map.h"
#include "task/task.h"
#include "task/task_data.h"
#include "task/task_file.h"

namespace task_file_test {

using namespace task;

inline std::string read_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void write_bytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::uint32_t u32_at(const std::string& bytes, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
  return v;
}

inline void put_u32_at(std::string& bytes, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((v >> (8 * i)) & 0xFFu);
}

// The payload lengths of a file's records; fails the test when the framing is broken.
inline std::vector<std::uint32_t> record_lengths(const std::string& bytes) {
  std::vector<std::uint32_t> lengths;
  std::size_t at = 0;
  while (at < bytes.size()) {
    if (bytes.size() - at < 8) {
      ADD_FAILURE() << "file ends inside a length marker at " << at;
      break;
    }
    const std::uint32_t lead = u32_at(bytes, at);
    if (bytes.size() - at - 8 < lead) {
      ADD_FAILURE() << "record at " << at << " runs past the end";
      break;
    }
    EXPECT_EQ(lead, u32_at(bytes, at + 4 + lead)) << "markers of the record at " << at;
    lengths.push_back(lead);
    at += 8 + lead;
  }
  return lengths;
}

// Where two files first differ: "same", or the offset and both lengths.
inline std::string difference(const std::string& a, const std::string& b) {
  if (a == b) return "same";
  std::size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  return "differ at byte " + std::to_string(i) + " (sizes " + std::to_string(a.size()) + ", " +
         std::to_string(b.size()) + ")";
}

// Byte offset of record `index` (0-based) of a file.
inline std::size_t record_offset(const std::string& bytes, std::size_t index) {
  std::size_t at = 0;
  for (std::size_t i = 0; i < index; ++i) at += 8 + u32_at(bytes, at);
  return at;
}

// Points task_path at a file of a fresh folder and returns it.
inline std::filesystem::path task_file_path(const std::string& name = "wand.plx") {
  const auto path = test_support::fresh_folder("taskfile") / name;
  core::program_paths.task_path = path.string();
  return path;
}

// The smallest task: no footer lines, no points, rows, layers, loads or stages,
// global safety, design code below 4, search mode, one wall section.
inline void make_minimal_task() {
  core::program_state.footer_line_count = 0;
  ground_surface_lines = GroundSurfaceLines{};
  groundwater_lines = GroundwaterLines{};
  wall_section_table.section_count = 1;
  wall_section_table.current_section = 1;
  wall_section_table.nail_row_count[1] = 0;
  current_wall_section.current_row_count = 0;
  soil_layer_table.layer_count = 0;
  option_switches[switch_line_loads_present] = 2;
  option_switches[switch_area_loads_present] = 2;
  slip_surface_options.safety_standard = 1;
  slip_surface_options.slip_surface_mode = 1;
  construction_stage_table.stage_count = 0;
  facing_design_input.design_code = 1;
  facing_design_input.punching_check = 2;
}

// Section j's value n as the task data hold it.
inline real& sv(int j, int n) { return wall_section_table.section_values[j][n]; }

}  // namespace task_file_test
