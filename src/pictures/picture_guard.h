// A picture draws from the task and may have to make a wall section current, build its
// outline or cut the layers to draw it; this guard puts the task, the wall outline and
// the stage geometry back as they were when the picture returns.
#pragma once

#include <memory>

#include "calc/geometry/wall_outline_data.h"
#include "core/program_state.h"

namespace pictures {

class PictureGuard {
 public:
  PictureGuard();
  ~PictureGuard();
  PictureGuard(const PictureGuard&) = delete;
  PictureGuard& operator=(const PictureGuard&) = delete;

 private:
  struct Saved;
  std::unique_ptr<Saved> saved_;
};

// The wall outline, the calculation's working cell into which a picture builds each section's
// outline to draw it, put back when the picture returns.
class OutlineKept {
 public:
  OutlineKept() : outline_(calc::wall_outline) {}
  ~OutlineKept() { calc::wall_outline = outline_; }
  OutlineKept(const OutlineKept&) = delete;
  OutlineKept& operator=(const OutlineKept&) = delete;

 private:
  calc::WallOutline outline_;
};

// The sketch cells a picture sets for its drawing calls (sub-element, element, section
// drawn, show_extreme), put back when the picture returns.
class SketchKept {
 public:
  SketchKept()
      : subelement_(sketch().current_subelement),
        element_(sketch().current_element),
        drawn_(sketch().section_drawn),
        extreme_(core::program_state.show_extreme) {}
  ~SketchKept() {
    sketch().current_subelement = subelement_;
    sketch().current_element = element_;
    sketch().section_drawn = drawn_;
    core::program_state.show_extreme = extreme_;
  }
  SketchKept(const SketchKept&) = delete;
  SketchKept& operator=(const SketchKept&) = delete;

 private:
  static core::SketchState& sketch() { return core::program_state.sketch_state; }
  int32 subelement_, element_, drawn_, extreme_;
};

}  // namespace pictures
