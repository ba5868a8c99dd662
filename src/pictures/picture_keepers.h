// What a picture sets of the calculation's working cells and the sketch cells to draw, put back
// when it returns; a picture writes no task record (what it draws is passed as its argument).
#pragma once

#include "calc/geometry/wall_outline_data.h"
#include "core/program_state.h"

namespace pictures {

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
