// Key sequences terminals send that their terminfo descriptions often lack,
// taught to ncurses, and the codes ncurses gives them taught to the decoder.
#include "console/terminal_bindings.h"

#define NCURSES_WIDECHAR 1
#define NCURSES_NOMACROS 1
#include <ncursesw/curses.h>

#include <string>
#include <unordered_map>

namespace korvane {
namespace {

// Key codes given to sequences that terminfo has no code for.
constexpr int IGNORED_KEY_CODE = 0x7000;  // known to nobody: the decoder drops it
constexpr int FIRST_PRIVATE_KEY_CODE = 0x7001;

// Makes ncurses return code for seq, unless seq (or a prefix of it) means something already.
void bind_sequence(const std::string& seq, int code) {
  if (key_defined(seq.c_str()) == 0) define_key(seq.c_str(), code);
}

// The Ctrl twins of the navigation keys, by their terminfo extended names.
struct CtrlKey {
  const char* cap;
  PcKey key;
};
constexpr CtrlKey CTRL_KEYS[] = {
    {"kLFT5", extended_key(scan::CTRL_LEFT)}, {"kRIT5", extended_key(scan::CTRL_RIGHT)},
    {"kHOM5", extended_key(scan::CTRL_HOME)}, {"kEND5", extended_key(scan::CTRL_END)},
    {"kPRV5", extended_key(scan::CTRL_PGUP)}, {"kNXT5", extended_key(scan::CTRL_PGDN)},
    {"kIC5", extended_key(scan::CTRL_INS)},
};

// A navigation key as xterm writes it: CSI final (or SS3 final), or CSI number ~,
// and with a modifier CSI 1;m final or CSI number;m ~. Terminal descriptions
// such as screen's lack the modified forms that tmux and most emulators send,
// so these are bound where the description has nothing, and no such key ever
// arrives as loose characters.
struct XtermKey {
  char final;  // '~' for the numbered keys
  int number;
  int plain_code;
  uint8_t ctrl_scan;  // the scan code of its Ctrl twin (in CTRL_KEYS), 0 for none
};
constexpr XtermKey XTERM_NAVIGATION[] = {
    {'A', 0, KEY_UP, 0},
    {'B', 0, KEY_DOWN, 0},
    {'C', 0, KEY_RIGHT, scan::CTRL_RIGHT},
    {'D', 0, KEY_LEFT, scan::CTRL_LEFT},
    {'H', 0, KEY_HOME, scan::CTRL_HOME},
    {'F', 0, KEY_END, scan::CTRL_END},
    {'~', 1, KEY_HOME, scan::CTRL_HOME},
    {'~', 4, KEY_END, scan::CTRL_END},
    {'~', 7, KEY_HOME, scan::CTRL_HOME},  // rxvt
    {'~', 8, KEY_END, scan::CTRL_END},
    {'~', 2, KEY_IC, scan::CTRL_INS},
    {'~', 3, KEY_DC, 0},
    {'~', 5, KEY_PPAGE, scan::CTRL_PGUP},
    {'~', 6, KEY_NPAGE, scan::CTRL_PGDN},
};
// F1-F12 in xterm's numbered form (F1-F4 also as SS3 P-S).
constexpr int XTERM_F_NUMBER[] = {11, 12, 13, 14, 15, 17, 18, 19, 20, 21, 23, 24};
constexpr int SHIFT_MOD = 2, ALT_MOD = 3, CTRL_MOD = 5, LAST_MOD = 8;

std::string xterm_sequence(char final, int number, int modifier) {
  std::string seq = "\033[";
  if (final == '~') {
    seq += std::to_string(number);
    if (modifier) seq.append(";").append(std::to_string(modifier));
  } else if (modifier) {
    seq.append("1;").append(std::to_string(modifier));
  }
  return seq + final;
}

// The ncurses code of F(n) pressed with an xterm modifier, ignored when the PC has no such key.
int modified_function_code(int n, int modifier) {
  if (n > 10) return IGNORED_KEY_CODE;
  switch (modifier) {
    case SHIFT_MOD: return KEY_F(12 + n);
    case CTRL_MOD: return KEY_F(24 + n);
    case ALT_MOD: return KEY_F(48 + n);
    default: return IGNORED_KEY_CODE;
  }
}

}  // namespace

const char* terminfo_string(const char* cap) {
  char* value = tigetstr(const_cast<char*>(cap));
  if (value == nullptr || value == reinterpret_cast<char*>(-1) || *value == '\0') return nullptr;
  return value;
}

void bind_terminal_keys(KeyDecoder& decoder) {
  std::unordered_map<uint8_t, int> ctrl_code_of_scan;
  int next_code = FIRST_PRIVATE_KEY_CODE;
  for (const CtrlKey& ctrl : CTRL_KEYS) {
    const char* seq = terminfo_string(ctrl.cap);
    int code = seq ? key_defined(seq) : 0;  // ncurses' own code for the extended name
    if (code <= 0) code = next_code++;
    if (seq) bind_sequence(seq, code);
    decoder.bind_key_code(code, DecodedKey::pc(ctrl.key));
    ctrl_code_of_scan[ctrl.key.scan] = code;
  }
  for (const XtermKey& k : XTERM_NAVIGATION) {
    bind_sequence(xterm_sequence(k.final, k.number, 0), k.plain_code);
    if (k.final != '~') bind_sequence(std::string("\033O") + k.final, k.plain_code);
    for (int mod = SHIFT_MOD; mod <= LAST_MOD; ++mod) {
      int code = IGNORED_KEY_CODE;
      if (mod == SHIFT_MOD) code = k.plain_code;
      if (mod == CTRL_MOD && k.ctrl_scan != 0) code = ctrl_code_of_scan[k.ctrl_scan];
      bind_sequence(xterm_sequence(k.final, k.number, mod), code);
    }
  }
  bind_sequence("\033[Z", KEY_BTAB);
  // The keypad: terminfo may name these with extended names (kpADD, kc2 ...)
  // that ncurses gives codes of its own; the decoder learns those codes.
  for (const KeypadKey& k : keypad_keys()) {
    std::string seq = std::string("\033O") + k.ss3_final;
    int code = key_defined(seq.c_str());
    if (code < 0) continue;
    if (code == 0) define_key(seq.c_str(), code = next_code++);
    decoder.bind_key_code(code, k.key);
  }
  for (int n = 1; n <= 12; ++n) {
    int number = XTERM_F_NUMBER[n - 1];
    char ss3_final = static_cast<char>('P' + n - 1);  // F1-F4
    bind_sequence(xterm_sequence('~', number, 0), KEY_F(n));
    if (n <= 4) bind_sequence(std::string("\033O") + ss3_final, KEY_F(n));
    for (int mod = SHIFT_MOD; mod <= LAST_MOD; ++mod) {
      bind_sequence(n <= 4 ? xterm_sequence(ss3_final, 0, mod) : xterm_sequence('~', number, mod),
                    modified_function_code(n, mod));
    }
  }
}

}  // namespace korvane
