// The output path every printing caller shares: the printer test, characters,
// texts and lines to the printer or the print file, the destinations, the
// trace line and the value, stack and register printouts.
#pragma once

#include <cstdint>
#include <string_view>

#include "storage/printer_ports.h"

namespace korvane {

class Host;
struct Machine;
struct ValueCell;

// True at once while printing goes to the print file. Otherwise tests the
// port: an error clears flag 55 and answers false; else flag 55 is set and
// the answer is flag 21 (printing enabled).
bool printer_ready(Machine& c, Host& host);

// The senders answer true when everything went out; they stop at the first
// failure. A failed printer clears flag 55.
bool print_char(Machine& c, Host& host, uint8_t ch);
// 0x18 prints as '^', 0xC3 as '@', 0x7F as '<'.
bool print_mapped(Machine& c, Host& host, uint8_t ch);
// A tab counts as one column and is followed by blanks up to the next column
// (counted from the start of this text) that is a multiple of 8; the tab
// itself prints nothing.
bool print_text(Machine& c, Host& host, std::string_view text);
bool print_newline(Machine& c, Host& host);
bool print_line(Machine& c, Host& host, std::string_view text);
bool print_blanks(Machine& c, Host& host, int n);

// Rebuilds the device name from the port, opens the port when it is not
// open already (a different port's printer is closed first) and tests it.
bool select_printer(Machine& c, Host& host);

// The Print menu's ON/OFF: switches printing off (ending the printer's job,
// closing the print file), or on with a form feed and the banner line.
void print_on_off(Machine& c, Host& host);
// The Print menu's To_File: closes the print file, or creates it anew in
// the print directory ("DISK ERROR! " when it cannot be).
void print_to_file_toggle(Machine& c, Host& host);
// Printing to the file ends (flag 86 cleared): at exit and before EXEC.
void close_print_file(Machine& c, Host& host);
// Around ZENTO: the print file is closed while it runs and opened again
// afterwards for appending, so nothing printed before is lost.
void suspend_print_file(Machine& c, Host& host);
void resume_print_file(Machine& c, Host& host);
// At exit: the print file and the printer are closed.
void close_printer(Machine& c, Host& host);

// The "Wait" indicator while printer output is produced or DWELL waits, off
// again however that ends (not while a system menu owns the screen).
class WaitIndicator {
 public:
  explicit WaitIndicator(Host& host);
  ~WaitIndicator();
  WaitIndicator(const WaitIndicator&) = delete;
  WaitIndicator& operator=(const WaitIndicator&) = delete;

 private:
  Host& host_;
  bool shown_;
};

// The trace header of MAN, NORM and TRACE.
void print_trace_header(Machine& c, Host& host);
// The keyboard loop's and the message display's turn: the three trace texts
// as one line (MAN: the result alone from column 52), then they are emptied.
void print_trace_line(Machine& c, Host& host);
// The label and the value: a number in FIX 15 padded to 27 characters,
// alpha data as it is.
void print_value_line(Machine& c, Host& host, std::string_view label, const ValueCell& value);
// The stack in the order of the stack window, LAST X and ALPHA.
void print_stack(Machine& c, Host& host);
// The registers first to last that are not zero or empty, under their heading.
void print_registers(Machine& c, Host& host, int first, int last);
// "Flags On" and the numbers of the set flags 0 to 59.
void print_flags(Machine& c, Host& host);
// The Memory menu's Dump to printer: the flags, the stack, every register.
void dump_memory_to_printer(Machine& c, Host& host);

}  // namespace korvane
