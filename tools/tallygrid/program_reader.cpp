// Splits a program file into pieces and program lines, and feeds the collector.
#include "tools/tallygrid/program_reader.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace tallygrid {

namespace {
constexpr std::size_t BUFFER_SIZE = 1 << 16;
}

PieceReader::PieceReader(Source source) : source_(std::move(source)), buffer_(BUFFER_SIZE) {}

PieceReader PieceReader::over_text(std::string_view text) {
  return PieceReader([text, offset = std::size_t{0}](char* buffer, std::size_t size) mutable {
    const std::size_t count = std::min(size, text.size() - offset);
    if (count > 0) std::memcpy(buffer, text.data() + offset, count);
    offset += count;
    return static_cast<std::ptrdiff_t>(count);
  });
}

int PieceReader::peek() {
  if (position_ == filled_) {
    if (finished_) return -1;
    const std::ptrdiff_t count = source_(buffer_.data(), buffer_.size());
    if (count <= 0) {
      finished_ = true;
      failed_ = count < 0;
      return -1;
    }
    position_ = 0;
    filled_ = static_cast<std::size_t>(count);
  }
  return static_cast<unsigned char>(buffer_[position_]);
}

int PieceReader::get() {
  const int byte = peek();
  if (byte >= 0) ++position_;
  return byte;
}

bool PieceReader::next(std::string& piece) {
  piece.clear();
  while (piece.size() < PIECE_LIMIT) {
    int byte = get();
    if (byte < 0) break;
    if (byte == '\r' && peek() == '\n') byte = get();
    piece.push_back(static_cast<char>(byte));
    if (byte == '\n') break;
  }
  return !piece.empty();
}

std::optional<std::string_view> program_line(std::string_view piece) {
  if (piece.starts_with(';')) return std::nullopt;
  if (piece.ends_with('\n')) piece.remove_suffix(1);
  if (piece.empty()) return std::nullopt;
  // The comment starts at a tab or at the first ';' after the kind character.
  const std::size_t cut = piece.find_first_of("\t;", 1);
  return piece.substr(0, cut);
}

ReadStatus read_program(PieceReader& reader, Collector& collector) {
  std::string piece;
  piece.reserve(PIECE_LIMIT);
  while (reader.next(piece)) {
    const std::optional<std::string_view> line = program_line(piece);
    if (!line) continue;
    switch (collector.add_line(*line)) {
      case LineResult::ADDED:
        break;
      case LineResult::NOT_A_LABEL:
        return ReadStatus::NOT_A_LABEL;
      case LineResult::TABLE_FULL:
        return ReadStatus::TABLE_FULL;
    }
  }
  return reader.failed() ? ReadStatus::READ_ERROR : ReadStatus::COMPLETE;
}

}  // namespace tallygrid
