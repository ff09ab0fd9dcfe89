// The headless dumps: the screen as UTF-8 rows and the machine state as JSON.
#pragma once

#include <string>

namespace korvane {

class Calculator;
struct ProgramMemory;

std::string screen_dump(const Calculator& c);
// The display line as it is shown (code page 437), trailing blanks cut.
std::string display_line(const Calculator& c);
std::string state_json(const Calculator& c);
// A JSON string literal of a code page 437 text.
std::string json_string(const std::string& cp437_text);
// The program in memory as the JSON object of the state dump: name, current
// line, line count and the lines as [kind, text, comment].
std::string program_json(const ProgramMemory& pm, int current_line);

}  // namespace korvane
