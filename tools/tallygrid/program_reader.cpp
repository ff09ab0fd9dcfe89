// Splits the pieces of a program file into program lines, and feeds the collector.
#include "tools/tallygrid/program_reader.h"

#include <string>

namespace tallygrid {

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
  piece.reserve(korvane::PIECE_CHARS);
  while (reader.next(piece)) {
    const std::optional<std::string_view> line = program_line(piece);
    if (!line) continue;
    switch (collector.add_line(*line)) {
      case LineResult::ADDED: break;
      case LineResult::NOT_A_LABEL: return ReadStatus::NOT_A_LABEL;
      case LineResult::TABLE_FULL: return ReadStatus::TABLE_FULL;
    }
  }
  return reader.failed() ? ReadStatus::READ_ERROR : ReadStatus::COMPLETE;
}

}  // namespace tallygrid
