// The 80 x 25 text screen: character and attribute cells that every screen
// operation writes straight into, as the PC text buffer was written.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace korvane {

struct Cell {
  uint8_t ch = ' ';
  uint8_t attr = 7;
  bool operator==(const Cell&) const = default;
};

class TextScreen {
 public:
  static constexpr int ROWS = 25;
  static constexpr int COLS = 80;
  static constexpr uint8_t BLANK_ATTR = 7;  // what clearing always leaves

  // The attribute the writing operations use; callers set it from the colour roles.
  uint8_t attr = BLANK_ATTR;
  // The attribute that letters, digits and blanks of a window template take.
  uint8_t frame_text_attr = 0x0F;

  // Writes each character (up to a NUL) with the current attribute.
  void write_text(int row, int col, std::string_view text);
  // The same for a text known to hold no NUL: every character is written.
  void write_run(int row, int col, std::string_view text);
  // Writes the characters only, leaving the attributes of those cells.
  void write_chars(int row, int col, std::string_view text);
  // Writes a window template row: 0x20-0x7A take frame_text_attr, all other bytes attr.
  void write_frame_row(int row, int col, std::string_view text);
  void fill_chars(int row, int col, int count, uint8_t ch);
  void fill_attr(int row, int col, int count);
  void fill_attr(int row, int col, int count, uint8_t attribute);
  void save_cells(int row, int col, int count, Cell* out) const;
  void restore_cells(int row, int col, int count, const Cell* in);
  // Blanks a rectangle with attribute 7, whatever the current attribute is.
  void clear_rect(int top, int left, int bottom, int right);
  void clear_screen() { clear_rect(0, 0, ROWS - 1, COLS - 1); }

  void set_cursor(int row, int col) { cursor_row_ = row, cursor_col_ = col; }
  void hide_cursor() { cursor_visible_ = false; }
  void normal_cursor() { cursor_visible_ = true; }
  int cursor_row() const { return cursor_row_; }
  int cursor_col() const { return cursor_col_; }
  bool cursor_visible() const { return cursor_visible_; }

  const Cell& at(int row, int col) const { return cells_[index(row, col)]; }
  Cell& at(int row, int col) { return cells_[index(row, col)]; }
  const std::array<Cell, ROWS * COLS>& cells() const { return cells_; }

  // The characters of a row from col, count cells, as code page 437 bytes.
  std::string text(int row, int col = 0, int count = COLS) const;
  // One row as UTF-8 with its trailing blanks cut.
  std::string row_utf8(int row) const;

 private:
  // Cells outside the screen are never touched: writes past an edge are dropped.
  static bool inside(int row, int col) { return row >= 0 && row < ROWS && col >= 0 && col < COLS; }
  static int index(int row, int col) {
    if (row < 0) row = 0;
    if (row >= ROWS) row = ROWS - 1;
    if (col < 0) col = 0;
    if (col >= COLS) col = COLS - 1;
    return row * COLS + col;
  }
  template <class F>
  void for_cells(int row, int col, int count, F f);

  std::array<Cell, ROWS * COLS> cells_{};
  int cursor_row_ = 0;
  int cursor_col_ = 0;
  bool cursor_visible_ = true;
};

}  // namespace korvane
