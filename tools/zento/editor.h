// The full-screen editor: the text, the cursor and view, the modes, blocks
// and markers, and the commands the key table names.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "tools/zento/commands.h"
#include "tools/zento/history.h"
#include "tools/zento/key_bindings.h"
#include "tools/zento/text.h"

namespace korvane::zento {

// Screen rows: the status line on top, the text below.
constexpr int STATUS_ROW = 0;
constexpr int TEXT_TOP = 1;
constexpr int TEXT_ROWS = TextScreen::ROWS - TEXT_TOP;
constexpr int TEXT_COLS = TextScreen::COLS;
constexpr size_t FIXED_TAB_WIDTH = 8;
constexpr uint8_t STATUS_ATTR = 0x70;  // the status line, its messages and prompts

struct EditorFile {
  std::string path;
  Text text;
  bool is_new = false;                 // no file yet: created on save
  LineEnd new_line_end = LineEnd::Lf;  // for line breaks in a text that has none yet
};

// The lines of a paste: UTF-8 as code page 437, CR LF, LF and CR as line
// breaks of the given kind.
Piece pasted_lines(std::string_view utf8, LineEnd line_break);

// The line end a new file's line breaks get: CR LF for program files (.PGM,
// as the calculator writes them), else LF.
LineEnd default_line_end(std::string_view path);

class Editor {
 public:
  Editor(Console& console, const CommandSet& keys, EditorFile file, std::string notice = {});
  Editor(const Editor&) = delete;
  Editor& operator=(const Editor&) = delete;

  // Edits until Exit editor ends the session. The console's exceptions (the
  // end of a key script, a hang-up) pass through.
  void run();
  // One key as typed: a command, part of one, or a character.
  void handle_key(PcKey key);
  // A click on a text cell puts the cursor there (at the line end past it).
  void handle_click(int row, int col);
  // A paste (UTF-8, one event) is inserted at the cursor as code page 437,
  // its line breaks as the text's own.
  void handle_paste(const InputEvent& paste);
  // Draws the status line and the text as they are now.
  void draw();
  bool done() const { return done_; }

  const Text& text() const { return text_; }
  const std::string& path() const { return path_; }
  Position cursor() const { return cursor_; }
  bool insert_mode() const { return insert_; }
  bool autoindent() const { return autoindent_; }
  bool fixed_tabs() const { return fixed_tabs_; }
  const std::string& message() const { return message_; }

  void run_command(int code);

  // Movement.
  void character_left();
  void character_right();
  void word_left();
  void word_right();
  void line_up();
  void line_down();
  void scroll_up();
  void scroll_down();
  void page_up();
  void page_down();
  void cursor_to_left_side();
  void cursor_to_right_side();
  void top_of_screen();
  void bottom_of_screen();
  void top_of_window();
  void bottom_of_window();
  void top_of_block();
  void bottom_of_block();
  void previous_cursor_position();
  void jump_to_marker(int marker);
  void set_marker(int marker);

  // Typing and deleting.
  void type_byte(uint8_t byte);
  void new_line();
  void insert_line();
  void toggle_insert_mode() { insert_ = !insert_; }
  void delete_line();
  void delete_line_right();
  void delete_right_word();
  void delete_current_character();
  void delete_left_character();
  void tab();
  void toggle_autoindent_mode() { autoindent_ = !autoindent_; }
  void toggle_fixed_tabs() { fixed_tabs_ = !fixed_tabs_; }
  void restore_line();
  void insert_control_char();

  // Blocks.
  void begin_block();
  void end_block();
  void mark_current_word();
  void toggle_block_display() { block_shown_ = !block_shown_; }
  void copy_block();
  void move_block();
  void delete_block();
  void read_file_into_window();
  void write_block_to_file();
  void print_marked_block();

  // Finding.
  void find_pattern();
  void find_and_replace();
  void find_next();

  void exit_editor();

  // zento's own commands.
  void undo();
  void redo();
  void go_to_line();
  void save_and_go_on();
  void show_help();
  void repaint() { console_.repaint(); }

  const History& history() const { return history_; }

 private:
  struct Search {
    std::string pattern;
    std::string replacement;
    std::string options;
    bool replacing = false;
    bool done_once = false;  // a search has been asked for
  };
  struct Snapshot {  // the cursor's line as it was when the cursor came to it
    size_t line = SIZE_MAX;
    size_t line_count = 0;
    std::string bytes;
  };

  // A jump remembers where the cursor was, for Previous cursor position.
  void jump(Position to);
  // The block when it is marked, shown and not empty.
  bool block_marked() const;
  // Says so and returns false when there is no marked block.
  bool require_block();
  void mark_block(Position from, Position to);
  Piece break_piece(std::string indent = {}) const;
  LineEnd line_break() const { return text_.style(new_line_end_); }
  void keep_cursor_in_view();
  void take_snapshot();
  // What the text's edits since the key began become: an undo step.
  void start_step() { text_.record_into(&step_edits_); }
  void finish_step(Position cursor_before, bool typed);

  // Searching: the match at or after from (before from when backward).
  struct Found {
    Position start;
    Position end;
  };
  std::optional<Found> search(Position from, const Search& how) const;
  void run_search(Search how, bool repeat);

  // The one-line prompts on the status row.
  std::optional<std::string> ask_line(std::string_view question, const std::string& initial = {});
  // Y or N (either case) is the answer; nullopt for Esc.
  std::optional<bool> ask_yes_no(std::string_view question);
  PcKey read_prompt_key();

  // Blanks the status row and writes text on it from col.
  void show_on_status_row(std::string_view text, int col);
  void draw_status();
  // Shows a match within one line as marked (the match a replacement asks about).
  void mark_on_screen(Position from, Position to);
  void draw_text();
  // "F1 Help" at the end of the bottom row, where F1 is Help and the row is blank there.
  void draw_help_hint();

  Console& console_;
  KeyBindings keys_;
  std::string path_;
  Text text_;
  bool is_new_;
  LineEnd new_line_end_;
  std::string message_;
  std::string pending_;  // bytes of a key sequence begun but not complete

  Position cursor_;
  size_t wanted_col_ = 0;  // the column vertical moves aim for
  size_t top_ = 0;         // the first line on the screen
  size_t left_ = 0;        // the first column on the screen
  bool insert_ = true;
  bool autoindent_ = true;
  bool fixed_tabs_ = false;
  bool done_ = false;

  Position block_begin_, block_end_;
  bool begin_set_ = false, end_set_ = false;
  bool block_shown_ = true;
  std::array<Position, MARKER_COUNT> markers_{};
  std::array<bool, MARKER_COUNT> marker_set_{};
  Position previous_;
  bool previous_set_ = false;

  Search search_;
  Snapshot snapshot_;

  History history_;
  uint64_t saved_state_ = 0;      // the history's state when the text was the file's
  std::vector<Edit> step_edits_;  // the edits of the key being handled
  bool typing_run_ = false;       // the last key typed a character
  std::vector<std::string> help_lines_;
};

}  // namespace korvane::zento
