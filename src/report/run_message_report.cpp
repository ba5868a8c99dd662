// The chapters of the run's warnings and errors in the report document, one
// message at a time from the message file, and the pause of a command-line run.
#include "core/messages.h"
#include "core/program_state.h"
#include "core/shared_helpers.h"
#include "core/text.h"
#include "kit/gm_notices.h"
#include "kit/gm_view.h"
#include "kit/sys.h"
#include "report/report.h"

namespace report {

namespace {

using core::program_state;

// Writes the entries of one sign (warnings < 0, errors > 0) under their chapter heading;
// later entries with the same number and integer value are cleared so they count once.
// Returns the number of messages written.
int write_chapter(bool warnings, int32 heading_record) {
  core::RunMessageList& list = program_state.run_message_list;
  int written = 0;
  for (int32 i = 1; i <= list.message_count && !document_output_ended(); ++i) {
    const int32 number = list.message_numbers[i];
    if (warnings ? number >= 0 : number <= 0) continue;
    if (written == 0) {
      write_rtf_empty_paragraph();
      write_rtf_chapter_heading(heading_record);
    }
    ++written;
    write_message_text_rtf(number < 0 ? -number : number, list.message_value_kinds[i], list.message_int_values[i],
                           list.message_real_values[i], list.message_second_real_values[i]);
    // An entry with an integer and two reals is the same only with the same reals.
    const bool reals = list.message_value_kinds[i] == 4;
    for (int32 j = i + 1; j <= list.message_count; ++j) {
      if (list.message_numbers[j] == number && list.message_int_values[j] == list.message_int_values[i] &&
          (!reals || (list.message_real_values[j] == list.message_real_values[i] &&
                      list.message_second_real_values[j] == list.message_second_real_values[i]))) {
        list.message_numbers[j] = 0;
      }
    }
  }
  return written;
}

}  // namespace

void write_run_messages_report(int32 rich_text, int32 warnings_record, int32 errors_record) {
  core::clear_reported_messages();
  program_state.messages_enabled = 1;
  if (program_state.run_message_list.message_count == 0) return;

  write_chapter(true, warnings_record);
  // An output that ended keeps its failure and is not loaded half-written.
  if (document_output_ended()) return;
  // The report's reset of the status: warnings alone leave 0; a user abort stays.
  if (core::status_severity(program_state.run_status) < 3) program_state.run_status = 0;
  if (write_chapter(false, errors_record) > 0) core::raise_run_status(1);
  if (document_output_ended()) return;

  load_preview_into_results(rich_text);
}

void write_message_text_rtf(int32 number, int32 value_kind, int32 int_value, real real_value,
                            real second_real_value) {
  if (document_output_ended()) return;
  int32 kind = 1;
  std::string title;
  std::vector<std::string> lines;
  const int32 found = core::read_message_record(number, kind, title, lines);
  if (found == 1) {
    gm::display_info_box("Fehler mit Datei", "Die Datei  " + core::message_file_path().string() +
                                                 " kann nicht gelesen werden oder ist nicht vorhanden");
    abort_document_output();
    return;
  }
  if (found == 2) {
    gm::display_error_box("Fehler in Fehlerdatei", "Fehlerdatei nicht vorhanden.");
    // The recorded error stays visible in the document.
    const std::string line = "{\\b Unbekannte Fehlernummer. (" + core::message_number_digits(number) + ")}";
    write_rtf_paragraph(line, core::trimmed_length(line));
    return;
  }
  const std::string bold_title = "{\\b " + core::trim_right(title) + "}";
  write_rtf_paragraph(bold_title, core::trimmed_length(bold_title));
  for (std::string& line : lines) {
    const int32 n = core::trimmed_length(line);
    core::expand_message_placeholders(line, n, value_kind, int_value, real_value, second_real_value);
    write_rtf_paragraph(line, core::trimmed_length(line));
  }
}

void wait_seconds(int32 seconds) {
  // The pause lets the user read the screen: without a display there is none.
  if (seconds > 0 && !gm::headless_view_active()) sys::sleep_seconds(static_cast<double>(seconds));
}

}  // namespace report
