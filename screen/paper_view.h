// The paper on screen: the print-out beside the face, in the side area of a
// display at least 104 columns wide, and the whole print-out full screen.
#pragma once

#include <cstddef>
#include <string>

#include "console/text_screen.h"

namespace korvane {

class Screen;

// The side area must spare this many columns before the paper is shown there.
constexpr int PAPER_SIDE_MIN_COLS = 24;
// The rows and the column an Alt+P view starts at: the last page.
struct PaperViewPlace {
  size_t top = 0;
  size_t column = 0;
};

// One print-out line into width cells from its byte first on: a page break
// as a dashed rule, a line longer than the cells cut with a ►, the rest
// blank. Every byte is a code page 437 glyph.
void draw_paper_line(Cell* out, int width, const std::string& line, size_t first, uint8_t attr);

// Fills the side area with the paper's title and its newest lines at the
// bottom, or blanks it when it is narrower than PAPER_SIDE_MIN_COLS. Draws
// only when the paper took a byte since the last time, or when resized.
void paint_paper_beside(Screen& s, bool resized);

// Alt+P: the whole print-out over the screen, scrolled with the arrows,
// PgUp, PgDn, Home and End; Esc, Alt+P or Ctrl+C puts the screen back as
// it was.
void show_paper_full(Screen& s);

}  // namespace korvane
