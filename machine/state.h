// CalcState: the whole machine state of the calculator.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <type_traits>

#include "machine/value_cell.h"

namespace korvane {

// Flags the system gives a meaning (the others are user flags).
namespace flag {
constexpr int PRINT_ENABLE = 21, NUMERIC_INPUT = 22, ALPHA_INPUT = 23, RANGE_IGNORE = 24, ERROR_IGNORE = 25, AUDIO = 26,
              USER_MODE = 27, RADIX_DOT = 28, GROUPING = 29, CATALOG_SHOWN = 30, DATE_DMY = 31, PROGRAM_MODIFIED = 46,
              SHIFT = 47, ALPHA_MODE = 48, MESSAGE_SHOWN = 50, SINGLE_STEP = 51, RUNNING = 52, PRINTER_PRESENT = 55,
              NUM_LOCK = 56, CAPS_LOCK = 57, XEQ_PENDING = 59, ASSIGN_PENDING = 61, HALT = 63, LABEL_PENDING = 69,
              CALC_FACE = 70, ALPHA_FACE = 71, WINDOW_OPEN = 74, PRGM = 76, ALPHA_APPEND = 77, COMMENT_EDITOR = 78,
              STEP_FROM_PRGM = 79, X_CHANGED = 81, BLOCK_END_AWAITED = 88, SKIP_SHOW_X = 82, PRINT_TO_FILE = 86,
              MOUSE = 87, LOCAL_LABEL = 89;
// The display digits as a binary number (8, 4, 2, 1), the format (FIX, ENG;
// neither is SCI) and the angle mode (GRAD, RAD; neither is DEG).
constexpr int DIGITS_8 = 36, DIGITS_4 = 37, DIGITS_2 = 38, DIGITS_1 = 39, FIX_FORMAT = 40, ENG_FORMAT = 41, GRAD = 42,
              RAD = 43;
// The printing modes: TRACE, NORM; both clear is MAN.
constexpr int TRACE_MODE = 15, NORM_MODE = 16;
constexpr int COUNT = 111;
constexpr int SHOWN = 60;  // flags 0-59 appear in the flags window
}  // namespace flag

// Each unshifted mode is odd and its shifted twin the next number; Program
// enters PRGM mode on the base mode, ShiftOnly sets the shift and keeps the mode.
enum class KeyboardMode : int16_t {
  User = 1,
  UserShifted = 2,
  Calc = 3,
  CalcShifted = 4,
  Alpha = 5,
  AlphaShifted = 6,
  Program = 7,
  ShiftOnly = 8
};

constexpr bool is_shifted(KeyboardMode m) { return static_cast<int>(m) % 2 == 0; }
constexpr bool is_alpha(KeyboardMode m) { return m == KeyboardMode::Alpha || m == KeyboardMode::AlphaShifted; }
constexpr KeyboardMode unshifted(KeyboardMode m) {
  return is_shifted(m) ? static_cast<KeyboardMode>(static_cast<int>(m) - 1) : m;
}
constexpr KeyboardMode shift_toggled(KeyboardMode m) {
  return static_cast<KeyboardMode>(static_cast<int>(m) + (is_shifted(m) ? -1 : 1));
}

// The plain values of the machine state: everything but its texts. The
// undo history copies and compares them as bytes, so a new member that is no
// text belongs here, and in an order that leaves no padding between them
// (the widest first).
struct CalcValues {
  static constexpr int START_SIZE = 500;

  // Argument fields filled by the prompts, and the RAN# generator.
  int argument = 0;        // the register, flag or digit number typed
  int digit_override = 0;  // when non-zero, the digits a register prompt asks
  uint32_t seed = 1;       // the state of the RAN# generator
  int current_line = 0;    // the current program line number

  int16_t size = START_SIZE;
  int16_t sigma_base = 11;
  int16_t display_format = 1;  // 0 ENG, 1 FIX, 2 SCI
  int16_t display_digits = 9;
  int16_t base = 10;
  KeyboardMode keyboard_mode = KeyboardMode::Calc;
  KeyboardMode base_mode = KeyboardMode::Calc;  // the mode ALPHA and PRGM return to (User or Calc)
  int16_t register_index = 0;

  // The stack, LAST X and the scratch cells of the stack-letter arguments.
  ValueCell x, y, z, t, last_x, m, n, o, p;

  bool stack_lift = true;
  char last_touched = 'x';
  // Keyed entry (numbers and ALPHA keying share the buffer, entry_text).
  bool entry_active = false;
  bool point_keyed = false;
  // More argument fields.
  bool indirect = false;        // IND was keyed
  bool stack_argument = false;  // '.' was keyed: the argument is a stack letter
  char stack_letter = 0;        // x y z t l m n o p
  char sto_operator = 0;        // '+', '-', '*', '/' for ST+ and its sisters; 0 plain
  bool assign_shifted = false;  // ASN: the key's shifted position was chosen
  uint8_t unused[2] = {};       // fills what would be padding

  std::array<uint8_t, flag::COUNT> flags{};

  bool operator==(const CalcValues&) const = default;
};
static_assert(std::has_unique_object_representations_v<CalcValues>, "the values are compared as bytes");

// The whole machine state: its plain values and its texts.
struct CalcState : CalcValues {
  static constexpr size_t ALPHA_MAX = 24;
  static constexpr size_t ENTRY_MAX = 26;

  std::string alpha;            // at most 24 characters; keying at the limit can leave a 25th
  std::string entry_text;       // the number or the ALPHA text being keyed
  std::string last_entry_text;  // the entry as it was last ended
  std::string label_text;       // a label or a name typed in ALPHA at a prompt
  std::string command_text;     // the text a recorded line or a trace shows
  std::string message_text;     // the last message shown

  bool operator==(const CalcState&) const = default;
};

}  // namespace korvane
