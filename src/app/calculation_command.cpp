// The calculation run of the command "Aufgabe berechnen": results reset, input check,
// the section and stage loop, the documents and pictures of the outcome, the masks filled
// again and the task in memory put back as it was before the run.
#include <new>

#include "app/app.h"
#include "calc/calc.h"
#include "calc/earth/earth_pressure_data.h"
#include "calc/facing/facing_results_data.h"
#include "calc/geometry/stage_geometry.h"
#include "calc/geometry/wall_outline.h"
#include "calc/run/run_steps.h"
#include "calc/slip/slip_results_data.h"
#include "core/constants.h"
#include "core/fixed_array.h"
#include "core/messages.h"
#include "core/program_state.h"
#include "core/widget_handles.h"
#include "core/worker_pool.h"
#include "graphics/graphics.h"
#include "gui/masks.h"
#include "kit/gino_graphics.h"
#include "kit/gm.h"
#include "pictures/pictures.h"
#include "report/report.h"
#include "task/task.h"
#include "task/task_data.h"

namespace app {

namespace {

using namespace calc;
using core::program_state;

constexpr int32 user_abort = 1000;
// The message of an array index out of its bounds.
constexpr int32 message_index_out_of_range = 9900;
// The message of memory that ran out.
constexpr int32 message_out_of_memory = 9932;
// Headings of the warnings and errors chapters of the document.
constexpr int32 warnings_heading = 5;
constexpr int32 errors_heading = 4;
// Layout of the main window after a run.
constexpr int32 layout_after_calculation = 7;

const char* const data_error_title = "Fehler in den Daten";
const char* const test_input_title = "Test der Eingabedaten";

struct Handles {
  int32 start_button;
  int32 window;
  int32 text;
  int32 tree;
};

int32& status() { return program_state.run_status; }

// The full input check; the layer lines it clipped are shown again in their point tables.
void check_and_show_clipped_layers() {
  const int32 clipped = check_input_data(0);
  if (clipped > 0) gui::refill_layer_tables(clipped);
}

// The task as it was before the run back in memory and in the masks, then the list of
// all rows rebuilt from it.
void restore_task(const task::TaskData& entered) {
  task::install_task_data(entered);
  gui::fill_all_masks(1);
  rebuild_all_nail_rows();
}

void show_results_window(const Handles& h) {
  note_run_step("draw_window", {h.window});
  gm::draw_window(h.window, 0);
}

// Failure with the input or the calculation: the input document with the recorded
// messages, the results window, no results. The document is written in document output
// after either failure, as every document is: its pictures are drawn into the metafiles it
// embeds, not on the screen. The run's error status survives the list of messages in the
// document, which starts a new status of its own.
void report_failure(const Handles& h, const char* text) {
  const int32 failure = status();
  gm::display_error_box(data_error_title, text);
  program_state.batch_run = 0;
  program_state.output_mode = 2;
  note_run_step("write_rtf_document", {3});
  report::write_rtf_document(3, h.text, h.tree);
  show_results_window(h);
  program_state.results_state = 0;
  program_state.output_mode = 0;
  status() = core::raised_status(failure, status());
}

// The documents of a successful run. A failed output keeps status 1 to the end of the
// run and leaves results_state as it was; the document files are closed in every case.
void write_documents(const Handles& h, int32 saved_variable_loads) {
  core::release_step_memory();
  const int32 results_state_before = program_state.results_state;
  program_state.output_mode = 2;
  task::wall_section_table.current_section = 1;
  task::slip_surface_options.variable_loads = saved_variable_loads;
  note_run_step("write_rtf_document", {2});
  report::write_rtf_document(2, h.text, h.tree);
  bool document_failed = status() > 0;
  if (!document_failed) {
    note_run_step("write_results_report", {h.text});
    report::write_results_report(h.text);
    document_failed = status() > 0;
  }
  if (!document_failed) {
    status() = 0;
    program_state.output_mode = 0;
    note_run_step("write_run_messages_report", {h.text, warnings_heading, errors_heading});
    report::write_run_messages_report(h.text, warnings_heading, errors_heading);
    document_failed = status() > 0;
  }
  if (!document_failed && report::document_file_open(false)) document_failed = !report::finish_rtf_document();
  report::close_document_files();
  program_state.output_mode = 0;
  if (document_failed) {
    status() = 1;
    program_state.results_state = results_state_before;
  } else {
    status() = 0;
    program_state.results_state = 1;
    program_state.results_calculated = 1;
  }
}

// A document that a fault interrupted still ends as a document: the groups left open are
// closed and the messages chapter tells the fault, so that a word processor opens it.
void end_document_after_fault(const Handles& h) {
  if (report::document_file_open(false) && !report::document_output_ended()) {
    try {
      program_state.output_mode = 0;
      if (report::close_open_groups()) {
        report::write_run_messages_report(h.text, warnings_heading, errors_heading);
        if (report::document_file_open(false)) report::finish_rtf_document();
      }
    } catch (const core::index_error&) {
      // The messages themselves failed: the files are closed as they are.
    } catch (const std::bad_alloc&) {
      // As above: the files are closed as they are.
    }
  }
  report::close_document_files();
}

// The pictures and windows after a run that was not aborted.
void show_outcome(const Handles& h) {
  if (status() <= 0 && task::option_switches[task::switch_earth_pressure_and_forces] == 1) {
    note_run_step("draw_section_overview", {1, 2});
    pictures::draw_section_overview(1, 2);
    if (h.start_button > 0) graphics::end_output_graphic(program_state.pause_after_graphics, h.start_button);
  }
  if (program_state.batch_run == 2) {
    note_run_step("draw_safety_summary");
    pictures::draw_safety_summary();
    return;
  }
  note_run_step("place_output_panel", {h.window});
  place_output_panel(h.window);
  show_results_window(h);
  if (program_state.batch_run == 1) {
    note_run_step("draw_safety_summary");
    pictures::draw_safety_summary();
  } else {
    note_run_step("draw_result_legend");
    pictures::draw_result_legend();
  }
}

// The run from the results reset to the re-laid main window; the caller restores the task
// when an array index runs out of its bounds on the way.
void run(const Handles& h, const task::TaskData& entered) {
  core::SketchState& sketch = program_state.sketch_state;
  save_stage_terrain();
  const int32 saved_window_flag = sketch.sketch_window_flag;
  const int32 saved_variable_loads = task::slip_surface_options.variable_loads;
  sketch.sketch_window_flag = 0;
  sketch.section_drawn = 0;
  sketch.current_element = 0;
  sketch.current_subelement = 0;

  pictures::draw_general_sketch();
  gino::flush_graphics();
  graphics::select_drawing_frame(6, 0);
  gino::flush_graphics();

  status() = 0;
  // The load flag as at program start: the circle search of a stage reads it before an
  // earth-pressure case or a critical circle of this run sets it, and what an earlier
  // run left there must not count the variable loads differently.
  earth_pressure_work.load_flag = 0;
  // The shared constant pi as the task defaults set it: the block check sets its own value,
  // which holds for the rest of that run only, so a second run converts angles as the first.
  task::program_identity.pi_value = core::pi;
  task::recalculation_input.sliding_bodies = 1;
  clear_result_set();
  report::clear_nail_force_results();
  task::recalculation_input.sliding_bodies = 2;
  clear_result_set();
  report::clear_nail_force_results();

  program_state.run_message_list.message_count = 0;
  program_state.output_mode = 2;
  note_run_step("check_input_data", {0});
  check_and_show_clipped_layers();
  program_state.output_mode = 0;
  if (status() > 0) {
    report_failure(h,
                   "Die Berechnung kann nicht gestartet werden, |da die Eingabedaten fehlerhaft sind. ||Die Fehler "
                   "werden in der Liste der Eingabedaten aufgeführt.");
    sketch.sketch_window_flag = saved_window_flag;
    restore_task(entered);
    note_run_step("layout_main_window", {layout_after_calculation});
    layout_main_window(layout_after_calculation, h.window, h.text, h.tree, 0, 0, 0, 0);
    return;
  }

  if (task::option_switches[task::switch_wall_face_loads_present] == 1) {
    task::WallFaceLoads& loads = task::wall_face_loads;
    for (int32 i = 1; i <= loads.load_count && i <= task::wall_face_load_capacity; ++i) {
      wall_face_x_at_height(i, loads.top_x[i], loads.bottom_x[i]);
    }
  }

  // One failure gives one box: the boxes of the errors the loop reports wait for its outcome.
  core::hold_error_boxes();
  note_run_step("calculate_all_sections", {h.start_button});
  calculate_all_sections(h.start_button);

  const bool aborted = status() == user_abort;
  if (status() > 0) {
    // The run's outcome is the box: the failure's messages stand in the list it points to.
    core::drop_held_error_boxes();
  } else {
    core::show_held_error_boxes();
  }
  if (status() > 0 && !aborted) {
    // The input list prints the task as entered: a run that stopped may leave a stage's or
    // the final state's lines in force. The wall-face abscissae are results of the run.
    const task::WallFaceLoads face_loads = task::wall_face_loads;
    restore_task(entered);
    task::wall_face_loads = face_loads;
    report_failure(
        h, "In der Berechnung traten Fehler auf. ||Die Fehler werden in der Liste der Eingabedaten aufgeführt.");
    sketch.sketch_window_flag = saved_window_flag;
    note_run_step("layout_main_window", {layout_after_calculation});
    layout_main_window(layout_after_calculation, h.window, h.text, h.tree, 0, 0, 0, 0);
    return;
  }
  if (aborted) {
    gm::display_error_box("Abbruch durch Benutzer", "Die Berechnung wurde abgebrochen");
    program_state.results_state = 1;
  } else {
    // The report and the result legend read them, whatever the report prints.
    report::compute_nail_force_results();
    write_documents(h, saved_variable_loads);
  }

  const int32 kept_status = status();
  sketch.sketch_window_flag = saved_window_flag;
  const task::WallFaceLoads face_loads = task::wall_face_loads;
  restore_task(entered);
  task::wall_face_loads = face_loads;
  status() = kept_status;
  program_state.calculation_done = 1;
  program_state.data_modified = 0;

  if (!aborted) show_outcome(h);
  if (program_state.batch_run == 1) report::wait_seconds(2);
  note_run_step("layout_main_window", {layout_after_calculation});
  layout_main_window(layout_after_calculation, h.window, h.text, h.tree, 0, 0, 0, 0);
}

}  // namespace

void run_calculation() {
  const core::DialogWidgets& d = core::dialog_widgets;
  perform_calculation(core::calculation_page_widgets.start_button, d.results_window, d.results_text, d.results_tree);
}

void perform_calculation(int32 start_button, int32 results_window, int32 results_text, int32 results_tree) {
  const Handles h{start_button, results_window, results_text, results_tree};
  const task::TaskData entered = task::capture_task_data();
  const int32 sketch_window_flag = program_state.sketch_state.sketch_window_flag;
  // A fault of the program or memory that runs out: the command ends, the task stays as it was entered.
  bool failed = true;
  try {
    run(h, entered);
    failed = false;
  } catch (const core::index_error&) {
    // The fault's own box is the one the run gives.
    core::drop_held_error_boxes();
    report_program_fault(message_index_out_of_range);
  } catch (const std::bad_alloc&) {
    core::drop_held_error_boxes();
    report_program_fault(message_out_of_memory);
  }
  if (failed) {
    core::raise_run_status(1);
    end_document_after_fault(h);
    program_state.output_mode = 0;
    core::raise_run_status(1);
    program_state.sketch_state.sketch_window_flag = sketch_window_flag;
    program_state.batch_run = 0;
    program_state.results_state = 0;
    restore_task(entered);
  }
}

void test_input_data(int32 window, int32 rich_text, int32 tree) {
  // The input list replaces the document of a calculation: only when the user agrees.
  if (program_state.results_calculated == 1 &&
      gm::display_message_box(test_input_title,
                              "Die Ergebnisse der letzten Berechnung im Ausgabefenster und in der Ergebnisdatei "
                              "werden durch die Liste der Eingabedaten ersetzt.",
                              1, 1) != gm::answer_ok)
    return;
  program_state.run_status = 0;
  core::clear_reported_messages();
  program_state.messages_enabled = 1;
  program_state.output_mode = 2;
  program_state.run_message_list.message_count = 0;
  check_and_show_clipped_layers();
  report::write_rtf_document(3, rich_text, tree);
  program_state.results_calculated = 0;
  // Closed already, unless the closing line could not be written.
  report::close_document_file(false);
  place_output_panel(window);
  gm::draw_window(window);
  program_state.output_mode = 0;
}

}  // namespace app
