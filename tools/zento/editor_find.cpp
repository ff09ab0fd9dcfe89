// Find, find and replace (with its confirm step) and find next.
#include <algorithm>

#include "tools/zento/editor.h"

namespace korvane::zento {
namespace {

// The search options typed after the pattern, as the classic editors take them.
struct Options {
  bool backward = false;     // B
  bool global = false;       // G: the whole text, from its start (its end when backward)
  bool no_asking = false;    // N: replace without the confirm step
  bool any_case = false;     // U
  bool whole_words = false;  // W
};

// Letters count in either case and in any order, and other characters are skipped without
// complaint, so "g, W" sets global and whole_words.
Options parse_options(std::string_view text) {
  Options options;
  for (char c : text) {
    switch (c) {
      case 'b':
      case 'B': options.backward = true; break;
      case 'g':
      case 'G': options.global = true; break;
      case 'n':
      case 'N': options.no_asking = true; break;
      case 'u':
      case 'U': options.any_case = true; break;
      case 'w':
      case 'W': options.whole_words = true; break;
      default: break;
    }
  }
  return options;
}

// Folds a to z only: with U, "Key" finds "KEY", but accented letters of code page 437 must still
// match byte for byte.
char folded(char c, bool any_case) {
  if (any_case && c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
  return c;
}

bool matches_at(const std::string& bytes, size_t at, const std::string& pattern, const Options& options) {
  // Keeps the loop below inside the line; a pattern therefore has to fit within one line to match.
  if (at + pattern.size() > bytes.size()) return false;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (folded(bytes[at + i], options.any_case) != folded(pattern[i], options.any_case)) return false;
  }
  if (!options.whole_words) return true;
  auto word = [&](size_t i) { return is_word_byte(static_cast<uint8_t>(bytes[i])); };
  // The bounds tests come first because word() indexes the line directly; the start and the end of
  // the line count as word boundaries.
  return (at == 0 || !word(at - 1)) && (at + pattern.size() == bytes.size() || !word(at + pattern.size()));
}

// The first match in a line at or after from; npos when none.
size_t find_forward(const std::string& bytes, size_t from, const std::string& pattern, const Options& options) {
  // With neither option set, a plain byte search gives the same answer as the loop below.
  if (!options.any_case && !options.whole_words) return bytes.find(pattern, from);
  for (size_t at = from; at + pattern.size() <= bytes.size(); ++at) {
    if (matches_at(bytes, at, pattern, options)) return at;
  }
  return std::string::npos;
}

// The last match in a line that starts before limit; npos when none.
size_t find_backward(const std::string& bytes, size_t limit, const std::string& pattern, const Options& options) {
  // The limit is exclusive and capped, so SIZE_MAX means the whole line. In "abcabc" with limit 3,
  // "abc" is tried at 2, 1 and 0 and found at 0.
  for (size_t at = std::min(limit, bytes.size() + 1); at-- > 0;) {
    if (matches_at(bytes, at, pattern, options)) return at;
  }
  return std::string::npos;
}

}  // namespace

// Walks line by line from the given position to the end of the text, or to its start when
// backward, without wrapping round. The end of a match is exclusive and on the same line as its
// start.
std::optional<Editor::Found> Editor::search(Position from, const Search& how) const {
  Options options = parse_options(how.options);
  const std::string& pattern = how.pattern;
  if (pattern.empty()) return std::nullopt;
  if (!options.backward) {
    for (size_t line = from.line; line < text_.line_count(); ++line) {
      // Only the first line is entered part way; later lines are searched from column 0.
      size_t at = find_forward(text_.line(line).bytes, line == from.line ? from.col : 0, pattern, options);
      if (at != std::string::npos) return Found{{line, at}, {line, at + pattern.size()}};
    }
    return std::nullopt;
  }
  for (size_t line = from.line + 1; line-- > 0;) {
    size_t limit = line == from.line ? from.col : SIZE_MAX;
    size_t at = find_backward(text_.line(line).bytes, limit, pattern, options);
    if (at != std::string::npos) return Found{{line, at}, {line, at + pattern.size()}};
  }
  return std::nullopt;
}

void Editor::find_pattern() {
  std::optional<std::string> pattern = ask_line("Find: ", search_.pattern);
  if (!pattern || pattern->empty()) return;
  std::optional<std::string> options = ask_line("Options (B G U W): ", search_.options);
  if (!options) return;
  // Keeps the last replacement, so the next find and replace can offer it again. search_ changes
  // only in run_search, so leaving a prompt early keeps the previous search.
  run_search({*pattern, search_.replacement, *options, false, true}, false);
}

void Editor::find_and_replace() {
  std::optional<std::string> pattern = ask_line("Find: ", search_.pattern);
  if (!pattern || pattern->empty()) return;
  std::optional<std::string> replacement = ask_line("Replace with: ", search_.replacement);
  if (!replacement) return;
  std::optional<std::string> options = ask_line("Options (B G N U W): ", search_.options);
  if (!options) return;
  run_search({*pattern, *replacement, *options, true, true}, false);
}

void Editor::find_next() {
  if (!search_.done_once) {
    message_ = "Nothing to find yet";
    return;
  }
  run_search(search_, true);
}

// Takes the search by value, as find_next passes search_ itself. A plain find jumps to the first
// match and returns; a replacement loops over the matches when global, else handles one.
void Editor::run_search(Search how, bool repeat) {
  search_ = how;
  Options options = parse_options(how.options);
  // Find next goes on from the cursor, whatever the first search covered.
  bool global = options.global && !repeat;
  Position from = global ? (options.backward ? text_.end() : Position{}) : cursor_;
  int replaced = 0;
  bool found_any = false;
  for (;;) {
    std::optional<Found> found = search(from, how);
    if (!found) break;
    found_any = true;
    if (!how.replacing) {
      // Landing past the match, or on its start when backward, lets find next move on instead of
      // finding the same match again.
      jump(options.backward ? found->start : found->end);
      return;
    }
    bool replace = true;
    if (!options.no_asking) {
      cursor_ = found->start;
      keep_cursor_in_view();
      // The order matters: the view must hold the match before it is drawn, and drawing afterwards
      // would wipe the marking.
      draw();
      mark_on_screen(found->start, found->end);
      std::optional<bool> answer = ask_yes_no("Replace (Y/N)?");
      if (!answer) break;  // Esc ends the replacing
      replace = *answer;
    }
    Position next = options.backward ? found->start : found->end;
    if (replace) {
      text_.erase(found->start, found->end);
      Position after = text_.insert(found->start, how.replacement);
      // Going on after the inserted text keeps a replacement that contains the pattern from being
      // searched again: "a" to "aa" ends.
      next = options.backward ? found->start : after;
      ++replaced;
    }
    // Forward, the search goes on after the match; backward, before its start.
    cursor_ = next;
    from = next;
    // Without G, or on find next, one match is handled, whether it was replaced or declined.
    if (!global) break;
  }
  if (!found_any) {
    message_ = "Not found: " + how.pattern;
  } else if (how.replacing) {
    message_ = std::to_string(replaced) + (replaced == 1 ? " replacement" : " replacements");
  }
}

}  // namespace korvane::zento
