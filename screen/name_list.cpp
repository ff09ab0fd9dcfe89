// The name list: the catalog list in pages of six columns of eighteen names.
#include "screen/name_list.h"

#include <array>

#include "screen/screen.h"

namespace korvane {
namespace {

constexpr std::array<int, 6> COLUMNS = {1, 14, 27, 40, 53, 66};
constexpr int FIRST_ROW = 7, LAST_ROW = 24;
constexpr int ROWS = LAST_ROW - FIRST_ROW + 1;
constexpr int PAGE = ROWS * static_cast<int>(COLUMNS.size());  // 108 names
constexpr size_t NAME_CELLS = 12;                              // a catalog entry holds at most 12 characters

}  // namespace

void list_names(Screen& c, const std::vector<std::string>& entries, CatalogMode mode) {
  TextScreen& s = c.screen;
  const int count = static_cast<int>(entries.size());
  for (int first = 0; first < count; first += PAGE) {
    c.set_attr(Role::CalculatorKeys);
    for (int i = first; i < count && i < first + PAGE; ++i) {
      int slot = i - first;
      // Padded, so that a page written over the last one (the conversion tables) leaves no
      // tail of a longer name.
      std::string name = entries[static_cast<size_t>(i)].substr(0, NAME_CELLS);
      name.resize(NAME_CELLS, ' ');
      s.write_text(FIRST_ROW + slot % ROWS, COLUMNS[static_cast<size_t>(slot / ROWS)], name);
    }
    bool more = first + PAGE < count;
    if (more && mode != CatalogMode::ConversionTables) {
      s.write_text(6, 1, "<< Press Space Bar for more... >>");
      c.set_default_colour();
      c.keys->key();
      s.clear_rect(5, 0, 24, 79);
    }
  }
  c.set_default_colour();
}

}  // namespace korvane
