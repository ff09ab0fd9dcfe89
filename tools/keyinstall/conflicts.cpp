// Marking commands whose key sequences overlap.
#include "tools/keyinstall/conflicts.h"

#include <algorithm>

namespace korvane::keyinstall {
namespace {

bool begins_with(const KeySequence& sequence, const KeySequence& prefix) {
  return prefix.size() <= sequence.size() && std::equal(prefix.begin(), prefix.end(), sequence.begin());
}

// Flags the slots of a and b wherever a non-empty sequence of one begins a sequence of the other.
bool mark_overlaps(EditorCommand& a, EditorCommand& b) {
  bool found = false;
  auto compare = [&found](KeySlot& x, KeySlot& y) {
    if (!x.keys.empty() && begins_with(y.keys, x.keys)) {
      x.conflict = y.conflict = true;
      found = true;
    }
  };
  for (KeySlot* x : {&a.primary, &a.secondary}) {
    for (KeySlot* y : {&b.primary, &b.secondary}) {
      compare(*x, *y);
      compare(*y, *x);
    }
  }
  return found;
}

}  // namespace

bool check_conflicts(CommandSet& commands, const std::function<void(int code)>& on_command) {
  for (EditorCommand& command : commands) {
    command.primary.conflict = command.secondary.conflict = false;
  }
  bool clean = true;
  for (int code = 0; code < STORED_COMMANDS; ++code) {
    if (on_command) on_command(code);
    EditorCommand& command = commands[code];
    // A secondary copy of the primary is dropped when its command's turn comes,
    // so a later command's copy can still be compared (and marked) before that.
    if (command.primary.keys == command.secondary.keys) {
      command.secondary.keys.clear();
      command.secondary.changed = false;
    }
    if (!command.primary.changed && !command.secondary.changed) continue;
    for (int other = 0; other < STORED_COMMANDS; ++other) {
      if (other != code && mark_overlaps(command, commands[other])) clean = false;
    }
  }
  return clean;
}

}  // namespace korvane::keyinstall
