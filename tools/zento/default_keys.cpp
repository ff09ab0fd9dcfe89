// The default key table and the installation block built from it.
#include "tools/zento/default_keys.h"

#include "names/pc_keys.h"
#include "tools/zento/commands.h"

namespace korvane::zento {
namespace {

using keyinstall::AREA_SIZE;
using keyinstall::INSTALL_MARKER;

// Builds the default key table and, at compile time, the byte block that carries it inside the
// executable. Small helpers turn keys into byte sequences, DEFAULTS pairs them with command codes,
// pack_defaults writes one column of that table as a packed list, and make_block puts the length
// byte and the marker in front of the area. Of the run-time functions at the end, own_marker and
// built_in_block read the block, while default_area builds the area afresh.
constexpr KeyBytes none() { return {}; }
constexpr KeyBytes key(uint8_t ch) { return {{ch}, 1}; }
// A leading 0 marks a key without a character, so it takes two bytes where key() takes one.
constexpr KeyBytes extended(uint8_t scan_code) { return {{0, scan_code}, 2}; }
// Subtracts 64, the code of '@': 'K' is 75 and gives 11. LETTER must be upper case; 'k' would give
// 43, the code of '+'.
constexpr uint8_t control(char letter) { return static_cast<uint8_t>(letter - '@'); }
constexpr KeyBytes ctrl(char letter) { return key(control(letter)); }
// A Ctrl-letter prefix and a second key: ctrl('K', 'B') is ^K B.
constexpr KeyBytes ctrl(char prefix, char second) { return {{control(prefix), static_cast<uint8_t>(second)}, 2}; }

constexpr uint8_t ENTER = 13, TAB_KEY = 9, BACKSPACE = 8, CTRL_BACKSPACE = 127;
constexpr uint8_t ALT_X_SCAN = 45;

// The two slots are independent and either may be none(). Codes missing from the table, such as 17
// to 20, are packed as unbound. Numbered markers add their index to the base code, so
// JUMP_TO_MARKER_0 + 3 is 27.
constexpr DefaultBinding DEFAULTS[] = {
    {NEW_LINE, key(ENTER), none()},
    {CHARACTER_LEFT, extended(scan::LEFT), ctrl('S')},
    {CHARACTER_RIGHT, extended(scan::RIGHT), ctrl('D')},
    {WORD_LEFT, extended(scan::CTRL_LEFT), ctrl('A')},
    {WORD_RIGHT, extended(scan::CTRL_RIGHT), ctrl('F')},
    {LINE_UP, extended(scan::UP), ctrl('E')},
    {LINE_DOWN, extended(scan::DOWN), ctrl('X')},
    {SCROLL_UP, none(), ctrl('W')},
    {SCROLL_DOWN, none(), ctrl('Z')},
    {PAGE_UP, extended(scan::PGUP), ctrl('R')},
    {PAGE_DOWN, extended(scan::PGDN), ctrl('C')},
    {CURSOR_TO_LEFT_SIDE, extended(scan::HOME), ctrl('Q', 'S')},
    {CURSOR_TO_RIGHT_SIDE, extended(scan::END), ctrl('Q', 'D')},
    {TOP_OF_SCREEN, extended(scan::CTRL_HOME), ctrl('Q', 'E')},
    {BOTTOM_OF_SCREEN, extended(scan::CTRL_END), ctrl('Q', 'X')},
    {TOP_OF_WINDOW, extended(scan::CTRL_PGUP), ctrl('Q', 'R')},
    {BOTTOM_OF_WINDOW, extended(scan::CTRL_PGDN), ctrl('Q', 'C')},
    {TOP_OF_BLOCK, none(), ctrl('Q', 'B')},
    {BOTTOM_OF_BLOCK, none(), ctrl('Q', 'K')},
    {PREVIOUS_CURSOR_POSITION, none(), ctrl('Q', 'P')},
    {JUMP_TO_MARKER_0, none(), ctrl('Q', '0')},
    {JUMP_TO_MARKER_0 + 1, none(), ctrl('Q', '1')},
    {JUMP_TO_MARKER_0 + 2, none(), ctrl('Q', '2')},
    {JUMP_TO_MARKER_0 + 3, none(), ctrl('Q', '3')},
    {TOGGLE_INSERT_MODE, extended(scan::INS), ctrl('V')},
    {INSERT_LINE, none(), ctrl('N')},
    {DELETE_LINE, none(), ctrl('Y')},
    {DELETE_LINE_RIGHT, none(), ctrl('Q', 'Y')},
    {DELETE_RIGHT_WORD, none(), ctrl('T')},
    {DELETE_CURRENT_CHARACTER, extended(scan::DEL), ctrl('G')},
    {DELETE_LEFT_CHARACTER, key(BACKSPACE), key(CTRL_BACKSPACE)},
    {BEGIN_BLOCK, none(), ctrl('K', 'B')},
    {END_BLOCK, none(), ctrl('K', 'K')},
    {MARK_CURRENT_WORD, none(), ctrl('K', 'T')},
    {TOGGLE_BLOCK_DISPLAY, none(), ctrl('K', 'H')},
    {SET_MARKER_0, none(), ctrl('K', '0')},
    {SET_MARKER_0 + 1, none(), ctrl('K', '1')},
    {SET_MARKER_0 + 2, none(), ctrl('K', '2')},
    {SET_MARKER_0 + 3, none(), ctrl('K', '3')},
    {COPY_BLOCK, none(), ctrl('K', 'C')},
    {MOVE_BLOCK, none(), ctrl('K', 'V')},
    {DELETE_BLOCK, none(), ctrl('K', 'Y')},
    {READ_FILE_INTO_WINDOW, none(), ctrl('K', 'R')},
    {WRITE_BLOCK_TO_FILE, none(), ctrl('K', 'W')},
    {PRINT_MARKED_BLOCK, none(), ctrl('K', 'P')},
    {EXIT_EDITOR, extended(ALT_X_SCAN), ctrl('K', 'D')},
    {TAB, key(TAB_KEY), none()},
    {TOGGLE_AUTOINDENT_MODE, none(), ctrl('O', 'I')},
    {TOGGLE_FIXED_TABS, none(), ctrl('O', 'T')},
    {RESTORE_LINE, none(), ctrl('Q', 'L')},
    {FIND_PATTERN, none(), ctrl('Q', 'F')},
    {FIND_AND_REPLACE, none(), ctrl('Q', 'A')},
    {FIND_NEXT, none(), ctrl('L')},
    {INSERT_CONTROL_CHAR, none(), ctrl('P')},
};

// Appends the 63 entries of one slot to a packed list at offset; the unnamed
// codes and empty slots are the single byte 0xFF.
constexpr void pack_defaults(keyinstall::InstallArea& area, size_t offset, KeyBytes DefaultBinding::*slot) {
  // Entries follow each other without gaps, a length byte and then that many key bytes: ^K B
  // becomes 2, 11, 66. An entry has no fixed address, so a reader must walk the list from its
  // start, and the codes must be written in ascending order with none left out.
  size_t at = offset;
  for (int code = 0; code < keyinstall::STORED_COMMANDS; ++code) {
    KeyBytes keys = none();
    for (const DefaultBinding& row : DEFAULTS) {
      if (row.code == code) keys = row.*slot;
    }
    // An unbound slot still takes an entry, 1 then 0xFF, which keeps the codes after it in step.
    if (keys.size == 0) keys = key(0xFF);
    area[at++] = keys.size;
    for (uint8_t i = 0; i < keys.size; ++i) area[at++] = keys.bytes[i];
  }
}

constexpr keyinstall::InstallArea make_default_area() {
  keyinstall::InstallArea area{};
  // The size word is stored low byte first. The braces above have zeroed the area, which supplies
  // the zeros after each list and between them.
  area[0] = keyinstall::EXPECTED_LIST_SIZE & 0xFF;
  area[1] = keyinstall::EXPECTED_LIST_SIZE >> 8;
  pack_defaults(area, keyinstall::SECONDARY_OFFSET, &DefaultBinding::secondary);
  pack_defaults(area, keyinstall::PRIMARY_OFFSET, &DefaultBinding::primary);
  return area;
}

constexpr size_t BLOCK_SIZE = 1 + INSTALL_MARKER.size() + AREA_SIZE;

constexpr std::array<uint8_t, BLOCK_SIZE> make_block() {
  std::array<uint8_t, BLOCK_SIZE> block{};
  // The length has to fit one byte, so the marker may be at most 255 characters long.
  block[0] = static_cast<uint8_t>(INSTALL_MARKER.size());
  for (size_t i = 0; i < INSTALL_MARKER.size(); ++i) block[1 + i] = static_cast<uint8_t>(INSTALL_MARKER[i]);
  keyinstall::InstallArea area = make_default_area();
  for (size_t i = 0; i < AREA_SIZE; ++i) block[1 + INSTALL_MARKER.size() + i] = area[i];
  return block;
}

// Writable data, so no compiler or linker merges it with an equal constant or
// makes a second copy; its bytes are the only place the marker text exists.
[[gnu::used]] constinit std::array<uint8_t, BLOCK_SIZE> INSTALLATION_BLOCK = make_block();

}  // namespace

std::span<const DefaultBinding> default_bindings() { return DEFAULTS; }

keyinstall::InstallArea default_area() { return make_default_area(); }

std::string own_marker() {
  // Read through volatile so the text is taken from the block, never folded
  // into a literal of its own.
  const volatile uint8_t* block = INSTALLATION_BLOCK.data();
  std::string marker;
  // The second test keeps the read inside the block even if the length byte, which is writable
  // data, were larger than the room left.
  for (size_t i = 0; i < block[0] && 1 + i < BLOCK_SIZE; ++i) marker += static_cast<char>(block[1 + i]);
  return marker;
}

std::span<const uint8_t> built_in_block() { return INSTALLATION_BLOCK; }

}  // namespace korvane::zento
