// The USER key table's defaults.
#include "calc/functions_user_keys.h"
#include "machine/user_keys.h"

#include "machine/face_keys.h"
#include "machine/function_binding.h"
#include "machine/host.h"
#include "machine/machine.h"
#include "machine/messages.h"
#include "machine/stack.h"

#include <span>

namespace korvane {
namespace {

// Builds the key table for USER mode, finds a key in it by PC character and changes the name a key
// carries. default_user_keys copies fixed rows into records holding current, default and cleared
// names. ASN takes a character, a shift state and a name from the machine state, asks
// find_user_key for the index and hands that record to assign_user_key. A character without a key
// ends in a message and changes no assignment.
constexpr int16_t RS_KEY_CODE = 84;

struct UserKeyDefault {
  int16_t code;
  uint8_t pc_key1, pc_key2;
  std::string_view name, shifted;
};

// Row order becomes table order, and a pc_key2 of 0 means no second character. The shifted name of
// key 13 is split into two literals because the hex escape would otherwise swallow the digit 2.
constexpr std::array<UserKeyDefault, 34> DEFAULTS = {{
    {11, 'a', 0, "\xE4+", "\xE4-"},
    {12, 'b', 0, "1/X", "Y\x18X"},
    {13, 'c', 0, "SQRT",
     "X\x18"
     "2"},
    {14, 'd', 0, "LOG", "10\x18X"},
    {15, 'e', 0, "LN", "E\x18X"},
    {21, 'f', 0, "X<>Y", "CL\xE4"},
    {22, 'g', 0, "RDN", "%"},
    {23, 'h', 0, "SIN", "ASIN"},
    {24, 'i', 0, "COS", "ACOS"},
    {25, 'j', 0, "TAN", "ATAN"},
    {32, 'k', 0, "XEQ", "ASN"},
    {33, 'l', 0, "STO", "LBL"},
    {34, 'm', 0, "RCL", "GTO"},
    {35, ';', 0, "SST", "TONE"},
    {41, 'n', 0x0D, "ENTER\x18", "CAT"},
    {42, 'o', 0, "CHS", "ISG"},
    {43, 'p', 0, "EEX", "RTN"},
    {44, 0x08, 0x08, "MOD", "CLX"},
    {51, 'q', '-', "-", "X=Y?"},
    {52, 'r', '7', "", "SF"},
    {53, 's', '8', "", "CF"},
    {54, 't', '9', "", "FS?"},
    {61, 'u', '+', "+", "X<=Y?"},
    {62, 'v', '4', "SDEV", "BEEP"},
    {63, 'w', '5', "", "P-R"},
    {64, 'x', '6', "", "R-P"},
    {71, 'y', '*', "*", "X>Y?"},
    {72, 'z', '1', "", "FIX"},
    {73, '=', '2', "", "SCI"},
    {74, '?', '3', "ABS", "ENG"},
    {81, ':', '/', "/", "X=0?"},
    {82, ' ', '0', "", "PI"},
    {83, ',', '.', ".", "LASTX"},
    {84, '\\', 0, "R/S", "VIEW"},
}};

// CLKEYS leaves these unshifted assignments; every other unshifted key is emptied.
constexpr std::string_view KEPT_BY_CLKEYS[] = {"XEQ", "ENTER\x18", "CHS", "EEX", "-", "+", "*", "/", ".", "R/S"};

}  // namespace

UserKeyTable default_user_keys(uint8_t rs_key) {
  UserKeyTable t;
  for (size_t i = 0; i < DEFAULTS.size(); ++i) {
    const auto& d = DEFAULTS[i];
    UserKeyRecord& r = t[i];
    r.code = d.code;
    // The character in the R/S row gives way to the caller's.
    r.pc_key1 = d.code == RS_KEY_CODE ? rs_key : d.pc_key1;
    r.pc_key2 = d.pc_key2;
    r.default_name = d.name;
    r.default_shifted = d.shifted;
    // Stays empty unless the loop finds the name among the kept ones: XEQ survives, MOD becomes
    // empty.
    r.cleared_name = "";
    for (auto kept : KEPT_BY_CLKEYS) {
      if (kept == d.name) r.cleared_name = d.name;
    }
    r.cleared_shifted = d.shifted;
    r.name = std::string(d.name);
    r.shifted_name = std::string(d.shifted);
  }
  return t;
}

int find_user_key(const UserKeyTable& table, uint8_t ch) {
  // 0 marks an absent second character, so without this test it would match the first such row,
  // key 11.
  if (ch == 0) return -1;
  // The R/S record first, as on the face: the /S switch may give it a letter
  // that another key has too.
  for (size_t i = 0; i < table.size(); ++i) {
    if (table[i].code == RS_KEY_CODE && (table[i].pc_key1 == ch || fold_letter(table[i].pc_key1) == ch)) {
      return static_cast<int>(i);
    }
  }
  // Either character will do: 'q' and '-' both lead to key 51.
  for (size_t i = 0; i < table.size(); ++i) {
    if (table[i].pc_key1 == ch || table[i].pc_key2 == ch) return static_cast<int>(i);
  }
  return -1;
}

void assign_user_key(Machine& c, Host& host, UserKeyRecord& key, bool shifted, std::string_view name) {
  std::string& current = shifted ? key.shifted_name : key.name;
  // The text is copied before it is assigned, so name may view the very string being replaced.
  current = std::string(name.empty() ? (shifted ? key.default_shifted : key.default_name) : name.substr(0, 8));
  if (c.flag(flag::USER_MODE)) host.draw_key_legends(c.st.keyboard_mode);
}

// ASN: the label text is the name, the STO operator field the key's character.
static void ASN(Machine& c, Host& host) {
  auto k = static_cast<uint8_t>(c.st.sto_operator);
  // The table holds lower-case letters, so 'Q' must become 'q' to find key 51.
  if (k >= 'A' && k <= 'Z') k = static_cast<uint8_t>(k - 'A' + 'a');
  bool shifted = c.st.assign_shifted;
  // Key and shift are already copied; resetting the entry state before the lookup means a failed
  // ASN leaves none of it behind either.
  c.st.sto_operator = 0;
  c.st.assign_shifted = false;
  c.st.argument = 0;
  c.st.indirect = c.st.stack_argument = false;
  c.st.stack_letter = 0;
  int index = find_user_key(c.user_keys, k);
  if (index < 0) {
    show_message(c, host, MSG_NONEXISTENT);
    return;
  }
  assign_user_key(c, host, c.user_keys[index], shifted, c.st.label_text);
}

// This family's rows of the function table.
namespace {
constexpr FunctionBinding ROWS[] = {
    {"ASN", ASN},
};
}  // namespace

std::span<const FunctionBinding> user_key_functions() { return ROWS; }

}  // namespace korvane
