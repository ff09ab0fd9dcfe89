// The editor's command codes: the position of each command in the two key
// lists of the installation area. The codes without a name are kept in the
// lists but do nothing.
#pragma once

#include <cstdint>

namespace korvane::zento {

enum Command : uint8_t {
  NEW_LINE = 0,
  CHARACTER_LEFT = 1,
  CHARACTER_RIGHT = 2,
  WORD_LEFT = 3,
  WORD_RIGHT = 4,
  LINE_UP = 5,
  LINE_DOWN = 6,
  SCROLL_UP = 7,
  SCROLL_DOWN = 8,
  PAGE_UP = 9,
  PAGE_DOWN = 10,
  CURSOR_TO_LEFT_SIDE = 11,
  CURSOR_TO_RIGHT_SIDE = 12,
  TOP_OF_SCREEN = 13,
  BOTTOM_OF_SCREEN = 14,
  TOP_OF_WINDOW = 15,
  BOTTOM_OF_WINDOW = 16,
  TOP_OF_BLOCK = 21,
  BOTTOM_OF_BLOCK = 22,
  PREVIOUS_CURSOR_POSITION = 23,
  JUMP_TO_MARKER_0 = 24,  // 24-27: markers 0-3
  TOGGLE_INSERT_MODE = 28,
  INSERT_LINE = 29,
  DELETE_LINE = 30,
  DELETE_LINE_RIGHT = 31,
  DELETE_RIGHT_WORD = 32,
  DELETE_CURRENT_CHARACTER = 33,
  DELETE_LEFT_CHARACTER = 34,
  BEGIN_BLOCK = 35,
  END_BLOCK = 36,
  MARK_CURRENT_WORD = 37,
  TOGGLE_BLOCK_DISPLAY = 38,
  SET_MARKER_0 = 39,  // 39-42: markers 0-3
  COPY_BLOCK = 43,
  MOVE_BLOCK = 44,
  DELETE_BLOCK = 45,
  READ_FILE_INTO_WINDOW = 46,
  WRITE_BLOCK_TO_FILE = 47,
  PRINT_MARKED_BLOCK = 49,
  EXIT_EDITOR = 50,
  TAB = 51,
  TOGGLE_AUTOINDENT_MODE = 52,
  TOGGLE_FIXED_TABS = 53,
  RESTORE_LINE = 58,
  FIND_PATTERN = 59,
  FIND_AND_REPLACE = 60,
  FIND_NEXT = 61,
  INSERT_CONTROL_CHAR = 62,
};

constexpr int MARKER_COUNT = 4;

// zento's own commands beyond the area's: their keys are fixed, and count only
// where the installation area binds the same keys to nothing.
enum OwnCommand : uint8_t {
  UNDO = 64,
  REDO = 65,
  GO_TO_LINE = 66,
  SAVE_AND_GO_ON = 67,
  SHOW_HELP = 68,
  REPAINT = 69,
};

}  // namespace korvane::zento
