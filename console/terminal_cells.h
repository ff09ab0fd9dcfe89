// How a cell looks on a terminal: the PC attribute byte as terminal colours or
// monochrome attributes, and the line-drawing stand-ins for terminals without Unicode.
#pragma once

#include <cstdint>

namespace korvane {

// What the terminal can show: no colour, 8 colours (bright foregrounds by bold)
// or 16 colours.
enum class ColourDepth : uint8_t { Mono, Eight, Sixteen };

struct CellLook {
  int fg = 7;  // curses colour numbers (COLOR_BLACK ...), + 8 for the bright ones
  int bg = 0;
  bool bold = false;
  bool reverse = false;
  bool blank = false;  // the character is not to be seen (monochrome 0x00)
  bool operator==(const CellLook&) const = default;
};

// The look of an attribute byte (high nibble background, low nibble foreground,
// the 16 PC colours). Monochrome: a background other than black is reverse, the
// bright bit is bold, black on black hides the character.
CellLook cell_look(uint8_t attr, ColourDepth depth);

// Code page 437 bytes that the terminal's line-drawing set (or its other
// alternate glyphs) can stand in for; double lines become single ones.
enum class LineGlyph : uint8_t {
  None,
  VLine,
  HLine,
  ULCorner,
  URCorner,
  LLCorner,
  LRCorner,
  LTee,
  RTee,
  TTee,
  BTee,
  Plus,
  Board,
  Block,
  Degree,
  PlusMinus,
  LessEqual,
  GreaterEqual,
  Pi,
  Sterling,
  UpArrow,
  DownArrow,
  LeftArrow,
  RightArrow,
  Diamond,
  Bullet,
};
LineGlyph line_glyph(uint8_t byte);

}  // namespace korvane
