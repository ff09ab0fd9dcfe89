// The Calculator: the owner of one run. It is the Machine (all of the state)
// together with the console, the screen colours, the printer devices and what
// the screen and the keyboard loop remember between keys.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "machine/function_binding.h"
#include "machine/machine.h"
#include "machine/messages.h"
#include "machine/stack.h"
#include "screen/screen.h"
#include "storage/printer_ports.h"

namespace korvane {

class Calculator : public Machine, public Screen {
 public:
  Calculator(Console& console, Settings settings);
  Calculator(const Calculator&) = delete;
  Calculator& operator=(const Calculator&) = delete;

  PrinterDevices printers_;  // the open printer port and print file
  bool exiting = false;      // the orderly exit has begun
  bool awaiting_command_key = false;  // the keyboard loop waits for its next key: a paste goes to X or ALPHA
  uint8_t saved_lock_byte = 0;
  Handler pending_function = nullptr;

  // What the Host asks of the owner: the display line, the printers.
  void show_x() override;
  PrinterDevices& printers() override { return printers_; }
  void print_trace_line() override;
};

// The owner's calls of what asks the Host, until every caller is handed the
// Machine and the Host apart.
inline void show_message(Calculator& c, int n) { show_message(c, c, n); }
inline bool require_number_x(Calculator& c) { return require_number_x(c, c); }
inline bool require_numbers_xy(Calculator& c) { return require_numbers_xy(c, c); }
inline bool check_register_number(Calculator& c, const ValueCell& cell) { return check_register_number(c, c, cell); }
inline void set_flag(Calculator& c, int n, bool value) { set_flag(c, c, n, value); }

}  // namespace korvane
