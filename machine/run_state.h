// What a program run keeps between lines: the subroutine return stack and
// the flag numbers of the run that the rest of the calculator does not name.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "machine/counted.h"

namespace korvane {

namespace run_flag {
constexpr int ENDED = 64, RETURN_PENDING = 65, LINE_SET = 66;
}  // namespace run_flag

constexpr int RETURN_STACK_DEPTH = 31;

struct ReturnEntry {
  int16_t line = 0;                // the line after the XEQ line
  std::array<char, 10> program{};  // the program name when XEQ ran, NUL-terminated

  bool operator==(const ReturnEntry&) const = default;
};

using ReturnStack = std::array<ReturnEntry, RETURN_STACK_DEPTH>;

struct RunState {
  Counted<ReturnStack> returns;          // counted: the undo history compares it only after a write
  int top = 0;                           // the next free entry; 0 is empty
  int levels = 0;                        // run loops in progress, one inside another
  int convert_from = 0;                  // the unit a 'F' line chose, for this run
  uint32_t lines_since_poll = 0;         // the keyboard is polled every POLL_LINES lines
  std::chrono::nanoseconds last_poll{};  // and at least every POLL_INTERVAL (on the coarse clock)

  // The clock of the last poll is no state of the machine: two runs that
  // differ only in it are the same. The return stack is compared as bytes,
  // one comparison for its 31 entries.
  bool operator==(const RunState& o) const { return same_values(o) && same_returns(o); }
  bool same_values(const RunState& o) const {
    return top == o.top && levels == o.levels && convert_from == o.convert_from &&
           lines_since_poll == o.lines_since_poll;
  }
  bool same_returns(const RunState& o) const {
    static_assert(std::has_unique_object_representations_v<ReturnStack>);
    return std::memcmp(returns->data(), o.returns->data(), sizeof(ReturnStack)) == 0;
  }
};

}  // namespace korvane
