// Key names both ways, and the key script parser.
#include "console/key_script.h"

#include <unistd.h>
#include <algorithm>
#include <charconv>

#include <cerrno>
#include <istream>
#include <stdexcept>

#include "text/regular_file.h"

namespace korvane {
namespace {

// Translates between key names and PcKey values in both directions, and turns script text into the
// steps HeadlessConsole reads back by index. One table of fixed names serves lookup, naming and
// the help text, while function keys, Alt keys and hex codes are worked out by arithmetic. The
// parser handles plain characters and action names itself and asks key_of_name about the remaining
// braced names. Table order matters: the first name of a key is the one printed, so an alias such
// as Esc must stay behind Escape.
std::vector<NamedKey> build_named_keys() {
  std::vector<NamedKey> keys = {
      {"Enter", char_key(0x0D)},
      {"Escape", char_key(0x1B)},
      {"Esc", char_key(0x1B)},
      {"BSpace", char_key(0x08)},
      {"Bksp", char_key(0x08)},
      {"Tab", char_key(0x09)},
      {"BTab", extended_key(scan::SHIFT_TAB)},
      {"Space", char_key(' ')},
      {"Home", extended_key(scan::HOME)},
      {"End", extended_key(scan::END)},
      {"Up", extended_key(scan::UP)},
      {"Down", extended_key(scan::DOWN)},
      {"Left", extended_key(scan::LEFT)},
      {"Right", extended_key(scan::RIGHT)},
      {"PgUp", extended_key(scan::PGUP)},
      {"PgDn", extended_key(scan::PGDN)},
      {"Ins", extended_key(scan::INS)},
      {"Del", extended_key(scan::DEL)},
      {"C-Left", extended_key(scan::CTRL_LEFT)},
      {"C-Right", extended_key(scan::CTRL_RIGHT)},
      {"C-Home", extended_key(scan::CTRL_HOME)},
      {"C-End", extended_key(scan::CTRL_END)},
      {"C-PgUp", extended_key(scan::CTRL_PGUP)},
      {"C-PgDn", extended_key(scan::CTRL_PGDN)},
      {"C-Ins", extended_key(scan::CTRL_INS)},
  };
  return keys;
}

// F-key names are built, not listed: "F1".."F12", and S-, C-, M- before F1..F10.
std::optional<PcKey> function_key_of_name(std::string_view name) {
  // The base scan code also records whether a prefix was seen: F11 and F12 are accepted below only
  // while it is still the plain F1. "S-F3" sets it to SHIFT_F1, leaves "F3", and yields SHIFT_F1 +
  // 2.
  uint8_t base = scan::F1;
  if (name.size() > 2 && name[1] == '-') {
    switch (name[0]) {
      case 'S': base = scan::SHIFT_F1; break;
      case 'C': base = scan::CTRL_F1; break;
      case 'M': base = scan::ALT_F1; break;
      default: return std::nullopt;
    }
    name.remove_prefix(2);
  }
  if (name.size() < 2 || name[0] != 'F') return std::nullopt;
  int n = 0;
  auto [end, ec] = std::from_chars(name.data() + 1, name.data() + name.size(), n);
  // from_chars stops at the first non-digit without an error, so the end test is what rejects
  // "F1x".
  if (ec != std::errc() || end != name.data() + name.size()) return std::nullopt;
  if (n >= 1 && n <= 10) return extended_key(static_cast<uint8_t>(base + n - 1));
  if (base == scan::F1 && (n == 11 || n == 12)) return extended_key(n == 11 ? scan::F11 : scan::F12);
  return std::nullopt;
}

// "{" + name + "}", built by appending (GCC 12 warns wrongly about the
// operator+ form).
std::string braced(std::string_view name) {
  std::string out(1, '{');
  out.append(name);
  out.push_back('}');
  return out;
}

// Succeeds only when the whole text is one number in int range; empty text, a leading blank or a
// plus sign fails. On failure out may still have changed: "12x" stores 12 and returns false.
bool parse_int(std::string_view text, int& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

const std::vector<NamedKey>& named_keys() {
  // Built once, on the first call, so the returned reference stays good for later callers.
  static const std::vector<NamedKey> keys = build_named_keys();
  return keys;
}

std::string key_names_help(size_t width) {
  std::vector<std::string> words;
  std::vector<PcKey> listed;
  for (const auto& k : named_keys()) {
    // Compares keys, not names, so Esc and Bksp are dropped after Escape and BSpace.
    if (std::find(listed.begin(), listed.end(), k.key) != listed.end()) continue;
    listed.push_back(k.key);
    words.push_back(braced(k.name));
  }
  for (std::string_view built :
       {"{F1}..{F12}", "{S-F1}..", "{C-F1}..", "{M-F1}..", "{M-a}..{M-z}", "{M-0}..{M-9}", "{C-c} (interrupt)",
        "{NumLock}", "{CapsLock}", "{ScrollLock}", "{click ROW COL}", "{wait TICKS}", "{0xNN}", "{paste TEXT}"}) {
    words.emplace_back(built);
  }
  // Built by appending (GCC 12 warns wrongly about the operator+ form).
  std::string out;
  size_t line_start = 0;
  out.push_back(' ');
  for (const std::string& w : words) {
    // The first test keeps a word wider than the line from leaving an empty line before it. At
    // width 20, {Enter} brings the line to 9 characters and {Escape} to 18; {BSpace} would make
    // 27, so it wraps.
    if (out.size() - line_start > 1 && out.size() - line_start + 1 + w.size() > width) {
      out.push_back('\n');
      line_start = out.size();
      out.push_back(' ');
    }
    out.push_back(' ');
    out.append(w);
  }
  out.push_back('\n');
  return out;
}

// Matching is case-sensitive and goes from the table to the computed forms. "M-x" gets through
// function_key_of_name unharmed, because the "x" left after the prefix is no F-key.
std::optional<PcKey> key_of_name(std::string_view name) {
  for (const auto& k : named_keys()) {
    if (k.name == name) return k.key;
  }
  if (auto f = function_key_of_name(name)) return f;
  if (name.size() == 3 && name[0] == 'M' && name[1] == '-') {
    char c = name[2];
    if (c >= 'a' && c <= 'z') return extended_key(alt_letter_scan(c));
    if (c >= '1' && c <= '9') return extended_key(static_cast<uint8_t>(scan::ALT_1 + c - '1'));
    // Zero comes after nine in the scan codes, as on the keyboard's digit row, so it is the tenth
    // code from ALT_1.
    if (c == '0') return extended_key(static_cast<uint8_t>(scan::ALT_1 + 9));
  }
  if (name.size() == 4 && name[0] == '0' && (name[1] == 'x' || name[1] == 'X')) {
    int v = 0;
    // Base 16 parsing takes no "0x" prefix, so it starts past it; "0x1B" becomes character 27, and
    // the end test refuses "0x1G".
    auto [end, ec] = std::from_chars(name.data() + 2, name.data() + 4, v, 16);
    if (ec == std::errc() && end == name.data() + 4) return char_key(static_cast<uint8_t>(v));
  }
  return std::nullopt;
}

std::string script_text_of_key(PcKey key) {
  if (!key.extended()) {
    if (key.ch == '{') return "{{";
    // The space is left out here so that it comes out as {Space} from the table, visible in the
    // text.
    if (key.ch > 0x20 && key.ch < 0x7F) return std::string(1, static_cast<char>(key.ch));
  }
  for (const auto& k : named_keys()) {
    if (k.key == key) return braced(k.name);
  }
  if (key.extended()) {
    uint8_t s = key.scan;
    static constexpr const char* prefixes[] = {"", "S-", "C-", "M-"};
    static constexpr uint8_t bases[] = {scan::F1, scan::SHIFT_F1, scan::CTRL_F1, scan::ALT_F1};
    for (int p = 0; p < 4; ++p) {
      // Each family covers ten consecutive codes, so SHIFT_F1 + 2 is printed as {S-F3}.
      if (s >= bases[p] && s < bases[p] + 10) {
        return braced(std::string(prefixes[p]).append("F").append(std::to_string(s - bases[p] + 1)));
      }
    }
    if (s == scan::F11) return "{F11}";
    if (s == scan::F12) return "{F12}";
    if (char c = letter_of_alt_scan(s)) return std::string("{M-") + c + "}";
    // The remainder turns the tenth digit key back into 0, matching key_of_name.
    if (s >= scan::ALT_1 && s <= scan::ALT_1 + 9) return "{M-" + std::to_string((s - scan::ALT_1 + 1) % 10) + "}";
    return "{scan " + std::to_string(s) + "}";
  }
  static constexpr char hex[] = "0123456789ABCDEF";
  return std::string("{0x") + hex[key.ch >> 4] + hex[key.ch & 15] + "}";
}

void ScriptItems::push_back(const ScriptItem& item) {
  // The row shares its field with the wait ticks, and the column is narrowed to 16 bits, which the
  // parser's limit of 79 fits easily.
  Step step{item.kind, item.key, static_cast<int16_t>(item.col), static_cast<int32_t>(item.row)};
  if (item.kind == ScriptItem::Kind::Paste) {
    // The size before the push is the index the new text will get.
    step.value = static_cast<int32_t>(pastes_.size());
    pastes_.push_back(item.text);
  }
  steps_.push_back(step);
}

void ScriptItems::append(const ScriptItems& more) {
  // Steps are pushed one by one instead of copied raw, because paste indexes count within their
  // own list: with two pastes here already, the first one of more gets index 2.
  for (const ScriptItem& item : more) push_back(item);
}

// Returns a fresh copy, so changing it leaves the script alone. The index is not checked; callers
// must stay below size() or use at().
ScriptItem ScriptItems::operator[](size_t at) const {
  const Step& step = steps_[at];
  if (step.kind == ScriptItem::Kind::Paste) {
    ScriptItem paste(step.kind);
    paste.text = pastes_[static_cast<size_t>(step.value)];
    return paste;
  }
  return ScriptItem(step.kind, step.key, step.value, step.col);
}

ScriptItem ScriptItems::at(size_t at) const {
  if (at >= size()) throw std::out_of_range("ScriptItems::at");
  return (*this)[at];
}

std::optional<std::string> read_key_script_file(const std::string& path, std::istream& standard_input,
                                                std::string* error) {
  auto fail = [&](std::string text) -> std::optional<std::string> {
    if (error) *error = std::move(text);
    return std::nullopt;
  };
  std::string text;
  char buffer[1 << 16];
  // A stream can be endless, of line ends too: what is read is bounded as
  // well as the keys it holds.
  size_t bytes_read = 0;
  // Returns false once a limit is passed. Only the newly appended block is searched for line ends,
  // so earlier text is not scanned again, and the overshoot is at most one buffer.
  auto take = [&](std::streamsize count) {
    size_t start = text.size();
    bytes_read += static_cast<size_t>(count);
    text.append(buffer, static_cast<size_t>(count));
    text.erase(std::remove_if(text.begin() + static_cast<std::ptrdiff_t>(start), text.end(),
                              [](char c) { return c == '\n' || c == '\r'; }),
               text.end());
    return text.size() <= KEY_SCRIPT_LIMIT && bytes_read <= KEY_FILE_BYTES_LIMIT;
  };
  bool within_limit = true;
  if (path == "-") {
    // A short last read sets the stream's fail state but still delivers bytes, so gcount decides
    // whether to go on, not the stream itself.
    while (within_limit && standard_input.read(buffer, sizeof buffer).gcount() > 0) {
      within_limit = take(standard_input.gcount());
    }
    if (standard_input.bad()) return fail("cannot read key file " + path);
  } else {
    int fd = open_named_input_fd(path);
    if (fd < 0) return fail("cannot read key file " + path);
    ssize_t count = 0;
    // The limit is tested before reading again, so an endless input stops with a positive count
    // and is reported as too long, not as unreadable.
    while (within_limit && (count = ::read(fd, buffer, sizeof buffer)) != 0) {
      // A signal can interrupt the read before any data arrives; that is retried, not taken as a
      // failure.
      if (count < 0 && errno == EINTR) continue;
      if (count < 0) break;
      within_limit = take(count);
    }
    ::close(fd);
    if (count < 0) return fail("cannot read key file " + path);
  }
  if (!within_limit) {
    return fail("key file " + path + " is longer than " + std::to_string(KEY_SCRIPT_LIMIT >> 20) + " MiB of keys");
  }
  return text;
}

KeyScript parse_key_script(std::string_view script) {
  KeyScript out;
  size_t i = 0;
  auto fail = [&](std::string message) {
    // Drops the steps parsed so far, so a caller never gets the first half of a bad script.
    out.items.clear();
    out.error = std::move(message);
    return out;
  };
  while (i < script.size()) {
    char c = script[i];
    if (c != '{') {
      // Each byte outside braces is one key, including a lone '}' and any line end still in the
      // text.
      out.items.push_back({ScriptItem::Kind::Key, char_key(static_cast<uint8_t>(c))});
      ++i;
      continue;
    }
    // Must come before the search for '}': "{{}" is the two keys '{' and '}', not a name.
    if (i + 1 < script.size() && script[i + 1] == '{') {
      out.items.push_back({ScriptItem::Kind::Key, char_key('{')});
      i += 2;
      continue;
    }
    // The first '}' ends the token, so "{paste a}b}" pastes "a" and then types 'b' and '}'.
    size_t close = script.find('}', i + 1);
    if (close == std::string_view::npos) return fail("unterminated key name: " + std::string(script.substr(i)));
    std::string_view name = script.substr(i + 1, close - i - 1);
    std::string token = braced(name);
    i = close + 1;
    if (name.starts_with("paste ")) {
      ScriptItem paste(ScriptItem::Kind::Paste);
      paste.text = std::string(name.substr(6));
      out.items.push_back(paste);
      continue;
    }
    if (name.starts_with("click ")) {
      std::string_view args = name.substr(6);
      size_t sp = args.find(' ');
      int row = 0, col = 0;
      // Exactly one blank may separate the numbers, since parse_int refuses a leading one. "{click
      // 6 51}" gives row 6, column 51.
      if (sp == std::string_view::npos || !parse_int(args.substr(0, sp), row) || !parse_int(args.substr(sp + 1), col) ||
          row < 0 || row > 24 || col < 0 || col > 79) {
        return fail("bad click (want {click ROW COL}, row 0-24, column 0-79): " + token);
      }
      out.items.push_back({ScriptItem::Kind::Click, {}, row, col});
    } else if (name.starts_with("wait ")) {
      int ticks = 0;
      // parse_int accepts a minus sign, hence the separate test; a wait of 0 is allowed.
      if (!parse_int(name.substr(5), ticks) || ticks < 0) return fail("bad wait (want {wait TICKS}): " + token);
      out.items.push_back({ScriptItem::Kind::Wait, {}, ticks, 0});
    } else if (name == "C-c") {
      out.items.push_back({ScriptItem::Kind::Interrupt, {}, 0, 0});
    } else if (name == "NumLock") {
      out.items.push_back({ScriptItem::Kind::ToggleNumLock, {}, 0, 0});
    } else if (name == "CapsLock") {
      out.items.push_back({ScriptItem::Kind::ToggleCapsLock, {}, 0, 0});
    } else if (name == "ScrollLock") {
      out.items.push_back({ScriptItem::Kind::ToggleScrollLock, {}, 0, 0});
    } else if (auto key = key_of_name(name)) {
      // Reached only after the action names, so C-c is an interrupt step and not a key. An empty
      // "{}" matches nothing and ends in the error below.
      out.items.push_back({ScriptItem::Kind::Key, *key});
    } else {
      return fail("unknown key name: " + token);
    }
  }
  return out;
}

}  // namespace korvane
