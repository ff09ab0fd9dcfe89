// zento's own commands: undo and redo, go to a line, save and go on, and the
// help screen with the key table.
#include <algorithm>
#include <charconv>

#include "names/tones.h"
#include "tools/zento/editor.h"
#include "tools/zento/text_file.h"

namespace korvane::zento {
namespace {

// Runs the commands that zento adds to the classic set. Undo and redo replay steps from the
// history and then compare its state with the one noted at the last save, which decides whether
// the text counts as changed. Saving is what moves that noted state. The help screen runs its own
// key loop over the text rows until Esc or Ctrl+C.
constexpr uint8_t ESCAPE = 27, CTRL_C = 3;
constexpr uint8_t HELP_ATTR = 0x07;

// The result points into the caller's string, which has to outlive it.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

void Editor::undo() {
  text_.record_into(nullptr);  // replaying a step makes no step of its own
  if (!history_.undo(text_, cursor_)) refusal_tone(console_);
  // Undoing past a save marks the text changed, and redoing back to the saved step clears the
  // mark, since the step keeps its serial.
  text_.set_changed(history_.state() != saved_state_);
}

void Editor::redo() {
  text_.record_into(nullptr);
  if (!history_.redo(text_, cursor_)) refusal_tone(console_);
  text_.set_changed(history_.state() != saved_state_);
}

void Editor::go_to_line() {
  std::optional<std::string> answer = ask_line("Line: ");
  if (!answer) return;
  std::string_view digits = trimmed(*answer);
  if (digits.empty()) return;
  // Signs and letters are refused with a tone, so from_chars below sees digits only.
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    refusal_tone(console_);
    return;
  }
  // A number past the end, however many digits it has, is the last line.
  size_t number = text_.line_count();
  size_t parsed = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), parsed);
  // On overflow from_chars reports an error and number stays the last line. In a text of 5 lines,
  // "12" gives 5, hence index 4; "0" is raised to 1, hence index 0.
  if (error == std::errc() && end == digits.data() + digits.size()) number = std::min(parsed, number);
  jump({std::max<size_t>(number, 1) - 1, 0});
}

void Editor::save_and_go_on() {
  std::string error = write_file(path_, text_.bytes());
  if (!error.empty()) {
    message_ = error;  // the text stays as it is, still changed
    return;
  }
  text_.set_changed(false);
  saved_state_ = history_.state();
  is_new_ = false;
  message_ = "Saved " + path_;
}

void Editor::show_help() {
  TextScreen& screen = console_.screen();
  // The test keeps the unsigned subtraction from wrapping when the help is shorter than the
  // screen.
  size_t last_top = help_lines_.size() > static_cast<size_t>(TEXT_ROWS) ? help_lines_.size() - TEXT_ROWS : 0;
  size_t top = 0;
  for (;;) {
    show_on_status_row("Keys of this zento    Up Down PgUp PgDn Home End: scroll    Esc: back", 1);
    for (int row = 0; row < TEXT_ROWS; ++row) {
      screen.fill_chars(TEXT_TOP + row, 0, TextScreen::COLS, ' ');
      screen.fill_attr(TEXT_TOP + row, 0, TextScreen::COLS, HELP_ATTR);
      size_t index = top + static_cast<size_t>(row);
      if (index >= help_lines_.size()) continue;
      screen.attr = HELP_ATTR;
      screen.write_text(TEXT_TOP + row, 0, std::string_view(help_lines_[index]).substr(0, TextScreen::COLS));
    }
    screen.hide_cursor();
    PcKey key = read_prompt_key();
    if (!key.extended()) {
      if (key.ch == ESCAPE || key.ch == CTRL_C) return;
      continue;
    }
    // One row less than the screen, so a line of the old page stays visible.
    size_t page = TEXT_ROWS - 1;
    switch (key.scan) {
      case scan::UP: top = top > 0 ? top - 1 : 0; break;
      case scan::DOWN: top = std::min(top + 1, last_top); break;
      case scan::PGUP: top = top > page ? top - page : 0; break;
      case scan::PGDN: top = std::min(top + page, last_top); break;
      case scan::HOME: top = 0; break;
      case scan::END: top = last_top; break;
      default: break;
    }
  }
}

}  // namespace korvane::zento
