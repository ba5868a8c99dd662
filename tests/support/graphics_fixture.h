// The common set-up of the graphics tests: a clean state, the kit and the
// graphics defaults, a master window, and frames drawn into by the plotting layer.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "kit/display_list.h"

namespace test_support {

class GraphicsTest : public ::testing::Test {
 protected:
  // A clean state, the menu kit and the graphics kit opened, the graphics defaults and a
  // master window of 1200 x 900 pixels.
  void SetUp() override;

  // A graphics frame of the given pixel size at the window's corner (device box 1000 x 750).
  std::int32_t graphics_frame(std::int32_t width, std::int32_t height);
  // Such a frame as the sketch frame, chosen as drawing target 5; it becomes frame_.
  std::int32_t sketch_frame(std::int32_t width, std::int32_t height);
  // The primitives drawn into frame_, as they were drawn: a line drawn on from the one before,
  // which the frame's list keeps as one, is its pieces. The same vector while nothing is drawn.
  const std::vector<gino::Primitive>& items() const;

  std::int32_t window_ = 0;
  std::int32_t frame_ = 0;

 private:
  mutable std::vector<gino::Primitive> drawn_;
  mutable std::int32_t drawn_frame_ = 0;
  mutable std::int64_t drawn_revision_ = -1;
};

}  // namespace test_support
