// Splits the text of a listing or translate file into its lines.
#pragma once

#include <string_view>

namespace lineforge {

// Yields the lines of a text without their line ends. LF and CR LF end a line; a last
// line without a line end is still a line; the text ends at its first Ctrl+Z, the
// end-of-file mark of DOS text files. Any other byte, NUL included, is line content.
class LineReader {
 public:
  explicit LineReader(std::string_view text);
  // Puts the next line into `line`; false when no line is left.
  bool next(std::string_view& line);

 private:
  std::string_view rest_;
};

}  // namespace lineforge
