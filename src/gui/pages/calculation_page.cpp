// The page "Rechnen" of the main tab box, where a calculation is started and watched: the
// graphics frame the running calculation draws into, the start button (the abort button
// during a run) and the toggle that pauses the run after each picture.
#include "core/program_state.h"
#include "core/widget_handles.h"
#include "gui/main_window.h"
#include "gui/widget_builders.h"
#include "kit/gm.h"

namespace gui {

FrameCommands& frame_commands() {
  static FrameCommands commands;
  return commands;
}

void set_calculation_pause(int32 toggle) {
  int32 state = 0;
  gm::enq_toggle_switch(toggle, state);
  core::program_state.pause_after_graphics = state == 1 ? 1 : 2;
}

void build_calculation_page(int32 tab_box) {
  core::CalculationPageWidgets& p = core::calculation_page_widgets;
  p.calculation_page = gm::create_panel(tab_box, 40, 50, 175, 125, 6, "Rechnen", "Berechnung der aktuellen Aufgabe");
  p.calculation_panel = gm::create_panel(p.calculation_page, 10, 10, 630, 440, 5);
  p.calculation_frame = gm::create_graphics_frame(p.calculation_panel, 10, 50, 610, 380, 0.0f, 1000.0f, 0.0f, 750.0f, 0,
                                                  "Graphik der Berechnung");
  p.start_button = gm::create_push_button(p.calculation_panel, 470, 10, 150, 25, "Start Berechnung", 'B',
                                          "Berechnung starten oder fortsetzen");
  gm::define_callback(p.start_button, p.start_button);
  p.calculation_heading = create_bold_heading(p.calculation_panel, 20, 3, 170, 20, "Berechnung ");
  p.pause_toggle = gm::create_toggle_button(p.calculation_panel, 230, 10, 200, 25, "nach Graphiken unterbrechen", 0, 7,
                                            "Berechnung nach dem Aufbau einer Graphik unterbrechen");
  gm::define_callback(p.pause_toggle, p.pause_toggle);
  // The focus reaching the switch shows the page's help.
  gm::define_select_callback(p.pause_toggle, p.pause_toggle + gm::select_code_offset);
}

bool dispatch_calculation_page(int32 code) {
  const core::CalculationPageWidgets& p = core::calculation_page_widgets;
  if (code == p.start_button) {
    if (frame_commands().compute_task != nullptr) frame_commands().compute_task();
    return true;
  }
  if (code == p.pause_toggle) {
    set_calculation_pause(p.pause_toggle);
    return true;
  }
  return false;
}

}  // namespace gui
