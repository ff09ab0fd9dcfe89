// Program memory: the one program in memory, a list of lines each with a
// one-character kind, an instruction text and an optional comment.
#pragma once

#include <string>
#include <string_view>

namespace korvane {

class Calculator;

// Records a line of the given kind in front of the current line (or behind
// it with /A).
void record_line(Calculator& c, char kind, std::string_view text);
// Makes line n current (clamped to the program).
void go_to_line(Calculator& c, int n);
// Backspace in PRGM mode: asks "DELETE LINE? (Y/N)" and deletes the current line.
void delete_line_with_question(Calculator& c);
// The program in memory as the JSON object of the headless state dump:
// name, current line, line count and the lines as [kind, text, comment].
std::string program_json(const Calculator& c);

}  // namespace korvane
