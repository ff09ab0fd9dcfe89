// The headless console: keys come from a key script, the clock is virtual
// (waits advance it at once), tones are recorded (and written into the WAV
// file of KORVANE_SOUND=wav:FILE), nothing is drawn.
#pragma once

#include <chrono>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/console.h"
#include "console/key_script.h"

namespace korvane {

class HeadlessConsole : public Console {
 public:
  // start: the local date and time the virtual clock starts at.
  explicit HeadlessConsole(ScriptItems script, std::tm start = default_start(), bool colour = true);

  void present() override {}
  // The display is cols x rows (--size): the side area is what lies right of
  // the 80 x 25 screen.
  void set_size(int cols, int rows) { set_display_size(cols, rows); }
  std::optional<InputEvent> wait_event(int timeout_ticks = -1) override;
  std::optional<InputEvent> poll_event() override;
  uint32_t ticks() override { return static_cast<uint32_t>(ticks_); }
  void wait_ticks(int n) override;
  void tone(int frequency, int ticks) override;
  std::tm local_time() override;
  bool has_colour() const override { return colour_; }
  bool has_mouse() const override { return true; }
  void copy_to_clipboard(std::string_view text) override { clipboard_ = text; }
  std::string copied_text() const override { return clipboard_; }
  bool interrupt_pending() override;
  // No terminal to hand over; a SIGINT meant for the other program is dropped.
  void resume() override;

  // A wall-clock limit: once it has passed, the next wait or poll throws
  // ScriptTimedOut (and a caught SIGTERM or SIGHUP throws ConsoleHangup).
  void set_deadline(std::chrono::steady_clock::time_point deadline) { deadline_ = deadline, has_deadline_ = true; }
  std::optional<std::chrono::steady_clock::time_point> deadline() const override {
    if (!has_deadline_) return std::nullopt;
    return deadline_;
  }
  // The limit `seconds` from now; one past what the clock can count is the
  // clock's last moment, never a time that wrapped round into the past.
  void set_timeout(double seconds);
  // The seconds of a --timeout option: a finite number above 0, else nullopt.
  static std::optional<double> parse_timeout(std::string_view text);
  // Appends keys to the script (tests feed a running calculator step by step).
  void add_keys(const ScriptItems& items);
  bool script_done() const { return next_ >= script_.size(); }

  const std::vector<std::pair<int, int>>& tones() const { return tones_; }
  std::span<const std::pair<int, int>> tones_sounded() const override { return tones_; }
  static std::tm default_start();
  // SIGINT becomes the interrupt event at the next wait or poll (a run that
  // never ends can be stopped from the shell); SIGTERM and SIGHUP end the run
  // there as a hang-up (ConsoleHangup), so it ends in order.
  static void catch_interrupt_signal();

 private:
  enum class Read { Blocking, Timed, Poll };
  // Takes the next script item that is an event for this kind of read,
  // applying lock toggles and waits on the way.
  std::optional<InputEvent> next_event(Read how, int timeout_ticks);
  void check_deadline();

  ScriptItems script_;
  size_t next_ = 0;
  int64_t ticks_ = 0;
  int64_t pending_wait_ = 0;  // ticks of a {wait N} still to pass before the next key
  bool wait_started_ = false;
  bool key_due_ = false;  // a wait passed while the calculator was busy: its key is typed now
  std::tm start_{};
  std::time_t start_time_ = 0;
  bool colour_ = true;
  std::vector<std::pair<int, int>> tones_;
  std::string clipboard_;
  std::chrono::steady_clock::time_point deadline_{};
  bool has_deadline_ = false;
};

}  // namespace korvane
