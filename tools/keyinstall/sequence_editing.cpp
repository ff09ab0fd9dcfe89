// One key of key-sequence entry.
#include "tools/keyinstall/sequence_editing.h"

#include "tools/keyinstall/control_keys.h"

namespace korvane::keyinstall {
namespace {

using namespace control_key;

// Stores a key as the editor will see it: 0 and the scan code for an extended
// key, else the character; a key that would pass six bytes is dropped.
void store_key(KeySequence& keys, PcKey key) {
  if (key.extended()) {
    if (keys.size() + 2 <= MAX_KEY_BYTES) keys.insert(keys.end(), {0, key.scan});
  } else if (keys.size() + 1 <= MAX_KEY_BYTES) {
    keys.push_back(key.ch);
  }
}

}  // namespace

EntryStep apply_entry_key(KeySequence& keys, PcKey key, bool literal, const KeySequence& remembered) {
  if (literal || key.extended()) {
    store_key(keys, key);
    return EntryStep::Continue;
  }
  uint8_t ch = upper_case(key.ch);
  switch (ch) {
    case BACKSPACE:
      if (!keys.empty()) keys.pop_back();
      if (!keys.empty() && keys.back() == 0) keys.pop_back();  // the rest of an extended key
      return EntryStep::Continue;
    case ENTER: return EntryStep::Accept;
    case ESCAPE: return EntryStep::Escape;
    case 'C': keys.clear(); return EntryStep::Continue;
    case 'R': keys = remembered; return EntryStep::Continue;
    default: break;
  }
  // Other printable characters and those of 128 and above are not keys of the editor.
  bool digit = ch >= '0' && ch <= '9';
  bool ignored = (ch >= 32 && ch <= 126 && !digit) || ch >= 128;
  if (!ignored) store_key(keys, key);
  return EntryStep::Continue;
}

}  // namespace korvane::keyinstall
