// The paper beside the face and full screen.
#include "screen/paper_view.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "machine/key_codes.h"
#include "machine/paper.h"
#include "names/pc_keys.h"
#include "screen/screen.h"

namespace korvane {
namespace {

constexpr uint8_t RULE_BAR = 0xB3;  // │ between the face and the paper
constexpr uint8_t CUT_MARK = 0x10;  // ► where a line goes on past the edge
constexpr uint8_t PAGE_RULE = '-';
constexpr uint8_t TITLE_ATTR = 0x70;  // black on grey, as a title bar
constexpr int SIDEWAYS_STEP = 10;     // columns Left and Right move the full view
constexpr std::string_view FULL_VIEW_KEYS = " Up Down PgUp PgDn Home End Left Right: move   Esc or Alt+P: back";

void fill_cells(Cell* out, int width, uint8_t attr) { std::fill(out, out + width, Cell{' ', attr}); }

// A title row: text on the title colour, cut with a ► at the edge.
void draw_title(Cell* out, int width, const std::string& text) { draw_paper_line(out, width, text, 0, TITLE_ATTR); }

// paint_paper_beside also compares this text with the one it drew last, so a new source name alone
// causes a redraw.
std::string title_text(const Screen& s) {
  std::string title = " Paper";
  if (s.paper && !s.paper->source.empty()) title += "  " + s.paper->source;
  return title;
}

}  // namespace

// Blanks all the cells first and then lays the characters over them, so each path below may stop
// early and leave a clean row.
void draw_paper_line(Cell* out, int width, const std::string& line, size_t first, uint8_t attr) {
  fill_cells(out, width, attr);
  // The cut mark goes into cell `width - 1`, which does not exist at width 0.
  if (width <= 0) return;
  // A page break ignores `first`, so its rule spans the row however far the view is moved
  // sideways.
  if (Paper::is_page_break(line)) {
    std::fill(out, out + width, Cell{PAGE_RULE, attr});
    return;
  }
  // A line that ends left of the view stays blank; the unsigned subtraction below would wrap for
  // it.
  if (first >= line.size()) return;
  size_t shown = line.size() - first;
  // Blanks past the edge (the padding of a value line) are no cut.
  bool cut = shown > static_cast<size_t>(width) &&
             line.find_first_not_of(' ', first + static_cast<size_t>(width)) != std::string::npos;
  // With 8 cells, a 12-character line that has only blanks from its ninth character on shows its
  // first 8. With anything else there it shows 7 and the mark.
  if (!cut) shown = std::min(shown, static_cast<size_t>(width));
  if (cut) shown = static_cast<size_t>(width - 1);
  for (size_t i = 0; i < shown; ++i) out[i].ch = static_cast<uint8_t>(line[first + i]);
  if (cut) out[width - 1].ch = CUT_MARK;
}

void paint_paper_beside(Screen& s, bool resized) {
  Console& console = s.console;
  int width = console.side_cols(), rows = console.display_rows();
  if (width < PAPER_SIDE_MIN_COLS || !s.paper) return;  // the area stays blank
  const Paper& paper = *s.paper;
  uint8_t attr = s.colours.default_colour;
  std::string title = title_text(s);
  // The byte count stands for the paper's content, while colour and title can change without a new
  // byte and are compared on their own. The count starts at UINT64_MAX, so the first call draws.
  if (!resized && paper.bytes_taken() == s.paper_bytes_shown && attr == s.paper_attr_shown &&
      title == s.paper_title_shown) {
    return;
  }
  s.paper_bytes_shown = paper.bytes_taken();
  s.paper_attr_shown = attr;
  s.paper_title_shown = title;
  auto row_cells = [&](int row) { return &console.side_at(row, 0); };
  for (int row = 0; row < rows; ++row) {
    Cell* out = row_cells(row);
    out[0] = Cell{RULE_BAR, attr};
    if (row == 0) draw_title(out + 1, width - 1, title);
  }
  // Newest at the bottom, like paper coming out of the printer.
  size_t lines = paper.line_count();
  int text_rows = rows - 1;
  // `i` counts upwards from the bottom row: with 3 lines the last three rows hold them, newest
  // lowest, and the rows above are blanked. The test against `lines` also keeps `lines - 1 - i`
  // from wrapping.
  for (int i = 0; i < text_rows; ++i) {
    Cell* out = row_cells(rows - 1 - i) + 1;
    if (static_cast<size_t>(i) < lines) draw_paper_line(out, width - 1, paper.line(lines - 1 - i), 0, attr);
    else fill_cells(out, width - 1, attr);
  }
}

void show_paper_full(Screen& s) {
  TextScreen& screen = s.screen;
  // A copy of the whole screen, since the view draws over every row and hides the cursor.
  const TextScreen saved = screen;
  const int text_rows = TextScreen::ROWS - 2;
  const Paper empty;
  // Stands in when there is no paper, so the code below needs no null test and simply finds no
  // lines.
  const Paper& paper = s.paper ? *s.paper : empty;
  uint8_t attr = s.colours.default_colour;
  size_t lines = paper.line_count();
  // The highest `top` that still fills the page: with 23 text rows, 100 lines give 77 and 10 lines
  // give 0.
  size_t last_top = lines > static_cast<size_t>(text_rows) ? lines - text_rows : 0;
  size_t top = last_top, column = 0;
  screen.hide_cursor();
  // `done` is needed because a `break` inside the switch leaves only the switch.
  for (bool done = false; !done;) {
    std::string title = title_text(s);
    if (lines == 0) {
      title += "   (nothing printed yet)";
    } else {
      size_t bottom = std::min(top + text_rows, lines);
      title += "   lines " + std::to_string(top + 1) + "-" + std::to_string(bottom) + " of " + std::to_string(lines);
      if (column > 0) title += ", from column " + std::to_string(column + 1);
    }
    draw_title(&screen.at(0, 0), TextScreen::COLS, title);
    for (int r = 0; r < text_rows; ++r) {
      size_t n = top + static_cast<size_t>(r);
      Cell* out = &screen.at(r + 1, 0);
      if (n < lines) draw_paper_line(out, TextScreen::COLS, paper.line(n), column, attr);
      else fill_cells(out, TextScreen::COLS, attr);
    }
    draw_title(&screen.at(TextScreen::ROWS - 1, 0), TextScreen::COLS, std::string(FULL_VIEW_KEYS));
    std::optional<InputEvent> e = s.console.wait_event();
    if (!e) continue;
    // Here an interrupt only closes the view; it is not thrown on as in Screen::check_interrupt.
    if (e->kind == InputEvent::Kind::Interrupt) break;
    if (e->kind != InputEvent::Kind::Key) continue;
    // Alt+P is compared as the raw key, before the switch turns the key into its internal code.
    if (e->key == extended_key(alt_letter_scan('p'))) break;
    switch (key::internal_code(e->key)) {
      case key::ESCAPE: done = true; break;
      case key::UP: top = top > 0 ? top - 1 : 0; break;
      case key::DOWN: top = std::min(top + 1, last_top); break;
      // The test keeps the unsigned `top` from wrapping: with 23 text rows, 30 goes to 7 and 20
      // goes to 0.
      case key::PGUP: top = top > static_cast<size_t>(text_rows) ? top - text_rows : 0; break;
      case key::PGDN: top = std::min(top + text_rows, last_top); break;
      case key::HOME: top = 0, column = 0; break;
      case key::END: top = last_top, column = 0; break;
      case key::LEFT: column = column > SIDEWAYS_STEP ? column - SIDEWAYS_STEP : 0; break;
      case key::RIGHT: column += SIDEWAYS_STEP; break;
      default: break;
    }
    // Right goes no further than the longest line in view shows something.
    size_t longest = 0;
    // Measured again after each handled key, as moving up or down can bring shorter lines into
    // view.
    for (size_t n = top; n < std::min(top + text_rows, lines); ++n) longest = std::max(longest, paper.line(n).size());
    while (column > 0 && column >= longest) column = column > SIDEWAYS_STEP ? column - SIDEWAYS_STEP : 0;
  }
  // Esc, Alt+P and the interrupt leave the loop, not the function, so each of them gets here.
  screen = saved;
}

}  // namespace korvane
