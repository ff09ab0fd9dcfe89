// The rules by which one key changes a sequence under entry, in literal mode
// (every key is stored) and in command mode (Backspace, C, R, Enter and
// Escape edit; digits, control characters and extended keys are stored).
#pragma once

#include "names/pc_keys.h"
#include "tools/keyinstall/editor_commands.h"

namespace korvane::keyinstall {

enum class EntryStep { Continue, Accept, Escape };

// Applies one key to keys; remembered is the sequence the entry began with.
EntryStep apply_entry_key(KeySequence& keys, PcKey key, bool literal, const KeySequence& remembered);

}  // namespace korvane::keyinstall
