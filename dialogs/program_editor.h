// The full-screen program editor of PRGM mode: the listing and the status
// window, moving the current line, block marks, block delete and insert,
// saving, line comments, search and replace.
#pragma once

#include <cstdint>

namespace korvane {

class Screen;

// The listing shows LISTING_ROWS lines on rows 1 to 18, the current line on
// CURRENT_ROW; PgUp and PgDn move by a page of LISTING_ROWS lines.
constexpr int LISTING_ROWS = 18, CURRENT_ROW = 9;

// Redraws the listing around the current line and, unless the comment editor
// is open (flag 78), the Program Status window.
void draw_program_listing(Screen& c);
// Home, End, Up, Down, PgUp, PgDn in PRGM mode. While a block end is awaited
// (flag 88) the current line never moves above the block begin.
void move_in_program(Screen& c, uint8_t key);

// Bbeg: marks the block begin on the current line, or cancels a waiting one.
void mark_block_begin(Screen& c);
// Bend: marks the block end on the current line.
void mark_block_end(Screen& c);
// Bdel: takes the marked lines out of the program, keeping them for Bins.
void delete_block(Screen& c);
// Bins: inserts copies of the marked lines at the current line.
void insert_block(Screen& c);
// Sav: writes the program file, then rebuilds the global label catalog.
void save_from_editor(Screen& c);
// Cmt: the comment editor, line after line.
void edit_comments(Screen& c);
// Srch (replace false) and Rpl (replace true).
void search_program(Screen& c, bool replace);
// Alt+F3 to Alt+F10: Bdel, Bins, Bend, Bbeg, Sav, Cmt, Rpl, Srch.
void editor_key(Screen& c, uint8_t key);

// Blanks rows top to bottom from column 0 to 46 in the "Background" colour.
void blank_left_side(Screen& c, int top, int bottom);

}  // namespace korvane
