// The Calculator: the owner of one run. It is the Machine (all of the state)
// together with the console, the screen colours, the printer devices and what
// the screen and the keyboard loop remember between keys.
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/undo_keys.h"
#include "machine/function_binding.h"
#include "machine/machine.h"
#include "screen/screen.h"
#include "storage/printer_ports.h"

namespace korvane {

// How an argument prompt takes a paste: as the keys a person would type
// there. Digits: the digits alone ("STO __"); Name: F9, then the characters
// as ALPHA keys ("XEQ __"); NameChars: those characters alone (after F9).
enum class PasteKeys : uint8_t { None, Digits, Name, NameChars };

class Calculator : public Machine, public Screen {
 public:
  Calculator(Console& console, Settings settings);
  Calculator(const Calculator&) = delete;
  Calculator& operator=(const Calculator&) = delete;

  PrinterDevices printers_;                // the open printer port and print file
  bool exiting = false;                    // the orderly exit has begun
  bool awaiting_command_key = false;       // the keyboard loop waits for its next key: a paste goes to X or ALPHA
  PasteKeys paste_keys = PasteKeys::None;  // what an argument prompt's next key read types a paste as
  std::deque<uint8_t> pasted_keys;         // the keys of a paste still to be typed into the prompt
  uint8_t saved_lock_byte = 0;
  Handler pending_function = nullptr;
  UndoKeys undo;  // the undo history and what the keyboard loop tells it

  // What the Host asks of the owner: the display line, the printers.
  const FunctionTable& functions() const override;
  void show_x() override;
  void redraw_screen() override;
  void redraw_calculator_side() override;
  void restore_left_side() override;
  void draw_program_listing() override;
  void blank_left_side(int top, int bottom) override;
  void exit_calculator() override;
  bool printer_ready() override;
  bool run_outside_program(const std::string& path, const std::vector<std::string>& args, bool pause) override;
  PrinterDevices& printers() override { return printers_; }
  void print_trace_line() override;
  uint8_t read_key() override;
  uint8_t set_lock_byte(uint8_t value) override;
  bool ask_argument(std::span<const PromptRecord> table, uint8_t key) override;
  bool ask_register_argument(const PromptRecord& record) override;
  bool ask_label_argument(const PromptRecord& record) override;
  bool ask_face_key_argument(uint8_t typed, bool shifted) override;
  bool ask_alpha_register_argument(char letter) override;
  bool ask_by_name_argument(uint8_t prompt_code) override;
};

}  // namespace korvane
