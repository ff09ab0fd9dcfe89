// Gathers a bracketed paste from the terminal into one event: the text between
// the terminal's start and end markers, never seen as keys. A paste that is too
// long, holds a key sequence, or whose end marker never comes is refused whole.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "screen/console/console.h"

namespace korvane {

class PasteCollector {
 public:
  using Clock = std::chrono::steady_clock;
  // How long a paste may go quiet before it counts as never ended.
  static constexpr std::chrono::milliseconds QUIET_LIMIT{1000};

  bool active() const { return active_; }
  void begin(Clock::time_point now);
  // A character of the paste (a Unicode code point).
  void add_char(uint32_t code_point, Clock::time_point now);
  // Something the terminal sent as a key inside the paste: not text.
  void add_key(Clock::time_point now);
  // The end marker came: the paste event.
  InputEvent end();
  // When the paste has been quiet too long: the refused event.
  std::optional<InputEvent> expire(Clock::time_point now);
  std::optional<Clock::time_point> deadline() const;

 private:
  bool active_ = false;
  bool refused_ = false;
  std::string text_;
  Clock::time_point last_{};
};

}  // namespace korvane
