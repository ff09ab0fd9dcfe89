// Turns what a terminal sends (characters and ncurses key codes) into the PC keys
// the calculator reads, including the Esc twins of keys that terminals and
// desktops keep for themselves (Esc 1 is F1, Esc F1 is Alt+F1, Esc x is Alt+x).
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "names/pc_keys.h"

namespace korvane {

// One item wget_wch returned: a character (OK) or a key code (KEY_CODE_YES).
struct TerminalInput {
  enum class Kind : uint8_t { Char, KeyCode };
  Kind kind = Kind::Char;
  int value = 0;

  static TerminalInput character(int ch) { return {Kind::Char, ch}; }
  static TerminalInput key_code(int code) { return {Kind::KeyCode, code}; }
};

// What one or two terminal inputs mean to the calculator.
struct DecodedKey {
  enum class Kind : uint8_t { Key, Interrupt, ToggleScrollLock };
  Kind kind = Kind::Key;
  PcKey key;  // Key
  // A keypad key that the terminal sent in its application mode: what it types
  // while Num Lock is on (key is what it does while Num Lock is off).
  std::optional<PcKey> num_lock_key;
  bool operator==(const DecodedKey&) const = default;

  static DecodedKey pc(PcKey k) { return {Kind::Key, k, std::nullopt}; }
  static DecodedKey interrupt() { return {Kind::Interrupt, {}, std::nullopt}; }
  static DecodedKey scroll_lock() { return {Kind::ToggleScrollLock, {}, std::nullopt}; }
  static DecodedKey keypad(PcKey k, PcKey with_num_lock) { return {Kind::Key, k, with_num_lock}; }
  // The key as the keyboard gives it with this lock byte.
  PcKey key_with_locks(uint8_t lock_byte) const { return num_lock_key && (lock_byte & LOCK_NUM) ? *num_lock_key : key; }
};

// A keypad key in the terminal's application mode: SS3 (Esc O) and a final byte.
struct KeypadKey {
  char ss3_final;
  DecodedKey key;
};
// The keypad keys that terminal descriptions often leave out (the console binds
// them where the description has nothing).
const std::vector<KeypadKey>& keypad_keys();

// The key one terminal input stands for on its own, without an Esc before it;
// nullopt for inputs that have no PC key. extra holds key codes ncurses assigns
// at run time (terminfo's extended names such as kLFT5), looked up first.
std::optional<DecodedKey> decode_terminal_input(TerminalInput input,
                                                const std::unordered_map<int, DecodedKey>& extra = {});

// The decoder with its one piece of state: an Esc waiting for the key after it.
class KeyDecoder {
 public:
  using Clock = std::chrono::steady_clock;
  // An Esc with no key behind it for this long is the Esc key itself.
  static constexpr std::chrono::milliseconds LONE_ESC_DELAY{500};
  // An Esc and '[' closer together than this came from the terminal, not from
  // a person: the start of a control sequence that ncurses did not know.
  static constexpr std::chrono::milliseconds SEQUENCE_GAP{20};

  // esc_digit_is_alt: Esc then a digit is Alt+digit (keyinstall) instead of F1-F10.
  explicit KeyDecoder(bool esc_digit_is_alt = false) : esc_digit_is_alt_(esc_digit_is_alt) {}

  // Binds a key code that ncurses assigned at run time.
  void bind_key_code(int code, DecodedKey key) { extra_[code] = key; }

  // Feeds one terminal input; returns the keys it completes, in order (none
  // while an Esc waits for its partner).
  std::vector<DecodedKey> feed(TerminalInput input, Clock::time_point now);
  // When a pending Esc becomes a lone Esc; nullopt when no Esc is pending.
  std::optional<Clock::time_point> esc_deadline() const;
  // The lone Esc once its half second has passed.
  std::vector<DecodedKey> expire(Clock::time_point now);
  // A pending Esc at once (a click arrived behind it).
  std::vector<DecodedKey> flush();

 private:
  // The key of Esc followed by input; nullopt when the pair means nothing.
  std::optional<DecodedKey> after_escape(TerminalInput input) const;
  // Swallows the rest of an unknown control sequence; false once it has ended
  // before input (which is then decoded as usual).
  bool swallow_sequence(TerminalInput input);

  bool esc_digit_is_alt_;
  std::unordered_map<int, DecodedKey> extra_;
  std::optional<Clock::time_point> esc_since_;
  bool in_sequence_ = false;
};

}  // namespace korvane
