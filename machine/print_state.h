// What printing keeps in the machine: the port and its device name and the
// three texts of the next trace line (the devices themselves are not state).
#pragma once

#include <string>
#include <string_view>

#include "machine/state.h"

namespace korvane {

struct PrintState {
  int port = 0;                      // 0, 1, 2 for LPT1, LPT2, LPT3
  std::string device_name = "LPT1";  // rebuilt from the port by select_printer
  bool utf8 = false;                 // the ports get UTF-8 (KORVANE_PRINT_ENCODING)
  std::string trace_input;           // the number or ALPHA entry before the operation
  std::string trace_function;        // the function the operation ran
  std::string trace_result;          // the result shown, or the message

  bool operator==(const PrintState&) const = default;
};

// A result for the trace line: kept while NORM or TRACE is on (flag 16 or 15).
inline bool trace_hook(PrintState& p, const CalcState& st, std::string_view text) {
  if (!st.flags[flag::TRACE_MODE] && !st.flags[flag::NORM_MODE]) return false;
  p.trace_result = std::string(text);
  return true;
}

}  // namespace korvane
