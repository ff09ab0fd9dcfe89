// The print-out lines.
#include "machine/paper.h"

namespace korvane {
namespace {

constexpr uint8_t CR = '\r', LF = '\n', FF = '\f';

}  // namespace

void Paper::put(uint8_t byte) {
  ++bytes_taken_;
  switch (byte) {
    case CR: column_ = 0; return;
    case LF: end_line(); return;
    case FF:
      if (line_begun()) end_line();
      push(PAGE_BREAK);
      return;
    default: break;
  }
  if (column_ < current_.size()) {
    current_[column_] = static_cast<char>(byte);  // after a lone CR
  } else if (current_.size() < MAX_BYTES) {
    current_ += static_cast<char>(byte);
  } else {
    return;  // a line as long as the whole budget: the rest of it is dropped
  }
  ++column_;
}

void Paper::end_line() {
  push(std::move(current_));
  current_.clear();
  column_ = 0;
}

void Paper::push(std::string line) {
  bytes_ += line.size();
  lines_.push_back(std::move(line));
  while (lines_.size() > MAX_LINES || (bytes_ > MAX_BYTES && lines_.size() > 1)) {
    bytes_ -= lines_.front().size();
    lines_.pop_front();
  }
}

}  // namespace korvane
