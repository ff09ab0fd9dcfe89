// PC attributes to terminal colours, and code page 437 to line-drawing glyphs.
#include "console/terminal_cells.h"

#include <array>

namespace korvane {
namespace {

// PC colour order (black, blue, green, cyan, red, magenta, brown, grey) to the
// curses numbers (black, red, green, yellow, blue, magenta, cyan, white).
constexpr std::array<int, 8> CURSES_OF_PC = {0, 4, 2, 6, 1, 5, 3, 7};

// The intensity bit of the foreground nibble; 0x80 is its twin in the background nibble.
constexpr uint8_t BRIGHT = 0x08;

struct ByteGlyph {
  uint8_t byte;
  LineGlyph glyph;
};

// Single, double and mixed forms share one glyph, as 0xB3 and 0xBA both give VLine. The array size
// must cover the entries: one more than 56 does not compile.
constexpr std::array<ByteGlyph, 56> LINE_GLYPHS = {{
    {0xB3, LineGlyph::VLine},     {0xBA, LineGlyph::VLine},     {0xC4, LineGlyph::HLine},
    {0xCD, LineGlyph::HLine},     {0xDA, LineGlyph::ULCorner},  {0xC9, LineGlyph::ULCorner},
    {0xD5, LineGlyph::ULCorner},  {0xD6, LineGlyph::ULCorner},  {0xBF, LineGlyph::URCorner},
    {0xBB, LineGlyph::URCorner},  {0xB7, LineGlyph::URCorner},  {0xB8, LineGlyph::URCorner},
    {0xC0, LineGlyph::LLCorner},  {0xC8, LineGlyph::LLCorner},  {0xD3, LineGlyph::LLCorner},
    {0xD4, LineGlyph::LLCorner},  {0xD9, LineGlyph::LRCorner},  {0xBC, LineGlyph::LRCorner},
    {0xBD, LineGlyph::LRCorner},  {0xBE, LineGlyph::LRCorner},  {0xC3, LineGlyph::LTee},
    {0xC6, LineGlyph::LTee},      {0xC7, LineGlyph::LTee},      {0xCC, LineGlyph::LTee},
    {0xB4, LineGlyph::RTee},      {0xB5, LineGlyph::RTee},      {0xB6, LineGlyph::RTee},
    {0xB9, LineGlyph::RTee},      {0xC2, LineGlyph::TTee},      {0xCB, LineGlyph::TTee},
    {0xD1, LineGlyph::TTee},      {0xD2, LineGlyph::TTee},      {0xC1, LineGlyph::BTee},
    {0xCA, LineGlyph::BTee},      {0xCF, LineGlyph::BTee},      {0xD0, LineGlyph::BTee},
    {0xC5, LineGlyph::Plus},      {0xCE, LineGlyph::Plus},      {0xD7, LineGlyph::Plus},
    {0xD8, LineGlyph::Plus},      {0xB0, LineGlyph::Board},     {0xB1, LineGlyph::Board},
    {0xB2, LineGlyph::Board},     {0xDB, LineGlyph::Block},     {0xF8, LineGlyph::Degree},
    {0xF1, LineGlyph::PlusMinus}, {0xF3, LineGlyph::LessEqual}, {0xF2, LineGlyph::GreaterEqual},
    {0xE3, LineGlyph::Pi},        {0x9C, LineGlyph::Sterling},  {0x18, LineGlyph::UpArrow},
    {0x19, LineGlyph::DownArrow}, {0x1B, LineGlyph::LeftArrow}, {0x1A, LineGlyph::RightArrow},
    {0x04, LineGlyph::Diamond},   {0x07, LineGlyph::Bullet},
}};

}  // namespace

// Splits the byte into two three-bit colours and two bright bits. For 0x1E, foreground 6 (brown)
// is bright on background 1 (blue): Mono gives reverse and bold, Eight gives fg 3, bg 4 and bold,
// Sixteen gives fg 11 and bg 4 without bold.
CellLook cell_look(uint8_t attr, ColourDepth depth) {
  // The masks keep both values within 0 to 7, so they can index CURSES_OF_PC unchecked.
  int fg = attr & 0x07, bg = (attr >> 4) & 0x07;
  bool bright_fg = (attr & BRIGHT) != 0, bright_bg = (attr & 0x80) != 0;
  CellLook look;
  switch (depth) {
    case ColourDepth::Mono:
      // The colour fields keep their defaults here, since draw_cell uses pair 0 in monochrome.
      look.reverse = bg != 0;
      look.bold = bright_fg;
      // The bright bits are not part of fg and bg, so 0x08 and 0x80 are blank too.
      look.blank = fg == 0 && bg == 0;
      break;
    case ColourDepth::Eight:
      // Bright backgrounds have no bold twin: they show as their dark colour.
      look.fg = CURSES_OF_PC[fg];
      look.bg = CURSES_OF_PC[bg];
      look.bold = bright_fg;
      break;
    case ColourDepth::Sixteen:
      // Brightness is in the colour number, so bold stays off: 0x0C, bright red, becomes 1 + 8 =
      // 9.
      look.fg = CURSES_OF_PC[fg] + (bright_fg ? 8 : 0);
      look.bg = CURSES_OF_PC[bg] + (bright_bg ? 8 : 0);
      break;
  }
  return look;
}

// A linear search is enough because build_glyphs calls this while filling its table, not for each
// cell drawn.
LineGlyph line_glyph(uint8_t byte) {
  for (const ByteGlyph& entry : LINE_GLYPHS) {
    if (entry.byte == byte) return entry.glyph;
  }
  // For a byte such as 0x41, None makes build_glyphs take the ASCII fallback.
  return LineGlyph::None;
}

}  // namespace korvane
