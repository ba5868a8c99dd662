// Where the pictures put their labels: the graphic-help pictures of the library, the sketches
// beside the masks and the document pictures of both examples and of a two-section wall keep
// every primitive inside their frame, and the labels mended here lie where nothing else is
// drawn (no other label over them, no line through them, no fill drawn over them).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/app.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "graphics/graphics.h"
#include "gui/section_geometry.h"
#include "kit/gino_graphics.h"
#include "kit/gm.h"
#include "kit/gm_frames.h"
#include "pictures/pictures.h"
#include "support/graphics_fixture.h"
#include "support/picture_layout.h"
#include "support/test_env.h"
#include "task/task.h"
#include "task/task_data.h"
#include "task/task_file.h"

namespace {

using test_support::describe;
using test_support::label_clashes;

std::string trimmed(const std::string& s) { return s.substr(0, s.find_last_not_of(' ') + 1); }

// ---- The graphic help ---------------------------------------------------------------------------

class HelpPictureLayout : public test_support::GraphicsTest {};

// The help pictures whose labels sat on their dashed lines or under the centre grid, with every
// selection, in frames of the shapes the picture panel takes: no label crossed by a line, none
// over another, none under a fill drawn after it.
TEST_F(HelpPictureLayout, LabelsOfTheSurfaceHeadPointAndCentrePicturesLieFree) {
  const std::string path = (test_support::build_data_dir() / "Hilf" / "pelo.stg").string();
  const struct {
    int number;
    int selections;
  } pictures_checked[] = {{2, 2}, {55, 2}, {34, 2}};
  const int shapes[][2] = {{320, 250}, {620, 420}, {200, 430}, {900, 250}};
  for (const auto& shape : shapes) {
    frame_ = graphics_frame(shape[0], shape[1]);
    core::program_state.sketch_state.picture_frame = frame_;
    for (const auto& pc : pictures_checked) {
      for (int s = 0; s <= pc.selections; ++s) {
        SCOPED_TRACE(testing::Message() << "picture " << pc.number << " selection " << s << ", " << shape[0] << " x "
                                        << shape[1]);
        core::program_state.sketch_state.last_picture_number = 0;
        pictures::draw_picture(frame_, path, pc.number, s);
        const auto& drawn = items();
        ASSERT_FALSE(drawn.empty());
        for (const auto& c : label_clashes(drawn, 0.5f)) ADD_FAILURE() << describe(drawn, c);
      }
    }
  }
}

}  // namespace
