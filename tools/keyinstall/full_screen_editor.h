// The full-screen key editor: all commands in a scrolling list of 22 lines,
// the primary and secondary field of each editable in place.
#pragma once

#include "console/console.h"
#include "tools/keyinstall/editor_commands.h"
#include "tools/keyinstall/ui.h"

namespace korvane::keyinstall {

class FullScreenEditor {
 public:
  // defaults: the records as read from the file, for R.
  FullScreenEditor(const Ui& ui, CommandSet& commands, const CommandSet& defaults)
      : ui_(ui), commands_(commands), defaults_(defaults) {}

  // Draws rows 2 to 25 and takes keys until Escape; the place in the list is
  // kept for the next run.
  void run();

  static constexpr int LIST_TOP_ROW = 3;
  static constexpr int LIST_LINES = 22;

 private:
  void draw_page();
  void draw_line(int position);
  void show_scroll_help();
  void edit_current_field();
  void place_cursor();
  KeySlot& current_slot(int code) { return secondary_ ? commands_[code].secondary : commands_[code].primary; }

  const Ui& ui_;
  CommandSet& commands_;
  const CommandSet& defaults_;
  int top_ = 0;      // list position on the first list line
  int current_ = 0;  // list position of the cursor
  bool secondary_ = false;
};

}  // namespace korvane::keyinstall
