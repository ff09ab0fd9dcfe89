// The one-line text field editor of the dialogs, the directory field and the
// insert/overwrite indicator.
#pragma once

#include <string>

namespace korvane {

class Screen;

// How edit_field converts typed characters.
enum FieldKind : int {
  FIELD_SHOW_HIGHATTR = -1,  // only shown, in Highattr
  FIELD_SHOW = 0,            // only shown, in the default colour
  FIELD_AS_TYPED = 1,
  FIELD_UPPER = 2,
  FIELD_CAPITALISED = 3,  // the first letter of each word in upper case
  FIELD_LOWER = 4,
  FIELD_NUMBER = 5,  // only "0123456789. "
};

// The keys that end the editing, as edit_field answers them.
enum FieldEnd : int {
  FIELD_SHOWN = 0,  // a field only shown ends at once
  FIELD_ESCAPE = 300,
  FIELD_ENTER = 400,
  FIELD_DOWN = 500,
  FIELD_UP = 600,
  FIELD_PGDN = 700,
  FIELD_PGUP = 800
};

// Edits `text` in a field of `width` cells at (row, col) and answers the key
// that ended the editing (FIELD_SHOWN for a kind that only shows the
// field). On return `text` holds the field, padded with blanks to `width`,
// whichever key ended it; callers that cancel on Esc keep their own copy.
// Outside the comment editor (flag 78) a typed '\' is stored as the directory
// separator '/', and a '/' typed right after a '/' is ignored.
FieldEnd edit_field(Screen& c, int row, int col, int width, FieldKind kind, std::string& text);

// A directory field of the directories screen, at (row, 24), 55 cells wide.
// A longer path is edited whole, scrolling through the field. Names keep the
// case they are typed in (directories are case-sensitive here); trailing
// blanks are cut and a '/' is appended when the result does not end with
// one. Answers whether Esc ended the editing.
bool edit_path(Screen& c, int row, std::string& text);

// "Insert   " or "Overwrite" at (24, 70) in Highattr.
void show_insert_mode(Screen& c);

}  // namespace korvane
