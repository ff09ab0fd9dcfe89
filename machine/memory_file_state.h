// What the memory files keep between functions: the data-file record pointer,
// the data file SEEKR chose, the status file's reserved word.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace korvane {

struct MemoryFileState {
  int16_t record_pointer = 0;      // lines before the first record WRTRX or READRX touches
  std::string selected_data_file;  // the set name SEEKR chose
  uint16_t reserved_word = 0;      // the status file's reserved word, written back as read

  bool operator==(const MemoryFileState&) const = default;
};

// The set that --continuous reads at start and writes at every orderly exit.
inline constexpr std::string_view SESSION_SET = "SESSION";

}  // namespace korvane
