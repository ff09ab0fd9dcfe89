// The cursor and view movements, markers and jumps.
#include <algorithm>

#include "tools/zento/editor.h"

namespace korvane::zento {

void Editor::character_left() {
  if (cursor_.col > 0) {
    --cursor_.col;
  } else if (cursor_.line > 0) {
    cursor_ = {cursor_.line - 1, text_.length(cursor_.line - 1)};
  }
}

void Editor::character_right() {
  if (cursor_.col < text_.length(cursor_.line)) {
    ++cursor_.col;
  } else if (cursor_.line + 1 < text_.line_count()) {
    cursor_ = {cursor_.line + 1, 0};
  }
}

// Skips the rest of a word, or one punctuation byte, and then the blanks after it: in "foo  (bar"
// the cursor goes from 0 to 5, then to 6. From a line's end it moves to the next line's first
// non-blank.
void Editor::word_right() {
  const std::string& bytes = text_.line(cursor_.line).bytes;
  size_t col = cursor_.col;
  if (col >= bytes.size()) {
    if (cursor_.line + 1 >= text_.line_count()) return;
    cursor_ = {cursor_.line + 1, 0};
    const std::string& next = text_.line(cursor_.line).bytes;
    while (cursor_.col < next.size() && is_blank(next[cursor_.col])) ++cursor_.col;
    return;
  }
  auto word = [&](size_t at) { return is_word_byte(static_cast<uint8_t>(bytes[at])); };
  if (word(col)) {
    while (col < bytes.size() && word(col)) ++col;
  } else if (!is_blank(bytes[col])) {
    ++col;
  }
  while (col < bytes.size() && is_blank(bytes[col])) ++col;
  cursor_.col = col;
}

void Editor::word_left() {
  if (cursor_.col == 0) {
    if (cursor_.line == 0) return;
    // The move then goes on from the end of the line above, so one call from column 0 reaches the
    // start of that line's last word.
    cursor_ = {cursor_.line - 1, text_.length(cursor_.line - 1)};
  }
  const std::string& bytes = text_.line(cursor_.line).bytes;
  size_t col = cursor_.col;
  while (col > 0 && is_blank(bytes[col - 1])) --col;
  auto word = [&](size_t at) { return is_word_byte(static_cast<uint8_t>(bytes[at])); };
  if (col > 0 && word(col - 1)) {
    while (col > 0 && word(col - 1)) --col;
  } else if (col > 0) {
    --col;
  }
  cursor_.col = col;
}

// Vertical moves aim for the column the cursor last had on a line of its own choosing.
static size_t column_on(const Text& text, size_t line, size_t wanted) { return std::min(wanted, text.length(line)); }

// The vertical moves read wanted_col_ but leave it unchanged. With 40 wanted, a line of 10 bytes
// puts the cursor at 10, and a longer line above that brings it back to 40.
void Editor::line_up() {
  if (cursor_.line == 0) return;
  --cursor_.line;
  cursor_.col = column_on(text_, cursor_.line, wanted_col_);
}

void Editor::line_down() {
  if (cursor_.line + 1 >= text_.line_count()) return;
  ++cursor_.line;
  cursor_.col = column_on(text_, cursor_.line, wanted_col_);
}

void Editor::scroll_up() {
  if (top_ == 0) return;
  --top_;
  // The cursor keeps its text line until the scroll pushes it off the bottom row; then it is held
  // on the last visible row.
  if (cursor_.line >= top_ + TEXT_ROWS) {
    cursor_.line = top_ + TEXT_ROWS - 1;
    cursor_.col = column_on(text_, cursor_.line, wanted_col_);
  }
}

void Editor::scroll_down() {
  if (top_ + 1 >= text_.line_count()) return;
  ++top_;
  if (cursor_.line < top_) {
    cursor_.line = top_;
    cursor_.col = column_on(text_, cursor_.line, wanted_col_);
  }
}

void Editor::page_up() {
  // One row less than the screen, so that one row of the old page stays visible.
  size_t step = TEXT_ROWS - 1;
  top_ = top_ > step ? top_ - step : 0;
  cursor_.line = cursor_.line > step ? cursor_.line - step : 0;
  cursor_.col = column_on(text_, cursor_.line, wanted_col_);
}

void Editor::page_down() {
  size_t step = TEXT_ROWS - 1;
  // Text starts with at least one line and erase keeps the first one it touches, so this does not
  // wrap. Capping both values here keeps the cursor from ending above top_.
  size_t last = text_.line_count() - 1;
  top_ = std::min(top_ + step, last);
  cursor_.line = std::min(cursor_.line + step, last);
  cursor_.col = column_on(text_, cursor_.line, wanted_col_);
}

void Editor::cursor_to_left_side() { cursor_.col = 0; }

void Editor::cursor_to_right_side() { cursor_.col = text_.length(cursor_.line); }

void Editor::top_of_screen() {
  cursor_.line = top_;
  cursor_.col = column_on(text_, cursor_.line, wanted_col_);
}

void Editor::bottom_of_screen() {
  cursor_.line = std::min(top_ + TEXT_ROWS - 1, text_.line_count() - 1);
  cursor_.col = column_on(text_, cursor_.line, wanted_col_);
}

void Editor::top_of_window() { jump({0, 0}); }

void Editor::bottom_of_window() { jump(text_.end()); }

void Editor::top_of_block() {
  // Each block end has its own flag, so the jump works with only one end marked.
  if (begin_set_) jump(block_begin_);
}

void Editor::bottom_of_block() {
  if (end_set_) jump(block_end_);
}

void Editor::previous_cursor_position() {
  if (previous_set_) jump(previous_);
}

// marker indexes both arrays unchecked, so the caller must pass a valid one. Setting it again
// replaces the old position.
void Editor::set_marker(int marker) {
  markers_[marker] = cursor_;
  marker_set_[marker] = true;
}

void Editor::jump_to_marker(int marker) {
  if (marker_set_[marker]) jump(markers_[marker]);
}

}  // namespace korvane::zento
