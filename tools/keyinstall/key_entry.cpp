// The key sequence entry field and the shared screen lines.
#include "tools/keyinstall/key_entry.h"

#include <algorithm>
#include <optional>
#include <string>

#include "tools/keyinstall/install_area.h"
#include "tools/keyinstall/key_text.h"
#include "tools/keyinstall/screen_input.h"
#include "tools/keyinstall/sequence_editing.h"

namespace korvane::keyinstall {
namespace {

constexpr uint8_t DOUBLE_RULE = 0xCD;
constexpr int MODE_ROW = 0, MODE_COL = 69;  // "Literal" or "Command" over the title line
constexpr int MODE_WIDTH = 7;
constexpr int LOCK_WATCH_TICKS = 3;  // about six looks a second

// The readable form of keys cut to the field's width and padded with blanks;
// *text_length tells how much of it is text.
std::string field_text(const KeySequence& keys, int width, int* text_length = nullptr) {
  std::string text = key_text(keys);
  if (text_length) *text_length = std::min(static_cast<int>(text.size()), width);
  text.resize(static_cast<size_t>(width), ' ');
  return text;
}

}  // namespace

void draw_field(TextScreen& screen, FieldPlace field, const KeySequence& keys, uint8_t attr) {
  screen.attr = attr;
  screen.write_text(field.row, field.first_col, field_text(keys, field.width));
}

uint8_t slot_attr(const Palette& palette, const KeySlot& slot) {
  if (slot.conflict) return palette.conflict;
  return slot.changed ? palette.changed : palette.normal;
}

EntryResult edit_key_sequence(const Ui& ui, KeySequence& keys, FieldPlace field) {
  Console& console = ui.console;
  const Palette& palette = ui.palette;
  TextScreen& screen = console.screen();
  const KeySequence remembered = keys;
  std::optional<bool> shown_literal;
  auto show_mode = [&] {
    bool literal = (console.lock_byte() & LOCK_SCROLL) != 0;
    if (shown_literal != literal) {
      screen.attr = palette.normal;
      screen.write_text(MODE_ROW, MODE_COL, literal ? "Literal" : "Command");
      shown_literal = literal;
    }
    return literal;
  };
  EntryStep step = EntryStep::Continue;
  while (step == EntryStep::Continue) {
    // The field keeps its colours while it is being typed into.
    int text_length = 0;
    screen.write_chars(field.row, field.first_col, field_text(keys, field.width, &text_length));
    screen.set_cursor(field.row, std::min(field.first_col + text_length, TextScreen::COLS - 1));
    show_mode();
    std::optional<PcKey> key;
    while (!key) {
      key = ui.watch_lock ? read_key_for(console, LOCK_WATCH_TICKS) : read_key(console);
      if (!key) show_mode();
    }
    // The lock state is the one the key came with (a script toggles it just before).
    step = apply_entry_key(keys, *key, show_mode(), remembered);
  }
  screen.attr = palette.title;
  screen.fill_chars(MODE_ROW, MODE_COL, MODE_WIDTH, DOUBLE_RULE);
  screen.fill_attr(MODE_ROW, MODE_COL, MODE_WIDTH);
  return {keys != remembered, step == EntryStep::Escape};
}

void show_title(TextScreen& screen, const Palette& palette) {
  std::string line(TextScreen::COLS, static_cast<char>(DOUBLE_RULE));
  std::string title = " Installing: " + std::string(EDITOR_NAME) + " ";
  line.replace((line.size() - title.size()) / 2, title.size(), title);
  screen.attr = palette.title;
  screen.write_text(0, 0, line);
}

void show_centred(TextScreen& screen, int row, std::string_view text, uint8_t attr) {
  screen.clear_rect(row, 0, row, TextScreen::COLS - 1);
  screen.attr = attr;
  screen.write_text(row, (TextScreen::COLS - static_cast<int>(text.size())) / 2, text);
}

void show_top_message(TextScreen& screen, std::string_view text, uint8_t attr) {
  screen.clear_rect(0, 0, 0, TextScreen::COLS - 1);
  screen.attr = attr;
  screen.write_text(0, 0, text);
  screen.set_cursor(0, static_cast<int>(text.size()));
}

}  // namespace korvane::keyinstall
