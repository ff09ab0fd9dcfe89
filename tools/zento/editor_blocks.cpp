// Blocks: marking, copying, moving, deleting, reading a file in, writing and
// printing a block.
#include "tools/zento/editor.h"
#include "tools/zento/printer_port.h"
#include "tools/zento/text_file.h"

namespace korvane::zento {

// Marks a range of the text and copies, moves, deletes, writes or prints it. A block counts only
// when both ends are set, it is shown and its begin lies before its end, so hiding it also
// disables the commands that go through require_block. Commands that insert text mark what they
// inserted as the new block and leave the cursor at its start.
bool Editor::block_marked() const { return begin_set_ && end_set_ && block_shown_ && block_begin_ < block_end_; }

bool Editor::require_block() {
  if (block_marked()) return true;
  message_ = "No block marked";
  return false;
}

void Editor::mark_block(Position from, Position to) {
  block_begin_ = from;
  block_end_ = to;
  begin_set_ = end_set_ = true;
  block_shown_ = true;
}

// Sets one end only; the other keeps its old place, so the block may not count until end_block is
// used too.
void Editor::begin_block() {
  block_begin_ = cursor_;
  begin_set_ = true;
  block_shown_ = true;
}

void Editor::end_block() {
  block_end_ = cursor_;
  end_set_ = true;
  block_shown_ = true;
}

void Editor::mark_current_word() {
  const std::string& bytes = text_.line(cursor_.line).bytes;
  // False past the line end, so the scans below need no bounds check of their own.
  auto word = [&](size_t at) { return at < bytes.size() && is_word_byte(static_cast<uint8_t>(bytes[at])); };
  size_t first = cursor_.col;
  if (!word(first)) {
    if (first == 0 || !word(first - 1)) return;  // not on a word nor just after one
    --first;
  }
  size_t last = first;
  while (first > 0 && word(first - 1)) --first;
  while (word(last)) ++last;
  // The end is exclusive. In "foo bar" with the cursor at column 3, the scan starts from column 2
  // and marks columns 0 to 3.
  mark_block({cursor_.line, first}, {cursor_.line, last});
}

void Editor::copy_block() {
  if (!require_block()) return;
  // Saved because the insertion may move cursor_, which follows the text.
  Position at = cursor_;
  Position end = text_.insert(at, text_.copy(block_begin_, block_end_));
  mark_block(at, end);
  cursor_ = at;
}

void Editor::move_block() {
  if (!require_block()) return;
  // Either edge of the block is allowed; the text then ends up unchanged.
  if (cursor_ > block_begin_ && cursor_ < block_end_) {
    message_ = "The cursor is inside the block";
    return;
  }
  Piece moved = text_.erase(block_begin_, block_end_);  // the cursor follows the text
  Position at = cursor_;
  Position end = text_.insert(at, moved);
  mark_block(at, end);
  cursor_ = at;
}

void Editor::delete_block() {
  if (!require_block()) return;
  text_.erase(block_begin_, block_end_);
  // The erase leaves both ends at one place, so the marks are dropped.
  begin_set_ = end_set_ = false;
}

void Editor::read_file_into_window() {
  std::optional<std::string> name = ask_line("Read file: ");
  if (!name || name->empty()) return;
  FileRead read = read_file(*name);
  if (!read.error.empty() || !read.found) {
    message_ = read.found ? read.error : *name + " not found";
    return;
  }
  Position at = cursor_;
  Position end = text_.insert(at, split_lines(read.bytes));
  mark_block(at, end);
  cursor_ = at;
}

void Editor::write_block_to_file() {
  if (!require_block()) return;
  std::optional<std::string> name = ask_line("Write block to file: ");
  if (!name || name->empty()) return;
  if (read_file(*name).found) {
    std::optional<bool> overwrite = ask_yes_no("Overwrite " + *name + "? (Y/N)");
    // No and Esc both give up the write.
    if (!overwrite || !*overwrite) return;
  }
  std::string error = write_file(*name, join_lines(text_.copy(block_begin_, block_end_)));
  message_ = error.empty() ? "Block written to " + *name : error;
}

void Editor::print_marked_block() {
  if (!require_block()) return;
  Piece lines = text_.copy(block_begin_, block_end_);
  // A block that ends at a line start holds whole lines: nothing of the next one is printed.
  if (lines.size() > 1 && lines.back().bytes.empty()) lines.pop_back();
  // A printer wants CR LF after every line, the last one too.
  std::string bytes;
  // The line's own end is not used, so "ab" LF "cd" is sent as "ab" CR LF "cd" CR LF.
  for (const Line& line : lines) bytes += line.bytes + "\r\n";
  std::string error = print_to_first_port(bytes);
  message_ = error.empty() ? "Block printed" : error;
}

}  // namespace korvane::zento
