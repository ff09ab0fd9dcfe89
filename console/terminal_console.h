// The terminal backend of the console: the 80 x 25 cells (and the side area
// right of them on a wider terminal) drawn through ncursesw
// in the 16 PC colours (or monochrome), PC keys and clicks decoded from what the
// terminal sends, and the signals a terminal program meets.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/paste_collector.h"
#include "console/terminal_cells.h"
#include "console/terminal_keys.h"
#include "console/terminal_signals.h"

struct screen;  // ncurses' SCREEN

namespace korvane {

struct TerminalOptions {
  bool esc_digit_is_alt = false;  // keyinstall: Esc then a digit is Alt+digit, not F1-F10
  bool force_monochrome = false;
  // The calculator's terminal manners: Ctrl+Z stops the program as SIGTSTP
  // does, Ctrl+L repaints the terminal (neither is a key then). Every
  // program has Alt arrive as an Esc prefix (ESC [ ? 1036 h while it runs).
  bool ctrl_z_stops = false;
  bool ctrl_l_repaints = false;
  // The program the notices name: "NAME needs a terminal; HINT" when standard
  // input or output is no terminal, "NAME needs an 80 x 25 terminal (now W x H)".
  std::string program_name = "korvane";
  std::string headless_hint = "use --keys for headless use";  // empty: no "; HINT"
};

// One per process (signals reach the process, not an object). Keys and clicks
// that arrive while the terminal is smaller than 80 x 25 are dropped (they
// would act on a screen nobody sees); Ctrl+C still interrupts. F12 toggles
// Scroll Lock in the lock byte and is no key. Esc Esc is one Esc at once.
class TerminalConsole : public Console {
 public:
  ~TerminalConsole() override;
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  void present() override;
  void repaint() override;
  std::optional<InputEvent> wait_event(int timeout_ticks = -1) override;
  std::optional<InputEvent> poll_event() override;
  uint32_t ticks() override;
  void wait_ticks(int n) override;
  void tone(int frequency, int ticks) override;
  std::tm local_time() override;
  bool has_colour() const override { return depth_ != ColourDepth::Mono; }
  bool has_mouse() const override { return mouse_; }
  bool interrupt_pending() override;
  void suspend() override;
  void resume() override;
  bool pause_after_child(std::string_view notice, char ch) override;
  void copy_to_clipboard(std::string_view text) override;

 private:
  using Clock = std::chrono::steady_clock;
  friend std::unique_ptr<TerminalConsole> open_terminal_console(const TerminalOptions&, std::string*);

  // A cell's character as the terminal shows it.
  struct Glyph {
    wchar_t ch = L' ';
    uint32_t attrs = 0;  // A_ALTCHARSET for the line-drawing set
  };

  explicit TerminalConsole(const TerminalOptions& options);
  bool start(std::string* error);
  void set_up_screen();
  void build_glyphs();
  void enable_mouse();

  void draw_cell(int row, int col, const Cell& cell);
  short colour_pair(int fg, int bg);
  bool present_side();
  void draw_size_notice();
  void check_size();
  void redraw_everything();

  // Sleeps (no busy wait) until input, a signal, the lone-Esc time or until.
  void wait_for_input(std::optional<Clock::time_point> until);
  // Takes everything ncurses can give now; the count of items taken.
  int read_input();
  void read_mouse();
  void accept(const std::vector<DecodedKey>& keys);
  void push(const InputEvent& event);
  // Answers the signals that arrived; throws ConsoleHangup once hung up.
  void service();
  void leave_terminal();
  void enter_terminal();
  void set_bracketed_paste(bool on);
  void set_alt_sends_escape(bool on);
  void stop_and_continue();
  std::optional<InputEvent> pop();
  void sleep_until(Clock::time_point until);

  TerminalOptions options_;
  ::screen* term_ = nullptr;
  TerminalSignals signals_;
  KeyDecoder decoder_;
  std::deque<InputEvent> queue_;
  PasteCollector paste_;

  ColourDepth depth_ = ColourDepth::Mono;
  bool utf8_ = false;
  bool mouse_ = false;
  bool too_small_ = false;
  bool full_redraw_ = true;
  bool hung_up_ = false;
  bool suspended_ = false;
  bool stop_typed_ = false;  // Ctrl+Z came in: stop at the next service
  int empty_wakeups_ = 0;
  int cursor_state_ = -1;  // what curs_set was last given; -1 unknown
  int cursor_row_ = -1, cursor_col_ = -1;

  std::array<Glyph, 256> glyphs_{};
  std::array<short, 256> pairs_{};  // by fg * 16 + bg; 0 not yet made
  short next_pair_ = 1;
  std::array<Cell, TextScreen::ROWS * TextScreen::COLS> presented_{};
  std::vector<Cell> presented_side_;

  Clock::time_point start_time_;
  Clock::time_point last_present_;
  Clock::time_point last_input_check_;
};

// Opens the terminal on standard input and output; nullptr, with the text to
// print in *error, when they are no terminal or the terminal cannot be used.
std::unique_ptr<TerminalConsole> open_terminal_console(const TerminalOptions& options, std::string* error);

}  // namespace korvane
