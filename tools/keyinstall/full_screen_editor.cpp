// The scrolling list of commands and its keys.
#include "tools/keyinstall/full_screen_editor.h"

#include <algorithm>
#include <string>

#include "tools/keyinstall/control_keys.h"
#include "tools/keyinstall/key_entry.h"
#include "tools/keyinstall/screen_input.h"

namespace korvane::keyinstall {
namespace {

// Lets the user browse the commands in DISPLAY_ORDER and edit the key sequences of either slot in
// place. The loop in run() turns each key into a move, an edit or a restore, and redraws the page
// when the first visible position changed. Edits go straight into the caller's CommandSet, so
// leaving with Escape keeps them. All moves hold to one rule: top_ stays within 0 to LAST_TOP and
// current_ within the 22 lines from top_.
constexpr int LAST_POSITION = static_cast<int>(DISPLAY_ORDER.size()) - 1;
constexpr int PAGE_STEP = 21;
// With 61 positions and 22 lines this is 60 - 22 + 1 = 39, so the last page shows positions 39 to
// 60. A larger top_ would make draw_page index past the end of DISPLAY_ORDER.
constexpr int LAST_TOP = LAST_POSITION - FullScreenEditor::LIST_LINES + 1;

// The escapes are CP437 bytes drawn as glyphs. A hex digit typed right after one would be taken
// into the escape; the hyphens prevent that here.
constexpr std::string_view SCROLL_HELP =
    "\x18-\x19-scroll  PgUp-PgDn-page  \x11\xD9-modify  R-restore defaults  ESC-exit";
constexpr std::string_view ENTRY_HELP =
    "\x1B-backspace  C-clear  R-restore  \x11\xD9-accept edit  <Scroll Lock> literal";

constexpr uint8_t DOUBLE_RULE = 0xCD, SINGLE_RULE = 0xC4;

// Editor keys as control codes: the cursor keys arrive as the WordStar
// controls they stand for, other extended keys as their scan codes.
namespace editor_key {
constexpr int END = 2, RIGHT = 4, UP = 5, DOWN = 24, LEFT = 19, PGDN = 3, PGUP = 18, HOME = 20;
constexpr int UP_TOO = 23, DOWN_TOO = 26, ENTER = control_key::ENTER, ESCAPE = control_key::ESCAPE, RESTORE = 'R';
}  // namespace editor_key

// A typed Ctrl-E (5) and the Up key give the same value and so reach the same case in run().
// Letters come back in upper case, so r also restores.
int read_editor_key(Console& console) {
  PcKey key = read_key(console);
  if (!key.extended()) return upper_case(key.ch);
  switch (key.scan) {
    case scan::UP: return editor_key::UP;
    case scan::DOWN: return editor_key::DOWN;
    case scan::LEFT: return editor_key::LEFT;
    case scan::RIGHT: return editor_key::RIGHT;
    case scan::PGUP: return editor_key::PGUP;
    case scan::PGDN: return editor_key::PGDN;
    case scan::HOME: return editor_key::HOME;
    case scan::END: return editor_key::END;
    default: return key.scan;
  }
}

}  // namespace

void FullScreenEditor::show_scroll_help() { show_centred(ui_.screen(), 1, SCROLL_HELP, ui_.palette.title); }

void FullScreenEditor::draw_line(int position) {
  TextScreen& screen = ui_.screen();
  int row = LIST_TOP_ROW + position - top_;
  int code = DISPLAY_ORDER[position];
  screen.attr = ui_.palette.title;
  if (code == SEPARATOR) {
    screen.write_text(row, 0, std::string(TextScreen::COLS, static_cast<char>(SINGLE_RULE)));
    return;
  }
  const EditorCommand& command = commands_[code];
  // Blanks the whole row first, since a shorter name would leave the tail of the line that stood
  // here before scrolling.
  screen.write_text(row, 0, std::string(TextScreen::COLS, ' '));
  screen.write_text(row, 0, command.name);
  screen.write_text(row, 27, "P:");
  screen.write_text(row, 53, "S:");
  for (const KeySlot* slot : {&command.primary, &command.secondary}) {
    draw_field(screen, {row, slot->columns.first, slot->columns.width()}, slot->keys, slot_attr(ui_.palette, *slot));
  }
}

void FullScreenEditor::draw_page() {
  for (int line = 0; line < LIST_LINES; ++line) draw_line(top_ + line);
}

void FullScreenEditor::place_cursor() {
  // Works on a separator too: its code 63 is a valid index into the 64 records, and blank_commands
  // gives that record field columns as well.
  const KeySlot& slot = current_slot(DISPLAY_ORDER[current_]);
  ui_.screen().set_cursor(LIST_TOP_ROW + current_ - top_, slot.columns.first);
}

void FullScreenEditor::edit_current_field() {
  int code = DISPLAY_ORDER[current_];
  if (code == SEPARATOR) return;
  show_centred(ui_.screen(), 1, ENTRY_HELP, ui_.palette.prompt);
  KeySlot& slot = current_slot(code);
  FieldPlace field{LIST_TOP_ROW + current_ - top_, slot.columns.first, slot.columns.width()};
  if (edit_key_sequence(ui_, slot.keys, field).changed) {
    // check_conflicts skips commands with no changed slot, so this flag is what gets the new keys
    // compared. The old conflict mark belonged to the previous keys; the other slot of the pair
    // keeps its mark until the next check.
    slot.changed = true;
    slot.conflict = false;
  }
  draw_field(ui_.screen(), field, slot.keys, slot_attr(ui_.palette, slot));
  show_scroll_help();
}

void FullScreenEditor::run() {
  TextScreen& screen = ui_.screen();
  show_scroll_help();
  screen.attr = ui_.palette.title;
  screen.write_text(2, 0, std::string(TextScreen::COLS, static_cast<char>(DOUBLE_RULE)));
  draw_page();
  for (;;) {
    place_cursor();
    int old_top = top_;
    switch (read_editor_key(ui_.console)) {
      case editor_key::UP:
      case editor_key::UP_TOO:
        if (current_ > 0) {
          // On the top line the list scrolls with the cursor; elsewhere only the cursor moves and
          // no redraw is needed.
          if (current_ == top_) --top_;
          --current_;
        }
        break;
      case editor_key::DOWN:
      case editor_key::DOWN_TOO:
        if (current_ < LAST_POSITION) {
          if (current_ == top_ + LIST_LINES - 1) ++top_;
          ++current_;
        }
        break;
      case editor_key::LEFT: secondary_ = false; break;
      case editor_key::RIGHT: secondary_ = true; break;
      case editor_key::PGUP:
        // Both values move by 21, one less than the page, so one line stays in view. From top 10
        // and cursor 25 they become 0 and 4.
        top_ = std::max(top_ - PAGE_STEP, 0);
        current_ = std::max(current_ - PAGE_STEP, 0);
        break;
      case editor_key::PGDN:
        top_ = std::min(top_ + PAGE_STEP, LAST_TOP);
        current_ = std::min(current_ + PAGE_STEP, LAST_POSITION);
        break;
      case editor_key::HOME:
        top_ = current_ = 0;
        secondary_ = false;
        break;
      case editor_key::END:
        top_ = LAST_TOP;
        current_ = LAST_POSITION;
        secondary_ = true;
        break;
      case editor_key::ENTER: edit_current_field(); break;
      case editor_key::RESTORE:
        // Replaces every record, flags included, not just the current field. top_ does not change,
        // so the page has to be redrawn here.
        commands_ = defaults_;
        draw_page();
        break;
      case editor_key::ESCAPE: return;
      default: break;
    }
    if (top_ != old_top) draw_page();
  }
}

}  // namespace korvane::keyinstall
