// The text being edited: lines of code page 437 bytes, each with the line end
// it had in the file, so a file saved without edits is the same byte for byte.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korvane::zento {

enum class LineEnd : uint8_t { None, Lf, CrLf };

struct Line {
  std::string bytes;
  LineEnd end = LineEnd::None;  // the last line never has one
  bool operator==(const Line&) const = default;
};

// A run of text: one or more lines, the last without a line end.
using Piece = std::vector<Line>;

// The lines of bytes: LF and CR LF end a line, any other byte (a lone CR, NUL)
// is part of it.
Piece split_lines(std::string_view bytes);
// The bytes of lines, each followed by its line end.
std::string join_lines(const Piece& lines);
std::string_view line_end_bytes(LineEnd end);

// Word characters for the word commands: letters, digits, '_' and every byte
// from 128 (the accented letters of code page 437 among them).
constexpr bool is_word_byte(uint8_t byte) {
  return (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || byte == '_' ||
         byte >= 128;
}
constexpr bool is_blank(char byte) { return byte == ' ' || byte == '\t'; }

struct Position {
  size_t line = 0;
  size_t col = 0;
  auto operator<=>(const Position&) const = default;
};

// One change made to the text, as an undo step keeps it. An insertion is
// [from, to) once inserted; an erasure is [from, to) before it happened. piece
// holds what the text does not: an erasure's lines while it stands, an
// insertion's once it is undone. So a file read in costs only its positions.
struct Edit {
  bool insertion = false;
  Position from;
  Position to;
  Piece piece;
};

class Text {
 public:
  Text() : lines_(1) {}
  explicit Text(Piece lines);

  size_t line_count() const { return lines_.size(); }
  const Line& line(size_t index) const { return lines_[index]; }
  size_t length(size_t index) const { return lines_[index].bytes.size(); }
  Position end() const { return {lines_.size() - 1, lines_.back().bytes.size()}; }
  std::string bytes() const { return join_lines(lines_); }

  // Inserts a piece at a position; returns the position after it.
  Position insert(Position at, const Piece& piece);
  Position insert(Position at, std::string_view bytes_of_one_line);
  // Removes [from, to) and returns it.
  Piece erase(Position from, Position to);
  Piece copy(Position from, Position to) const;

  // Positions that follow the text through every insert and erase (markers,
  // block ends, the cursor). They must live as long as the text.
  void follow(Position* anchor) { anchors_.push_back(anchor); }

  // The line end new line breaks get: the first one the file had, else the default.
  LineEnd style(LineEnd fallback) const;

  bool changed() const { return changed_; }
  // False: the text as it now stands is the file's (just saved, or an undo went back there).
  void set_changed(bool changed) { changed_ = changed; }

  // Every insert and erase from now on is appended to log (nullptr: none).
  void record_into(std::vector<Edit>* log) { log_ = log; }

 private:
  void adjust_for_insert(Position at, Position after);
  void adjust_for_erase(Position from, Position to);

  std::vector<Line> lines_;
  std::vector<Position*> anchors_;
  std::vector<Edit>* log_ = nullptr;
  bool changed_ = false;
};

}  // namespace korvane::zento
