// The key decoding table of the terminal console: ncurses key codes and
// characters to PC keys, and the Esc prefix rules.
#include "console/terminal_keys.h"

#define NCURSES_WIDECHAR 1
#define NCURSES_NOMACROS 1
#include <ncursesw/curses.h>  // the KEY_ codes only

#include <array>
#include <string>

#include "text/cp437.h"

namespace korvane {
namespace {

constexpr uint8_t CTRL_C = 0x03, BACKSPACE = 0x08, ENTER = 0x0D, ESC = 0x1B, DEL = 0x7F;
// The PC gives Ctrl+Space (and Ctrl+@) as the extended code 3.
constexpr uint8_t NUL_SCAN = 3;

struct CodeKey {
  int code;
  PcKey key;
};

// Named ncurses keys. Shifted navigation keys give what the PC's grey keys give
// with Shift held: the plain key.
constexpr std::array<CodeKey, 25> NAMED_KEYS = {{
    {KEY_UP, extended_key(scan::UP)},
    {KEY_DOWN, extended_key(scan::DOWN)},
    {KEY_LEFT, extended_key(scan::LEFT)},
    {KEY_RIGHT, extended_key(scan::RIGHT)},
    {KEY_HOME, extended_key(scan::HOME)},
    {KEY_END, extended_key(scan::END)},
    {KEY_PPAGE, extended_key(scan::PGUP)},
    {KEY_NPAGE, extended_key(scan::PGDN)},
    {KEY_IC, extended_key(scan::INS)},
    {KEY_DC, extended_key(scan::DEL)},
    {KEY_BTAB, extended_key(scan::SHIFT_TAB)},
    {KEY_BACKSPACE, char_key(BACKSPACE)},
    {KEY_ENTER, char_key(ENTER)},
    {KEY_SR, extended_key(scan::UP)},
    {KEY_SF, extended_key(scan::DOWN)},
    {KEY_SLEFT, extended_key(scan::LEFT)},
    {KEY_SRIGHT, extended_key(scan::RIGHT)},
    {KEY_SHOME, extended_key(scan::HOME)},
    {KEY_SEND, extended_key(scan::END)},
    {KEY_SPREVIOUS, extended_key(scan::PGUP)},
    {KEY_SNEXT, extended_key(scan::PGDN)},
    {KEY_SIC, extended_key(scan::INS)},
    {KEY_SDC, extended_key(scan::DEL)},
    {KEY_FIND, extended_key(scan::HOME)},
    {KEY_SELECT, extended_key(scan::END)},
}};

// The PC's keypad 5 without Num Lock.
constexpr uint8_t KEYPAD_CENTRE_SCAN = 76;

// The keypad corners and centre as terminfo names them (ka1, ka3, kb2, kc1, kc3).
struct KeypadCode {
  int code;
  PcKey key;
  uint8_t num_lock_char;
};
constexpr std::array<KeypadCode, 5> KEYPAD_CODES = {{
    {KEY_A1, extended_key(scan::HOME), '7'},
    {KEY_A3, extended_key(scan::PGUP), '9'},
    {KEY_B2, extended_key(KEYPAD_CENTRE_SCAN), '5'},
    {KEY_C1, extended_key(scan::END), '1'},
    {KEY_C3, extended_key(scan::PGDN), '3'},
}};

// Function keys by terminfo number: kf1-kf10 plain, kf13-kf22 Shift, kf25-kf34
// Ctrl, kf49-kf58 Alt, each group of ten mapping onto its run of scan codes.
struct FunctionGroup {
  int first;  // terminfo number of the group's F1
  uint8_t first_scan;
};
constexpr std::array<FunctionGroup, 4> FUNCTION_GROUPS = {
    {{1, scan::F1}, {13, scan::SHIFT_F1}, {25, scan::CTRL_F1}, {49, scan::ALT_F1}}};

std::optional<DecodedKey> decode_key_code(int code) {
  for (const CodeKey& entry : NAMED_KEYS) {
    if (entry.code == code) return DecodedKey::pc(entry.key);
  }
  for (const KeypadCode& entry : KEYPAD_CODES) {
    if (entry.code == code) return DecodedKey::keypad(entry.key, char_key(entry.num_lock_char));
  }
  int n = code - KEY_F0;
  for (const FunctionGroup& group : FUNCTION_GROUPS) {
    if (n >= group.first && n < group.first + 10) {
      return DecodedKey::pc(extended_key(static_cast<uint8_t>(group.first_scan + n - group.first)));
    }
  }
  if (n == 11) return DecodedKey::pc(extended_key(scan::F11));
  // F12 is the terminal's Scroll Lock key: it toggles the lock byte and is not a key.
  if (n == 12) return DecodedKey::scroll_lock();
  return std::nullopt;
}

std::optional<DecodedKey> decode_char(int ch) {
  if (ch < 0) return std::nullopt;
  if (ch == CTRL_C) return DecodedKey::interrupt();
  if (ch == DEL) return DecodedKey::pc(char_key(BACKSPACE));
  if (ch == 0) return DecodedKey::pc(extended_key(NUL_SCAN));
  if (ch < 0x80) return DecodedKey::pc(char_key(static_cast<uint8_t>(ch)));
  // Any other character the terminal sends as Unicode is typed as its code
  // page 437 byte, when there is one.
  std::string utf8;
  append_utf8(utf8, static_cast<char32_t>(ch));
  std::string byte = utf8_to_cp437(utf8);
  if (byte.size() != 1 || byte[0] == '?') return std::nullopt;
  return DecodedKey::pc(PcKey{static_cast<uint8_t>(byte[0]), 0});
}

bool is_escape(TerminalInput input) { return input.kind == TerminalInput::Kind::Char && input.value == ESC; }

}  // namespace

const std::vector<KeypadKey>& keypad_keys() {
  // Digits and the point follow Num Lock; the operators and Enter type the same either way.
  static const std::vector<KeypadKey> keys = [] {
    auto both = [](char c) { return DecodedKey::pc(char_key(static_cast<uint8_t>(c))); };
    auto twin = [](uint8_t scan_code, char c) {
      return DecodedKey::keypad(extended_key(scan_code), char_key(static_cast<uint8_t>(c)));
    };
    return std::vector<KeypadKey>{
        {'p', twin(scan::INS, '0')},
        {'q', twin(scan::END, '1')},
        {'r', twin(scan::DOWN, '2')},
        {'s', twin(scan::PGDN, '3')},
        {'t', twin(scan::LEFT, '4')},
        {'u', twin(KEYPAD_CENTRE_SCAN, '5')},
        {'E', twin(KEYPAD_CENTRE_SCAN, '5')},  // xterm's other keypad 5
        {'v', twin(scan::RIGHT, '6')},
        {'w', twin(scan::HOME, '7')},
        {'x', twin(scan::UP, '8')},
        {'y', twin(scan::PGUP, '9')},
        {'n', twin(scan::DEL, '.')},
        {'j', both('*')},
        {'k', both('+')},
        {'l', both(',')},
        {'m', both('-')},
        {'o', both('/')},
        {'X', both('=')},
        {'M', DecodedKey::pc(char_key(ENTER))},
    };
  }();
  return keys;
}

std::optional<DecodedKey> decode_terminal_input(TerminalInput input, const std::unordered_map<int, DecodedKey>& extra) {
  if (input.kind == TerminalInput::Kind::Char) return decode_char(input.value);
  if (auto it = extra.find(input.value); it != extra.end()) return it->second;
  return decode_key_code(input.value);
}

std::optional<DecodedKey> KeyDecoder::after_escape(TerminalInput input) const {
  if (input.kind == TerminalInput::Kind::Char) {
    int ch = input.value;
    if (ch == ESC) return DecodedKey::pc(char_key(ESC));  // Esc Esc: Esc at once
    if (ch >= '0' && ch <= '9') {
      int digit = ch == '0' ? 10 : ch - '0';  // Esc 0 is F10, as Alt+0 follows Alt+9
      uint8_t first = esc_digit_is_alt_ ? scan::ALT_1 : scan::F1;
      return DecodedKey::pc(extended_key(static_cast<uint8_t>(first + digit - 1)));
    }
    if (uint8_t s = ch < 0x80 ? alt_letter_scan(static_cast<char>(ch)) : 0) {
      return DecodedKey::pc(extended_key(s));
    }
    if (ch == '-') return DecodedKey::pc(extended_key(scan::ALT_MINUS));
    if (ch == '=') return DecodedKey::pc(extended_key(scan::ALT_EQUALS));
    return decode_terminal_input(input, extra_);
  }
  auto key = decode_terminal_input(input, extra_);
  if (key && key->kind == DecodedKey::Kind::Key && key->key.extended() && key->key.scan >= scan::F1 &&
      key->key.scan < scan::F1 + 10) {
    return DecodedKey::pc(extended_key(static_cast<uint8_t>(scan::ALT_F1 + key->key.scan - scan::F1)));
  }
  // Esc then Ins is Ctrl+Ins (copy), for terminals that keep Ctrl+Ins.
  if (key && key->kind == DecodedKey::Kind::Key && key->key == extended_key(scan::INS)) {
    return DecodedKey::pc(extended_key(scan::CTRL_INS));
  }
  // Keys without an Alt twin on the PC are themselves.
  return key;
}

bool KeyDecoder::swallow_sequence(TerminalInput input) {
  // Parameter and intermediate bytes go on; a final byte ends the sequence.
  in_sequence_ = false;
  if (input.kind != TerminalInput::Kind::Char || input.value < 0x20 || input.value > 0x7E) return false;
  in_sequence_ = input.value < 0x40;
  return true;
}

std::vector<DecodedKey> KeyDecoder::feed(TerminalInput input, Clock::time_point now) {
  std::vector<DecodedKey> out = expire(now);
  if (in_sequence_ && swallow_sequence(input)) return out;
  if (esc_since_) {
    bool from_terminal = now - *esc_since_ < SEQUENCE_GAP;
    esc_since_.reset();
    if (from_terminal && input.kind == TerminalInput::Kind::Char && input.value == '[') {
      in_sequence_ = true;
      return out;
    }
    if (auto key = after_escape(input)) out.push_back(*key);
    return out;
  }
  if (is_escape(input)) {
    esc_since_ = now;
    return out;
  }
  if (auto key = decode_terminal_input(input, extra_)) out.push_back(*key);
  return out;
}

std::optional<KeyDecoder::Clock::time_point> KeyDecoder::esc_deadline() const {
  if (!esc_since_) return std::nullopt;
  return *esc_since_ + LONE_ESC_DELAY;
}

std::vector<DecodedKey> KeyDecoder::expire(Clock::time_point now) {
  if (!esc_since_ || now < *esc_deadline()) return {};
  return flush();
}

std::vector<DecodedKey> KeyDecoder::flush() {
  if (!esc_since_) return {};
  esc_since_.reset();
  return {DecodedKey::pc(char_key(ESC))};
}

}  // namespace korvane
