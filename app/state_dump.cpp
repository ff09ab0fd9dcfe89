// The --screen and --state dumps.
#include "app/state_dump.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "app/calculator.h"
#include "machine/program_memory.h"
#include "screen/face.h"
#include "text/cp437.h"

namespace korvane {
namespace {

// Turns a calculator into text: the screen as UTF-8 rows, and the machine as one JSON object built
// by appending to a string. state_json uses json_cell for the stack and registers, json_string for
// texts and program_json for the program. Screen cells and machine texts are code page 437 and
// become UTF-8 only on the way out. The calculator is read as it stands, so display_line gives
// what was last drawn and does not format X afresh.
std::string json_number(double v) {
  char buffer[40];
  // Seventeen significant digits let a finite double be read back to the same value; 0.1 comes out
  // as 0.10000000000000001.
  std::snprintf(buffer, sizeof buffer, "%.17g", v);
  return buffer;
}

std::string json_cell(const ValueCell& cell) {
  if (cell.is_alpha()) return R"({"type":"a","value":)" + json_string(cell.text()) + "}";
  return R"({"type":"n","value":)" + json_number(cell.value()) + "}";
}

std::string rtrim(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
  return s;
}

}  // namespace

std::string json_string(const std::string& cp437_text) {
  std::string utf8 = cp437_to_utf8(cp437_text);
  std::string out = "\"";
  for (char ch : utf8) {
    switch (ch) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (static_cast<unsigned char>(ch) < 0x20) {
          char buffer[8];
          std::snprintf(buffer, sizeof buffer, "\\u%04x", ch);
          out += buffer;
        } else {
          out += ch;
        }
    }
  }
  return out + "\"";
}

std::string screen_dump(const Calculator& c) {
  const Console& console = c.console;
  if (console.side_cols() == 0 && console.display_rows() == TextScreen::ROWS) {
    std::string out;
    for (int r = 0; r < TextScreen::ROWS; ++r) out += c.screen.row_utf8(r) + "\n";
    return out;
  }
  std::string out;
  for (int r = 0; r < console.display_rows(); ++r) {
    // Starts blank at the full display width, so a row below the screen's last one keeps blanks in
    // the screen columns and gets only its side cells. Those are written from TextScreen::COLS on,
    // so display_cols() must cover both parts.
    std::vector<uint8_t> row(static_cast<size_t>(console.display_cols()), ' ');
    for (int col = 0; r < TextScreen::ROWS && col < TextScreen::COLS; ++col)
      row[static_cast<size_t>(col)] = c.screen.at(r, col).ch;
    for (int col = 0; col < console.side_cols(); ++col)
      row[static_cast<size_t>(TextScreen::COLS + col)] = console.side_at(r, col).ch;
    // Trailing blanks cut as a screen row's are.
    while (!row.empty() && (row.back() == ' ' || row.back() == 0 || row.back() == 0xFF)) row.pop_back();
    for (uint8_t ch : row) append_utf8(out, cp437_to_unicode(ch));
    out += "\n";
  }
  return out;
}

std::string display_line(const Calculator& c) { return rtrim(c.screen.text(DISPLAY_ROW, DISPLAY_COL, DISPLAY_CELLS)); }

std::string state_json(const Calculator& c, bool with_paper) {
  const CalcState& s = c.st;
  std::string out = "{";
  const std::pair<const char*, const ValueCell*> cells[] = {{"x", &s.x}, {"y", &s.y},      {"z", &s.z},
                                                            {"t", &s.t}, {"l", &s.last_x}, {"m", &s.m},
                                                            {"n", &s.n}, {"o", &s.o},      {"p", &s.p}};
  for (const auto& [name, cell] : cells) out += std::string("\"") + name + "\":" + json_cell(*cell) + ",";
  out += "\"alpha\":" + json_string(s.alpha) + ",";
  out += "\"flags\":[";
  bool first = true;
  for (int n = 0; n < flag::COUNT; ++n) {
    // Only the flags that are set are listed, by number: with 2 and 5 set the result is [2,5].
    if (!s.flags[n]) continue;
    if (!first) out += ',';
    out += std::to_string(n);
    first = false;
  }
  out += "],";
  out += "\"size\":" + std::to_string(s.size) + ",";
  out += "\"sigma_base\":" + std::to_string(s.sigma_base) + ",";
  out += "\"registers\":{";
  first = true;
  // Stops at the smaller of the two bounds, so neither cells beyond the current size nor cells
  // beyond the vector are read.
  for (size_t i = 0; i < c.registers.size() && i < static_cast<size_t>(s.size); ++i) {
    const ValueCell& r = c.registers[i];
    // A numeric 0 is left out, so a reader must take a missing register below "size" as 0; an
    // alpha register is written whatever its text.
    if (r.is_number() && r.value() == 0) continue;
    if (!first) out += ',';
    out += '"';
    out += std::to_string(i);
    out += "\":";
    out += json_cell(r);
    first = false;
  }
  out += "},";
  out += "\"display\":" + json_string(display_line(c)) + ",";
  out += "\"message\":" + json_string(s.message_text) + ",";
  out += "\"mode\":" + std::to_string(static_cast<int>(s.keyboard_mode)) + ",";
  out += "\"base\":" + std::to_string(s.base) + ",";
  out += "\"program\":" + program_json(c.program, s.current_line) + ",";
  out += "\"tones\":[";
  first = true;
  for (const auto& [freq, ticks] : c.console.tones_sounded()) {
    if (!first) out += ',';
    out += '[';
    out += std::to_string(freq);
    out += ',';
    out += std::to_string(ticks);
    out += ']';
    first = false;
  }
  out += "],";
  out += "\"clipboard\":" + json_string(c.console.copied_text()) + ",";
  out += "\"undo\":[" + std::to_string(c.undo.history.back_count()) + "," +
         std::to_string(c.undo.history.forward_count()) + "]";
  if (with_paper) {
    const Paper& paper = c.printers_.paper;
    out += ",\"paper\":[";
    size_t count = paper.line_count();
    // With 1,200 lines the loop starts at 200. The comparison comes first because count is
    // unsigned: 300 - 1000 would wrap to a huge index.
    for (size_t i = count > PAPER_DUMP_LINES ? count - PAPER_DUMP_LINES : 0; i < count; ++i) {
      out += json_string(paper.line(i));
      if (i + 1 < count) out += ',';
    }
    out += "]";
  }
  out += "}";
  return out;
}

std::string program_json(const ProgramMemory& pm, int current_line) {
  std::string out = "{\"name\":";
  out += json_string(pm.name);
  out += ",\"current\":";
  out += std::to_string(current_line);
  out += ",\"count\":";
  out += std::to_string(pm.count);
  out += ",\"lines\":[";
  // The walk ends at the sentinel, not at a null pointer; if first() is already the sentinel, the
  // array is empty. "count" above is the stored pm.count, not a tally of this walk.
  for (const ProgramLine* line = pm.first(); line != &pm.sentinel; line = line->next) {
    if (line != pm.first()) out += ',';
    out += '[';
    out += json_string(std::string(1, line->kind));
    out += ',';
    out += json_string(std::string(line->text_view()));
    out += ',';
    out += json_string(std::string(line->comment_view()));
    out += ']';
  }
  return out + "]}";
}

}  // namespace korvane
