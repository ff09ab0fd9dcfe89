// The translation rules, tried in order for each listing line; the first that applies wins.
#include "tools/lineforge/translate.h"

#include <algorithm>
#include <iterator>

#include "text/piece_reader.h"
#include "tools/lineforge/first_table.h"
#include "tools/lineforge/second_table.h"

namespace lineforge {
namespace {

constexpr char UP_ARROW = '\x18';
constexpr char APPEND_MARK = '\xC3';
constexpr std::string_view NUMBER_CHARACTERS = "1234567890Ee.+-";
// Second words that name a stack register rather than a data register.
constexpr std::string_view STACK_LETTERS = "LMNOPTXYZ";
constexpr std::string_view UNTRANSLATABLE_MARK = "Unable to translate: ";
constexpr std::string_view LINE_END = "\r\n";

// A program line: its kind character and its text.
std::string program_line_of(char kind, std::string_view text) {
  std::string line;
  line.reserve(1 + text.size());
  line += kind;
  line += text;
  return line;
}

std::string without_quotes(std::string_view text) {
  std::string kept;
  std::copy_if(text.begin(), text.end(), std::back_inserter(kept), [](char c) { return c != '"'; });
  return kept;
}

// The text after a line's three-letter keyword (LBL, GTO, XEQ) and, when there is one, one blank.
std::string_view after_keyword(std::string_view line) {
  std::string_view text = line.substr(3);
  if (text.starts_with(' ')) text.remove_prefix(1);
  return text;
}

std::string_view first_word(std::string_view line) { return line.substr(0, line.find(' ')); }

// The words of a text separated by runs of blanks.
class Words {
 public:
  explicit Words(std::string_view text) : rest_(text) {}
  bool at_end() const { return rest_.find_first_not_of(' ') == std::string_view::npos; }
  std::string_view next() {
    std::size_t start = std::min(rest_.find_first_not_of(' '), rest_.size());
    rest_.remove_prefix(start);
    std::string_view word = rest_.substr(0, rest_.find(' '));
    rest_.remove_prefix(word.size());
    return word;
  }

 private:
  std::string_view rest_;
};

// A quoted alpha string, its quotes removed: an append line after the append mark,
// otherwise an alpha line; nothing when only quotes were there.
std::optional<std::string> alpha_line(std::string_view line) {
  bool append = line.size() > 1 && line[1] == APPEND_MARK;
  std::string text = without_quotes(line);
  if (text.empty()) return std::nullopt;
  if (append) return program_line_of('@', std::string_view(text).substr(1));
  return program_line_of('A', text);
}

bool is_lone_sign(std::string_view line) {
  return line == "-" || line == "+" || line.starts_with("- ") || line.starts_with("+ ");
}

bool is_number(std::string_view line) { return line.find_first_not_of(NUMBER_CHARACTERS) == std::string_view::npos; }

// A function with argument: the name and its argument words as the calculator records
// them (STO 05, STO STK X, STO IND 05, RCL IND STK Y); further words are dropped. A
// second word that begins with a stack letter names that stack register. IND and STK
// keep the word that follows them, so the argument survives in every form.
std::string function_line(std::string_view line) {
  std::string_view name = first_word(line);
  Words words(line.substr(name.size()));
  std::string program_line = program_line_of('T', name);
  std::string_view word = words.next();
  if (word == "IND" && !words.at_end()) {
    program_line += " IND";
    word = words.next();
  }
  if (word == "STK" && !words.at_end()) {
    word = words.next();
    program_line += " STK ";
  } else if (!word.empty() && STACK_LETTERS.find(word.front()) != std::string_view::npos) {
    program_line += " STK ";
  } else {
    program_line += ' ';
  }
  program_line += word;
  return program_line;
}

}  // namespace

Translator::Translator(TranslateTable translations)
    : first_names_(first_table()), second_names_(second_table()), translations_(std::move(translations)) {}

Translation Translator::translate(std::string_view listing_line) const {
  using enum Translation::Outcome;
  std::string line(listing_line);
  if (std::size_t caret = line.find('^'); caret != std::string::npos) line[caret] = UP_ARROW;
  if (line.empty()) return {NO_LINE, {}};

  auto program = [](std::string text) { return Translation{PROGRAM_LINE, std::move(text)}; };
  if (line.front() == ';') return program(line);  // a comment line
  if (line.front() == '"') {
    std::optional<std::string> alpha = alpha_line(line);
    return alpha ? program(std::move(*alpha)) : Translation{NO_LINE, {}};
  }
  if (is_lone_sign(line)) return program(program_line_of('S', line));
  if (is_number(line)) return program(program_line_of('N', line));
  if (line.starts_with("LBL \"")) {
    return program(program_line_of('L', std::string_view(without_quotes(line)).substr(4)));
  }
  if (line.starts_with("LBL")) {
    std::string unquoted = without_quotes(line);
    return program(program_line_of('M', after_keyword(unquoted)));
  }
  if (line.starts_with("GTO")) return program(program_line_of('G', without_quotes(after_keyword(line))));
  if (line.starts_with("XEQ")) return program(program_line_of('X', without_quotes(after_keyword(line))));

  std::string_view name = first_word(line);
  if (std::optional<char> kind = first_names_.kind_of(name)) {
    if (*kind == 'T') return program(function_line(line));
    return program(program_line_of(*kind, line));
  }
  if (second_names_.contains(name)) return program(program_line_of('S', line));
  if (const TranslateRecord* record = translations_.first_prefix_of(line)) {
    return program(record->replacement + line.substr(record->prefix.size()));
  }
  return {UNTRANSLATABLE, std::string(UNTRANSLATABLE_MARK).append(line)};
}

std::optional<std::string> Translator::translate_line(std::string_view listing_line) const {
  Translation translation = translate(listing_line);
  if (translation.outcome == Translation::Outcome::NO_LINE) return std::nullopt;
  return std::move(translation.line);
}

void Translator::translate_listing(korvane::LineReader& reader,
                                   const std::function<void(std::string_view)>& write) const {
  std::string line;
  while (reader.next(line)) {
    if (std::optional<std::string> program_line = translate_line(line)) {
      *program_line += LINE_END;
      write(*program_line);
    }
  }
}

void Translator::translate_listing(std::string_view listing, std::string& program) const {
  korvane::LineReader reader(listing);
  translate_listing(reader, [&program](std::string_view line) { program += line; });
}

}  // namespace lineforge
