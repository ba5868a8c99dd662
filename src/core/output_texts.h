// The output text file kvltexte.rnd (one 80-character text per numbered record)
// and the small text helpers the report writers share: substring test, German
// decimal commas and the colour groups of report texts.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "core/types.h"

namespace core {

// Characters (and CP1252 bytes) of one record of the output text file.
inline constexpr int output_text_record_length = 80;

// Full path of the output text file (progRoot + "90/kvltexte.rnd").
std::filesystem::path output_text_file_path();

// Reads record |record| into text (80 characters, blank-padded) and sets length to
// its length without trailing blanks. A record beyond the file's end reads as blanks.
// When the file cannot be read: error box, run status raised to 1, text and length untouched,
// and the result is false.
bool read_output_text(int32 record, std::string& text, int32& length);

// True when part occurs in text (blanks count); a part longer than the text never does.
bool contains_text(std::string_view text, std::string_view part);

// Turns the decimal points of numbers into commas ("12.50" -> "12,50"); a point
// directly before a blank or brace becomes a comma once a number was converted.
// The first and the last non-blank characters are never changed.
void apply_decimal_comma(std::string& text);

// Gives each group "{" from the third character on colour 2 of the document
// ("{\b 12}" -> " {\cf2 \b 12 }"), closing groups left open, and sets a text
// marked with the character of code 1 in colour 6 up to the character of code 2.
// Only the first `count` characters are kept. Meant for texts of the output
// text file, never for text from the task (see report::rtf_escaped).
void apply_colour_markup(std::string& text, int32 count);

}  // namespace core
