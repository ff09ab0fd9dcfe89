// Gathers a bracketed paste from the terminal into one event: the text between
// the terminal's start and end markers, never seen as keys. A paste that is too
// long, holds a key sequence, or whose end marker never comes is refused whole.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"

namespace korvane {

// A paste without the line ends copied at its end (a line copied whole).
inline std::string_view without_final_line_ends(std::string_view text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

class PasteCollector {
 public:
  using Clock = std::chrono::steady_clock;
  // How long a paste may go quiet before it counts as never ended.
  static constexpr std::chrono::milliseconds QUIET_LIMIT{1000};
  // How long the terminal must stay quiet after the end marker before the
  // paste is handed on. Input on its heels came with the paste (a pasted
  // text can hold a copy of the end marker, and what follows it would
  // otherwise arrive as keys): the paste is refused and that input swallowed.
  static constexpr std::chrono::milliseconds TAIL_LIMIT{30};

  // True from the start marker until the paste event is handed out.
  bool active() const { return stage_ != Stage::Idle; }
  void begin(Clock::time_point now);
  // A character of the paste (a Unicode code point).
  void add_char(uint32_t code_point, Clock::time_point now);
  // Something the terminal sent as a key inside the paste: not text.
  void add_key(Clock::time_point now);
  // The end marker came: the paste waits out its quiet tail.
  void end(Clock::time_point now);
  // The paste event once its tail has been quiet (refused when the end
  // marker never came).
  std::optional<InputEvent> expire(Clock::time_point now);
  std::optional<Clock::time_point> deadline() const;

 private:
  enum class Stage : uint8_t { Idle, Text, Tail };

  void refuse(Clock::time_point now);
  Clock::duration limit() const { return stage_ == Stage::Tail ? Clock::duration(TAIL_LIMIT) : QUIET_LIMIT; }

  Stage stage_ = Stage::Idle;
  bool refused_ = false;
  std::string text_;
  Clock::time_point last_{};
};

}  // namespace korvane
