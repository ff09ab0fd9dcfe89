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

#include "app/undo_keys.h"
#include "machine/function_binding.h"
#include "machine/machine.h"
#include "screen/colours.h"
#include "storage/printer_ports.h"
#include "console/console.h"
#include "console/key_source.h"
#include "screen/window_state.h"

namespace korvane {

constexpr int FACE_KEY_COUNT = 34;

class Calculator : public Machine {
 public:
  Calculator(Console& console, Settings settings);
  Calculator(const Calculator&) = delete;
  Calculator& operator=(const Calculator&) = delete;

  // The machine this owner runs: all of its state, as one value.
  Machine& machine() { return *this; }
  const Machine& machine() const { return *this; }

  Console& console;
  TextScreen& screen;
  // The widgets' key source: the keyboard's key reader.
  std::unique_ptr<KeySource> keys;

  PrinterDevices printers;  // the open printer port and print file
  ScreenColours colours;   // the screen attributes the roles give

  // The key-press highlight marks of the face keys, in face order.
  std::array<bool, FACE_KEY_COUNT> key_was_highlighted{};
  std::array<bool, FACE_KEY_COUNT> key_is_pressed{};

  WindowState windows;       // what the left-side windows remember between draws
  bool menu_active = false;  // a system menu owns the screen
  bool exiting = false;      // the orderly exit has begun
  bool awaiting_command_key = false;  // the keyboard loop waits for its next key: a paste goes to X or ALPHA
  std::function<void(std::string_view, bool)> field_paste;  // the text field being edited takes a paste
  uint8_t saved_lock_byte = 0;
  uint8_t shown_lock_byte = 0xFF;  // the lock state the indicators last showed
  Handler pending_function = nullptr;
  UndoKeys undo;  // the undo history and what the keyboard loop tells it

  void set_attr(Role r) { screen.attr = colours[r]; }
  void set_default_colour() { screen.attr = colours.default_colour; }
};

}  // namespace korvane
