// The menu line, the legend and the work area of the full-screen menus.
#include "screen/menus.h"

#include <vector>

#include "machine/key_codes.h"
#include "names/tones.h"
#include "screen/screen.h"

namespace korvane {
namespace {

// One word of a menu text. `start` counts from the beginning of the text, so users add the column
// the menu is drawn at.
struct Item {
  int start;  // offset in the menu text
  int length;
  char letter;
};

char upper(char ch) { return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch; }

// Splits the text at blanks, and a run of blanks counts as one gap: "Load  Quit" gives {0, 4, 'L'}
// and {6, 4, 'Q'}. An empty or all-blank text gives no items.
std::vector<Item> items_of(std::string_view text) {
  std::vector<Item> items;
  for (size_t i = 0; i < text.size();) {
    if (text[i] == ' ') {
      ++i;
      continue;
    }
    size_t end = text.find(' ', i);
    // The last word has no blank after it, so it ends with the text.
    if (end == std::string_view::npos) end = text.size();
    items.push_back({static_cast<int>(i), static_cast<int>(end - i), upper(text[i])});
    i = end;
  }
  return items;
}

bool is_letter_or_digit(uint8_t k) {
  return (k >= 'a' && k <= 'z') || (k >= 'A' && k <= 'Z') || (k >= '0' && k <= '9');
}

// Blanks `count` cells of a row in the given attribute.
void blank(Screen& c, int row, int col, int count, uint8_t attr) {
  c.screen.fill_chars(row, col, count, ' ');
  c.screen.fill_attr(row, col, count, attr);
}

}  // namespace

// The cells of an item run from `first` up to, but not including, `first + length`. With "Load
// Quit" at column 1, Quit covers columns 6 to 9, and column 5, the blank before it, answers 0.
char menu_item_at(std::string_view text, int menu_col, int col) {
  for (const Item& item : items_of(text)) {
    int first = menu_col + item.start;
    if (col >= first && col < first + item.length) return item.letter;
  }
  return 0;
}

char choose_from_menu(Screen& c, const Menu& menu, int row, int col, std::string_view also_accepted) {
  TextScreen& s = c.screen;
  std::vector<Item> items = items_of(menu.text);
  // The code below highlights item 0 at once, so a menu without items must leave here. It answers
  // as Esc does and draws nothing.
  if (items.empty()) return 'Q';
  int menu_cells = static_cast<int>(menu.text.size());
  // A menu may have fewer legends than items; the items left over get an empty legend.
  auto legend_of = [&](size_t i) { return i < menu.legends.size() ? menu.legends[i] : std::string_view{}; };
  auto highlight = [&](size_t i, uint8_t attr) { s.fill_attr(row, col + items[i].start, items[i].length, attr); };
  // The row is blanked first so that no tail of a longer legend stays. The screen's last column is
  // left untouched.
  auto show_item_legend = [&](size_t i) {
    blank(c, row + 1, col, TextScreen::COLS - 1 - col, c.colours.default_colour);
    c.set_default_colour();
    s.write_text(row + 1, col, legend_of(i));
  };

  c.set_default_colour();
  s.write_text(row, col, menu.text);
  size_t current = 0;
  highlight(current, c.colours.highattr);
  show_item_legend(current);
  c.windows.menu_text = menu.text;
  c.windows.menu_row = row;
  c.windows.menu_col = col;

  // 0 means that nothing is chosen yet, and the loop runs until a key sets a letter.
  char answer = 0;
  while (answer == 0) {
    uint8_t k = c.keys->typed_key();
    size_t next = current;
    // The ends are tested before stepping because the index is unsigned: with three items, Left
    // from 0 goes to 2 and Right from 2 goes to 0.
    if (k == key::LEFT) next = current == 0 ? items.size() - 1 : current - 1;
    else if (k == key::RIGHT) next = current + 1 == items.size() ? 0 : current + 1;
    else if (k == key::ENTER) answer = items[current].letter;
    else if (k == key::ESCAPE) answer = 'Q';
    else if (is_letter_or_digit(k)) {
      char letter = upper(static_cast<char>(k));
      // The typed letter is already in upper case here, so letters in `also_accepted` must be in
      // upper case to match.
      bool listed = letter == 'Q' || also_accepted.find(letter) != std::string_view::npos;
      for (const Item& item : items) listed = listed || item.letter == letter;
      if (listed) answer = letter;
    }
    if (next != current) {
      highlight(current, c.colours.default_colour);
      current = next;
      highlight(current, c.colours.highattr);
      show_item_legend(current);
    } else if (answer == 0 && k != key::LEFT && k != key::RIGHT) {
      // Left and Right in a menu of one item change nothing either, but the test above keeps them
      // silent.
      error_tone(c.console);
    }
  }
  c.windows.menu_text = {};
  highlight(current, c.colours.default_colour);
  blank(c, row, col, menu_cells, c.colours.default_colour);
  blank(c, row + 1, col, TextScreen::COLS - 1 - col, c.colours.default_colour);
  return answer;
}

char ask_menu(Screen& c, const Menu& menu, std::string_view also_accepted) {
  show_legend(c, menu);
  return choose_from_menu(c, menu, MENU_ROW, MENU_COL, also_accepted);
}

void show_legend(Screen& c, const Menu& menu) {
  TextScreen& s = c.screen;
  for (int r = WORK_TOP; r <= WORK_BOTTOM; ++r)
    blank(c, r, LEGEND_COL, TextScreen::COLS - LEGEND_COL, c.colours[Role::Background]);
  c.set_attr(Role::Messages);
  s.write_text(WORK_TOP, LEGEND_COL,
               "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4 LEGEND \xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4");
  std::vector<Item> items = items_of(menu.text);
  for (size_t i = 0; i < items.size(); ++i) {
    int row = 7 + static_cast<int>(i);
    // Rows 7 to 24 hold 18 items. Further ones are not listed here, though choose_from_menu still
    // offers them.
    if (row > WORK_BOTTOM) break;
    c.set_attr(Role::Messages);
    s.write_text(row, LEGEND_COL, std::string_view(&items[i].letter, 1));
    c.set_attr(Role::CalculatorKeys);
    s.write_text(row, LEGEND_COL + 1, "=");
    c.set_attr(Role::Messages);
    // An item without a legend keeps its letter and "=". A long legend is cut at the right edge of
    // the screen.
    if (i < menu.legends.size())
      s.write_text(row, LEGEND_COL + 2, menu.legends[i].substr(0, TextScreen::COLS - LEGEND_COL - 2));
  }
  c.set_default_colour();
}

void clear_work_area(Screen& c) {
  for (int r = WORK_TOP; r <= WORK_BOTTOM; ++r) blank(c, r, 0, TextScreen::COLS, c.colours[Role::Background]);
}

}  // namespace korvane
