// The line reader of listing and translate files.
#include "tools/lineforge/text_lines.h"

namespace lineforge {
namespace {

// Cuts the text at its first end-of-file mark on construction, then hands out views into the
// caller's characters without copying, so that text must outlive the reader and the lines taken
// from it.
constexpr char DOS_END_OF_FILE = '\x1A';

}  // namespace

LineReader::LineReader(std::string_view text) : rest_(text.substr(0, text.find(DOS_END_OF_FILE))) {}

bool LineReader::next(std::string_view& line) {
  if (rest_.empty()) return false;
  std::size_t end = rest_.find('\n');
  if (end == std::string_view::npos) {
    line = rest_;
    rest_ = {};
  } else {
    line = rest_.substr(0, end);
    rest_.remove_prefix(end + 1);
  }
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return true;
}

}  // namespace lineforge
