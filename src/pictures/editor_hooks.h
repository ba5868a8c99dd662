// What the layers below the graphic editor ask of it: its value fields set up for the kind of
// the sketch about to be drawn, its edit points collected and marked once a sketch is redrawn
// while it is open, and its frame shown again after a change of page. The sketches and the
// pages draw and return; the editor sets these hooks when it builds its window
// (editor::build_graphic_edit_dialog), and a hook not set does nothing.
#pragma once

#include "core/types.h"

namespace pictures {

struct EditorHooks {
  void (*sketch_begins)(int32 kind) = nullptr;
  void (*sketch_redrawn)() = nullptr;
  void (*page_changed)(int32 editor_frame) = nullptr;
};

// The hooks in force.
EditorHooks& editor_hooks();

// The three calls through their hooks.
void editor_sketch_begins(int32 kind);
void editor_sketch_redrawn();
void editor_page_changed(int32 editor_frame);

}  // namespace pictures
