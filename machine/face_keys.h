// The 34 keys of the calculator face, in face order (top left to bottom right).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace korvane {

constexpr int FACE_KEY_COUNT = 34;

struct FaceKeyRecord {
  int16_t code;              // row and column of the key on the face, 11 to 84
  uint8_t pc_key1, pc_key2;  // the two PC characters that press this key
  std::string_view name;     // unshifted function name (code page 437); a digit or '.' keys numbers
  char prompts;              // 'y' when the unshifted function asks for an argument
  char kind;                 // program line kind recorded in PRGM mode; ' ' none
  std::string_view shifted_name;
  char shifted_prompts;
  char shifted_kind;
  uint8_t alpha_char;              // what the key types in ALPHA mode when clicked
  std::string_view shifted_alpha;  // the shifted ALPHA legend; its first character is typed
  char legend_is_function;         // 'y' when the shifted alpha text is a function
  int16_t row, col, width;         // the key's caption cell on the face

  int16_t shifted_code() const { return static_cast<int16_t>(-code); }
  // True for the keys that have no function of their own and key numbers.
  bool keys_number() const { return name.size() == 1 && (name[0] == '.' || (name[0] >= '0' && name[0] <= '9')); }
};

// Index of the R/S key in the table (its PC key 1 follows the /S switch).
constexpr int RS_KEY_INDEX = 33;
constexpr int SHIFT_KEY_INDEX = -1;  // the shift key has no record: it is F10

extern const std::array<FaceKeyRecord, FACE_KEY_COUNT> FACE_KEYS;

// A letter as the key reader delivers it: in lower case.
constexpr uint8_t fold_letter(uint8_t ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<uint8_t>(ch - 'A' + 'a') : ch; }
// A letter as the ALPHA keys read it: in upper case.
constexpr uint8_t upper_letter(uint8_t ch) {
  return ch >= 'a' && ch <= 'z' ? static_cast<uint8_t>(ch - 'a' + 'A') : ch;
}

// The face key that PC character ch presses (either of its two keys), or -1.
// rs_key is the current R/S key character.
int find_face_key(uint8_t ch, uint8_t rs_key);

}  // namespace korvane
