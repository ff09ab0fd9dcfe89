// Writing into the text screen's cells.
#include "console/text_screen.h"

#include <algorithm>

#include "text/cp437.h"

namespace korvane {

template <class F>
void TextScreen::for_cells(int row, int col, int count, F f) {
  if (row < 0 || row >= ROWS || count <= 0) return;
  // The part of the run inside the row, found once for the whole run.
  long long first = std::max(0LL, -static_cast<long long>(col));
  long long end = std::min(static_cast<long long>(count), static_cast<long long>(COLS) - col);
  Cell* cells = &cells_[row * COLS];
  for (long long i = first; i < end; ++i) f(cells[col + i], static_cast<int>(i));
}

// The text up to its first NUL. Left of the screen the NUL must be looked
// for in the part that is dropped too; from the screen's left edge on it is
// found while the cells are written.
static std::string_view up_to_nul(std::string_view text) {
  auto nul = text.find('\0');
  return nul == std::string_view::npos ? text : text.substr(0, nul);
}

void TextScreen::write_text(int row, int col, std::string_view text) {
  if (col < 0) text = up_to_nul(text);
  if (row < 0 || row >= ROWS) return;
  int end = std::min(static_cast<long long>(text.size()), static_cast<long long>(COLS) - col);
  // The attribute and the characters as locals: the cells are bytes, which
  // could be this screen's own members, so they would be read again per cell.
  const uint8_t a = attr;
  const char* chars = text.data();
  Cell* cells = &cells_[row * COLS];
  for (int i = col < 0 ? -col : 0; i < end; ++i) {
    if (chars[i] == '\0') return;
    cells[col + i] = Cell{static_cast<uint8_t>(chars[i]), a};
  }
}

void TextScreen::write_run(int row, int col, std::string_view text) {
  const uint8_t a = attr;  // as in write_text
  const char* chars = text.data();
  for_cells(row, col, static_cast<int>(text.size()), [chars, a](Cell& c, int i) {
    c = Cell{static_cast<uint8_t>(chars[i]), a};
  });
}

void TextScreen::write_chars(int row, int col, std::string_view text) {
  text = up_to_nul(text);
  for_cells(row, col, static_cast<int>(text.size()), [&](Cell& c, int i) { c.ch = static_cast<uint8_t>(text[i]); });
}

void TextScreen::write_frame_row(int row, int col, std::string_view text) {
  text = up_to_nul(text);
  for_cells(row, col, static_cast<int>(text.size()), [&](Cell& c, int i) {
    c.ch = static_cast<uint8_t>(text[i]);
    c.attr = (c.ch >= 0x20 && c.ch <= 0x7A) ? frame_text_attr : attr;
  });
}

void TextScreen::fill_chars(int row, int col, int count, uint8_t ch) {
  for_cells(row, col, count, [&](Cell& c, int) { c.ch = ch; });
}

void TextScreen::fill_attr(int row, int col, int count) { fill_attr(row, col, count, attr); }

void TextScreen::fill_attr(int row, int col, int count, uint8_t attribute) {
  for_cells(row, col, count, [&](Cell& c, int) { c.attr = attribute; });
}

void TextScreen::save_cells(int row, int col, int count, Cell* out) const {
  for (int i = 0; i < count; ++i) out[i] = inside(row, col + i) ? cells_[row * COLS + col + i] : Cell{};
}

void TextScreen::restore_cells(int row, int col, int count, const Cell* in) {
  for_cells(row, col, count, [&](Cell& c, int i) { c = in[i]; });
}

void TextScreen::clear_rect(int top, int left, int bottom, int right) {
  for (int r = top; r <= bottom; ++r) {
    for_cells(r, left, right - left + 1, [](Cell& c, int) { c = Cell{' ', BLANK_ATTR}; });
  }
}

std::string TextScreen::text(int row, int col, int count) const {
  std::string out;
  for (int i = 0; i < count; ++i) {
    if (inside(row, col + i)) out += static_cast<char>(cells_[row * COLS + col + i].ch);
  }
  return out;
}

std::string TextScreen::row_utf8(int row) const {
  std::string out;
  int last = COLS - 1;
  while (last >= 0) {
    uint8_t ch = at(row, last).ch;
    if (ch != ' ' && ch != 0 && ch != 0xFF) break;
    --last;
  }
  for (int c = 0; c <= last; ++c) append_utf8(out, cp437_to_unicode(at(row, c).ch));
  return out;
}

}  // namespace korvane
