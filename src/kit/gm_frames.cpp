// Graphics frames: the graphics device's record of each frame (picture,
// coordinate bounds, cursor), the active frame, and the frame position of a
// pixel (y down) in its coordinates (y up). Widget-free: the frame's widget is
// only looked up in the model's store, never changed.
#include "kit/gm_frames.h"

#include "kit/gino_graphics.h"
#include "kit/widget_store.h"
#include "kit/gm_view.h"

namespace gm {
namespace {

// The device's record of a live frame, created with the frame's world box on first use.
gino::GraphicsFrame* frame_record(std::int32_t frame) {
  const Widget* w = find_widget(frame);
  if (!w || w->kind != widget_kind::graphics_frame) return nullptr;
  auto& frames = gino::graphics_device.frames;
  auto it = frames.find(frame);
  if (it == frames.end()) {
    gino::GraphicsFrame record;
    gino::DisplayList& p = record.picture;
    if (w->world_x1 != w->world_x0 && w->world_y1 != w->world_y0) {
      p.x0 = w->world_x0;
      p.x1 = w->world_x1;
      p.y0 = w->world_y0;
      p.y1 = w->world_y1;
    } else {
      p.x0 = 0.0f;
      p.x1 = static_cast<float>(w->width > 0 ? w->width : 1);
      p.y0 = 0.0f;
      p.y1 = static_cast<float>(w->height > 0 ? w->height : 1);
    }
    p.background = gino::enq_rgb(0);
    it = frames.emplace(frame, std::move(record)).first;
  }
  return &it->second;
}

}  // namespace

void activate_graphics_frame(std::int32_t frame) {
  // A handle that is no frame leaves the screen device without a frame: nothing is drawn,
  // rather than into the frame chosen before.
  gino::graphics_device.active_frame = frame_record(frame) ? frame : 0;
}

void clear_graphics_frame(std::int32_t frame) {
  gino::GraphicsFrame* f = frame_record(frame);
  if (!f) return;
  f->picture.items.clear();
  f->picture.sealed_items = 0;
  f->picture.backdrop_first = f->picture.backdrop_count = 0;
  f->picture.backdrop_drawing = false;
  f->picture.backdrop_serial = gino::new_backdrop_serial();
  f->picture.background = gino::enq_rgb(0);
  ++f->picture.revision;
  current_view().redraw(frame);
}

void enq_graphics_pixel_bounds(std::int32_t frame, std::int32_t& x0, std::int32_t& x1, std::int32_t& y0,
                               std::int32_t& y1) {
  x0 = x1 = y0 = y1 = 0;
  const Widget* w = find_widget(frame);
  if (!w || w->kind != widget_kind::graphics_frame) return;
  x1 = w->width > 0 ? w->width : 0;
  y1 = w->height > 0 ? w->height : 0;
}

void set_graphics_frame_bounds(std::int32_t frame, float x0, float x1, float y0, float y1) {
  gino::GraphicsFrame* f = frame_record(frame);
  if (!f || x1 == x0 || y1 == y0) return;  // an empty box maps nothing
  f->picture.x0 = x0;
  f->picture.x1 = x1;
  f->picture.y0 = y0;
  f->picture.y1 = y1;
  f->bounds_set = true;
  ++f->picture.revision;
}

void enq_graphics_frame_bounds(std::int32_t frame, float& x0, float& x1, float& y0, float& y1) {
  x0 = x1 = y0 = y1 = 0.0f;
  const gino::GraphicsFrame* f = frame_record(frame);
  if (!f) return;
  x0 = f->picture.x0;
  x1 = f->picture.x1;
  y0 = f->picture.y0;
  y1 = f->picture.y1;
}

void set_gui_cursor(std::int32_t frame, std::int32_t kind, std::int32_t on) {
  gino::GraphicsFrame* f = frame_record(frame);
  if (!f) return;
  f->cursor = (on != 0) ? kind : gino::cursor_normal;
  current_view().widget_changed(frame);
}

std::int32_t enq_gui_cursor(std::int32_t frame) {
  const gino::GraphicsFrame* f = frame_record(frame);
  return f ? f->cursor : gino::cursor_normal;
}

const gino::DisplayList* graphics_frame_picture(std::int32_t frame) {
  const gino::GraphicsFrame* f = frame_record(frame);
  return f ? &f->picture : nullptr;
}

void frame_position_of_pixel(std::int32_t frame, float pixel_x, float pixel_y, float& x, float& y) {
  x = y = 0.0f;
  const Widget* w = find_widget(frame);
  const gino::GraphicsFrame* f = frame_record(frame);
  if (!w || !f) return;
  const float width = static_cast<float>(w->width > 0 ? w->width : 1);
  const float height = static_cast<float>(w->height > 0 ? w->height : 1);
  const gino::DisplayList& p = f->picture;
  x = p.x0 + pixel_x / width * (p.x1 - p.x0);
  y = p.y0 + (height - pixel_y) / height * (p.y1 - p.y0);
}

void forget_graphics_frame(std::int32_t frame) {
  gino::graphics_device.frames.erase(frame);
  if (gino::graphics_device.active_frame == frame) gino::graphics_device.active_frame = 0;
}

}  // namespace gm
