// Paste into the calculator and copy out of it.
#include "app/clipboard.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "app/alpha_keying.h"
#include "app/calculator.h"
#include "calc/display.h"
#include "calc/entry.h"
#include "calc/functions_alpha.h"
#include "console/paste_collector.h"
#include "machine/format.h"
#include "machine/stack.h"
#include "names/tones.h"
#include "program/runner.h"
#include "screen/face.h"
#include "screen/windows.h"
#include "text/cp437.h"

namespace korvane {
namespace {

bool is_blank(char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n'; }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return text;
}

bool in_alpha_mode(const Calculator& c) { return is_alpha(c.st.keyboard_mode); }

void refuse(Calculator& c) { error_tone(c.console); }

void paste_number(Calculator& c, std::string_view text) {
  std::optional<double> value =
      c.st.base == 10 ? parse_pasted_number(text, c.flag(flag::RADIX_DOT)) : parse_pasted_integer(text, c.st.base);
  if (!value) return refuse(c);
  finish_entry(c, c);  // digits keyed before the paste are a number of their own
  if (c.st.stack_lift) lift_stack(c.st);
  set_x(c.st, *value);
  c.st.stack_lift = true;
  show_stack_window(c);
  show_x(c, c);
}

void paste_alpha(Calculator& c, std::string_view text) {
  text = without_final_line_ends(text);
  std::string bytes = utf8_to_cp437(text);
  // A character without a code page 437 byte comes back as '?': refuse, unless it was one.
  if (std::count(bytes.begin(), bytes.end(), '?') != std::count(text.begin(), text.end(), '?')) return refuse(c);
  for (char ch : bytes) {
    if (static_cast<uint8_t>(ch) < 0x20) return refuse(c);
  }
  commit_alpha_entry(c);
  append_to_alpha(c, c, bytes);
  show_alpha_display(c, c.st.alpha);
}

}  // namespace

std::optional<double> parse_pasted_number(std::string_view text, bool radix_is_dot) {
  text = trimmed(text);
  const char radix = radix_is_dot ? '.' : ',';
  const char grouping = radix_is_dot ? ',' : '.';
  std::string number;
  size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) number += text[i++];
  bool digits = false, point = false;
  // Grouping marks stand only between groups of three digits left of the
  // radix mark (1,234,567.5), the first group one to three digits long.
  size_t group = 0;  // digits before the radix mark since the last grouping mark
  bool grouped = false;
  auto group_ends_well = [&] { return grouped ? group == 3 : group >= 1 && group <= 3; };
  for (; i < text.size(); ++i) {
    char ch = text[i];
    if (std::isdigit(static_cast<unsigned char>(ch))) {
      number += ch;
      digits = true;
      if (!point) ++group;
    } else if (ch == radix && !point) {
      if (grouped && group != 3) return std::nullopt;
      number += '.';
      point = true;
    } else if (ch == grouping && !point) {
      if (!group_ends_well()) return std::nullopt;
      grouped = true;
      group = 0;
    } else {
      break;
    }
  }
  if (!digits || (grouped && !point && group != 3)) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    number += 'e';
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) number += text[i++];
    bool exponent = false;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i, exponent = true)
      number += text[i];
    if (!exponent) return std::nullopt;
  }
  if (i != text.size()) return std::nullopt;
  errno = 0;
  double value = std::strtod(number.c_str(), nullptr);
  if (!std::isfinite(value) || (errno == ERANGE && value != 0)) return std::nullopt;
  return value;
}

std::optional<double> parse_pasted_integer(std::string_view text, int base) {
  text = trimmed(text);
  uint64_t value = 0;
  // from_chars reads digits alone: no sign, no blank, no 0x.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  // A number the base cannot show would take X back to decimal, cleared.
  if (!base_text(static_cast<double>(value), base)) return std::nullopt;
  return static_cast<double>(value);
}

void paste_at_keyboard(Calculator& c, std::string_view text, bool refused) {
  if (refused || text.size() > PASTE_LIMIT || c.flag(flag::PRGM)) return refuse(c);
  if (in_alpha_mode(c)) paste_alpha(c, text);
  else paste_number(c, text);
}

std::string copy_text(const Calculator& c) {
  // While a number or a text is keyed, the display shows it: that is copied.
  if (c.st.entry_active) return std::string(trimmed(c.st.entry_text));
  if (in_alpha_mode(c)) return c.st.alpha;
  std::string text = x_display_text(c.st);
  std::string_view t = trimmed(text);
  return std::string(t);
}

void copy_to_clipboard(Calculator& c) {
  c.console.copy_to_clipboard(copy_text(c));
  show_prompt_line(c, "Copied");
  c.console.wait_ticks(9);
  show_prompt_line(c, "");
}

}  // namespace korvane
