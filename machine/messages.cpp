// The message table and show_message.
#include "machine/messages.h"

#include <string>

#include "machine/host.h"
#include "machine/machine.h"
#include "machine/program_memory.h"
#include "names/tones.h"

namespace korvane {

// Message numbers are positions in this table, so the blank and repeated entries must stay where
// they are for the MSG_ constants to fit. show_message looks the text up, lets the ignore flags
// drop it, and otherwise halts the program, waits on the box and passes the text on to the trace
// line.
const std::array<std::string_view, MESSAGE_COUNT> MESSAGE_TABLE = {
    "",
    "ALPHA DATA! ",
    "DATA ERROR! ",
    "MEMORY LOST! ",
    "NONEXISTENT! ",
    "OUT OF RANGE! ",
    "PRIVATE! ",
    "RAM! ",
    "RAM! ",
    "YES IT IS! ",
    "NO IT IS NOT! ",
    "NUMBER INPUT ONLY! ",
    "PRGM MODE ONLY! ",
    "NOT IMPLEMENTED YET! ",
    "FILE NEEDS AN END LINE!",
    "CONVERSION TABLE ERROR! ",
    "NO FILES! ",
    "DISK ERROR! ",
    "PRINTER NOT ATTACHED! ",
    "NEED IEEE488 CONTROLLER!",
    "INSTRUMENT NOT FOUND!",
    "FILE ALREADY EXISTS!",
    "PATH ERROR!",
    "MEM FILE DOESNOT EXIST!",
    "BAD START OF HEAP",
    "BAD NODE IN HEAP",
    "NO MORE MEMORY!",
    "PGM FILE APPEND ERROR!",
    "LINE DOESNOT EXIST!",
    "FLOATING POINT ERROR!",
    "RS232 INIT. ERROR!",
    "IL LOOP ERROR!",
    "SEARCH STRING NOT FOUND!",
    "CAT2 CREATE ERROR!",
    "WRONG PARAMETERS!",
    "CANNOT CONFIGURE LOOP!",
    "IL Function ERROR!",
    "",
    "",
    "",
    "",
    "Error in floating point",
    "Divide by zero",
    "Overflow or Divide by zero",
    "Divide By Zero!",
    "Out of Range",
    "Not enough memory",
    "Something certainly wrong",
};

void show_message(Machine& c, Host& host, int n) {
  if (n < 0 || n >= MESSAGE_COUNT) return;
  std::string text(MESSAGE_TABLE[n]);
  // Tested before ERROR_IGNORE, so a range message dropped here does not use that flag up.
  if (c.flag(flag::RANGE_IGNORE) && n == MSG_OUT_OF_RANGE) return;
  if (c.flag(flag::ERROR_IGNORE)) {
    // Good for one message: the next one is shown again.
    c.st.flags[flag::ERROR_IGNORE] = 0;
    return;
  }
  if (c.flag(flag::RUNNING) || c.flag(flag::SINGLE_STEP)) {
    text += std::string(LINE_NUMBER_MARK) + std::to_string(c.st.current_line);
    // The pointer stands on the line that failed.
    go_to_line(c.program, c.st, c.st.current_line - 1);
  }
  c.st.flags[flag::MESSAGE_SHOWN] = 1;
  refusal_tone(host);
  error_tone(host);
  c.st.flags[flag::HALT] = 1;
  // The message is the last one already while its box waits for the key.
  c.st.message_text = text.substr(0, 57);
  host.confirm_box(text);
  // Set directly, without trace_hook's flag test, and before the trace line is printed.
  c.print_state.trace_result = c.st.message_text;
  host.print_trace_line();
  c.st.flags[flag::MESSAGE_SHOWN] = 0;
  if (!host.menu_shown()) host.show_x();
}

}  // namespace korvane
