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

}  // namespace korvane
