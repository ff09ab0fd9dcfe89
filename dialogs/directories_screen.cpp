// The FileSpecs screen: the five directories in path fields, edited in turn.
#include <array>
#include <string_view>

#include "dialogs/directories_screen.h"

#include "machine/machine.h"
#include "machine/messages.h"
#include "screen/field_editor.h"
#include "screen/menus.h"
#include "screen/screen.h"
#include "storage/directories.h"
#include "storage/label_catalog.h"

namespace korvane {
namespace {

// Shows the five directories on a cleared work area and lets the user edit them in turn. The table
// ties each label to a member of Directories, so one index picks the label, the row and the string
// to edit. All fields are drawn first; then editing cycles through them, the first following the
// last, until edit_path ends the loop. The label catalog is rebuilt on the way out, whether or not
// a directory changed.
struct DirectoryField {
  std::string_view label;
  std::string Directories::*directory;
};

// In screen order, on rows 7, 9, 11, 13 and 15.
constexpr std::array<DirectoryField, 5> FIELDS = {{
    {"   Utility Directory: ", &Directories::utility},
    {"Conversion Directory: ", &Directories::conversion},
    {"   Program Directory: ", &Directories::program},
    {"    Memory Directory: ", &Directories::memory},
    {"     Print Directory: ", &Directories::print},
}};

// Values take columns 24 to 78; the labels, 22 characters from column 1, end before them.
constexpr int FIRST_ROW = 7, ROW_STEP = 2, VALUE_COL = 24, VALUE_CELLS = 55;

int field_row(size_t i) { return FIRST_ROW + ROW_STEP * static_cast<int>(i); }

}  // namespace

void edit_directories(Screen& c) {
  TextScreen& s = c.screen;
  clear_work_area(c);
  c.set_attr(Role::Messages);
  s.write_text(2, 1, "Press {ESC} to Exit, {F10} to Restore Data, {F2} to Erase Data");
  for (size_t i = 0; i < FIELDS.size(); ++i) {
    c.set_default_colour();
    s.write_text(field_row(i), 1, FIELDS[i].label);
    // The field is drawn from a copy, so showing it cannot alter the stored directory.
    std::string shown = (*c.machine.dirs).*FIELDS[i].directory;
    edit_field(c, field_row(i), VALUE_COL, VALUE_CELLS, FIELD_SHOW, shown);
  }
  s.normal_cursor();
  // Each field is stored as it is finished, the one Esc ends included.
  size_t i = 0;
  while (!edit_path(c, field_row(i), c.machine.dirs.edit().*FIELDS[i].directory)) i = (i + 1) % FIELDS.size();
  s.hide_cursor();
  c.set_default_colour();
  s.fill_chars(2, 1, 63, ' ');
  s.fill_attr(2, 1, 63);
  clear_work_area(c);
  s.fill_chars(24, 70, 9, ' ');
  build_label_catalog(c.machine, c);
}

}  // namespace korvane
