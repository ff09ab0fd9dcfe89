// Program memory.
#include "program/program_memory.h"

#include "calc/calculator.h"

namespace korvane {

void record_line(Calculator& c, char kind, std::string_view text) {
  (void)kind;
  (void)text;
  c.console.tone(725, 4);
}

void go_to_line(Calculator& c, int n) { c.st.current_line = n < 0 ? 0 : n; }

void delete_line_with_question(Calculator& c) { c.console.tone(725, 4); }

std::string program_json(const Calculator& c) {
  return R"({"name":"","current":)" + std::to_string(c.st.current_line) + R"(,"count":0,"lines":[]})";
}

}  // namespace korvane
