// Reading DOS text files the way a DOS text stream hands them out: in pieces
// of at most a limit of characters, each ending after its line end, CR LF read
// as one line end ('\n'), and Ctrl+Z either text or the end of the file, as
// the caller's format needs. Program files, the label catalog, conversion
// tables and tallygrid read through it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace korvane {

// The longest piece of a text line read at a time, its line end included.
inline constexpr size_t PIECE_CHARS = 79;

// What a Ctrl+Z (0x1A) in the text is.
enum class CtrlZ : uint8_t { IsText, EndsText };

struct PieceRules {
  size_t limit = PIECE_CHARS;
  CtrlZ ctrl_z = CtrlZ::IsText;
};

class PieceReader {
 public:
  // Fills buffer with up to size bytes: the count, 0 at the end, -1 on a read error.
  using Source = std::function<std::ptrdiff_t(char* buffer, size_t size)>;

  explicit PieceReader(Source source, PieceRules rules = {});
  // Reads an open file from where it stands; the caller closes it.
  explicit PieceReader(std::FILE* file, PieceRules rules = {});
  // A reader over bytes already in memory; text must outlive the reader.
  static PieceReader over_text(std::string_view text, PieceRules rules = {});
  // A reader over an open descriptor (read(2), retried when a signal cuts it short).
  static PieceReader over_descriptor(int descriptor, PieceRules rules = {});

  // The next piece: at most the limit of characters, up to and including a
  // line end; a CR that no LF follows is text. False at the end of the text,
  // and on a read error (failed() tells them apart; the piece the error cut
  // short is not handed out).
  bool next(std::string& piece);
  bool failed() const { return failed_; }

 private:
  int peek();
  int get() {
    int byte = peek();
    if (byte >= 0) ++position_;
    return byte;
  }

  Source source_;
  PieceRules rules_;
  std::vector<char> buffer_;
  size_t position_ = 0;
  size_t filled_ = 0;
  bool finished_ = false;
  bool failed_ = false;
};

// The lines of a text, without their line ends, read in pieces as above
// (a line longer than the limit is read as several lines), so a file of any
// size is read in the same small memory: LF and CR LF end a line, a last line
// without a line end is still a line, and the text ends at its first Ctrl+Z.
// Any other byte, NUL included, is content.
class LineReader {
 public:
  static constexpr PieceRules LINE_RULES{PIECE_CHARS, CtrlZ::EndsText};

  // A reader over text in memory; text must outlive the reader.
  explicit LineReader(std::string_view text);
  // Reads an open file from where it stands; the caller closes it.
  explicit LineReader(std::FILE* file);
  // Puts the next line into line; false when no line is left or on a read error.
  bool next(std::string& line);
  bool failed() const { return pieces_.failed(); }

 private:
  PieceReader pieces_;
};

}  // namespace korvane
