// The headless console over a key script.
#include "console/headless_console.h"

#include <signal.h>

#include <charconv>
#include <cmath>

namespace korvane {
namespace {

// Set by the signal handlers; a signal reaches the process, not an object.
volatile sig_atomic_t interrupt_signalled = 0;
volatile sig_atomic_t hangup_signalled = 0;

void on_interrupt(int) { interrupt_signalled = 1; }
void on_hangup(int) { hangup_signalled = 1; }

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
  action.sa_handler = on_hangup;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGHUP, &action, nullptr);
}

HeadlessConsole::HeadlessConsole(ScriptItems script, std::tm start, bool colour)
    : script_(std::move(script)), start_(start), colour_(colour) {
  std::tm copy = start_;
  copy.tm_isdst = -1;
  start_time_ = std::mktime(&copy);
}

std::tm HeadlessConsole::default_start() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

void HeadlessConsole::add_keys(const ScriptItems& items) { script_.append(items); }

void HeadlessConsole::set_timeout(double seconds) {
  using Clock = std::chrono::steady_clock;
  Clock::time_point now = Clock::now();
  std::chrono::duration<double> left = Clock::time_point::max() - now;
  if (seconds >= left.count()) {
    set_deadline(Clock::time_point::max());
  } else {
    set_deadline(now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds)));
  }
}

std::optional<double> HeadlessConsole::parse_timeout(std::string_view text) {
  double seconds = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(seconds) || seconds <= 0) {
    return std::nullopt;
  }
  return seconds;
}

void HeadlessConsole::check_deadline() {
  if (hangup_signalled) {
    hangup_signalled = 0;
    throw ConsoleHangup();
  }
  // Every poll looks at the clock: a run polls only every 1024 lines or
  // every 20 ms, so the look costs nothing and the limit holds within 0.1 s.
  if (has_deadline_ && std::chrono::steady_clock::now() >= deadline_) {
    throw ScriptTimedOut();
  }
}

// A blocking read takes every key of the script. A poll (a program running)
// or a timed wait takes a key only when a {wait N} before it has passed
// meanwhile: keys written without a wait are typed when the calculator waits
// for one, so a running program never swallows them. A poll lets one tick
// pass; an interrupt reaches every read.
std::optional<InputEvent> HeadlessConsole::next_event(Read how, int timeout_ticks) {
  int budget = timeout_ticks;  // what is left of a timed wait
  auto time_out = [&]() -> std::optional<InputEvent> {
    if (how == Read::Timed && budget > 0) ticks_ += budget;
    return std::nullopt;
  };
  while (next_ < script_.size()) {
    const ScriptItem item = script_[next_];
    switch (item.kind) {
      case ScriptItem::Kind::Wait: {
        if (!wait_started_) {
          wait_started_ = true;
          pending_wait_ = item.row;
        }
        if (how == Read::Blocking) {
          ticks_ += pending_wait_;
          pending_wait_ = 0;
        } else if (how == Read::Poll) {
          if (pending_wait_ > 0) {
            ++ticks_;
            --pending_wait_;
          }
          if (pending_wait_ > 0) return std::nullopt;
        } else {
          if (pending_wait_ > budget) {
            pending_wait_ -= budget;
            return time_out();
          }
          ticks_ += pending_wait_;
          budget -= static_cast<int>(pending_wait_);
          pending_wait_ = 0;
        }
        wait_started_ = false;
        key_due_ = how != Read::Blocking;
        ++next_;
        if (how == Read::Poll) return std::nullopt;  // the key comes at the next poll
        continue;
      }
      case ScriptItem::Kind::ToggleNumLock:
        lock_byte_ ^= LOCK_NUM;
        ++next_;
        continue;
      case ScriptItem::Kind::ToggleCapsLock:
        lock_byte_ ^= LOCK_CAPS;
        ++next_;
        continue;
      case ScriptItem::Kind::ToggleScrollLock:
        lock_byte_ ^= LOCK_SCROLL;
        ++next_;
        continue;
      case ScriptItem::Kind::Interrupt:
        ++next_;
        key_due_ = false;
        return InputEvent{InputEvent::Kind::Interrupt, {}, 0, 0};
      case ScriptItem::Kind::Click:
      case ScriptItem::Kind::Key:
      case ScriptItem::Kind::Paste:
        if (how != Read::Blocking && !key_due_) return time_out();
        key_due_ = false;
        ++next_;
        if (item.kind == ScriptItem::Kind::Click) return InputEvent{InputEvent::Kind::Click, {}, item.row, item.col};
        if (item.kind == ScriptItem::Kind::Paste) {
          return InputEvent::paste(item.text, item.text.size() > PASTE_LIMIT);
        }
        return InputEvent{InputEvent::Kind::Key, item.key, 0, 0};
    }
  }
  return time_out();
}

std::optional<InputEvent> HeadlessConsole::wait_event(int timeout_ticks) {
  check_deadline();
  if (take_interrupt()) return InputEvent{InputEvent::Kind::Interrupt, {}, 0, 0};
  if (timeout_ticks < 0) {
    if (auto e = next_event(Read::Blocking, 0)) return e;
    throw ScriptFinished();
  }
  return next_event(Read::Timed, timeout_ticks);
}

std::optional<InputEvent> HeadlessConsole::poll_event() {
  check_deadline();
  if (take_interrupt()) return InputEvent{InputEvent::Kind::Interrupt, {}, 0, 0};
  return next_event(Read::Poll, 0);
}

bool HeadlessConsole::interrupt_pending() { return take_interrupt(); }

void HeadlessConsole::resume() { interrupt_signalled = 0; }

void HeadlessConsole::wait_ticks(int n) {
  check_deadline();
  if (n > 0) ticks_ += n;
}

void HeadlessConsole::tone(int frequency, int ticks) {
  tones_.emplace_back(frequency, ticks);
  if (ticks <= 0) return;
  sound_->record(frequency, ticks);
  ticks_ += ticks;
}

std::tm HeadlessConsole::local_time() {
  std::time_t t = start_time_ + static_cast<std::time_t>(static_cast<double>(ticks_) / TICKS_PER_SECOND);
  std::tm local{};
  localtime_r(&t, &local);
  return local;
}

}  // namespace korvane
