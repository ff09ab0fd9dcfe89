// The editor's key loop, its command table, the prompts and leaving.
#include "tools/zento/editor.h"

#include <algorithm>

#include "text/cp437.h"
#include "tools/keyinstall/screen_input.h"
#include "tools/zento/key_help.h"
#include "tools/zento/text_file.h"

namespace korvane::zento {
namespace {

// Runs the editor's event loop: run() draws, waits for an event and passes it to the key, click or
// paste handler until done_ is set. Keys collect in pending_ until the bindings either name a
// command, which is looked up in COMMANDS and called on the Editor, or show that nothing fits.
// Keys and pastes are bracketed by start_step and finish_step, so their edits reach the history as
// one step. Prompts wait for their own events inside a running command, and the outer loop stands
// still meanwhile.
constexpr uint8_t CTRL_C = 3, ENTER = 13, ESCAPE = 27, BACKSPACE = 8;

struct CommandRow {
  uint8_t code;
  void (*run)(Editor&);
  bool keeps_column = false;  // a vertical move: the column it aims for stays
};

// Every named command and what runs it.
constexpr CommandRow COMMANDS[] = {
    {NEW_LINE, [](Editor& e) { e.new_line(); }},
    {CHARACTER_LEFT, [](Editor& e) { e.character_left(); }},
    {CHARACTER_RIGHT, [](Editor& e) { e.character_right(); }},
    {WORD_LEFT, [](Editor& e) { e.word_left(); }},
    {WORD_RIGHT, [](Editor& e) { e.word_right(); }},
    {LINE_UP, [](Editor& e) { e.line_up(); }, true},
    {LINE_DOWN, [](Editor& e) { e.line_down(); }, true},
    {SCROLL_UP, [](Editor& e) { e.scroll_up(); }, true},
    {SCROLL_DOWN, [](Editor& e) { e.scroll_down(); }, true},
    {PAGE_UP, [](Editor& e) { e.page_up(); }, true},
    {PAGE_DOWN, [](Editor& e) { e.page_down(); }, true},
    {CURSOR_TO_LEFT_SIDE, [](Editor& e) { e.cursor_to_left_side(); }},
    {CURSOR_TO_RIGHT_SIDE, [](Editor& e) { e.cursor_to_right_side(); }},
    {TOP_OF_SCREEN, [](Editor& e) { e.top_of_screen(); }, true},
    {BOTTOM_OF_SCREEN, [](Editor& e) { e.bottom_of_screen(); }, true},
    {TOP_OF_WINDOW, [](Editor& e) { e.top_of_window(); }},
    {BOTTOM_OF_WINDOW, [](Editor& e) { e.bottom_of_window(); }},
    {TOP_OF_BLOCK, [](Editor& e) { e.top_of_block(); }},
    {BOTTOM_OF_BLOCK, [](Editor& e) { e.bottom_of_block(); }},
    {PREVIOUS_CURSOR_POSITION, [](Editor& e) { e.previous_cursor_position(); }},
    {JUMP_TO_MARKER_0, [](Editor& e) { e.jump_to_marker(0); }},
    {JUMP_TO_MARKER_0 + 1, [](Editor& e) { e.jump_to_marker(1); }},
    {JUMP_TO_MARKER_0 + 2, [](Editor& e) { e.jump_to_marker(2); }},
    {JUMP_TO_MARKER_0 + 3, [](Editor& e) { e.jump_to_marker(3); }},
    {TOGGLE_INSERT_MODE, [](Editor& e) { e.toggle_insert_mode(); }, true},
    {INSERT_LINE, [](Editor& e) { e.insert_line(); }},
    {DELETE_LINE, [](Editor& e) { e.delete_line(); }},
    {DELETE_LINE_RIGHT, [](Editor& e) { e.delete_line_right(); }},
    {DELETE_RIGHT_WORD, [](Editor& e) { e.delete_right_word(); }},
    {DELETE_CURRENT_CHARACTER, [](Editor& e) { e.delete_current_character(); }},
    {DELETE_LEFT_CHARACTER, [](Editor& e) { e.delete_left_character(); }},
    {BEGIN_BLOCK, [](Editor& e) { e.begin_block(); }},
    {END_BLOCK, [](Editor& e) { e.end_block(); }},
    {MARK_CURRENT_WORD, [](Editor& e) { e.mark_current_word(); }},
    {TOGGLE_BLOCK_DISPLAY, [](Editor& e) { e.toggle_block_display(); }, true},
    {SET_MARKER_0, [](Editor& e) { e.set_marker(0); }, true},
    {SET_MARKER_0 + 1, [](Editor& e) { e.set_marker(1); }, true},
    {SET_MARKER_0 + 2, [](Editor& e) { e.set_marker(2); }, true},
    {SET_MARKER_0 + 3, [](Editor& e) { e.set_marker(3); }, true},
    {COPY_BLOCK, [](Editor& e) { e.copy_block(); }},
    {MOVE_BLOCK, [](Editor& e) { e.move_block(); }},
    {DELETE_BLOCK, [](Editor& e) { e.delete_block(); }},
    {READ_FILE_INTO_WINDOW, [](Editor& e) { e.read_file_into_window(); }},
    {WRITE_BLOCK_TO_FILE, [](Editor& e) { e.write_block_to_file(); }, true},
    {PRINT_MARKED_BLOCK, [](Editor& e) { e.print_marked_block(); }, true},
    {EXIT_EDITOR, [](Editor& e) { e.exit_editor(); }, true},
    {TAB, [](Editor& e) { e.tab(); }},
    {TOGGLE_AUTOINDENT_MODE, [](Editor& e) { e.toggle_autoindent_mode(); }, true},
    {TOGGLE_FIXED_TABS, [](Editor& e) { e.toggle_fixed_tabs(); }, true},
    {RESTORE_LINE, [](Editor& e) { e.restore_line(); }},
    {FIND_PATTERN, [](Editor& e) { e.find_pattern(); }},
    {FIND_AND_REPLACE, [](Editor& e) { e.find_and_replace(); }},
    {FIND_NEXT, [](Editor& e) { e.find_next(); }},
    {INSERT_CONTROL_CHAR, [](Editor& e) { e.insert_control_char(); }},
    {UNDO, [](Editor& e) { e.undo(); }},
    {REDO, [](Editor& e) { e.redo(); }},
    {GO_TO_LINE, [](Editor& e) { e.go_to_line(); }},
    {SAVE_AND_GO_ON, [](Editor& e) { e.save_and_go_on(); }, true},
    {SHOW_HELP, [](Editor& e) { e.show_help(); }, true},
    {REPAINT, [](Editor& e) { e.repaint(); }, true},
};

const CommandRow* command_row(int code) {
  for (const CommandRow& row : COMMANDS) {
    if (row.code == code) return &row;
  }
  return nullptr;
}

// Only TEXT is raised to upper case, so SUFFIX must be given in upper case: demo.pgm matches
// ".PGM", while a suffix ".pgm" would match nothing.
bool ends_with_ignoring_case(std::string_view text, std::string_view suffix) {
  if (suffix.size() > text.size()) return false;
  for (size_t i = 0; i < suffix.size(); ++i) {
    char a = text[text.size() - suffix.size() + i], b = suffix[i];
    if (a >= 'a' && a <= 'z') a = static_cast<char>(a - 'a' + 'A');
    if (a != b) return false;
  }
  return true;
}

}  // namespace

LineEnd default_line_end(std::string_view path) {
  return ends_with_ignoring_case(path, ".PGM") ? LineEnd::CrLf : LineEnd::Lf;
}

Editor::Editor(Console& console, const CommandSet& keys, EditorFile file, std::string notice)
    : console_(console),
      keys_(keys),
      path_(std::move(file.path)),
      text_(std::move(file.text)),
      is_new_(file.is_new),
      new_line_end_(file.new_line_end),
      message_(std::move(notice)),
      help_lines_(key_table(keys)) {
  // The text is given the addresses of these members, so this Editor must stay where it was built
  // while the text is in use; a moved Editor would leave the text pointing at the old object.
  text_.follow(&cursor_);
  text_.follow(&block_begin_);
  text_.follow(&block_end_);
  text_.follow(&previous_);
  for (Position& marker : markers_) text_.follow(&marker);
  if (message_.empty() && is_new_) message_ = "New file " + path_;
  take_snapshot();
}

void Editor::run() {
  while (!done_) {
    draw();
    std::optional<InputEvent> event = console_.wait_event();
    if (!event) continue;
    switch (event->kind) {
      case InputEvent::Kind::Key: handle_key(event->key); break;
      // With the default bindings ^C is the secondary key of PAGE_DOWN, so an interrupt must not
      // end the program.
      case InputEvent::Kind::Interrupt: handle_key(char_key(CTRL_C)); break;  // Ctrl+C is a key here
      case InputEvent::Kind::Click: handle_click(event->row, event->col); break;
      case InputEvent::Kind::Paste: handle_paste(*event); break;
    }
  }
}

void Editor::handle_click(int row, int col) {
  message_.clear();
  if (row < TEXT_TOP) return;
  size_t line = std::min(top_ + static_cast<size_t>(row - TEXT_TOP), text_.line_count() - 1);
  cursor_ = {line, std::min(left_ + static_cast<size_t>(col), text_.length(line))};
  wanted_col_ = cursor_.col;
  typing_run_ = false;
  take_snapshot();
  keep_cursor_in_view();
}

// Returns one line more than there are breaks: a, CR LF, b gives two lines, and a, LF gives a and
// an empty line. The last line keeps its default end. The result is never empty, even for empty
// input, and ask_line relies on that when it takes front().
Piece pasted_lines(std::string_view utf8, LineEnd line_break) {
  std::string bytes = utf8_to_cp437(utf8);
  Piece lines;
  lines.emplace_back();
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\r' && bytes[i] != '\n') {
      lines.back().bytes += bytes[i];
      continue;
    }
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;  // CR LF is one break
    lines.back().end = line_break;
    lines.emplace_back();
  }
  return lines;
}

void Editor::handle_paste(const InputEvent& paste) {
  message_.clear();
  // A half-typed sequence such as ^K is dropped, or the next key after the paste could complete
  // it.
  pending_.clear();
  if (paste.refused) {
    message_ = "Paste too long: nothing taken";
    return;
  }
  Position before = cursor_;
  start_step();
  cursor_ = text_.insert(cursor_, pasted_lines(paste.text, line_break()));
  finish_step(before, false);
  wanted_col_ = cursor_.col;
  take_snapshot();
  keep_cursor_in_view();
}

void Editor::handle_key(PcKey key) {
  message_.clear();
  KeySequence bytes = bytes_of_key(key);
  // Must be read before the append. It tells a lone character from one that follows a prefix:
  // after ^K, an unbound second key is swallowed instead of being typed.
  bool first_key = pending_.empty();
  pending_.append(bytes.begin(), bytes.end());
  std::span<const uint8_t> typed(reinterpret_cast<const uint8_t*>(pending_.data()), pending_.size());
  KeyBindings::Result result = keys_.match(typed);
  // The bytes stay in pending_ for the next key: ^K alone is {11} and partial, then B makes {11,
  // 66}, which by default is BEGIN_BLOCK.
  if (result.kind == KeyBindings::Match::Partial) return;
  pending_.clear();
  Position before = cursor_;
  bool typed_a_character = false;
  start_step();
  // A command may open a prompt and so wait on the console, which can throw a hangup partway
  // through. The step is closed before the exception goes on.
  try {
    if (result.kind == KeyBindings::Match::Command) {
      run_command(result.code);
    } else if (first_key && !key.extended() && (key.ch >= 32 && key.ch != 127)) {
      type_byte(key.ch);
      wanted_col_ = cursor_.col;
      typed_a_character = true;
    }
  } catch (...) {
    finish_step(before, false);  // what a command did before the run ended stays one step
    throw;
  }
  finish_step(before, typed_a_character);
  take_snapshot();
  keep_cursor_in_view();
}

void Editor::run_command(int code) {
  const CommandRow* row = command_row(code);
  if (row == nullptr) return;  // a code without a name does nothing
  row->run(*this);
  // Commands without keeps_column set a new target column; the others leave the old one, so
  // passing a short line does not lose it.
  if (!row->keeps_column) wanted_col_ = cursor_.col;
  keep_cursor_in_view();
}

void Editor::finish_step(Position cursor_before, bool typed) {
  // Recording stops before the list is moved away. The history gets the old typing_run_, which
  // tells whether the previous step was typing too, so the flag may be replaced only afterwards. A
  // key that edits nothing records no step, but a command still ends the run because TYPED is
  // false.
  text_.record_into(nullptr);
  if (!step_edits_.empty()) history_.record({std::move(step_edits_), cursor_before, cursor_, typed}, typing_run_);
  step_edits_.clear();
  typing_run_ = typed;
}

void Editor::take_snapshot() {
  // While the cursor stays on its line and the line count is the same, the old copy is kept, so it
  // holds the line as it was before being edited there. A changed count may shift the numbering
  // and takes a fresh copy.
  if (snapshot_.line == cursor_.line && snapshot_.line_count == text_.line_count()) return;
  snapshot_ = {cursor_.line, text_.line_count(), text_.line(cursor_.line).bytes};
}

void Editor::keep_cursor_in_view() {
  if (cursor_.line < top_) top_ = cursor_.line;
  if (cursor_.line >= top_ + TEXT_ROWS) top_ = cursor_.line - TEXT_ROWS + 1;
  if (cursor_.col < left_) left_ = cursor_.col;
  if (cursor_.col >= left_ + TEXT_COLS) left_ = cursor_.col - TEXT_COLS + 1;
}

void Editor::jump(Position to) {
  // TO is a copy, so jump(previous_) exchanges the two positions instead of losing one.
  previous_ = cursor_;
  previous_set_ = true;
  cursor_ = to;
}

// ---- Prompts

PcKey Editor::read_prompt_key() { return keyinstall::read_key(console_); }

std::optional<std::string> Editor::ask_line(std::string_view question, const std::string& initial) {
  std::string answer = initial;
  bool fresh = !initial.empty();  // the first character typed replaces the offered answer
  TextScreen& screen = console_.screen();
  for (;;) {
    show_on_status_row(question, 0);
    int field = static_cast<int>(question.size());
    int width = TextScreen::COLS - field - 1;
    // A long answer shows its tail, with one column kept for the cursor. With 80 columns and a
    // question of 6 characters, width is 73, so an answer of 75 is shown from index 2.
    size_t shown_from = answer.size() > static_cast<size_t>(width) ? answer.size() - width : 0;
    for (size_t i = shown_from; i < answer.size(); ++i) {
      screen.at(STATUS_ROW, field + static_cast<int>(i - shown_from)) =
          Cell{static_cast<uint8_t>(answer[i]), STATUS_ATTR};
    }
    screen.set_cursor(STATUS_ROW, field + static_cast<int>(answer.size() - shown_from));
    std::optional<InputEvent> event = console_.wait_event();
    if (!event || event->kind == InputEvent::Kind::Click) continue;
    if (event->kind == InputEvent::Kind::Paste) {
      if (fresh) answer.clear();
      fresh = false;
      // An answer is one line: the first line of the paste.
      if (!event->refused) answer += pasted_lines(event->text, LineEnd::None).front().bytes;
      continue;
    }
    PcKey key = event->kind == InputEvent::Kind::Key ? event->key : char_key(CTRL_C);
    if (key.extended()) continue;
    if (key.ch == ENTER) return answer;
    // No value means cancelled, which differs from Enter on an empty answer.
    if (key.ch == ESCAPE) return std::nullopt;
    if (key.ch == BACKSPACE || key.ch == 127) {
      if (fresh) answer.clear();
      if (!answer.empty()) answer.pop_back();
    } else if (key.ch >= 32) {
      if (fresh) answer.clear();
      answer += static_cast<char>(key.ch);
    }
    fresh = false;
  }
}

// Keys other than Y, N and Esc are ignored, so the call ends only on one of these or by an
// exception. No value stands for Esc; a caller must test for it before reading the answer.
std::optional<bool> Editor::ask_yes_no(std::string_view question) {
  show_on_status_row(question, 0);
  console_.screen().set_cursor(STATUS_ROW, static_cast<int>(question.size()) + 1);
  for (;;) {
    PcKey key = read_prompt_key();
    if (key.extended()) continue;
    if (key.ch == 'y' || key.ch == 'Y') return true;
    if (key.ch == 'n' || key.ch == 'N') return false;
    if (key.ch == ESCAPE) return std::nullopt;
  }
}

// ---- Leaving

void Editor::exit_editor() {
  if (!text_.changed()) {
    done_ = true;
    return;
  }
  draw();
  std::optional<bool> save = ask_yes_no("Save changes? (Y/N)");
  if (!save) return;  // Esc: back to the text
  if (*save) {
    std::string error = write_file(path_, text_.bytes());
    if (!error.empty()) {
      // done_ stays false, so run() goes on with this message set.
      message_ = error;  // the text stays in the editor
      return;
    }
  }
  done_ = true;
}

}  // namespace korvane::zento
