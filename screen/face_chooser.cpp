// The face chooser: the catalog list on the USER face, selection keys and
// paging.
#include "screen/face_chooser.h"

#include <algorithm>

#include "machine/key_codes.h"
#include "names/tones.h"
#include "screen/face.h"
#include "screen/screen.h"
#include "screen/windows.h"

namespace korvane {
namespace {

constexpr int FIRST_ROW = 6, COLUMN_ROWS = 17, PAGE = 2 * COLUMN_ROWS;  // 34 entries a page
constexpr int LEFT_COL = 51, RIGHT_COL = 66, CELLS = 13;
constexpr uint8_t SELECTED_ATTR = 0x70;
constexpr std::string_view FILE_SEPARATOR = "********";

void show_page(Screen& c, const std::vector<std::string>& entries, int page) {
  TextScreen& s = c.screen;
  c.set_attr(Role::CalculatorKeys);
  const int count = static_cast<int>(entries.size());
  for (int i = 0; i < COLUMN_ROWS; ++i) {
    for (int half = 0; half < 2; ++half) {
      int col = half == 0 ? LEFT_COL : RIGHT_COL;
      s.write_text(FIRST_ROW + i, col, std::string(CELLS, ' '));
      int index = page + half * COLUMN_ROWS + i;
      if (index < count) s.write_text(FIRST_ROW + i, col, entries[static_cast<size_t>(index)].substr(0, CELLS - 1));
    }
  }
  c.set_default_colour();
}

// A page start past the last entry becomes the start of the last full page;
// one below 0 becomes 0.
int clamp_page(int page, int count) {
  if (page >= count) page = count - PAGE;
  return std::max(page, 0);
}

}  // namespace

void show_face_list(Screen& c, const std::vector<std::string>& entries) {
  draw_window(c, WindowKind::UserFace, FACE_ROW, FACE_COL);
  show_page(c, entries, 0);
}

int face_chooser(Screen& c, const std::vector<std::string>& entries, bool restore) {
  TextScreen& s = c.screen;
  const int count = static_cast<int>(entries.size());
  int page = 0, column = 0, row = 0;  // the selection: page start, column 0 or 1, row 0-16
  show_face_list(c, entries);
  c.set_attr(Role::Errors);
  s.write_text(PROMPT_ROW, DISPLAY_COL, "{ENTER}=Execute,{ESC}=Exit");
  c.set_default_colour();

  auto index_of = [&](int col, int r) { return page + col * COLUMN_ROWS + r; };
  auto exists = [&](int col, int r) { return index_of(col, r) < count; };
  // The last row of a column that holds an entry (-1: none).
  auto last_row = [&](int col) { return std::min(COLUMN_ROWS, count - page - col * COLUMN_ROWS) - 1; };
  auto new_page = [&](int start) {
    page = clamp_page(start, count);
    // The selection keeps its place when the new page has an entry there,
    // else it goes to the page's last entry.
    if (!exists(column, row)) {
      column = count - page > COLUMN_ROWS ? 1 : 0;
      row = std::max(0, last_row(column));
    }
    show_page(c, entries, page);
  };

  int chosen = -1;
  for (;;) {
    int cell_col = column == 0 ? LEFT_COL : RIGHT_COL;
    int selected = index_of(column, row);
    bool any = selected < count;
    if (any) s.fill_attr(FIRST_ROW + row, cell_col, CELLS, SELECTED_ATTR);
    uint8_t k = c.keys->key();
    if (any) s.fill_attr(FIRST_ROW + row, cell_col, CELLS, c.colours[Role::CalculatorKeys]);
    bool refused = false;
    switch (k) {
      case key::ENTER:
        if (any && entries[static_cast<size_t>(selected)] != FILE_SEPARATOR) chosen = selected;
        else refused = true;
        break;
      case key::ESCAPE: break;
      case key::LEFT:
      case key::RIGHT:
        if (exists(1 - column, row)) column = 1 - column;
        break;
      case key::UP:
        if (last_row(column) >= 0) row = row == 0 ? last_row(column) : row - 1;
        break;
      case key::DOWN:
        if (last_row(column) >= 0) row = row >= last_row(column) ? 0 : row + 1;
        break;
      case key::HOME: new_page(0); break;
      case key::END: new_page(count); break;
      case key::PGUP: new_page(page - PAGE); break;
      case key::PGDN: new_page(page + PAGE); break;
      default: refused = true; break;
    }
    if (refused) {
      error_tone(c.console);
      continue;
    }
    if (k == key::ESCAPE || chosen >= 0) break;
  }
  if (chosen >= 0) {
    const std::string& text = entries[static_cast<size_t>(chosen)];
    c.machine.st.label_text = text.substr(0, text.find('.'));
  }
  if (restore || chosen < 0) restore_face(c);
  return chosen;
}

}  // namespace korvane
