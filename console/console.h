// The console seam: everything of the platform the calculator and keyinstall
// need beyond the cells they write (presenting them, keys and clicks, the lock
// byte, the 18.2 Hz tick clock, tones, the date and time).
#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/sound.h"
#include "console/text_screen.h"
#include "names/clock.h"
#include "names/pc_keys.h"

namespace korvane {

struct InputEvent {
  enum class Kind : uint8_t { Key, Click, Interrupt, Paste };
  InputEvent() = default;
  InputEvent(Kind k, PcKey pressed = {}, int r = 0, int c = 0) : kind(k), key(pressed), row(r), col(c) {}
  static InputEvent paste(std::string pasted, bool is_refused) {
    InputEvent e(Kind::Paste);
    e.text = std::move(pasted);
    e.refused = is_refused;
    return e;
  }

  Kind kind = Kind::Key;
  PcKey key;    // Key
  int row = 0;  // Click: the text cell clicked with the left button
  int col = 0;
  std::string text;      // Paste: the text as the terminal sent it (UTF-8), one event
  bool refused = false;  // Paste: too long or never ended; nothing of it is taken
};

// The largest paste taken; a longer one is refused whole.
constexpr size_t PASTE_LIMIT = 4096;

// Thrown by the headless console when the calculator waits for a key after the
// last key of its script: the run is over.
struct ScriptFinished : std::exception {
  const char* what() const noexcept override { return "key script finished"; }
};
// Thrown when the wall-clock time-out of a headless run has passed.
struct ScriptTimedOut : std::exception {
  const char* what() const noexcept override { return "headless run timed out"; }
};
// Thrown by the terminal console on SIGHUP or SIGTERM, so every exit path
// restores the terminal through the normal unwinding.
struct ConsoleHangup : std::exception {
  const char* what() const noexcept override { return "terminal hung up"; }
};

class Console {
 public:
  static constexpr double TICKS_PER_SECOND = korvane::TICKS_PER_SECOND;

  virtual ~Console() = default;

  TextScreen& screen() { return screen_; }
  const TextScreen& screen() const { return screen_; }

  // Shows the cells as they are now.
  virtual void present() = 0;
  // Presents, then blocks until an event arrives; nullopt after timeout_ticks
  // ticks (a negative time-out waits for ever).
  virtual std::optional<InputEvent> wait_event(int timeout_ticks = -1) = 0;
  // The next waiting event, without blocking.
  virtual std::optional<InputEvent> poll_event() = 0;
  // The tick counter (18.2 per second).
  virtual uint32_t ticks() = 0;
  // Presents, then lets n ticks pass.
  virtual void wait_ticks(int n) = 0;
  // Sounds a tone where the console's Sound sends it and lets its ticks
  // pass; a tone of 0 ticks is nothing.
  virtual void tone(int frequency, int ticks) = 0;
  // Where tones go (KORVANE_SOUND); a console starts with the terminal bell.
  void set_sound(std::unique_ptr<Sound> sound) { sound_ = std::move(sound); }
  const Sound& sound() const { return *sound_; }
  // The tones sounded so far as (frequency, ticks), for the state dump; a
  // terminal keeps none.
  virtual std::span<const std::pair<int, int>> tones_sounded() const { return {}; }
  // The local date and time.
  virtual std::tm local_time() = 0;
  // True when the display shows colours (else the monochrome attributes apply).
  virtual bool has_colour() const = 0;
  virtual bool has_mouse() const = 0;
  // Puts text (code page 437) on the system clipboard, where the terminal
  // lets a program do so.
  virtual void copy_to_clipboard(std::string_view text) = 0;
  // The last text copied, where the console keeps it (headless); else empty.
  virtual std::string copied_text() const { return {}; }
  // True, once, when Ctrl+C has arrived (the events before it stay queued):
  // a long wait asks between its slices whether to give up.
  virtual bool interrupt_pending() { return false; }
  // Draws every cell again at the next present, whatever the terminal shows
  // now (a message written over it from outside).
  virtual void repaint() {}
  // Hands the terminal to another program (EXEC) and takes it back.
  virtual void suspend() {}
  virtual void resume() {}
  // Between suspend and resume: shows notice below what the other program
  // left on the terminal and waits for the key ch (Ctrl+C gives up waiting).
  // False when this console has no terminal to do that on.
  virtual bool pause_after_child(std::string_view /*notice*/, char /*ch*/) { return false; }
  // The wall-clock time at which the run is to end (a headless --timeout),
  // which an outside program is not allowed to outlast.
  virtual std::optional<std::chrono::steady_clock::time_point> deadline() const { return std::nullopt; }

  // The virtual keyboard lock byte (Num, Caps, Scroll Lock bits).
  uint8_t lock_byte() const { return lock_byte_; }
  void set_lock_byte(uint8_t value) { lock_byte_ = value; }

  // The display's size in cells: the terminal's (at least 80 x 25 while the
  // screen is shown) or a headless run's --size. The 80 x 25 screen stays top
  // left; the columns right of it are the side area, as high as the display.
  int display_cols() const { return display_cols_; }
  int display_rows() const { return display_rows_; }
  int side_cols() const { return display_cols_ > TextScreen::COLS ? display_cols_ - TextScreen::COLS : 0; }
  Cell& side_at(int row, int col) { return side_[static_cast<size_t>(row * side_cols() + col)]; }
  const Cell& side_at(int row, int col) const { return side_[static_cast<size_t>(row * side_cols() + col)]; }
  // Whoever fills the side area sets painter; it is called just before the
  // cells are shown (so at most once a present, never once a line printed)
  // and after every change of size, with the side area blank.
  void set_side_painter(std::function<void(bool resized)> painter) { side_painter_ = std::move(painter); }
  void paint_side(bool resized = false) {
    if (side_painter_) side_painter_(resized);
  }

 protected:
  // The backends tell the size they show; a change blanks the side area.
  void set_display_size(int cols, int rows) {
    if (cols == display_cols_ && rows == display_rows_) return;
    display_cols_ = cols, display_rows_ = rows;
    side_.assign(static_cast<size_t>(side_cols() * rows), Cell{});
    paint_side(true);
  }

  TextScreen screen_;
  uint8_t lock_byte_ = 0;
  std::unique_ptr<Sound> sound_ = std::make_unique<Sound>();

 private:
  int display_cols_ = TextScreen::COLS;
  int display_rows_ = TextScreen::ROWS;
  std::vector<Cell> side_;
  std::function<void(bool)> side_painter_;
};

}  // namespace korvane
