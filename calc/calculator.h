// The Calculator: the one owner of the machine state, the data registers, the
// settings, the screen colours and the console. Every handler takes it by
// reference.
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "calc/function_binding.h"
#include "calc/settings.h"
#include "calc/state.h"
#include "calc/user_keys.h"
#include "calc/value_cell.h"
#include "files/conversion_table.h"
#include "files/directories.h"
#include "files/label_catalog.h"
#include "files/memory_sets.h"
#include "files/options.h"
#include "print/print_state.h"
#include "program/program_memory.h"
#include "program/run_state.h"
#include "screen/colours.h"
#include "screen/console/console.h"
#include "screen/console/key_source.h"
#include "screen/window_state.h"

namespace korvane {

// How an argument prompt takes a paste: as the keys a person would type
// there. Digits: the digits alone ("STO __"); Name: F9, then the characters
// as ALPHA keys ("XEQ __"); NameChars: those characters alone (after F9).
enum class PasteKeys : uint8_t { None, Digits, Name, NameChars };

constexpr int FACE_KEY_COUNT = 34;

class Calculator {
 public:
  Calculator(Console& console, Settings settings);
  Calculator(const Calculator&) = delete;
  Calculator& operator=(const Calculator&) = delete;

  CalcState st;
  std::vector<ValueCell> registers;
  Console& console;
  TextScreen& screen;
  Settings settings;
  // The widgets' key source: the keyboard's key reader.
  std::unique_ptr<KeySource> keys;

  UserKeyTable user_keys;

  ProgramMemory program;
  RunState run;             // the return stack and what a run keeps between lines
  MemoryFileState memory;   // the data-file record pointer, the status file's reserved word
  LabelCatalog label_catalog;
  ConversionTable conversion;  // the table loaded last
  PrintState print;          // the printer port, the print file, the trace texts

  // The working options, which every part reads and changes, and the image
  // of the options file they are read from and saved through.
  Directories dirs;
  FileNames file_names;
  RoleValues role_values;  // the colour roles
  OptionsBlock options_image{};
  ScreenColours colours;   // the screen attributes the roles give

  // The key-press highlight marks of the face keys, in face order.
  std::array<bool, FACE_KEY_COUNT> key_was_highlighted{};
  std::array<bool, FACE_KEY_COUNT> key_is_pressed{};

  WindowState windows;       // what the left-side windows remember between draws
  bool menu_active = false;  // a system menu owns the screen
  bool exiting = false;      // the orderly exit has begun
  bool awaiting_command_key = false;  // the keyboard loop waits for its next key: a paste goes to X or ALPHA
  std::function<void(std::string_view, bool)> field_paste;  // the text field being edited takes a paste
  PasteKeys paste_keys = PasteKeys::None;  // what an argument prompt's next key read types a paste as
  std::deque<uint8_t> pasted_keys;         // the keys of a paste still to be typed into the prompt
  uint8_t saved_lock_byte = 0;
  uint8_t shown_lock_byte = 0xFF;  // the lock state the indicators last showed
  std::string start_dir;           // ends in '/'
  Handler pending_function = nullptr;

  // The simulated I/O port space of INPORT and OUTPORT (no hardware is
  // touched) and the port PORTSEL selected.
  std::vector<uint8_t> io_ports = std::vector<uint8_t>(0x10000);
  uint16_t selected_port = 0;

  bool flag(int n) const { return n >= 0 && n < flag::COUNT && st.flags[n] != 0; }
  void set_attr(Role r) { screen.attr = colours[r]; }
  void set_default_colour() { screen.attr = colours.default_colour; }
  bool program_mode_screen() const { return flag(flag::PRGM) || flag(flag::STEP_FROM_PRGM); }
};

}  // namespace korvane
