// The key file written and read.
#include "storage/key_file.h"

#include <algorithm>

#include "text/piece_reader.h"

namespace korvane {
namespace {

constexpr size_t NAME_CHARS = 8;

// A name as it stands in a line: up to the line end or a NUL, at most 8 characters.
std::string name_of(const std::string& line) {
  size_t end = std::min({line.find('\n'), line.find('\0'), NAME_CHARS});
  return line.substr(0, end);
}

}  // namespace

std::string key_file_text(const UserKeyTable& keys) {
  std::string text;
  for (const UserKeyRecord& key : keys) text += key.name + "\r\n" + key.shifted_name + "\r\n";
  return text;
}

bool read_key_file(UserKeyTable& keys, std::FILE* f) {
  PieceReader reader(f, PieceRules{KEY_LINE_CHARS});
  std::string line;
  for (UserKeyRecord& key : keys) {
    if (!reader.next(line)) return false;
    key.name = name_of(line);
    if (!reader.next(line)) return false;
    key.shifted_name = name_of(line);
  }
  return true;
}

}  // namespace korvane
