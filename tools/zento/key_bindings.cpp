// Reading the key table from the executable and matching keys against it.
#include "tools/zento/key_bindings.h"

#include "tools/keyinstall/key_lists.h"
#include "tools/keyinstall/target_file.h"
#include "tools/zento/commands.h"
#include "tools/zento/default_keys.h"

namespace korvane::zento {
namespace {

// Turns the key table stored in the executable into sequences that typed bytes are matched
// against. Loading falls back to the built-in keys with a notice whenever the table can't be
// opened, located or unpacked, so the editor has keys either way. KeyBindings then adds zento's
// own keys where they don't clash with the table, and match tells a complete command from a
// sequence still under way.
constexpr std::string_view BUILT_IN = "; the built-in keys are used";

// A letter or Ctrl letter as the upper-case letter; 0 for any other byte.
uint8_t letter_of(uint8_t byte) {
  if (byte >= 'a' && byte <= 'z') return static_cast<uint8_t>(byte - 'a' + 'A');
  if (byte >= 'A' && byte <= 'Z') return byte;
  if (byte >= 1 && byte <= 26) return static_cast<uint8_t>(byte + '@');
  return 0;
}

// True when the typed bytes begin the sequence (or equal it).
bool typed_begins(std::span<const uint8_t> typed, const KeySequence& sequence) {
  // An unassigned key is an empty sequence and must never match.
  if (sequence.empty() || typed.size() > sequence.size()) return false;
  bool scan_code_next = false;  // the byte after a 0 is a scan code, compared exactly
  bool after_ctrl = false;      // the byte before was a Ctrl character
  for (size_t i = 0; i < typed.size(); ++i) {
    uint8_t want = sequence[i];
    // After a Ctrl character, letter case and Ctrl are ignored: for {11, 'S'}, the second byte may
    // be S, s or 19. The first byte has to be exact.
    bool same = typed[i] == want || (after_ctrl && letter_of(want) != 0 && letter_of(typed[i]) == letter_of(want));
    if (!same) return false;
    // Must be worked out before scan_code_next moves on: in {0, 22} the 22 is a scan code, not a
    // Ctrl character.
    after_ctrl = !scan_code_next && want >= 1 && want < 32;
    scan_code_next = !scan_code_next && want == 0;
  }
  return true;
}

}  // namespace

// Relies on the built-in area unpacking, since the result is used without a test.
CommandSet default_commands() { return *keyinstall::unpack_key_lists(default_area()).commands; }

LoadedKeys keys_of_area(const keyinstall::InstallArea& area) {
  keyinstall::UnpackedCommands unpacked = keyinstall::unpack_key_lists(area);
  if (!unpacked.commands) return {default_commands(), "zento: " + unpacked.error + std::string(BUILT_IN)};
  return {*unpacked.commands, {}};
}

LoadedKeys load_keys(const std::string& executable) {
  std::string error;
  std::unique_ptr<keyinstall::TargetFile> file = keyinstall::TargetFile::open_read_only(executable, &error);
  if (!file) return {default_commands(), "zento: cannot read the key table (" + error + ")" + std::string(BUILT_IN)};
  keyinstall::LocatedArea located = keyinstall::locate_marked_area(*file, executable, own_marker());
  if (!located.found) return {default_commands(), "zento: " + located.error + std::string(BUILT_IN)};
  return keys_of_area(located.bytes);
}

// Gives the same form as the stored sequences, where a 0 announces a scan code: F1 becomes {0,
// 59}.
KeySequence bytes_of_key(PcKey key) {
  if (key.extended()) return {0, key.scan};
  return {key.ch};
}

const std::vector<OwnKey>& own_keys() {
  static const std::vector<OwnKey> keys = {
      {UNDO, "Undo", {0, 22}},                        // Alt+U
      {REDO, "Redo", {0, 18}},                        // Alt+E
      {GO_TO_LINE, "Go to line", {0, 34}},            // Alt+G
      {SAVE_AND_GO_ON, "Save and go on", {11, 'S'}},  // ^K S
      {SHOW_HELP, "Help", {0, 59}},                   // F1
      {REPAINT, "Repaint the terminal", {12}},        // ^L
  };
  return keys;
}

KeyBindings::KeyBindings(const CommandSet& commands) {
  for (int code = 0; code < keyinstall::STORED_COMMANDS; ++code) {
    // Unassigned keys are pushed as well, so that the index stays equal to the command code.
    primary_.push_back(commands[code].primary.keys);
    secondary_.push_back(commands[code].secondary.keys);
  }
  for (const OwnKey& own : own_keys()) {
    bool taken = false;
    for (int code = 0; code < keyinstall::STORED_COMMANDS; ++code) {
      for (const KeySequence* sequence : {&primary_[code], &secondary_[code]}) {
        // An empty sequence begins every other one, so without this each own key would count as
        // taken.
        if (sequence->empty()) continue;
        std::span<const uint8_t> area(*sequence), mine(own.keys);
        // Checked both ways: {11} in the table would hide ^K S, while ^K S would cut short a
        // longer table sequence that begins with it.
        taken = taken || typed_begins(area, own.keys) || typed_begins(mine, *sequence);
      }
    }
    if (!taken) own_.push_back(own);
  }
}

bool KeyBindings::own_key_free(int code) const {
  for (const OwnKey& own : own_) {
    if (own.code == code) return true;
  }
  return false;
}

KeyBindings::Result KeyBindings::match(std::span<const uint8_t> pending) const {
  Result result;
  for (int code = 0; code < keyinstall::STORED_COMMANDS; ++code) {
    for (const KeySequence* sequence : {&primary_[code], &secondary_[code]}) {
      if (!typed_begins(pending, *sequence)) continue;
      // A complete sequence wins at once, even if a longer one begins with the same bytes.
      if (sequence->size() == pending.size()) return {Match::Command, code};
      result.kind = Match::Partial;
    }
  }
  for (const OwnKey& own : own_) {
    if (!typed_begins(pending, own.keys)) continue;
    if (own.keys.size() == pending.size()) return {Match::Command, own.code};
    // Partial is only noted, as a later entry may still match in full.
    result.kind = Match::Partial;
  }
  return result;
}

}  // namespace korvane::zento
