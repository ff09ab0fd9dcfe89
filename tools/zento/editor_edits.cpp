// Typing, line breaks, deleting, tabs and restoring a line.
#include <algorithm>

#include "tools/keyinstall/screen_input.h"
#include "tools/zento/editor.h"

namespace korvane::zento {

// Changes the text at the cursor for typing, line breaks, deletions and tabs, and puts a line back
// from its snapshot. Edits go through the text's insert and erase, and the methods save or set
// cursor_ around them because it follows the text. break_piece supplies the line breaks: an empty
// line with a break, then the indent, which lands before the rest of the split line.
Piece Editor::break_piece(std::string indent) const { return {{"", line_break()}, {std::move(indent), LineEnd::None}}; }

void Editor::type_byte(uint8_t byte) {
  std::string_view bytes(reinterpret_cast<const char*>(&byte), 1);
  // At the line end overwriting turns into inserting, so the line break is never replaced.
  if (!insert_ && cursor_.col < text_.length(cursor_.line)) {
    Position at = cursor_;
    text_.erase(at, {at.line, at.col + 1});
    cursor_ = text_.insert(at, bytes);
    return;
  }
  cursor_ = text_.insert(cursor_, bytes);
}

void Editor::new_line() {
  std::string indent;
  if (autoindent_) {
    const std::string& bytes = text_.line(cursor_.line).bytes;
    size_t width = 0;
    while (width < bytes.size() && width < cursor_.col && is_blank(bytes[width])) ++width;
    // Blanks past the cursor aren't copied, as they move down with the rest of the line. The copy
    // is made before the insertion changes the line.
    indent = bytes.substr(0, width);
  }
  cursor_ = text_.insert(cursor_, break_piece(std::move(indent)));
}

void Editor::insert_line() {
  Position at = cursor_;
  text_.insert(at, break_piece());
  cursor_ = at;
}

void Editor::delete_line() {
  size_t line = cursor_.line;
  if (line + 1 < text_.line_count()) {
    text_.erase({line, 0}, {line + 1, 0});
  } else {
    // The last line is emptied rather than removed. The line count stays the same, so restore_line
    // can still bring it back.
    text_.erase({line, 0}, {line, text_.length(line)});
  }
  cursor_ = {line, 0};
}

void Editor::delete_line_right() { text_.erase(cursor_, {cursor_.line, text_.length(cursor_.line)}); }

void Editor::delete_right_word() {
  const std::string& bytes = text_.line(cursor_.line).bytes;
  size_t col = cursor_.col;
  if (col >= bytes.size()) {
    delete_current_character();  // at the line end: joins the next line
    return;
  }
  // Takes a word, or one other character, plus the blanks after it: "foo  bar" at column 0 becomes
  // "bar". On a blank only the blanks go.
  if (is_word_byte(static_cast<uint8_t>(bytes[col]))) {
    while (col < bytes.size() && is_word_byte(static_cast<uint8_t>(bytes[col]))) ++col;
  } else if (!is_blank(bytes[col])) {
    ++col;
  }
  while (col < bytes.size() && is_blank(bytes[col])) ++col;
  text_.erase(cursor_, {cursor_.line, col});
}

void Editor::delete_current_character() {
  Position at = cursor_;
  if (at.col < text_.length(at.line)) {
    text_.erase(at, {at.line, at.col + 1});
  } else if (at.line + 1 < text_.line_count()) {
    text_.erase(at, {at.line + 1, 0});
  }
}

void Editor::delete_left_character() {
  if (cursor_ == Position{}) return;
  Position to = cursor_;
  character_left();
  // Erases whatever character_left stepped over.
  text_.erase(cursor_, to);
}

void Editor::tab() {
  size_t col = cursor_.col;
  // The next multiple of 8 beyond the cursor: column 5 goes to 8, column 8 to 16.
  size_t stop = (col / FIXED_TAB_WIDTH + 1) * FIXED_TAB_WIDTH;
  if (!fixed_tabs_) {
    // Smart tabs: the start of the next word on the nearest line above that reaches past the cursor.
    for (size_t line = cursor_.line; line-- > 0;) {
      const std::string& above = text_.line(line).bytes;
      if (above.size() <= col) continue;
      size_t at = col;
      while (at < above.size() && !is_blank(above[at])) ++at;
      while (at < above.size() && is_blank(above[at])) ++at;
      // Under "ab   cd", column 1 goes to 5. Without a further word on that line the fixed stop
      // holds.
      if (at < above.size()) stop = at;
      break;
    }
  }
  size_t length = text_.length(cursor_.line);
  if (insert_) {
    cursor_ = text_.insert(cursor_, std::string(stop - col, ' '));
    return;
  }
  // Overwrite: the cursor moves on, past the line end over blanks added to it.
  if (stop > length) text_.insert({cursor_.line, length}, std::string(stop - length, ' '));
  // The padding above ensures that this column exists.
  cursor_.col = stop;
}

void Editor::restore_line() {
  if (snapshot_.line != cursor_.line) return;
  size_t line = cursor_.line, col = cursor_.col;
  if (text_.line(line).bytes == snapshot_.bytes) return;
  text_.erase({line, 0}, {line, text_.length(line)});
  text_.insert({line, 0}, snapshot_.bytes);
  // The restored line may be shorter than the edited one, so the column is limited to its length.
  cursor_ = {line, std::min(col, text_.length(line))};
}

void Editor::insert_control_char() {
  pending_.assign(1, 0x10);  // shows ^P while the next key is awaited
  draw();
  pending_.clear();
  PcKey key = keyinstall::read_key(console_);
  // The key skips the bindings, so a control character enters the text instead of running its
  // command.
  if (!key.extended()) type_byte(key.ch);
}

}  // namespace korvane::zento
