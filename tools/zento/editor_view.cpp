// Drawing the editor: the status line and the visible part of the text.
#include <algorithm>
#include <string>

#include "tools/zento/editor.h"

namespace korvane::zento {
namespace {

// Paints the editor into the console's screen cells from its current state, changing neither text
// nor cursor position. The status row comes first, then the visible text, then the help hint,
// which looks at the cells and the screen cursor the text drawing has just set. Text positions
// become screen cells by subtracting the first visible line and column, so the cursor must already
// be in view.
constexpr uint8_t TEXT_ATTR = 0x07;
constexpr uint8_t BLOCK_ATTR_COLOUR = 0x1F, BLOCK_ATTR_MONO = 0x70;

// The readable form of a pending prefix: ^K for the byte 11.
std::string prefix_text(std::string_view pending) {
  std::string out;
  for (unsigned char byte : pending) {
    // Maps 1 to 31 onto A to _, so 27 shows as ^[. A 0 byte, which begins an extended key, shows
    // nothing.
    if (byte >= 1 && byte < 32) {
      out += '^';
      out += static_cast<char>(byte + '@');
    } else if (byte >= 32 && byte < 127) {
      out += static_cast<char>(byte);
    }
  }
  return out;
}

uint8_t marked_attr(const Console& console) { return console.has_colour() ? BLOCK_ATTR_COLOUR : BLOCK_ATTR_MONO; }

}  // namespace

void Editor::draw() {
  draw_status();
  draw_text();
  draw_help_hint();
}

void Editor::draw_help_hint() {
  constexpr std::string_view HINT = "F1 Help";
  constexpr int ROW = TEXT_TOP + TEXT_ROWS - 1;
  constexpr int COL = TEXT_COLS - static_cast<int>(HINT.size());
  // When the key table has taken F1, the hint would name the wrong command.
  if (!keys_.own_key_free(SHOW_HELP)) return;
  TextScreen& screen = console_.screen();
  if (screen.cursor_row() == ROW && screen.cursor_col() >= COL - 1) return;
  for (int col = COL - 1; col < TEXT_COLS; ++col) {  // a blank before it too, so it stands apart
    // The attribute is compared too, so a blank that belongs to a marked block also keeps the hint
    // away.
    if (screen.at(ROW, col) != Cell{' ', TEXT_ATTR}) return;
  }
  screen.attr = STATUS_ATTR;
  screen.write_text(ROW, COL, HINT);
}

void Editor::show_on_status_row(std::string_view text, int col) {
  TextScreen& screen = console_.screen();
  screen.fill_chars(STATUS_ROW, 0, TextScreen::COLS, ' ');
  screen.fill_attr(STATUS_ROW, 0, TextScreen::COLS, STATUS_ATTR);
  // This attribute stays set, and draw_status relies on it for the fields it writes afterwards.
  screen.attr = STATUS_ATTR;
  screen.write_text(STATUS_ROW, col, text.substr(0, static_cast<size_t>(TextScreen::COLS - col)));
}

void Editor::draw_status() {
  if (!message_.empty()) {
    // A message takes the place of the whole status line, cut to leave a blank at each side.
    show_on_status_row(std::string_view(message_).substr(0, TextScreen::COLS - 2), 1);
    return;
  }
  show_on_status_row("", 0);
  TextScreen& screen = console_.screen();
  screen.write_text(STATUS_ROW, 1, "Line " + std::to_string(cursor_.line + 1));
  screen.write_text(STATUS_ROW, 14, "Col " + std::to_string(cursor_.col + 1));
  screen.write_text(STATUS_ROW, 26, insert_ ? "Insert" : "Overwrite");
  if (autoindent_) screen.write_text(STATUS_ROW, 36, "Indent");
  if (fixed_tabs_) screen.write_text(STATUS_ROW, 43, "Fixed");
  // Four columns are free before the star, enough for two Ctrl characters such as ^K^S.
  screen.write_text(STATUS_ROW, 49, prefix_text(pending_));
  if (text_.changed()) screen.write_text(STATUS_ROW, 53, "*");
  constexpr int NAME_COL = 55;
  constexpr size_t NAME_ROOM = TextScreen::COLS - NAME_COL - 1;
  // Keeps the tail, where the file name is. With 80 columns the room is 24, so a path of 30
  // characters loses its first 9 and shows "..." and the last 21.
  std::string name = path_.size() > NAME_ROOM ? "..." + path_.substr(path_.size() - NAME_ROOM + 3) : path_;
  screen.write_text(STATUS_ROW, NAME_COL, name);
}

void Editor::mark_on_screen(Position from, Position to) {
  if (from.line < top_ || from.line >= top_ + TEXT_ROWS) return;
  uint8_t attr = marked_attr(console_);
  // Clips the match to the visible columns and recolours cells only; the next draw_text paints
  // over it.
  for (size_t col = std::max(from.col, left_); col < to.col && col < left_ + TEXT_COLS; ++col) {
    console_.screen().at(TEXT_TOP + static_cast<int>(from.line - top_), static_cast<int>(col - left_)).attr = attr;
  }
}

void Editor::draw_text() {
  TextScreen& screen = console_.screen();
  bool highlight = block_marked();
  uint8_t block_attr = marked_attr(console_);
  for (int row = 0; row < TEXT_ROWS; ++row) {
    size_t index = top_ + static_cast<size_t>(row);
    // Every row is blanked first, which clears what the previous drawing left past line ends and
    // below the text.
    for (int col = 0; col < TEXT_COLS; ++col) screen.at(TEXT_TOP + row, col) = Cell{' ', TEXT_ATTR};
    if (index >= text_.line_count()) continue;
    const std::string& bytes = text_.line(index).bytes;
    for (int col = 0; col < TEXT_COLS; ++col) {
      size_t at = left_ + static_cast<size_t>(col);
      // Happens when the view is scrolled right beyond the end of this line; the row stays blank.
      if (at > bytes.size()) break;
      // The block's end is exclusive, so the cell at block_end_ is not marked.
      bool in_block = highlight && Position{index, at} >= block_begin_ && Position{index, at} < block_end_;
      if (at == bytes.size()) {
        // A marked line end shows as one marked cell after the line.
        if (in_block) screen.at(TEXT_TOP + row, col).attr = block_attr;
        break;
      }
      screen.at(TEXT_TOP + row, col) = Cell{static_cast<uint8_t>(bytes[at]), in_block ? block_attr : TEXT_ATTR};
    }
  }
  screen.set_cursor(TEXT_TOP + static_cast<int>(cursor_.line - top_), static_cast<int>(cursor_.col - left_));
  screen.normal_cursor();
}

}  // namespace korvane::zento
