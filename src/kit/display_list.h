// Records of the graphics device: display lists in device coordinates (each
// primitive with the colour it was drawn with), the graphics frames, the
// metafile device and the drawing state of the graphics kit. Data only.
//
// Lines: a line drawn on from the pen in its colour, style and width extends the last polyline;
// views and the metafile writer take it apart into the pieces drawn where they must.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace gino {

// A colour with components in 0..1.
struct Rgb {
  float red = 0.0f;
  float green = 0.0f;
  float blue = 0.0f;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct DevicePoint {
  float x = 0.0f;
  float y = 0.0f;
  friend bool operator==(const DevicePoint&, const DevicePoint&) = default;
};

enum class primitive_kind : std::int32_t {
  line = 0,      // two points
  polyline = 1,  // two or more points; also lines and polylines drawn on from one another (`joins`)
  polygon = 2,   // a filled ring (the last point repeats the first), no outline
  text = 3,      // one anchor point: left end of the baseline
};

// Pen styles of lines; user-defined broken lines arrive as solid dash pieces.
enum class line_style : std::int32_t { solid = 0, dashed = 1, dotted = 2 };

// One drawn primitive in device coordinates (y up).
struct Primitive {
  primitive_kind kind = primitive_kind::line;
  std::vector<DevicePoint> points;
  // A line drawn on from the end of the one before, in its colour, style and width, extends it:
  // the indices of the points at which each later drawn piece began (the point it shares with
  // the piece before), ascending. Empty for a primitive drawn as one piece.
  std::vector<std::uint32_t> joins;
  Rgb colour;  // captured when drawn: later colour definitions do not change it
  line_style style = line_style::solid;
  float line_width = 0.0f;  // kit units; 0.01 is the thinnest line
  // texts
  std::string text;  // UTF-8
  float char_width = 0.0f;
  float char_height = 0.0f;
  float angle = 0.0f;  // degrees, counter-clockwise
  friend bool operator==(const Primitive&, const Primitive&) = default;
};

// What one device shows: its coordinate box, background and primitives.
struct DisplayList {
  float x0 = 0.0f, x1 = 1.0f, y0 = 0.0f, y1 = 1.0f;  // device coordinates of the box (y up)
  Rgb background{1.0f, 1.0f, 1.0f};
  std::vector<Primitive> items;
  std::int64_t revision = 0;  // grows with every change, so a view knows when to repaint
  // The primitives before this index were there at the last flush: later drawing appends and
  // never extends them, until the list is cleared.
  std::size_t sealed_items = 0;
  // The backdrop: the primitives a picture draws anew under each of its changing parts (the
  // cross-section under each trial circle), items backdrop_first.. (backdrop_count of them; 0 none).
  // A copy equal to it is not appended: the backdrop moves to the end of the list instead, over
  // everything drawn since, where the copy would have painted the same pixels. Only such a move
  // reorders the list; each one adds 1 to backdrop_moves. A new backdrop, and a cleared list, get
  // a new backdrop_serial, never given to another backdrop of any list.
  std::size_t backdrop_first = 0;
  std::size_t backdrop_count = 0;
  std::int64_t backdrop_moves = 0;
  std::int64_t backdrop_serial = 0;
  // While a backdrop is drawn, the index of its first primitive: a copy may still go, so a view
  // keeps nothing from there on.
  bool backdrop_drawing = false;
  std::size_t backdrop_drawing_first = 0;
};

// Cursor shapes of a graphics frame.
inline constexpr std::int32_t cursor_normal = 0;
inline constexpr std::int32_t cursor_grab = 2;

// One graphics frame of the widget model, as the graphics device keeps it.
struct GraphicsFrame {
  DisplayList picture;
  bool bounds_set = false;  // false: the box is still the world box given at creation
  std::int32_t cursor = cursor_normal;
};

// Which device the drawing routines reach.
enum class device_kind : std::int32_t { none = 0, screen = 1, metafile = 2 };

// Affine transform of the device (x' = a x + b y + c, y' = d x + e y + f).
struct Transform2d {
  double a = 1.0, b = 0.0, c = 0.0;
  double d = 0.0, e = 1.0, f = 0.0;
};

// Write status of the metafile.
inline constexpr std::int32_t metafile_not_written = -1;
inline constexpr std::int32_t metafile_written = 0;
inline constexpr std::int32_t metafile_write_failed = 1;

// The Windows-metafile device: the picture drawn into it and where it goes.
struct MetafileDevice {
  bool open = false;
  std::string file_name;  // UTF-8 path
  float picture_units = 1.0f;
  float limit_width = 640.0f;  // logical extent of the picture (drawing limits)
  float limit_height = 480.0f;
  DisplayList picture;                 // in page coordinates after the device transform
  std::int64_t written_revision = -1;  // revision of the picture last written
  std::int32_t write_status = metafile_not_written;
  bool flush_pending = false;          // flushed since the file was last written
  std::size_t flushed_items = 0;       // the picture's primitives at the last flush
  std::int64_t flushed_revision = -1;  // and its revision then
};

// A user broken-line style: dashes `on` long, gaps `off` long (device units).
struct BrokenLineStyle {
  std::array<float, 4> values{};  // as defined: (count, on, off, offset)
};

inline constexpr int palette_size = 256;
inline constexpr int hatch_record_size = 6;

// The kit's drawing state and its devices.
struct GraphicsDevice {
  bool gino_open = false;
  device_kind current = device_kind::none;
  bool screen_suspended = false;
  // No one will see the screen frames (a run without a display that ends after its
  // calculation): drawing into them keeps nothing.
  bool screen_unseen = false;
  std::int32_t active_frame = 0;  // the frame the screen device draws into
  std::int32_t backdrop_frame = 0;  // the frame a backdrop is being drawn into (0: none)
  std::map<std::int32_t, GraphicsFrame> frames;
  MetafileDevice metafile;
  Transform2d transform;  // rotation and shift of the current device
  std::array<Rgb, palette_size> palette{};
  std::int32_t line_colour = 1;
  float line_width = 0.01f;
  std::int32_t broken_line = 0;  // 0 solid, 1 dashed, 2 dotted, >= 32 user style
  std::map<std::int32_t, BrokenLineStyle> broken_line_styles;
  std::map<std::int32_t, std::array<float, hatch_record_size>> hatch_styles;
  float pen_x = 0.0f, pen_y = 0.0f;  // before the device transform
  float char_width = 6.0f, char_height = 8.0f;
  float string_angle = 0.0f;
  std::int32_t char_font = 101;
  std::int32_t font_weight = 0;
  std::int32_t error_mode = 0;
};

extern GraphicsDevice graphics_device;

}  // namespace gino
