// The headless dumps: the screen as UTF-8 rows and the machine state as JSON.
#pragma once

#include <cstddef>
#include <string>

namespace korvane {

class Calculator;
struct ProgramMemory;

// The display's rows: the screen's 80 columns and the side area right of them.
std::string screen_dump(const Calculator& c);
// The display line as it is shown (code page 437), trailing blanks cut.
std::string display_line(const Calculator& c);
// with_paper (a run given --size): "paper" too, the last PAPER_DUMP_LINES lines.
std::string state_json(const Calculator& c, bool with_paper = false);
constexpr size_t PAPER_DUMP_LINES = 1000;
// A JSON string literal of a code page 437 text.
std::string json_string(const std::string& cp437_text);
// The program in memory as the JSON object of the state dump: name, current
// line, line count and the lines as [kind, text, comment].
std::string program_json(const ProgramMemory& pm, int current_line);

}  // namespace korvane
