// The output path every printing caller shares: the printer test, characters,
// texts and lines to the printer or the print file, the destinations, the
// trace line and the value, stack and register printouts.
#pragma once

#include <cstdint>
#include <string_view>

#include "storage/printer_ports.h"

namespace korvane {

class Calculator;
struct ValueCell;

// True at once while printing goes to the print file. Otherwise tests the
// port: an error clears flag 55 and answers false; else flag 55 is set and
// the answer is flag 21 (printing enabled).
bool printer_ready(Calculator& c);

// The senders answer true when everything went out; they stop at the first
// failure. A failed printer clears flag 55.
bool print_char(Calculator& c, uint8_t ch);
// 0x18 prints as '^', 0xC3 as '@', 0x7F as '<'.
bool print_mapped(Calculator& c, uint8_t ch);
// A tab counts as one column and is followed by blanks up to the next column
// (counted from the start of this text) that is a multiple of 8; the tab
// itself prints nothing.
bool print_text(Calculator& c, std::string_view text);
bool print_newline(Calculator& c);
bool print_line(Calculator& c, std::string_view text);
bool print_blanks(Calculator& c, int n);

// Rebuilds the device name from the port, opens the port when it is not
// open already (a different port's printer is closed first) and tests it.
bool select_printer(Calculator& c);

// The Print menu's ON/OFF: switches printing off (ending the printer's job,
// closing the print file), or on with a form feed and the banner line.
void print_on_off(Calculator& c);
// The Print menu's To_File: closes the print file, or creates it anew in
// the print directory ("DISK ERROR! " when it cannot be).
void print_to_file_toggle(Calculator& c);
// Printing to the file ends (flag 86 cleared): at exit and before EXEC.
void close_print_file(Calculator& c);
// Around ZENTO: the print file is closed while it runs and opened again
// afterwards for appending, so nothing printed before is lost.
void suspend_print_file(Calculator& c);
void resume_print_file(Calculator& c);
// At exit: the print file and the printer are closed.
void close_printer(Calculator& c);

// The "Wait" indicator while printer output is produced or DWELL waits, off
// again however that ends (not while a system menu owns the screen).
class WaitIndicator {
 public:
  explicit WaitIndicator(Calculator& c);
  ~WaitIndicator();
  WaitIndicator(const WaitIndicator&) = delete;
  WaitIndicator& operator=(const WaitIndicator&) = delete;

 private:
  Calculator& c_;
  bool shown_;
};

// The trace header of MAN, NORM and TRACE.
void print_trace_header(Calculator& c);
// The keyboard loop's and the message display's turn: the three trace texts
// as one line (MAN: the result alone from column 52), then they are emptied.
void print_trace_line(Calculator& c);
// The label and the value: a number in FIX 15 padded to 27 characters,
// alpha data as it is.
void print_value_line(Calculator& c, std::string_view label, const ValueCell& value);
// The stack in the order of the stack window, LAST X and ALPHA.
void print_stack(Calculator& c);
// The registers first to last that are not zero or empty, under their heading.
void print_registers(Calculator& c, int first, int last);
// "Flags On" and the numbers of the set flags 0 to 59.
void print_flags(Calculator& c);
// The Memory menu's Dump to printer: the flags, the stack, every register.
void dump_memory_to_printer(Calculator& c);

}  // namespace korvane
