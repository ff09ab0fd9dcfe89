// The DOS text-piece reader and the in-memory line reader.
#include "text/piece_reader.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace korvane {
namespace {

constexpr char CTRL_Z = '\x1A';
constexpr size_t BUFFER_SIZE = 1 << 14;

}  // namespace

PieceReader::PieceReader(Source source, PieceRules rules)
    : source_(std::move(source)), rules_(rules), buffer_(BUFFER_SIZE) {}

PieceReader::PieceReader(std::FILE* file, PieceRules rules)
    : PieceReader(
          [file](char* buffer, size_t size) -> std::ptrdiff_t {
            size_t count = std::fread(buffer, 1, size, file);
            // An error is reported only when nothing was read; bytes that came before it are
            // handed over first.
            if (count == 0 && std::ferror(file)) return -1;
            return static_cast<std::ptrdiff_t>(count);
          },
          rules) {}

PieceReader PieceReader::over_text(std::string_view text, PieceRules rules) {
  return PieceReader(
      [text, offset = size_t{0}](char* buffer, size_t size) mutable {
        // The offset lives in the closure and carries over from call to call; once it reaches the
        // text's size the count is 0, which means the end.
        size_t count = std::min(size, text.size() - offset);
        if (count > 0) std::memcpy(buffer, text.data() + offset, count);
        offset += count;
        return static_cast<std::ptrdiff_t>(count);
      },
      rules);
}

PieceReader PieceReader::over_descriptor(int descriptor, PieceRules rules) {
  return PieceReader(
      [descriptor](char* buffer, size_t size) {
        ssize_t count;
        // Without the retry a signal would look like a read error and end the text early.
        do {
          count = ::read(descriptor, buffer, size);
        } while (count < 0 && errno == EINTR);
        return static_cast<std::ptrdiff_t>(count);
      },
      rules);
}

int PieceReader::peek() {
  if (position_ == filled_) {
    // The end is remembered, so the source is not asked again after it has reported the end or an
    // error.
    if (finished_) return -1;
    std::ptrdiff_t count = source_(buffer_.data(), buffer_.size());
    if (count <= 0) {
      finished_ = true;
      failed_ = count < 0;
      return -1;
    }
    position_ = 0;
    filled_ = static_cast<size_t>(count);
  }
  // Going through unsigned char keeps byte 0xFF at 255, apart from the -1 that means the end.
  return static_cast<unsigned char>(buffer_[position_]);
}

bool PieceReader::next(std::string& piece) {
  piece.clear();
  while (piece.size() < rules_.limit) {
    int byte = get();
    if (byte < 0) break;
    if (byte == CTRL_Z && rules_.ctrl_z == CtrlZ::EndsText) {
      finished_ = true;
      // The rest of the buffer is dropped as well, since finished_ is looked at only once the
      // buffer is used up.
      position_ = filled_;
      break;
    }
    // A CR LF pair counts as one character towards the limit. peek refills the buffer when needed,
    // so a pair split between two reads is still joined.
    if (byte == '\r' && peek() == '\n') byte = get();
    piece.push_back(static_cast<char>(byte));
    if (byte == '\n') break;
  }
  return !piece.empty() && !failed_;
}

LineReader::LineReader(std::string_view text) : pieces_(PieceReader::over_text(text, LINE_RULES)) {}

LineReader::LineReader(std::FILE* file) : pieces_(file, LINE_RULES) {}

bool LineReader::next(std::string& line) {
  if (!pieces_.next(line)) return false;
  // A piece cut at the limit has no line end to remove. With 79 characters before the LF, the LF
  // comes as the next piece and gives an empty line.
  if (!line.empty() && line.back() == '\n') line.pop_back();
  return true;
}

}  // namespace korvane
