// zento's key table: read from the installation area of its executable file,
// and the matching of typed keys against it.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "names/pc_keys.h"
#include "tools/keyinstall/editor_commands.h"
#include "tools/keyinstall/install_area.h"

namespace korvane::zento {

using keyinstall::CommandSet;
using keyinstall::KeySequence;

struct LoadedKeys {
  CommandSet commands;
  std::string notice;  // empty, or the one line saying the built-in keys are used
};

// The keys of the area in the executable file at path (the running program
// reads /proc/self/exe, so a change keyinstall wrote counts at the next start).
// A file without a usable area gives the built-in keys and the notice.
LoadedKeys load_keys(const std::string& executable);

// The keys of an area's bytes; the built-in keys and a notice when damaged.
LoadedKeys keys_of_area(const keyinstall::InstallArea& area);

// The built-in keys.
CommandSet default_commands();

// The bytes a key adds to a pending sequence: its character, or 0 and the scan code.
KeySequence bytes_of_key(PcKey key);

// One of zento's own commands, its name and its fixed key.
struct OwnKey {
  uint8_t code;
  std::string_view name;
  KeySequence keys;
};
// Undo Alt+U, Redo Alt+E, Go to line Alt+G, Save and go on ^K S, Help F1,
// Repaint the terminal ^L.
const std::vector<OwnKey>& own_keys();

class KeyBindings {
 public:
  explicit KeyBindings(const CommandSet& commands);

  enum class Match { None, Partial, Command };
  struct Result {
    Match kind = Match::None;
    int code = -1;  // Command: the command
  };
  // Matches the keys typed so far. A key after a Ctrl-letter prefix matches a
  // letter in either case or as its Ctrl letter (^K B, ^K b and ^K ^B are one
  // sequence, as in the classic editors). A complete sequence wins over a
  // longer one it begins. The area's keys come first; one of zento's own
  // keys counts only where it is free.
  Result match(std::span<const uint8_t> pending) const;

  // True when the own command's key is the command's: no sequence of the
  // area equals it, begins with it or is begun by it.
  bool own_key_free(int code) const;

  const KeySequence& primary(int code) const { return primary_[code]; }
  const KeySequence& secondary(int code) const { return secondary_[code]; }

 private:
  std::vector<KeySequence> primary_;
  std::vector<KeySequence> secondary_;
  std::vector<OwnKey> own_;  // the own keys that are free
};

}  // namespace korvane::zento
