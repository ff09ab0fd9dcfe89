// The text of a one-liner (korvane -e, -f): instructions of the listing
// language that lineforge reads, split, checked and translated into the
// lines of a scratch program before anything runs.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/lineforge/translate.h"

namespace korvane {

// The longest listing line, as lineforge reads one.
constexpr size_t LISTING_LINE_CHARS = 79;

// One line of the scratch program and the instruction it came from.
struct ScratchLine {
  char kind = 0;
  std::string text;     // code page 437
  int instruction = 0;  // counting from 1
};

// Why a text is refused before it runs.
struct TextRefusal {
  int instruction = 0;  // the instruction's number
  std::string message;  // UTF-8, e.g. unknown instruction "SQTR"; did you mean SQRT?
  int status = 2;       // 2 for a text that is not a program, 1 when program memory is full
};

// Takes the text in pieces of any size, so that an endless input is read in
// the same small memory: instructions end at line ends and at ';' outside
// double quotes; blanks around them and a leading line number ("01 ") are
// dropped; UTF-8 becomes code page 437 (other bytes are taken as code page
// 437 already). Empty instructions are skipped and not counted.
class ScratchProgramBuilder {
 public:
  ScratchProgramBuilder();

  // The next bytes of the text; false once the text is refused.
  bool feed(std::string_view bytes);
  // The end of one -e text or file: an instruction ends there too.
  bool end_text();

  const std::vector<ScratchLine>& lines() const { return lines_; }
  const std::optional<TextRefusal>& refusal() const { return refusal_; }
  int instructions() const { return instructions_; }

 private:
  bool add_byte(char byte);
  bool end_instruction();
  bool refuse(std::string message, int status = 2);

  lineforge::Translator translator_;
  std::string current_;        // the instruction being read, without the blanks around it
  size_t pending_blanks_ = 0;  // blanks after it, kept only if more text follows
  bool in_quotes_ = false;
  int instructions_ = 0;
  std::vector<ScratchLine> lines_;
  std::optional<TextRefusal> refusal_;
};

// The function names nearest to a word that is none (case aside, one or two
// letters off or two swapped), at most three of those equally near.
std::vector<std::string> nearest_function_names(std::string_view word);

}  // namespace korvane
