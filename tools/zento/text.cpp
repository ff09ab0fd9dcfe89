// Lines, line ends, and the two edits every command is made of.
#include "tools/zento/text.h"

#include <algorithm>

namespace korvane::zento {

// Cuts bytes into lines that remember their line ends, joins them again, and edits the text in
// between. Both the insertions and erase change lines_ first, then move the followed positions,
// mark the text changed and log the edit if a log is set. Text keeps at least one line, the last
// without a line end, so an empty text still has a valid position.
Piece split_lines(std::string_view bytes) {
  Piece lines;
  size_t start = 0;
  for (;;) {
    size_t lf = bytes.find('\n', start);
    if (lf == std::string_view::npos) {
      // Bytes that end in LF leave an empty last line: "a\n" gives "a" and "", which joins back to
      // the same bytes.
      lines.push_back({std::string(bytes.substr(start)), LineEnd::None});
      return lines;
    }
    // With lf equal to start the byte before belongs to the previous line, or does not exist at
    // all.
    bool crlf = lf > start && bytes[lf - 1] == '\r';
    size_t stop = crlf ? lf - 1 : lf;
    lines.push_back({std::string(bytes.substr(start, stop - start)), crlf ? LineEnd::CrLf : LineEnd::Lf});
    start = lf + 1;
  }
}

std::string_view line_end_bytes(LineEnd end) {
  switch (end) {
    case LineEnd::Lf: return "\n";
    case LineEnd::CrLf: return "\r\n";
    case LineEnd::None: break;
  }
  return "";
}

std::string join_lines(const Piece& lines) {
  size_t size = 0;
  for (const Line& line : lines) size += line.bytes.size() + 2;
  std::string out;
  out.reserve(size);
  for (const Line& line : lines) {
    out += line.bytes;
    out += line_end_bytes(line.end);
  }
  return out;
}

Text::Text(Piece lines) : lines_(std::move(lines)) {
  if (lines_.empty()) lines_.emplace_back();
  lines_.back().end = LineEnd::None;
}

LineEnd Text::style(LineEnd fallback) const {
  for (const Line& line : lines_) {
    if (line.end != LineEnd::None) return line.end;
  }
  return fallback;
}

Position Text::insert(Position at, std::string_view bytes_of_one_line) {
  Line& target = lines_[at.line];
  target.bytes.insert(at.col, bytes_of_one_line);
  Position after{at.line, at.col + bytes_of_one_line.size()};
  adjust_for_insert(at, after);
  changed_ = true;
  // An empty insertion moves nothing, so it is not logged.
  if (log_ && after != at) log_->push_back({true, at, after, {}});
  return after;
}

Position Text::insert(Position at, const Piece& piece) {
  // The code below needs two lines or more, since it indexes with piece.size() - 2; an empty piece
  // must not be passed.
  if (piece.size() == 1) return insert(at, piece[0].bytes);
  Line& target = lines_[at.line];
  // The tail is copied before resize cuts it off, and goes behind the last inserted line together
  // with the old line end.
  Line tail{target.bytes.substr(at.col), target.end};
  target.bytes.resize(at.col);
  target.bytes += piece.front().bytes;
  target.end = piece.front().end;
  auto where = lines_.begin() + static_cast<std::ptrdiff_t>(at.line + 1);
  where = lines_.insert(where, piece.begin() + 1, piece.end());
  Line& last = *(where + static_cast<std::ptrdiff_t>(piece.size() - 2));
  // Taken before the tail is appended, so the column is where the inserted text stops.
  Position after{at.line + piece.size() - 1, last.bytes.size()};
  last.bytes += tail.bytes;
  last.end = tail.end;
  adjust_for_insert(at, after);
  changed_ = true;
  if (log_) log_->push_back({true, at, after, {}});
  return after;
}

Piece Text::copy(Position from, Position to) const {
  Piece piece;
  for (size_t index = from.line; index <= to.line; ++index) {
    const std::string& bytes = lines_[index].bytes;
    size_t first = index == from.line ? from.col : 0;
    size_t last = index == to.line ? to.col : bytes.size();
    piece.push_back({bytes.substr(first, last - first), index == to.line ? LineEnd::None : lines_[index].end});
  }
  return piece;
}

Piece Text::erase(Position from, Position to) {
  Piece removed = copy(from, to);
  if (from == to) return removed;
  Line& first = lines_[from.line];
  if (from.line == to.line) {
    first.bytes.erase(from.col, to.col - from.col);
  } else {
    first.bytes.resize(from.col);
    first.bytes += std::string_view(lines_[to.line].bytes).substr(to.col);
    // The joined line takes the end of the last line touched, read before that line is erased.
    first.end = lines_[to.line].end;
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(from.line + 1),
                 lines_.begin() + static_cast<std::ptrdiff_t>(to.line + 1));
  }
  adjust_for_erase(from, to);
  changed_ = true;
  if (log_) log_->push_back({false, from, to, removed});
  return removed;
}

void Text::adjust_for_insert(Position at, Position after) {
  for (Position* anchor : anchors_) {
    // A position exactly at the insertion moves behind it. Inserting from {2,5} to {4,3} takes
    // {2,8} to {4,6} and {7,1} to {9,1}.
    if (*anchor < at) continue;
    if (anchor->line == at.line) {
      *anchor = {after.line, after.col + (anchor->col - at.col)};
    } else {
      anchor->line += after.line - at.line;
    }
  }
}

void Text::adjust_for_erase(Position from, Position to) {
  for (Position* anchor : anchors_) {
    // Erasing {2,5} to {4,3} pulls {3,9} back to {2,5}, takes {4,7} to {2,9} and {6,0} to {4,0}.
    if (*anchor <= from) continue;
    if (*anchor <= to) {
      *anchor = from;
    } else if (anchor->line == to.line) {
      *anchor = {from.line, from.col + (anchor->col - to.col)};
    } else {
      anchor->line -= to.line - from.line;
    }
  }
}

}  // namespace korvane::zento
