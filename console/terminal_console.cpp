// The terminal console over ncursesw: drawing, input, waiting and signals.
#include "console/terminal_console.h"

#define NCURSES_WIDECHAR 1
#define NCURSES_NOMACROS 1
#include <ncursesw/curses.h>

#include <langinfo.h>
#include <poll.h>
#include <strings.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <utility>

#include "console/terminal_bindings.h"
#include "text/cp437.h"

namespace korvane {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A running program polls between lines; it sees the screen this often.
constexpr auto PRESENT_INTERVAL = 50ms;
// How often a poll looks at the terminal itself (a clock read is cheaper).
constexpr auto INPUT_CHECK_INTERVAL = 1ms;
// How long ncurses waits for the rest of a key sequence after an Esc.
constexpr int KEY_SEQUENCE_DELAY_MS = 50;
// After this many wake-ups with nothing to read, standard input is at its end.
constexpr int EMPTY_WAKEUPS_FOR_EOF = 100;
// The codes ncurses gives the bracketed-paste markers (taught in set_up_screen).
constexpr int PASTE_BEGIN_CODE = 0x7F00, PASTE_END_CODE = 0x7F01;
constexpr wint_t CTRL_L = 0x0C, CTRL_Z = 0x1A;

// Bytes for the terminal itself, after everything ncurses holds.
void write_terminal(std::string_view bytes) {
  std::fflush(stdout);
  while (!bytes.empty()) {
    ssize_t n = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

std::string base64(std::string_view in) {
  static constexpr char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  size_t i = 0;
  for (; i + 2 < in.size(); i += 3) {
    uint32_t v =
        static_cast<uint8_t>(in[i]) << 16 | static_cast<uint8_t>(in[i + 1]) << 8 | static_cast<uint8_t>(in[i + 2]);
    for (int s = 18; s >= 0; s -= 6) out += digits[(v >> s) & 63];
  }
  if (i < in.size()) {
    uint32_t v = static_cast<uint8_t>(in[i]) << 16;
    if (i + 1 < in.size()) v |= static_cast<uint8_t>(in[i + 1]) << 8;
    out += digits[(v >> 18) & 63];
    out += digits[(v >> 12) & 63];
    out += i + 1 < in.size() ? digits[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

Clock::duration duration_of_ticks(int ticks) {
  return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(ticks / Console::TICKS_PER_SECOND));
}

int poll_timeout_ms(std::optional<Clock::time_point> until) {
  if (!until) return -1;
  auto left = *until - Clock::now();
  if (left <= Clock::duration::zero()) return 0;
  auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
  return ms > INT_MAX ? INT_MAX : static_cast<int>(ms);
}

bool locale_is_utf8() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset && (strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "utf8") == 0);
}

bool no_colour_requested() {
  const char* value = std::getenv("NO_COLOR");
  return value && *value;
}

const cchar_t* wide_line_glyph(LineGlyph glyph) {
  switch (glyph) {
    case LineGlyph::None: return nullptr;
    case LineGlyph::VLine: return WACS_VLINE;
    case LineGlyph::HLine: return WACS_HLINE;
    case LineGlyph::ULCorner: return WACS_ULCORNER;
    case LineGlyph::URCorner: return WACS_URCORNER;
    case LineGlyph::LLCorner: return WACS_LLCORNER;
    case LineGlyph::LRCorner: return WACS_LRCORNER;
    case LineGlyph::LTee: return WACS_LTEE;
    case LineGlyph::RTee: return WACS_RTEE;
    case LineGlyph::TTee: return WACS_TTEE;
    case LineGlyph::BTee: return WACS_BTEE;
    case LineGlyph::Plus: return WACS_PLUS;
    case LineGlyph::Board: return WACS_CKBOARD;
    case LineGlyph::Block: return WACS_BLOCK;
    case LineGlyph::Degree: return WACS_DEGREE;
    case LineGlyph::PlusMinus: return WACS_PLMINUS;
    case LineGlyph::LessEqual: return WACS_LEQUAL;
    case LineGlyph::GreaterEqual: return WACS_GEQUAL;
    case LineGlyph::Pi: return WACS_PI;
    case LineGlyph::Sterling: return WACS_STERLING;
    case LineGlyph::UpArrow: return WACS_UARROW;
    case LineGlyph::DownArrow: return WACS_DARROW;
    case LineGlyph::LeftArrow: return WACS_LARROW;
    case LineGlyph::RightArrow: return WACS_RARROW;
    case LineGlyph::Diamond: return WACS_DIAMOND;
    case LineGlyph::Bullet: return WACS_BULLET;
  }
  return nullptr;
}

}  // namespace

std::unique_ptr<TerminalConsole> open_terminal_console(const TerminalOptions& options, std::string* error) {
  auto fail = [error](std::string text) {
    if (error) *error = std::move(text);
    return std::unique_ptr<TerminalConsole>();
  };
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    std::string text = options.program_name + " needs a terminal";
    if (!options.headless_hint.empty()) text += "; " + options.headless_hint;
    return fail(text);
  }
  std::unique_ptr<TerminalConsole> console(new TerminalConsole(options));
  std::string why;
  if (!console->start(&why)) return fail(why);
  return console;
}

TerminalConsole::TerminalConsole(const TerminalOptions& options)
    : options_(options), decoder_(options.esc_digit_is_alt) {}

TerminalConsole::~TerminalConsole() {
  if (term_) {
    if (!suspended_) leave_terminal();
    delscreen(term_);
  }
  signals_.restore();
}

bool TerminalConsole::start(std::string* error) {
  // Only the character type follows the user's locale: numbers are formatted
  // with a '.' whatever the locale says.
  std::setlocale(LC_CTYPE, "");
  utf8_ = locale_is_utf8();
  // Installed before ncurses starts, so it leaves these signals to us.
  if (!signals_.install()) {
    *error = options_.program_name + ": the terminal is already open";
    return false;
  }
  std::fflush(stdout);
  term_ = newterm(nullptr, stdout, stdin);
  if (term_) set_term(term_);
  // A terminal that cannot place the cursor cannot show a screen of cells.
  if (term_ && !terminfo_string("cup")) {
    endwin();
    delscreen(term_);
    term_ = nullptr;
  }
  if (!term_) {
    const char* type = std::getenv("TERM");
    *error = options_.program_name + ": cannot use this terminal (TERM=" + (type ? type : "") + ")";
    signals_.restore();
    return false;
  }
  signals_.reinstall();
  set_up_screen();
  return true;
}

void TerminalConsole::set_up_screen() {
  raw();  // Ctrl+C and Ctrl+Z are keys; Ctrl+S and Ctrl+Q too
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  leaveok(stdscr, FALSE);
  scrollok(stdscr, FALSE);
  if (!std::getenv("ESCDELAY")) set_escdelay(KEY_SEQUENCE_DELAY_MS);
  if (!options_.force_monochrome && !no_colour_requested() && has_colors() && start_color() == OK && COLOR_PAIRS > 1) {
    depth_ = COLORS >= 16 ? ColourDepth::Sixteen : ColourDepth::Eight;
  }
  enable_mouse();
  bind_terminal_keys(decoder_);
  define_key("\033[200~", PASTE_BEGIN_CODE);
  define_key("\033[201~", PASTE_END_CODE);
  set_bracketed_paste(true);
  set_alt_sends_escape(true);
  build_glyphs();
  start_time_ = last_present_ = last_input_check_ = Clock::now();
  check_size();
  full_redraw_ = true;
}

void TerminalConsole::enable_mouse() {
  mouse_ = mousemask(BUTTON1_PRESSED | BUTTON1_CLICKED, nullptr) != 0;
  mouseinterval(0);  // a press is reported at once, not held back to make a click
}

void TerminalConsole::build_glyphs() {
  for (int b = 0; b < 256; ++b) {
    auto byte = static_cast<uint8_t>(b);
    auto unicode = static_cast<wchar_t>(cp437_to_unicode(byte));
    // A glyph that is not one column wide would shift the rest of its row.
    if (utf8_ && wcwidth(unicode) == 1) {
      glyphs_[b] = {unicode, 0};
      continue;
    }
    if (const cchar_t* line = wide_line_glyph(line_glyph(byte))) {
      wchar_t text[CCHARW_MAX + 1] = {};
      attr_t attrs = 0;
      short pair = 0;
      if (getcchar(line, text, &attrs, &pair, nullptr) == OK && text[0] > 0x20 && text[0] != 0x7F) {
        glyphs_[b] = {text[0], static_cast<uint32_t>(attrs & A_ALTCHARSET)};
        continue;
      }
    }
    glyphs_[b] = {static_cast<wchar_t>(cp437_ascii_fallback(byte)), 0};
  }
}

// ---- Drawing

short TerminalConsole::colour_pair(int fg, int bg) {
  int index = fg * 16 + bg;
  if (pairs_[index] == 0) {
    if (next_pair_ >= COLOR_PAIRS || init_pair(next_pair_, static_cast<short>(fg), static_cast<short>(bg)) == ERR) {
      return 0;  // out of pairs: the terminal's default colours
    }
    pairs_[index] = next_pair_++;
  }
  return pairs_[index];
}

void TerminalConsole::draw_cell(int row, int col, const Cell& cell) {
  const Glyph& glyph = glyphs_[cell.ch];
  CellLook look = cell_look(cell.attr, depth_);
  wchar_t text[2] = {glyph.ch, L'\0'};
  attr_t attrs = glyph.attrs;
  if (look.blank) text[0] = L' ', attrs = A_NORMAL;
  if (look.bold) attrs |= A_BOLD;
  if (look.reverse) attrs |= A_REVERSE;
  short pair = depth_ == ColourDepth::Mono ? 0 : colour_pair(look.fg, look.bg);
  cchar_t shown;
  setcchar(&shown, text, attrs, pair, nullptr);
  mvwadd_wchnstr(stdscr, row, col, &shown, 1);  // does not move on, so the last cell is safe
}

void TerminalConsole::present() {
  last_present_ = Clock::now();
  if (suspended_) return;
  if (too_small_) {
    if (full_redraw_) draw_size_notice();
    full_redraw_ = false;
    return;
  }
  bool changed = full_redraw_;
  if (full_redraw_) {
    werase(stdscr);
    cursor_row_ = cursor_col_ = -1;
  }
  const auto& cells = screen_.cells();
  for (size_t i = 0; i < cells.size(); ++i) {
    if (!full_redraw_ && cells[i] == presented_[i]) continue;
    draw_cell(static_cast<int>(i) / TextScreen::COLS, static_cast<int>(i) % TextScreen::COLS, cells[i]);
    presented_[i] = cells[i];
    changed = true;
  }
  if (present_side()) changed = true;
  full_redraw_ = false;
  int row = screen_.cursor_row(), col = screen_.cursor_col();
  bool show = screen_.cursor_visible() && row >= 0 && row < TextScreen::ROWS && col >= 0 && col < TextScreen::COLS;
  // Drawing a cell leaves the terminal's cursor on it: it goes back to where
  // the screen has it after every change, not only when that place moved.
  if (show && (changed || row != cursor_row_ || col != cursor_col_)) {
    wmove(stdscr, row, col);
    cursor_row_ = row, cursor_col_ = col;
    changed = true;
  }
  if (!changed && cursor_state_ == (show ? 1 : 0)) return;
  wnoutrefresh(stdscr);
  doupdate();
  if (cursor_state_ != (show ? 1 : 0)) {
    curs_set(show ? 1 : 0);
    cursor_state_ = show ? 1 : 0;
  }
}

// The side area right of the screen, filled by its painter just now.
bool TerminalConsole::present_side() {
  paint_side();
  int cols = side_cols();
  size_t count = static_cast<size_t>(cols * display_rows());
  bool all = full_redraw_ || presented_side_.size() != count;
  presented_side_.resize(count);
  bool changed = false;
  for (int row = 0; row < display_rows(); ++row) {
    for (int col = 0; col < cols; ++col) {
      const Cell& cell = side_at(row, col);
      Cell& shown = presented_side_[static_cast<size_t>(row * cols + col)];
      if (!all && cell == shown) continue;
      draw_cell(row, TextScreen::COLS + col, cell);
      shown = cell;
      changed = true;
    }
  }
  return changed;
}

void TerminalConsole::draw_size_notice() {
  werase(stdscr);
  std::string text = options_.program_name + " needs an 80 x 25 terminal (now " + std::to_string(COLS) + " x " +
                     std::to_string(LINES) + ")";
  mvwaddnstr(stdscr, 0, 0, text.c_str(), -1);  // a narrow terminal wraps it
  wnoutrefresh(stdscr);
  doupdate();
  curs_set(0);
  cursor_state_ = 0;
}

void TerminalConsole::check_size() {
  bool small = LINES < TextScreen::ROWS || COLS < TextScreen::COLS;
  if (small != too_small_) full_redraw_ = true;
  too_small_ = small;
  if (!small) set_display_size(COLS, LINES);
}

void TerminalConsole::redraw_everything() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    resizeterm(size.ws_row, size.ws_col);
  }
  check_size();
  clearok(curscr, TRUE);
  full_redraw_ = true;
  cursor_state_ = -1;
  present();
}

// ---- Input

void TerminalConsole::push(const InputEvent& event) { queue_.push_back(event); }

std::optional<InputEvent> TerminalConsole::pop() {
  if (queue_.empty()) return std::nullopt;
  InputEvent event = queue_.front();
  queue_.pop_front();
  return event;
}

void TerminalConsole::accept(const std::vector<DecodedKey>& keys) {
  for (const DecodedKey& key : keys) {
    switch (key.kind) {
      case DecodedKey::Kind::ToggleScrollLock: lock_byte_ ^= LOCK_SCROLL; break;
      case DecodedKey::Kind::Interrupt: push({InputEvent::Kind::Interrupt, {}, 0, 0}); break;
      case DecodedKey::Kind::Key:
        // Keys typed while the calculator cannot be seen would act blind.
        if (!too_small_) push({InputEvent::Kind::Key, key.key_with_locks(lock_byte_), 0, 0});
        break;
    }
  }
}

void TerminalConsole::read_mouse() {
  MEVENT event{};
  if (getmouse(&event) != OK || !(event.bstate & (BUTTON1_PRESSED | BUTTON1_CLICKED))) return;
  if (too_small_ || event.y < 0 || event.y >= TextScreen::ROWS || event.x < 0 || event.x >= TextScreen::COLS) return;
  accept(decoder_.flush());
  push({InputEvent::Kind::Click, {}, event.y, event.x});
}

int TerminalConsole::read_input() {
  int items = 0;
  wint_t ch = 0;
  int rc;
  // Everything ncurses holds is taken, so nothing waits unseen behind a poll.
  while ((rc = wget_wch(stdscr, &ch)) != ERR) {
    ++items;
    if (rc == KEY_CODE_YES && ch == PASTE_BEGIN_CODE) {
      accept(decoder_.flush());
      paste_.begin(Clock::now());
    } else if (paste_.active()) {
      if (rc == KEY_CODE_YES && ch == PASTE_END_CODE) {
        paste_.end(Clock::now());
      } else if (rc == KEY_CODE_YES) {
        paste_.add_key(Clock::now());
      } else {
        paste_.add_char(static_cast<uint32_t>(ch), Clock::now());
      }
    } else if (rc == KEY_CODE_YES && ch == PASTE_END_CODE) {
      // An end marker without its start: nothing to take.
    } else if (rc != KEY_CODE_YES && ch == CTRL_Z && options_.ctrl_z_stops) {
      stop_typed_ = true;
    } else if (rc != KEY_CODE_YES && ch == CTRL_L && options_.ctrl_l_repaints) {
      full_redraw_ = true;
      clearok(curscr, TRUE);
    } else if (rc == KEY_CODE_YES && ch == KEY_MOUSE) {
      read_mouse();
    } else if (rc == KEY_CODE_YES && ch == KEY_RESIZE) {
      check_size();  // resizeterm's echo of a SIGWINCH already answered
    } else {
      auto input = rc == KEY_CODE_YES ? TerminalInput::key_code(static_cast<int>(ch))
                                      : TerminalInput::character(static_cast<int>(ch));
      accept(decoder_.feed(input, Clock::now()));
    }
  }
  return items;
}

void TerminalConsole::wait_for_input(std::optional<Clock::time_point> until) {
  auto limit = until;
  if (auto esc = decoder_.esc_deadline(); esc && (!limit || *esc < *limit)) limit = esc;
  if (auto quiet = paste_.deadline(); quiet && (!limit || *quiet < *limit)) limit = quiet;
  pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {signals_.wake_fd(), POLLIN, 0}};
  int rc = poll(fds, 2, poll_timeout_ms(limit));
  last_input_check_ = Clock::now();
  if (rc < 0) {
    if (errno != EINTR) hung_up_ = true;
    return;
  }
  if (fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) {
    hung_up_ = true;
  } else if (fds[0].revents & POLLIN) {
    // A terminal in raw mode has no end of file, but a closed one reads as
    // empty for ever: that must not turn into a busy loop.
    empty_wakeups_ = read_input() > 0 ? 0 : empty_wakeups_ + 1;
    if (empty_wakeups_ >= EMPTY_WAKEUPS_FOR_EOF) hung_up_ = true;
  }
  accept(decoder_.expire(Clock::now()));
  if (auto pasted = paste_.expire(Clock::now()); pasted && !too_small_) push(*pasted);
}

// ---- Signals and handing the terminal over

void TerminalConsole::stop_and_continue() {
  leave_terminal();
  signals_.stop_process();
  signals_.take();  // the SIGCONT that woke us is answered here
  enter_terminal();
}

void TerminalConsole::service() {
  if (std::exchange(stop_typed_, false) && !suspended_) stop_and_continue();
  if (!suspended_ && TerminalSignals::pending()) {
    unsigned bits = signals_.take();
    if (bits & TerminalSignals::HANGUP) hung_up_ = true;
    if (bits & TerminalSignals::INTERRUPT) push({InputEvent::Kind::Interrupt, {}, 0, 0});
    if (bits & TerminalSignals::STOP) {
      stop_and_continue();
    } else if (bits & TerminalSignals::CONTINUE) {
      // Stopped from outside: the shell had the terminal and changed its modes.
      leave_terminal();
      enter_terminal();
    } else if (bits & TerminalSignals::RESIZE) {
      redraw_everything();
    }
  }
  if (hung_up_) throw ConsoleHangup();
  if (full_redraw_) present();
}

void TerminalConsole::leave_terminal() {
  mousemask(0, nullptr);
  if (!terminfo_string("smcup")) {
    // No alternate screen to switch back from: at least nothing of ours stays.
    werase(stdscr);
    wnoutrefresh(stdscr);
    doupdate();
    full_redraw_ = true;
  }
  curs_set(1);
  cursor_state_ = -1;
  endwin();
  set_bracketed_paste(false);
  set_alt_sends_escape(false);
}

void TerminalConsole::enter_terminal() {
  redraw_everything();   // the first refresh after endwin restores the program's terminal modes
  keypad(stdscr, TRUE);  // which leave the keypad's application mode off
  enable_mouse();
  set_bracketed_paste(true);
  set_alt_sends_escape(true);
}

void TerminalConsole::repaint() { redraw_everything(); }

// A terminal that knows bracketed paste sends a paste between two markers,
// so pasted text never arrives as keys; others ignore the request.
void TerminalConsole::set_bracketed_paste(bool on) { write_terminal(on ? "\033[?2004h" : "\033[?2004l"); }

// xterm sends Alt+key as an 8-bit meta character unless told to send Esc and
// the key, which is what the key decoder reads as Alt. The mode as the user
// had it is saved first (XTSAVE) and put back on leaving (XTRESTORE); other
// terminals send Esc already and ignore both.
void TerminalConsole::set_alt_sends_escape(bool on) { write_terminal(on ? "\033[?1036s\033[?1036h" : "\033[?1036r"); }

// OSC 52: the terminal (xterm, tmux, kitty, foot, ...) puts the text on the
// clipboard; one that does not know it ignores it. The text goes base64
// encoded, so no byte of it can act as a control.
void TerminalConsole::copy_to_clipboard(std::string_view text) {
  write_terminal("\033]52;c;" + base64(cp437_to_utf8(text)) + "\a");
}

bool TerminalConsole::interrupt_pending() {
  wait_for_input(Clock::now());  // what the terminal has sent so far
  service();
  for (auto it = queue_.begin(); it != queue_.end(); ++it) {
    bool ctrl_c = it->kind == InputEvent::Kind::Interrupt || (it->kind == InputEvent::Kind::Key && it->key.ch == 0x03);
    if (ctrl_c) {
      queue_.erase(it);
      return true;
    }
  }
  return false;
}

void TerminalConsole::suspend() {
  if (suspended_) return;
  present();
  leave_terminal();
  signals_.set_stop_default(true);
  suspended_ = true;
}

void TerminalConsole::resume() {
  if (!suspended_) return;
  suspended_ = false;
  signals_.set_stop_default(false);
  // A Ctrl+C typed in the other program was meant for it, not for the calculator.
  unsigned bits = signals_.take();
  if (bits & TerminalSignals::HANGUP) hung_up_ = true;
  enter_terminal();
}

bool TerminalConsole::pause_after_child(std::string_view notice, char ch) {
  if (!suspended_) return false;
  std::string text = "\r\n" + std::string(notice);
  ssize_t ignored = write(STDOUT_FILENO, text.data(), text.size());
  termios saved{};
  if (tcgetattr(STDIN_FILENO, &saved) == 0) {
    // One key at a time, unseen; Ctrl+C is a key here, not a signal.
    termios keys = saved;
    keys.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG);
    keys.c_cc[VMIN] = 1;
    keys.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &keys);
    for (;;) {
      pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {signals_.wake_fd(), POLLIN, 0}};
      if (poll(fds, 2, -1) < 0) {
        if (errno == EINTR) continue;
        break;
      }
      if (fds[1].revents & POLLIN) {
        if (signals_.take() & TerminalSignals::HANGUP) {
          hung_up_ = true;
          break;
        }
      }
      if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) break;
      if (!(fds[0].revents & POLLIN)) continue;
      char key = 0;
      if (read(STDIN_FILENO, &key, 1) != 1 || key == ch || key == 0x03) break;
    }
    tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  }
  ignored = write(STDOUT_FILENO, "\r\n", 2);
  (void)ignored;
  return true;
}

// ---- Waiting and time

std::optional<InputEvent> TerminalConsole::wait_event(int timeout_ticks) {
  present();
  std::optional<Clock::time_point> until;
  if (timeout_ticks >= 0) until = Clock::now() + duration_of_ticks(timeout_ticks);
  bool timed_out = false;  // only after one look at the terminal, even with no time to wait
  for (;;) {
    service();
    if (auto event = pop()) return event;
    if (timed_out) return std::nullopt;
    wait_for_input(until);
    timed_out = until && Clock::now() >= *until;
  }
}

std::optional<InputEvent> TerminalConsole::poll_event() {
  auto now = Clock::now();
  if (now - last_input_check_ >= INPUT_CHECK_INTERVAL) wait_for_input(now);
  service();
  if (now - last_present_ >= PRESENT_INTERVAL) present();
  return pop();
}

void TerminalConsole::sleep_until(Clock::time_point until) {
  // Keys that arrive meanwhile are read and kept, so the time of an Esc is
  // known and a Ctrl+C is there for the next wait or poll.
  for (;;) {
    service();
    if (Clock::now() >= until) return;
    wait_for_input(until);
  }
}

void TerminalConsole::wait_ticks(int n) {
  present();
  sleep_until(Clock::now() + duration_of_ticks(n > 0 ? n : 0));
}

void TerminalConsole::tone(int frequency, int ticks) {
  if (ticks <= 0) return;
  present();
  // The wait is the tone's length from now, however long handing the tone
  // to the sound server took.
  Clock::time_point until = Clock::now() + duration_of_ticks(ticks);
  if (sound_->play(frequency, ticks)) beep();
  sleep_until(until);
}

uint32_t TerminalConsole::ticks() {
  std::chrono::duration<double> elapsed = Clock::now() - start_time_;
  return static_cast<uint32_t>(static_cast<uint64_t>(elapsed.count() * TICKS_PER_SECOND));
}

std::tm TerminalConsole::local_time() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

}  // namespace korvane
