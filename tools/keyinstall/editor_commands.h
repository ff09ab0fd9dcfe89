// The editor's 64 commands as keyinstall holds them: names, the two key slots
// of each, and the order in which both editing screens list them.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace korvane::keyinstall {

// The bytes one key slot sends: characters, or 0 followed by a scan code.
using KeySequence = std::vector<uint8_t>;

constexpr int COMMAND_COUNT = 64;    // codes 0-63; 63 only stands for a separator
constexpr int STORED_COMMANDS = 63;  // codes 0-62 are kept in the file
constexpr size_t MAX_KEY_BYTES = 6;
constexpr uint8_t SEPARATOR = 63;  // a separator line in DISPLAY_ORDER

// Screen columns (0-based) of the two fields of a list line.
struct FieldColumns {
  int first;
  int last;
  int width() const { return last - first + 1; }
  bool operator==(const FieldColumns&) const = default;
};
constexpr FieldColumns PRIMARY_COLUMNS{30, 51};
constexpr FieldColumns SECONDARY_COLUMNS{56, 78};

struct KeySlot {
  bool changed = false;
  bool conflict = false;
  KeySequence keys;
  FieldColumns columns{};
  bool operator==(const KeySlot&) const = default;
};

struct EditorCommand {
  std::string_view name;  // empty for the codes that are carried through unseen
  KeySlot primary;
  KeySlot secondary;
  bool operator==(const EditorCommand&) const = default;
};

using CommandSet = std::array<EditorCommand, COMMAND_COUNT>;

// The command names by code; the unnamed codes are empty.
constexpr std::array<std::string_view, COMMAND_COUNT> COMMAND_NAMES = {
    "New line",
    "Character left",
    "Character right",
    "Word left",
    "Word right",
    "Line up",
    "Line down",
    "Scroll up",
    "Scroll down",
    "Page up",
    "Page down",
    "Cursor to left side",
    "Cursor to right side",
    "Top of screen",
    "Bottom of screen",
    "Top of window",
    "Bottom of window",
    "",
    "",
    "",
    "",
    "Top of block",
    "Bottom of block",
    "Previous cursor position",
    "Jump to marker 0",
    "Jump to marker 1",
    "Jump to marker 2",
    "Jump to marker 3",
    "Toggle insert mode",
    "Insert line",
    "Delete line",
    "Delete line right",
    "Delete right word",
    "Delete current character",
    "Delete left character",
    "Begin block",
    "End block",
    "Mark current word",
    "Toggle block display",
    "Set marker 0",
    "Set marker 1",
    "Set marker 2",
    "Set marker 3",
    "Copy block",
    "Move block",
    "Delete block",
    "Read file into window",
    "Write block to file",
    "",
    "Print marked block",
    "Exit editor",
    "Tab",
    "Toggle autoindent mode",
    "Toggle fixed tabs",
    "",
    "",
    "",
    "",
    "Restore line",
    "Find pattern",
    "Find and replace",
    "Find next",
    "Insert control char",
    "",
};

// The 61 list positions of both editing screens, in groups between separators.
constexpr std::array<uint8_t, 61> DISPLAY_ORDER = {
    1,  2,         3,  4,  5,         6,         7,  8,  9,         10,        SEPARATOR, 11, 12, 13,        14, 15,
    16, 21,        22, 23, SEPARATOR, 0,         29, 28, 30,        31,        32,        33, 34, SEPARATOR, 35, 36,
    37, 38,        43, 44, 45,        46,        47, 49, SEPARATOR, 39,        40,        41, 42, 24,        25, 26,
    27, SEPARATOR, 59, 60, 61,        SEPARATOR, 51, 52, 53,        SEPARATOR, 50,        58, 62,
};

// The 64 records with their names and field columns, flags clear, no keys.
CommandSet blank_commands();

}  // namespace korvane::keyinstall
