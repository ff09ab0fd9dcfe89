// Reads a program file the way a DOS text stream delivers it, piece by piece,
// and hands its program lines to the collector.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/tallygrid/collector.h"

namespace tallygrid {

// Most characters one read takes, its line end included; the rest of a longer
// text line is the next piece.
inline constexpr std::size_t PIECE_LIMIT = 79;

class PieceReader {
 public:
  // Fills BUFFER with up to SIZE bytes: the count, 0 at the end, -1 on a read error.
  using Source = std::function<std::ptrdiff_t(char* buffer, std::size_t size)>;

  explicit PieceReader(Source source);
  // A reader over bytes already in memory; TEXT must outlive the reader.
  static PieceReader over_text(std::string_view text);

  // The next piece: at most PIECE_LIMIT characters, up to and including a line
  // end. CR LF reads as one line end ('\n'). False when nothing is left.
  bool next(std::string& piece);
  bool failed() const { return failed_; }

 private:
  int get();
  int peek();

  Source source_;
  std::vector<char> buffer_;
  std::size_t position_ = 0;
  std::size_t filled_ = 0;
  bool finished_ = false;
  bool failed_ = false;
};

// The program line in PIECE without its line end and comment, kind character
// first; none for a comment line or an empty text line.
std::optional<std::string_view> program_line(std::string_view piece);

enum class ReadStatus {
  COMPLETE,     // every line was read
  NOT_A_LABEL,  // line 1 is not a label line
  TABLE_FULL,   // reading stopped at a line that overflowed a table
  READ_ERROR,   // the source failed
};

ReadStatus read_program(PieceReader& reader, Collector& collector);

}  // namespace tallygrid
