// Splitting, checking and translating the text of a one-liner.
#include "app/one_liner_text.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "machine/messages.h"
#include "machine/program_memory.h"
#include "storage/program_file.h"
#include "text/cp437.h"
#include "tools/lineforge/first_table.h"
#include "tools/lineforge/second_table.h"

namespace korvane {
namespace {

// Program memory holds this many lines at most.
constexpr size_t PROGRAM_LINES = ARENA_SLOTS * RECORDS_PER_BLOCK;
// A UTF-8 character takes up to four bytes for its one code page 437 byte.
constexpr size_t LISTING_LINE_BYTES = 4 * LISTING_LINE_CHARS;
constexpr size_t SUGGESTIONS = 3;

bool is_blank(char byte) { return byte == ' ' || byte == '\t'; }

bool is_binary(char byte) {
  auto value = static_cast<unsigned char>(byte);
  return value < 0x20 && byte != '\t' && byte != '\n' && byte != '\r';
}

// True when the bytes are whole UTF-8 characters (ASCII included).
bool is_utf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    auto lead = static_cast<unsigned char>(text[i]);
    size_t length = lead < 0x80             ? 1
                    : (lead & 0xE0) == 0xC0 ? 2
                    : (lead & 0xF0) == 0xE0 ? 3
                    : (lead & 0xF8) == 0xF0 ? 4
                                            : 0;
    if (length == 0 || lead == 0xC0 || lead == 0xC1 || i + length > text.size()) return false;
    for (size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    }
    i += length;
  }
  return true;
}

// A listing line's number ("01 ") before the instruction, dropped.
std::string_view without_line_number(std::string_view text) {
  size_t digits = 0;
  while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits]))) ++digits;
  if (digits == 0 || digits == text.size() || text[digits] != ' ') return text;
  size_t start = text.find_first_not_of(' ', digits);
  return start == std::string_view::npos ? text : text.substr(start);
}

// The listing shows the conversion lines with a prefix before their text
// ("CONVERSION: LENGTH", "CONVERT FROM: 6", "CONVERT TO: 1"); those prefixes,
// taken from the listing itself, translate back into the lines' kinds.
lineforge::TranslateTable conversion_prefixes() {
  lineforge::TranslateTable table;
  for (char kind : {line_kind::CONVERSION, line_kind::CONVERT_FROM, line_kind::CONVERT_TO}) {
    ProgramLine line;
    line.kind = kind;
    table.add(line_display_text(line), std::string(1, kind));
  }
  return table;
}

std::string upper_case(std::string_view text) {
  std::string upper(text);
  for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return upper;
}

// The edit distance between two texts: insertions, deletions, changes and
// two neighbours swapped, each one edit.
size_t distance(std::string_view a, std::string_view b) {
  std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
  for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    for (size_t j = 1; j <= b.size(); ++j) {
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
      bool swapped = i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1];
      if (swapped) d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  }
  return d[a.size()][b.size()];
}

std::string unknown_instruction_message(std::string_view instruction) {
  // (Built by appending: GCC 12 warns wrongly about operator+ on a literal
  // and a temporary string.)
  std::string message = "unknown instruction \"";
  message += cp437_to_utf8(instruction);
  message += '"';
  std::vector<std::string> names = nearest_function_names(instruction.substr(0, instruction.find(' ')));
  for (size_t i = 0; i < names.size(); ++i) {
    message += i == 0 ? "; did you mean " : i + 1 == names.size() ? " or " : ", ";
    message += cp437_to_utf8(names[i]);
  }
  return names.empty() ? message : message + "?";
}

}  // namespace

std::vector<std::string> nearest_function_names(std::string_view word) {
  // A short word is one letter off at most, else nothing would be far from it.
  const size_t farthest = word.size() <= 4 ? 1 : 2;
  std::string upper_word = upper_case(word);
  std::vector<std::pair<size_t, std::string_view>> near;
  for (const lineforge::NameTable* table : {&lineforge::first_table(), &lineforge::second_table()}) {
    for (const lineforge::NameKind& row : table->rows()) {
      size_t d = distance(upper_word, upper_case(row.name));
      if (d <= farthest) near.emplace_back(d, row.name);
    }
  }
  std::sort(near.begin(), near.end());
  near.erase(std::unique(near.begin(), near.end()), near.end());
  // Only the nearest: "sto" is STO, not also ASTO and GTO.
  std::vector<std::string> names;
  for (size_t i = 0; i < near.size() && i < SUGGESTIONS && near[i].first == near[0].first; ++i) {
    names.emplace_back(near[i].second);
  }
  return names;
}

ScratchProgramBuilder::ScratchProgramBuilder() : translator_(conversion_prefixes()) {}

bool ScratchProgramBuilder::refuse(std::string message, int status) {
  refusal_ = TextRefusal{instructions_ + 1, std::move(message), status};
  return false;
}

bool ScratchProgramBuilder::feed(std::string_view bytes) {
  for (char byte : bytes) {
    if (refusal_ || !add_byte(byte)) return false;
  }
  return !refusal_;
}

bool ScratchProgramBuilder::end_text() {
  if (refusal_) return false;
  if (in_quotes_) return refuse("unbalanced quotes");
  return end_instruction();
}

bool ScratchProgramBuilder::add_byte(char byte) {
  if (is_binary(byte)) {
    char text[48];
    std::snprintf(text, sizeof text, "binary byte 0x%02X in the text", static_cast<unsigned char>(byte));
    return refuse(text);
  }
  if (byte == '"') in_quotes_ = !in_quotes_;
  if (byte == '\n' || byte == '\r') {
    if (in_quotes_) return refuse("unbalanced quotes");
    return end_instruction();
  }
  if (byte == ';' && !in_quotes_) return end_instruction();
  if (is_blank(byte)) {
    if (!current_.empty()) ++pending_blanks_;
  } else {
    current_.append(pending_blanks_, ' ');
    pending_blanks_ = 0;
    current_ += byte;
  }
  // A line beyond any listing's is refused as soon as it is one, so an
  // endless line takes no more memory.
  if (current_.size() > LISTING_LINE_BYTES) {
    return refuse("the instruction is longer than " + std::to_string(LISTING_LINE_CHARS) + " characters");
  }
  return true;
}

bool ScratchProgramBuilder::end_instruction() {
  pending_blanks_ = 0;
  if (current_.empty()) return true;
  std::string text = is_utf8(current_) ? utf8_to_cp437(current_) : current_;
  current_.clear();
  if (text.size() > LISTING_LINE_CHARS) {
    return refuse("the instruction is longer than " + std::to_string(LISTING_LINE_CHARS) + " characters");
  }
  std::string_view instruction = without_line_number(text);
  lineforge::Translation translation = translator_.translate(instruction);
  using enum lineforge::Translation::Outcome;
  if (translation.outcome == UNTRANSLATABLE) return refuse(unknown_instruction_message(instruction));
  if (translation.outcome == PROGRAM_LINE) {
    if (translation.line.size() > INSTRUCTION_CHARS) {
      return refuse("longer than a program line holds (" + std::to_string(INSTRUCTION_CHARS - 1) +
                    " characters): " + cp437_to_utf8(instruction));
    }
    if (lines_.size() >= PROGRAM_LINES) {
      std::string_view full(MESSAGE_TABLE[MSG_NO_MORE_MEMORY]);
      return refuse(std::string(full), 1);
    }
    lines_.push_back({translation.line[0], translation.line.substr(1), instructions_ + 1});
  }
  ++instructions_;
  return true;
}

}  // namespace korvane
