// The paper: what came out of the printer, kept as print-out lines. Every
// byte printed (to a port or the print file) lands here too, as a printer
// would put it on paper: CR LF ends a line, a lone CR goes back to the start
// of the line and what follows overwrites it, a form feed starts a new page.
// It is output, like a file on disk, so it is not part of the Machine: an
// undo does not take a print-out back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

namespace korvane {

class Paper {
 public:
  // The last lines kept, and the bytes they may hold together (a printed line
  // of thousands of bytes is kept whole until the budget pushes it out).
  static constexpr size_t MAX_LINES = 10000;
  static constexpr size_t MAX_BYTES = 4 * 1024 * 1024;
  // The line a form feed leaves: the views draw it as a dashed rule.
  static constexpr const char* PAGE_BREAK = "\f";

  void put(uint8_t byte);

  // The lines oldest first, the one being printed last (when it has begun).
  size_t line_count() const { return lines_.size() + (line_begun() ? 1 : 0); }
  const std::string& line(size_t i) const { return i < lines_.size() ? lines_[i] : current_; }
  static bool is_page_break(const std::string& line) { return line == PAGE_BREAK; }
  // Counts every byte taken: a view redraws only when it has moved on.
  uint64_t bytes_taken() const { return bytes_taken_; }

  // Where the print-out comes from ("LPT1 paper", the print file's path),
  // for the views' titles.
  std::string source;

 private:
  bool line_begun() const { return !current_.empty(); }
  void end_line();
  void push(std::string line);

  std::deque<std::string> lines_;
  size_t bytes_ = 0;  // of lines_
  std::string current_;
  size_t column_ = 0;  // where the next byte of the current line goes
  uint64_t bytes_taken_ = 0;
};

}  // namespace korvane
