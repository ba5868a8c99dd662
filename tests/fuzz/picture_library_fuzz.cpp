// Fuzz target of the picture library reader: arbitrary bytes are read as a library file and
// its first pictures drawn, with no selection and with the first group selected, into a frame
// of the size beside the masks. Nothing may crash, hang, run out of memory or touch memory
// outside the records; the frame's picture stays bounded by the frame.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/area_registry.h"
#include "core/program_state.h"
#include "graphics/graphics.h"
#include "kit/display_list.h"
#include "kit/gino_graphics.h"
#include "kit/gm.h"
#include "kit/gm_frames.h"
#include "kit/headless.h"
#include "pictures/picture_library.h"
#include "pictures/pictures.h"

namespace {
std::filesystem::path library_file;
std::int32_t frame = 0;
// Far more primitives than any picture of the installed library draws.
constexpr std::size_t most_primitives = 200000;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  std::string folder = (std::filesystem::temp_directory_path() / "pellisto-stg-fuzz-XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr) std::abort();
  library_file = std::filesystem::path(folder) / "pelo.stg";
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  core::reset_all_areas();
  gm::reset_model();
  gm::headless::set_box_echo(false);
  gm::initialize_menu();
  gino::open_gino();
  graphics::init_graphics();
  const std::int32_t window = gm::create_master_window(0, 0, 1200, 900, "Fuzz");
  frame = gm::create_graphics_frame(window, 0, 0, 320, 250, 0, 1000, 0, 750);
  core::program_state.sketch_state.picture_frame = frame;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  {
    std::ofstream out(library_file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) std::abort();
  }
  const pictures::LibraryContents contents = pictures::read_picture_library(library_file.string());
  int drawn = 0;
  for (const auto& [number, picture] : contents.pictures) {
    if (++drawn > 3) break;
    for (const std::int32_t option : {0, 1}) {
      core::program_state.sketch_state.last_picture_number = 0;
      pictures::draw_picture(frame, library_file.string(), number, option);
      const gino::DisplayList* list = gm::graphics_frame_picture(frame);
      if (list != nullptr && list->items.size() > most_primitives) std::abort();
    }
  }
  gm::headless::clear_boxes();
  return 0;
}
