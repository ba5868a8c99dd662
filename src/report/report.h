// Services of the report writer: the two files of a report document, the RTF
// paragraph and heading writers with the section tree, the document framing and
// its prologue from the templates, embedded metafile pictures and the chapters
// of the run's warnings and errors.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/types.h"
#include "graphics/graphics.h"

namespace report {

// ---- The two files of a document -------------------------------------------------------
// Every writer writes each line into the task's document and into the preview copy.

// Creates the file anew (an existing one is deleted first) and keeps it open; false when
// it cannot be written. `preview` chooses the preview copy, else the task's document.
bool open_document_file(bool preview, const std::filesystem::path& path);
// True while the file is open.
bool document_file_open(bool preview);
// Writes one line (UTF-8) as CP1252; a character CP1252 lacks becomes an RTF Unicode escape.
// With `split`, a line longer than 256 characters goes on in the next line of the file, broken
// only between two RTF tokens. False when the file is not open or the write failed.
bool write_document_line(bool preview, std::string_view line, bool split = true);
// Writes the line into the document and, only when that succeeded, into the preview copy.
bool write_both_files(std::string_view line);
// Closes in both open files the groups that a failure left open inside the document's own
// group, so that the document can still be ended. False when a line could not be written.
bool close_open_groups();
// Pushes what was written to disk (the preview is read while a document stays open).
void flush_document_files();
// Closes one file or both (nothing happens for a file that is not open).
void close_document_file(bool preview);
void close_document_files();
// Abandons the document output after a failure: both files closed, run status at least 1.
// The output then stays ended until the next document is opened (or the files are closed):
// its writers read nothing more, so a missing file gives one box, not one per text.
void abort_document_output();
bool document_output_ended();
// Reads an output text for the document being written (a record of a writer, a label of a
// document picture). Nothing is read once the output has ended; a missing output text file
// ends it (the file's one box, run status 1, both files closed). False when nothing was read.
bool read_document_text(int32 record, std::string& text, int32& length);

// ---- RTF text -----------------------------------------------------------------------------
// Text from the task (titles, names, descriptions, footer lines) made safe for RTF: "\", "{"
// and "}" escaped, characters CP1252 lacks as "\uN?", control characters as blanks.
std::string rtf_escaped(std::string_view text);

// ---- Paragraph and heading writers --------------------------------------------------------
// Texts of the output text file (records) may carry RTF groups: they get decimal commas and
// the colour markup. Text from the task goes through the *_task_* writers, which escape it and
// never apply the colour markup.

// A paragraph of the first |length| characters of text; a negative length sets it in colour 6.
void write_rtf_paragraph(const std::string& text, int32 length);
// The same in the small font size, without decimal commas.
void write_rtf_small_paragraph(const std::string& text, int32 length);
// Paragraphs of task text: decimal commas (the normal size only), escaped, no colour markup.
void write_rtf_task_paragraph(const std::string& text, int32 length);
void write_rtf_task_small_paragraph(const std::string& text, int32 length);
// The empty paragraph; after a large picture the next two go into the preview copy only.
void write_rtf_empty_paragraph();
// Ends the keep of the heading before, where what follows is not written by the paragraph
// writers (a picture).
void end_heading_keep();
// Headings from output text records, each with its hidden marker "[HEADnnn]" and its entry in
// the section tree. The section heading's mode: > 0 colour 2 and a paragraph end, 0 colour 2
// without one, < 0 colour 6 and a paragraph end. A negative sub-heading record makes no tree
// entry. Beyond 500 headings a heading is written without marker and tree entry.
void write_rtf_chapter_heading(int32 record);
void write_rtf_section_heading(int32 record, int32 mode);
void write_rtf_subheading(int32 record);
// A sub-heading of a given text; the text is task text (escaped).
void write_rtf_subheading_text(const std::string& text);
// A label line from a record, or with record 0 the text the caller left in report_line (which
// is written as it stands: a caller puts task text into it through rtf_escaped).
void write_rtf_label_line(int32 record);
// The heading (record > 0 mode 1, < 0 mode 0) and the non-blank part of 25 task text lines.
void write_rtf_text_block(int32 record, std::span<const std::string> lines);
// The standard notes of the partial safety concept (records 20 to 23).
void write_rtf_standard_notes();
// A table head of `count` records from |first| (negative: small paragraphs) and its dashed line.
void write_rtf_table_header(int32 first, int32 count);
// Sets the letter ('k' or 'd') that the next heading or label line appends, unless the task uses
// global safety factors; returns the letter now in force (' ' when none).
char set_value_kind_marker(char letter);

// ---- Document ------------------------------------------------------------------------------
// The task's document (task path with the ending rtf) and the preview copy (dataRoot/PELO.rtf):
// kind 1 the input list, 2 before the results (both files stay open), 3 with input errors.
void write_rtf_document(int32 kind, int32 rich_text, int32 tree);
// Ends a document left open by kind 2: the closing "}" in both files, both closed. False when
// the closing line could not be written (run status then at least 1).
bool finish_rtf_document();
// Loads the preview copy into the rich-text entry, stores the position of every heading marker
// and scrolls to the first heading.
void load_preview_into_results(int32 rich_text);
// The document's path for a task file: its ending replaced by ".rtf" (empty for an empty path).
std::filesystem::path document_path_for(const std::filesystem::path& task_path);

// ---- Prologue ----------------------------------------------------------------------------
// The five templates in the user's data folder, copied there from the installed data when one
// is missing (an existing file is never replaced: the user edits the head and foot).
void ensure_report_templates();
// Copies the templates into both files, with the program's title and version (cut from
// version_text as the about box shows it; the program's own when it is blank), the project
// title and the task path.
// False when a template is missing or the document cannot be written: the output is then
// abandoned (box, run status 1, both files closed).
bool write_report_header(const std::string& version_text, const std::string& title);

// ---- Pictures ------------------------------------------------------------------------------
// The metafile of a target (graphics::picture_file_path), which the output graphics write.
using graphics::picture_file_path;
// Embeds the target's metafile as an RTF picture group into the target's file. An unreadable
// picture abandons the output (box, run status 1, both files closed).
void embed_wmf_picture(int32 target);

// ---- Run messages ------------------------------------------------------------------------
// The chapters of the recorded warnings and errors, then the results window reloaded.
void write_run_messages_report(int32 rich_text, int32 warnings_record, int32 errors_record);
// One message with its bold title and its text lines, the values put into the placeholders.
void write_message_text_rtf(int32 number, int32 value_kind, int32 int_value, real real_value,
                            real second_real_value);
// The pause at the end of a command-line run; none without a display.
void wait_seconds(int32 seconds);

// ---- Results report ---------------------------------------------------------------------
// The results chapters chosen on the output page, written into the open document.
void write_results_report(int32 rich_text);
// The largest forces of the nail and anchor rows and their capacity (capacity_results,
// nail_row_maxima), computed once after the checks of a run whatever the report prints;
// the result legend and the safety summary read them. Cleared with the result set.
void compute_nail_force_results();
void clear_nail_force_results();

// ---- Word processor ----------------------------------------------------------------------
// The argument vector that opens an RTF file: the stored open command (RtfOpen) when RtfCommand
// begins with "1", else the desktop's association of ".rtf" whatever program it names, and
// RtfOpen when there is none. The command is split into arguments and "%1" is replaced by the
// path inside its argument (no quote added; without "%1" the path is the last argument), so the
// path is always one argument. Empty when there is no command or the path is blank.
std::vector<std::string> rtf_open_arguments(const std::string& rtf_command, const std::string& rtf_open,
                                            const std::string& association, const std::string& path);
// Starts the word processor on the file (the settings are read anew on every call) and returns
// at once. No command, a blank path or a program that cannot start: message 9942.
void open_rtf_file(const std::string& path);
// The user's page templates (copied from the installed ones when missing) in the word processor.
void edit_head_template();
void edit_foot_template();

// ---- Input-list sections ------------------------------------------------------------------
void write_input_wall_sections();
void write_input_ground_surface(int32 print_switch);
void write_input_soil_layers(int32 print_switch);
void write_input_groundwater(int32 groundwater_present, int32 print_switch);
void write_input_surface_loads(int32 line_loads_present, int32 area_loads_present, int32 print_switch);
void write_input_analysis_settings();
void write_input_design_data();
void write_input_graphics();
void write_short_input_printout(int32 after_input_list);

}  // namespace report
