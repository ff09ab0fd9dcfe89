// The numbered messages and show_message, the calculator's one error channel.
#pragma once

#include <array>
#include <string_view>

namespace korvane {

class Host;
struct Machine;

constexpr int MESSAGE_COUNT = 48;
extern const std::array<std::string_view, MESSAGE_COUNT> MESSAGE_TABLE;

// The message numbers that code names.
enum MessageNumber : int {
  MSG_ALPHA_DATA = 1,
  MSG_DATA_ERROR = 2,
  MSG_NONEXISTENT = 4,
  MSG_OUT_OF_RANGE = 5,
  MSG_YES = 9,
  MSG_NO = 10,
  MSG_NUMBER_INPUT_ONLY = 11,
  MSG_NOT_IMPLEMENTED = 13,
  MSG_CONVERSION_TABLE_ERROR = 15,
  MSG_DISK_ERROR = 17,
  MSG_FILE_EXISTS = 21,
  MSG_MEM_FILE_MISSING = 23,
  MSG_NO_MORE_MEMORY = 26,
  MSG_PGM_APPEND = 27,
  MSG_LINE_MISSING = 28,
  MSG_FLOATING_POINT = 29,
  MSG_SEARCH_NOT_FOUND = 32,
  MSG_CAT2_CREATE = 33,
  MSG_WRONG_PARAMETERS = 34
};

// What a message shown during a run has before the number of its line.
constexpr std::string_view LINE_NUMBER_MARK = ", Line# ";

// Shows message n in the message box and waits for it to be dismissed,
// honouring the ignore flags; during a run it marks the failing line and
// halts the program.
void show_message(Machine& c, Host& host, int n);

}  // namespace korvane
