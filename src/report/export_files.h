// The export of one wall section to the two sibling programs of the family: the task file
// of the bearing-capacity program (*.kvl) and that of the retaining-structure program
// (*.drx), framed as the task file and opened by its header.
#pragma once

#include <functional>
#include <string>

#include "core/types.h"

namespace report {

// Why the file cannot be made for wall section export_section (a German text for the box
// "Export-Fehler"), empty when it can.
std::string kova_export_refusal();
std::string drux_export_refusal();

// The bytes of the export file for wall section export_section, from the results of the
// last calculation. The task records and the wall outline are left as they were.
std::string kova_export_bytes();
std::string drux_export_bytes();

// Write the export file at `path`. A refusal shows its box "Export-Fehler"; a file that
// cannot be written shows "Fehler mit Datei". Either sets run_status to 1 and writes nothing;
// a file already there is replaced only by a complete new one.
void export_kova_task(const std::string& path);
void export_drux_task(const std::string& path);

// ---- shared by both writers (export_files.cpp) ----------------------------------------------
// Runs `make` and puts the task records and the wall outline back as they were, so that an
// export changes no task data whatever the steps it calls change on the way.
std::string bytes_with_task_kept(const std::function<std::string()>& make);

// Writes the bytes of an export file (refusal text first: shown when not empty).
void write_export_file(const std::string& path, const std::string& refusal, const std::function<std::string()>& make);

// delta = 2/3 phi of soil layer i (degrees), as both siblings take the wall friction angle.
real two_thirds_friction(int32 layer);

// The name the file browser proposes for the target: the task path with its last three
// characters replaced by "drx" or "kvl".
std::string proposed_export_name(const std::string& task_path, int32 target);
// The path of the export file from the browser's folder and name: ".drx" or ".kvl" is
// appended unless the name ends in it, written in lower or in upper case.
std::string export_file_path(const std::string& folder, const std::string& name, int32 target);

}  // namespace report
