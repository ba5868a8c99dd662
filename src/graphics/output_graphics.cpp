// Output graphics: a document picture is drawn into a Windows metafile of a
// fixed size (preview or document copy, optionally the turned large form); on
// screen the same closing call holds the calculation at the step pause.
#include <filesystem>
#include <string>
#include <system_error>

#include "core/data_folders.h"
#include "core/messages.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "core/user_action_hooks.h"
#include "graphics/graphics.h"
#include "graphics/plot_state_data.h"
#include "kit/display_list.h"
#include "kit/gino_graphics.h"

namespace graphics {
namespace {

struct Colour {
  int32 index;
  float red, green, blue;
};

// The colours of the masks, k/255 of full intensity.
constexpr Colour mask_colours[] = {
    {20, 0.74902f, 0.74902f, 0.74902f},    {21, 0.0f, 0.0f, 0.627451f}, {22, 0.74902f, 0.74902f, 0.74902f},
    {23, 0.0f, 0.0f, 0.501961f},           {24, 0.247059f, 0.0f, 0.0f}, {25, 0.501961f, 0.247059f, 0.247059f},
    {26, 0.392157f, 0.109804f, 0.109804f},
};


// The metafile of a picture could not be written (or an earlier one could not be removed).
constexpr int32 message_metafile_not_written = 9970;
// Run status of a run ended by the user.
constexpr int32 status_aborted = 1000;

bool document_output() { return core::program_state.output_mode == 2; }

// The pause between two steps: the drawing shown, then the wait for the start button. Closing
// the master window instead ends the run (status 1000).
void step_pause(int32 button) {
  gino::flush_graphics();
  if (!core::wait_for_start_button(button)) core::raise_run_status(status_aborted);
}

}  // namespace

int32 begin_output_graphic(int32 lines, int32 kind) {
  if (!document_output()) return 1;
  core::SketchState& s = core::program_state.sketch_state;
  const bool preview = kind == 1;
  const bool large = !preview && s.large_picture > 0;
  const std::filesystem::path name = picture_file_path(preview ? 1 : 2);
  output_graphic.metafile_name = name.string();
  output_graphic.metafile_complete = 0;

  s.pixel_x0 = 0;
  s.pixel_y0 = 0;
  if (large) {
    s.pixel_width = 3000;
    s.pixel_height = 2085;
    s.window_width = 3000;
    s.window_height = 2085;
  } else if (preview) {
    s.pixel_width = 400;
    s.pixel_height = 12 * lines;
    s.window_width = 400;
    s.window_height = 300;
  } else {
    s.pixel_width = 1600;
    s.pixel_height = 48 * lines;
    s.window_width = 1600;
    s.window_height = 1200;
  }

  core::make_shared_data_folder();
  gino::suspend_device();
  if (large) {
    gino::wmf(80, 770, 1200);
  } else {
    gino::wmf(80, 640, 480);
  }
  // An earlier picture that cannot be removed must not be taken for this one.
  if (gino::remove_file(output_graphic.metafile_name) != 0) core::report_message(message_metafile_not_written);
  gino::set_device_file_name(output_graphic.metafile_name, 0);
  gino::define_picture_units(1.0f);
  float limit_w = 0.0f, limit_h = 0.0f;
  gino::enq_drawing_limits(limit_w, limit_h);
  if (large) {
    gino::set_drawing_limits(2085.0f, 3000.0f);
  } else {
    gino::set_drawing_limits(static_cast<float>(s.pixel_width), static_cast<float>(s.pixel_height));
  }
  init_graphics();

  gino::enq_drawing_limits(limit_w, limit_h);
  const float e = preview ? 1.0f : 2.0f;
  gino::set_line_colour(19);
  gino::move_to_2d(1.0f, e);
  gino::draw_line_to_2d(1.0f, limit_h - e);
  gino::draw_line_to_2d(limit_w - e, limit_h - e);
  gino::draw_line_to_2d(limit_w - e, e);
  gino::draw_line_to_2d(1.0f, e);
  if (large) {
    gino::rotate_2d(90.0f);
    gino::shift_2d(0.0f, -2085.0f);
  }
  return 1;
}

int32 end_output_graphic(int32 pause, int32 button) {
  if (document_output()) {
    const bool picture_open = gino::current_device() == gino::device_kind::metafile;
    gino::flush_graphics();
    const bool written = picture_open && gino::metafile_write_status() == gino::metafile_written;
    gino::gui_win();
    init_graphics();
    // Back on the screen the masks' colours hold again.
    define_mask_colours();
    output_graphic.metafile_complete = written ? 1 : 0;
    if (picture_open && !written) {
      // Never leave an earlier picture where this one belongs.
      std::error_code ec;
      std::filesystem::remove(std::filesystem::path(output_graphic.metafile_name), ec);
      core::report_message(message_metafile_not_written);
    }
    return 1;
  }
  if (pause == 1 && button > 0) step_pause(button);
  return 1;
}

void define_mask_colours() {
  for (const Colour& c : mask_colours) gino::define_rgb(c.index, c.red, c.green, c.blue);
}

std::filesystem::path picture_file_path(int32 target) {
  const std::string& code = core::program_paths.program_code;
  return core::shared_data_folder() / (code + (target == 1 ? "b.wmf" : ".wmf"));
}

}  // namespace graphics
