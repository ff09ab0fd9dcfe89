// Program files: reading a .PGM text file into program memory and writing
// program memory back, byte for byte (code page 437, CR LF line ends).
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace korvane {

class Calculator;

// The longest piece of a text line read at a time, its line end included.
constexpr size_t PIECE_CHARS = 79;
// The longest instruction part of a line (kind character included).
constexpr size_t INSTRUCTION_CHARS = 26;

// Reads a program file in pieces of at most 79 characters, each ending after
// its line end; CR LF and LF alone both read as one line end ('\n').
class PieceReader {
 public:
  explicit PieceReader(std::FILE* f) : file_(f) {}
  // The next piece; false at the end of the file or on a read error.
  bool next(std::string& piece);
  bool failed() const { return failed_; }

 private:
  std::FILE* file_;
  bool failed_ = false;
};

// Opens directory + name + extension for reading (the name found without
// regard to case); only a regular file opens. A file that cannot be opened
// shows "NONEXISTENT! " when report_missing is set, except in program entry
// mode.
std::FILE* open_program_file(Calculator& c, std::string_view extension, const std::string& directory,
                             std::string_view name, bool report_missing = true);
// Reads the file into program memory after the current line and closes it;
// on failure program memory is left empty.
bool load_program_file(Calculator& c, std::FILE* f);
// Writes program memory to its file in the program directory. The new file
// is written beside the old one and renamed over it, so a failed save leaves
// the old file whole. False when the save failed.
bool save_program_file(Calculator& c);

}  // namespace korvane
