// What each line of the stack and register windows was last drawn from, and
// the text that gave: a line whose inputs are the same is written again from
// the text kept, without formatting its number again. The text is a pure
// function of the inputs, so the screen is exactly what a full redraw gives.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include "machine/format.h"
#include "machine/value_cell.h"

namespace korvane {

// Everything a window line's text depends on.
struct WindowLineInputs {
  int number = -1;  // the register shown, -1 for none (a blank line) or a stack row
  ValueCell cell;
  bool point_is_dot = false;
  bool grouping = false;

  WindowLineInputs() = default;
  WindowLineInputs(int register_number, const ValueCell& value, FormatMarks marks)
      : number(register_number), cell(value), point_is_dot(marks.point_is_dot), grouping(marks.grouping) {}
  bool operator==(const WindowLineInputs&) const = default;
};

class DrawnLine {
 public:
  static constexpr size_t CAPACITY = 32;

  // The text kept for these inputs (with no NUL in it), or nullptr when it
  // was drawn from others.
  const std::string_view* text_for(const WindowLineInputs& inputs) const {
    return valid_ && inputs_ == inputs ? &text_ : nullptr;
  }
  // Keeps the text up to a NUL, as much as writing it shows (it fits: a
  // window line is at most 28 cells).
  void keep(const WindowLineInputs& inputs, std::string_view text) {
    text = text.substr(0, text.find('\0'));
    valid_ = text.size() <= CAPACITY;
    if (!valid_) return;
    inputs_ = inputs;
    std::memcpy(chars_.data(), text.data(), text.size());
    text_ = std::string_view(chars_.data(), text.size());
  }
  void forget() { valid_ = false; }
  // The text kept, whatever it was drawn from; nullptr when there is none.
  const std::string_view* kept() const { return valid_ ? &text_ : nullptr; }
  DrawnLine() = default;
  DrawnLine(const DrawnLine&) = delete;
  DrawnLine& operator=(const DrawnLine&) = delete;

 private:
  bool valid_ = false;
  WindowLineInputs inputs_;
  std::array<char, CAPACITY> chars_{};
  std::string_view text_;
};

// What a whole page of the register window was drawn from: while it stays
// the same (the registers counted no write since), every line's inputs are
// those its text was kept for, and the page is written from the texts alone.
struct RegisterPage {
  int top = 0;
  int size = 0;  // SIZE
  size_t registers = 0;
  uint64_t register_writes = 0;
  bool point_is_dot = false;
  bool grouping = false;
  bool operator==(const RegisterPage&) const = default;
};

struct RedrawCache {
  std::array<DrawnLine, 14> register_lines;   // by row of the register window
  std::array<DrawnLine, 5> stack_rows;        // X to T in screen order, then LAST X
  std::optional<RegisterPage> register_page;  // the page the register lines were drawn for last, whole

  // Every line is formatted again at its next draw.
  void forget() {
    for (DrawnLine& line : register_lines) line.forget();
    for (DrawnLine& line : stack_rows) line.forget();
    register_page.reset();
  }
};

}  // namespace korvane
