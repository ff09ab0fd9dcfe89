// Key reading, letter questions and the file name prompt.
#include "tools/keyinstall/screen_input.h"

#include <algorithm>
#include <utility>

#include "console/paste_collector.h"
#include "tools/keyinstall/control_keys.h"

namespace korvane::keyinstall {
namespace {

using namespace control_key;
// Turns console events into keys, single-letter answers and a typed file name. read_key_for
// translates one event, read_key repeats it until a key arrives, and ask_letter filters those keys
// against a set of answers. ask_file_name waits for events itself, since it also takes pastes,
// which the key readers pass over. It redraws the field from the name before each wait, so an edit
// only has to change the string.
constexpr size_t MAX_FILE_NAME = 64;

// A pasted name is typed in up to the name's length (a line end copied with it
// is dropped); a paste with anything that cannot be typed is refused whole.
void paste_into_name(Console& console, std::string& name, const InputEvent& paste) {
  std::string_view text = without_final_line_ends(paste.text);
  bool typable = !paste.refused;
  // The range matches what can be typed by hand, 32 to 126. Bytes of 128 and above fail it whether
  // char is signed or not.
  for (char ch : text) typable = typable && ch >= 32 && ch < 127;
  if (!typable) {
    console.tone(475, 4);
    return;
  }
  // An overlong paste is cut, not refused: with 60 characters present, only 4 more are taken. The
  // min keeps the unsigned subtraction from wrapping.
  name.append(text.substr(0, MAX_FILE_NAME - std::min(MAX_FILE_NAME, name.size())));
}

}  // namespace

std::optional<PcKey> read_key_for(Console& console, int timeout_ticks) {
  // There is a single wait, so a paste also ends in nullopt, possibly well before the time is up.
  std::optional<InputEvent> event = console.wait_event(timeout_ticks);
  if (!event) return std::nullopt;
  if (event->kind == InputEvent::Kind::Key) return event->key;
  if (event->kind == InputEvent::Kind::Interrupt) return char_key(CTRL_C);
  return std::nullopt;
}

PcKey read_key(Console& console) {
  for (;;) {
    if (std::optional<PcKey> key = read_key_for(console, -1)) return *key;
  }
}

char ask_letter(Console& console, int row, int col, std::string_view question, uint8_t attr, std::string_view answers,
                char enter_answer) {
  TextScreen& screen = console.screen();
  screen.attr = attr;
  screen.write_text(row, col, question);
  int answer_col = col + static_cast<int>(question.size());
  screen.set_cursor(row, answer_col);
  for (;;) {
    PcKey key = read_key(console);
    if (key.extended()) continue;
    char letter = key.ch == ENTER ? enter_answer : static_cast<char>(upper_case(key.ch));
    if (letter != 0 && answers.find(letter) != std::string_view::npos) {
      screen.write_text(row, answer_col, std::string_view(&letter, 1));
      screen.set_cursor(row, answer_col + 1);
      return letter;
    }
  }
}

std::string ask_file_name(Console& console, uint8_t attr) {
  static constexpr std::string_view QUESTION = "Enter name of binary file to install: ";
  static constexpr int FIRST_COL = static_cast<int>(QUESTION.size());
  TextScreen& screen = console.screen();
  screen.attr = attr;
  screen.write_text(0, 0, QUESTION);
  // A long name goes on into the next row, as console input does.
  auto cell_of = [](size_t i) {
    // The question is 38 characters long, so on an 80-column screen the character at index 42 is
    // the first one in row 1.
    int at = FIRST_COL + static_cast<int>(i);
    return std::pair(at / TextScreen::COLS, at % TextScreen::COLS);
  };
  std::string name;
  for (;;) {
    // The loop runs one cell past the longest name, because the cursor stands there when the name
    // is full. Drawing blanks after the name wipes characters that were just deleted.
    for (size_t i = 0; i <= MAX_FILE_NAME; ++i) {
      auto [row, col] = cell_of(i);
      screen.at(row, col) = Cell{static_cast<uint8_t>(i < name.size() ? name[i] : ' '), attr};
    }
    auto [cursor_row, cursor_col] = cell_of(name.size());
    screen.set_cursor(cursor_row, cursor_col);
    std::optional<InputEvent> event = console.wait_event();
    if (!event) continue;
    if (event->kind == InputEvent::Kind::Paste) {
      paste_into_name(console, name, *event);
      continue;
    }
    if (event->kind != InputEvent::Kind::Key && event->kind != InputEvent::Kind::Interrupt) continue;
    PcKey key = event->kind == InputEvent::Kind::Key ? event->key : char_key(CTRL_C);
    if (key.extended()) continue;
    if (key.ch == ENTER) return name;
    if (key.ch == BACKSPACE) {
      if (!name.empty()) name.pop_back();
    } else if (key.ch == ESCAPE) {
      // Escape only empties the field; Enter is the one way out of the loop.
      name.clear();
    } else if (key.ch >= 32 && key.ch < 127 && name.size() < MAX_FILE_NAME) {
      name += static_cast<char>(key.ch);
    }
  }
}

}  // namespace korvane::keyinstall
