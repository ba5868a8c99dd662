// The common set-up of the graphics tests.
#include "support/graphics_fixture.h"

#include "core/program_state.h"
#include "graphics/graphics.h"
#include "kit/gino_graphics.h"
#include "kit/gm.h"
#include "kit/gm_frames.h"
#include "support/test_env.h"

namespace test_support {

void GraphicsTest::SetUp() {
  drawn_revision_ = -1;
  fresh_state();
  gm::initialize_menu();
  gino::open_gino();
  graphics::init_graphics();
  window_ = gm::create_master_window(0, 0, 1200, 900, "Test");
}

std::int32_t GraphicsTest::graphics_frame(std::int32_t width, std::int32_t height) {
  return gm::create_graphics_frame(window_, 0, 0, width, height, 0, 1000, 0, 750);
}

std::int32_t GraphicsTest::sketch_frame(std::int32_t width, std::int32_t height) {
  frame_ = graphics_frame(width, height);
  core::program_state.sketch_state.sketch_frame = frame_;
  graphics::select_drawing_frame(5, 0);
  return frame_;
}

const std::vector<gino::Primitive>& GraphicsTest::items() const {
  const gino::DisplayList& list = *gm::graphics_frame_picture(frame_);
  // Split again only when the list changed: a reference or iterator taken before stays valid.
  if (frame_ != drawn_frame_ || list.revision != drawn_revision_) {
    drawn_ = gino::drawn_primitives(list);
    drawn_frame_ = frame_;
    drawn_revision_ = list.revision;
  }
  return drawn_;
}

}  // namespace test_support
