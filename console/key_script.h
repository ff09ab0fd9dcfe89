// The key script notation of the headless console, close to tmux's key names:
// a printable character is that key, "{{" is '{', and names in braces name the
// other keys ({Enter}, {F10}, {M-x}, {click 6 51}, {wait 18}, ...).
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "names/pc_keys.h"

namespace korvane {

// One step of a key script as the console takes it.
struct ScriptItem {
  enum class Kind : uint8_t { Key, Click, Wait, Interrupt, ToggleNumLock, ToggleCapsLock, ToggleScrollLock, Paste };
  ScriptItem() = default;
  ScriptItem(Kind k, PcKey pressed = {}, int r = 0, int c = 0) : kind(k), key(pressed), row(r), col(c) {}

  Kind kind = Kind::Key;
  PcKey key;
  int row = 0;  // Click: the text cell; Wait: row holds the tick count
  int col = 0;
  std::string text;  // Paste: the text pasted
  bool operator==(const ScriptItem&) const = default;
};

// The steps of a parsed script, stored in twelve bytes a step (a paste's text
// beside them), so that a script of a million keys takes 12 MB, not the 60
// a ScriptItem each would; each step reads back as a ScriptItem.
class ScriptItems {
 public:
  void push_back(const ScriptItem& item);
  void append(const ScriptItems& more);
  void clear() { steps_.clear(), pastes_.clear(); }
  size_t size() const { return steps_.size(); }
  bool empty() const { return steps_.empty(); }
  ScriptItem operator[](size_t at) const;
  ScriptItem at(size_t at) const;  // std::out_of_range past the end
  bool operator==(const ScriptItems&) const = default;

  class const_iterator {
   public:
    const_iterator(const ScriptItems& items, size_t at) : items_(&items), at_(at) {}
    ScriptItem operator*() const { return (*items_)[at_]; }
    const_iterator& operator++() { return ++at_, *this; }
    bool operator==(const const_iterator&) const = default;

   private:
    const ScriptItems* items_;
    size_t at_;
  };
  const_iterator begin() const { return {*this, 0}; }
  const_iterator end() const { return {*this, size()}; }

 private:
  struct Step {
    ScriptItem::Kind kind;
    PcKey key;
    int16_t col;    // Click
    int32_t value;  // Click: the row; Wait: the ticks; Paste: its text in pastes_
    bool operator==(const Step&) const = default;
  };
  static_assert(sizeof(Step) == 12);
  std::vector<Step> steps_;
  std::vector<std::string> pastes_;
};

struct KeyScript {
  ScriptItems items;
  std::string error;  // empty when the script parsed; else names the bad token
};

// Parses a whole script; on the first bad token the error names it and the
// items are empty.
KeyScript parse_key_script(std::string_view script);

// The longest key script a file may hold: far beyond any script written by
// hand, well short of what an endless input would take.
constexpr size_t KEY_SCRIPT_LIMIT = size_t{16} << 20;

// The bytes a key file may hold with its line ends (a stream is cut off there).
constexpr size_t KEY_FILE_BYTES_LIMIT = 4 * KEY_SCRIPT_LIMIT;

// The script text of a key file ("-": standard_input); line ends in it are
// not keys. A file named may be a pipe or a device (<(generate), /dev/stdin).
// nullopt when the file cannot be read or is longer than the limits; error
// then says which.
std::optional<std::string> read_key_script_file(const std::string& path, std::istream& standard_input,
                                                std::string* error = nullptr);

// The key a name in braces stands for ("Enter", "M-F4", "C-Left", ...).
std::optional<PcKey> key_of_name(std::string_view name);
// The name of a key in the notation: the character itself when printable, else
// "{Name}" (or "{0xNN}" for a key without a name).
std::string script_text_of_key(PcKey key);

// Every fixed key name with its key, in the order --help lists them.
struct NamedKey {
  std::string_view name;
  PcKey key;
};
const std::vector<NamedKey>& named_keys();
// The names --help lists, one "{Name}" each in table order (an alias of a key
// already listed is left out), then the built ones, wrapped to width columns
// behind two blanks.
std::string key_names_help(size_t width);

}  // namespace korvane
