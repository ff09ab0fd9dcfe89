// Entry of one key sequence in a field on the screen, and the drawing of
// fields and the lines both screens share.
#pragma once

#include <string_view>

#include "console/console.h"
#include "tools/keyinstall/editor_commands.h"
#include "tools/keyinstall/ui.h"

namespace korvane::keyinstall {

struct FieldPlace {
  int row;
  int first_col;
  int width;
};

struct EntryResult {
  bool changed = false;  // the sequence differs from the one the entry began with
  bool escaped = false;  // the entry ended with Escape
};

// Lets the user retype keys in the field: literal mode while Scroll Lock is
// on, command mode otherwise (shown at the top right).
EntryResult edit_key_sequence(const Ui& ui, KeySequence& keys, FieldPlace field);

// The readable form of keys, cut to the field and padded with blanks, in attr.
void draw_field(TextScreen& screen, FieldPlace field, const KeySequence& keys, uint8_t attr);

// The attribute a list field takes from its flags.
uint8_t slot_attr(const Palette& palette, const KeySlot& slot);

// The top row: " Installing: Binary Editor " in a line of double rules.
void show_title(TextScreen& screen, const Palette& palette);
// Blanks a row and writes text centred on it in attr.
void show_centred(TextScreen& screen, int row, std::string_view text, uint8_t attr);
// Blanks the top row and writes text from its first column in attr.
void show_top_message(TextScreen& screen, std::string_view text, uint8_t attr);

}  // namespace korvane::keyinstall
