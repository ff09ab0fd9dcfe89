// The headless console over a key script.
#include "screen/console/headless_console.h"

#include <signal.h>

namespace korvane {
namespace {

// Set by the SIGINT handler; a signal reaches the process, not an object.
volatile sig_atomic_t interrupt_signalled = 0;

// The handler does nothing but set the flag, since little else is allowed inside a signal handler;
// take_interrupt picks it up at the next wait_event or poll_event.
void on_interrupt(int) { interrupt_signalled = 1; }

// Clears the flag as it answers, so several signals between two looks give one Interrupt event.
bool take_interrupt() {
  if (!interrupt_signalled) return false;
  interrupt_signalled = 0;
  return true;
}

}  // namespace

void HeadlessConsole::catch_interrupt_signal() {
  struct sigaction action {};
  action.sa_handler = on_interrupt;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
}

HeadlessConsole::HeadlessConsole(std::vector<ScriptItem> script, std::tm start, bool colour)
    : script_(std::move(script)), start_(start), colour_(colour) {
  std::tm copy = start_;
  // With -1 mktime works out daylight saving for the date itself. It may also rewrite its
  // argument, hence the copy that leaves start_ as given.
  copy.tm_isdst = -1;
  start_time_ = std::mktime(&copy);
}

std::tm HeadlessConsole::default_start() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

void HeadlessConsole::add_keys(const std::vector<ScriptItem>& items) {
  script_.insert(script_.end(), items.begin(), items.end());
}

void HeadlessConsole::check_deadline() {
  // The counter runs only while a deadline is set, and the clock is read on every 1024th call, so
  // a run can pass its deadline by up to that many calls.
  if (has_deadline_ && (++polls_ & 0x3FF) == 0 && std::chrono::steady_clock::now() >= deadline_) {
    throw ScriptTimedOut();
  }
}

std::optional<InputEvent> HeadlessConsole::next_event(bool blocking) {
  while (next_ < script_.size()) {
    const ScriptItem& item = script_[next_];
    switch (item.kind) {
      case ScriptItem::Kind::Wait:
        // The ticks pass while the calculator waits; a poll sees no key meanwhile.
        if (pending_wait_ == 0) pending_wait_ = item.row;
        // Each poll uses up one tick. With {wait 3} three polls answer nothing, the third also
        // stepping past the item, and the fourth sees what follows. A blocking call takes all the
        // remaining ticks at once and goes on to the next item.
        if (!blocking) {
          ++ticks_;
          if (--pending_wait_ > 0) return std::nullopt;
        } else {
          ticks_ += pending_wait_;
          pending_wait_ = 0;
        }
        ++next_;
        if (!blocking) return std::nullopt;
        continue;
      // A lock toggle is no event: it flips its bit and the loop goes on to the next item within
      // the same call.
      case ScriptItem::Kind::ToggleNumLock: lock_byte_ ^= LOCK_NUM; ++next_; continue;
      case ScriptItem::Kind::ToggleCapsLock: lock_byte_ ^= LOCK_CAPS; ++next_; continue;
      case ScriptItem::Kind::ToggleScrollLock: lock_byte_ ^= LOCK_SCROLL; ++next_; continue;
      case ScriptItem::Kind::Interrupt: ++next_; return InputEvent{InputEvent::Kind::Interrupt, {}, 0, 0};
      case ScriptItem::Kind::Click:
        ++next_;
        return InputEvent{InputEvent::Kind::Click, {}, item.row, item.col};
      case ScriptItem::Kind::Key: ++next_; return InputEvent{InputEvent::Kind::Key, item.key};
    }
  }
  return std::nullopt;
}

std::optional<InputEvent> HeadlessConsole::wait_event(int timeout_ticks) {
  check_deadline();
  if (take_interrupt()) return InputEvent{InputEvent::Kind::Interrupt, {}, 0, 0};
  if (timeout_ticks < 0) {
    if (auto e = next_event(true)) return e;
    // An untimed wait on a used-up script could never end, so the exception ends the run instead.
    throw ScriptFinished();
  }
  // A timed wait: a pending {wait N} longer than the time-out is partly used up.
  if (next_ < script_.size() && script_[next_].kind == ScriptItem::Kind::Wait) {
    if (pending_wait_ == 0) pending_wait_ = script_[next_].row;
    // With {wait 10} and a time-out of 4, two calls answer nothing and leave 6, then 2. The third
    // falls through to next_event, which passes the last 2 ticks and answers the event behind
    // them.
    if (pending_wait_ > timeout_ticks) {
      pending_wait_ -= timeout_ticks;
      ticks_ += timeout_ticks;
      return std::nullopt;
    }
  }
  if (auto e = next_event(true)) return e;
  ticks_ += timeout_ticks;
  return std::nullopt;
}

std::optional<InputEvent> HeadlessConsole::poll_event() {
  check_deadline();
  if (take_interrupt()) return InputEvent{InputEvent::Kind::Interrupt, {}, 0, 0};
  return next_event(false);
}

void HeadlessConsole::wait_ticks(int n) {
  check_deadline();
  if (n > 0) ticks_ += n;
}

void HeadlessConsole::tone(int frequency, int ticks) {
  tones_.emplace_back(frequency, ticks);
  ticks_ += ticks;
}

std::tm HeadlessConsole::local_time() {
  // The time is the start plus the ticks counted so far, cut to whole seconds, so it follows the
  // script and not the real clock.
  std::time_t t = start_time_ + static_cast<std::time_t>(static_cast<double>(ticks_) / TICKS_PER_SECOND);
  std::tm local{};
  localtime_r(&t, &local);
  return local;
}

}  // namespace korvane
