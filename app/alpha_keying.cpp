// ALPHA keying.
#include "app/alpha_keying.h"

#include <string>

#include "app/calculator.h"
#include "calc/entry.h"
#include "machine/program_memory.h"
#include "names/tones.h"
#include "screen/face.h"

namespace korvane {

void alpha_key_char(Calculator& c, uint8_t ch) {
  std::string& t = c.st.entry_text;
  if (!c.st.entry_active) {
    c.st.entry_active = true;
    t.clear();
  }
  if (t.size() >= CalcState::ALPHA_MAX) {
    error_tone(c.console);
    t.resize(CalcState::ALPHA_MAX);
  }
  t += static_cast<char>(ch);
  c.st.flags[flag::ALPHA_INPUT] = 1;
  show_alpha_display(c, t);
  c.screen.set_cursor(DISPLAY_ROW, DISPLAY_COL + static_cast<int>(std::min<size_t>(t.size(), DISPLAY_CELLS - 1)));
}

void alpha_backspace(Calculator& c) {
  std::string& t = c.st.entry_text;
  size_t keyed = c.st.entry_active ? t.size() : 0;
  if (c.flag(flag::PRGM) && keyed <= 1) {
    // In program mode the last keyed character takes the entry with it, and
    // the Backspace then asks to delete the current line.
    clear_entry(c, c);
    show_alpha_display(c, "");
    delete_line_with_question(c, c);
    return;
  }
  if (keyed == 0) {
    // Nothing keyed: Backspace removes the last character of ALPHA itself.
    if (!c.st.alpha.empty()) c.st.alpha.pop_back();
    show_alpha_display(c, c.st.alpha);
    return;
  }
  t.pop_back();
  show_alpha_display(c, t);
}

void commit_alpha_entry(Calculator& c) {
  if (!c.st.entry_active) return;
  std::string text = c.st.entry_text;
  clear_entry(c, c);
  if (c.flag(flag::PRGM)) {
    bool append = c.flag(flag::ALPHA_APPEND);
    c.st.flags[flag::ALPHA_APPEND] = 0;
    record_line(c, c, append ? '@' : 'A', text);
    return;
  }
  c.st.alpha = c.print_state.trace_input = text;
}

void alpha_append(Calculator& c) {
  if (c.flag(flag::PRGM)) {
    c.st.flags[flag::ALPHA_APPEND] = 1;
    return;
  }
  c.st.entry_text = c.st.alpha;
  c.st.entry_active = true;
  show_alpha_display(c, c.st.entry_text);
}

}  // namespace korvane
