// Building the key table's lines.
#include "tools/zento/key_help.h"

#include "tools/keyinstall/key_text.h"

namespace korvane::zento {
namespace {

// Lays out commands and their keys as columns of text, and breaks free text at blanks, both
// against the same WIDTH. key_table takes the area's commands first and the own keys after a blank
// line, and hands each to add_command, which pads the columns and decides whether the secondary
// keys still fit.
constexpr size_t NAME_WIDTH = 26, PRIMARY_WIDTH = 16, WIDTH = 80;

std::string padded(std::string text, size_t width) {
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

// On a line of blanks alone the search gives npos, and npos + 1 wraps to 0, so the whole line is
// erased.
void trim_end(std::string& line) { line.erase(line.find_last_not_of(' ') + 1); }

// A command's line; long sequences put the secondary keys on a line of their own.
void add_command(std::vector<std::string>& lines, std::string_view name, const std::string& primary,
                 const std::string& secondary) {
  // Secondary keys start at column 2 + 26 + 16 = 44, which leaves them 36 characters. A longer
  // name or primary is not cut but pushes them right.
  std::string first = "  " + padded(std::string(name), NAME_WIDTH) + padded(primary, PRIMARY_WIDTH);
  if (first.size() + secondary.size() <= WIDTH) {
    lines.push_back(first + secondary);
    trim_end(lines.back());
    return;
  }
  trim_end(first);
  lines.push_back(first);
  lines.push_back(std::string(2 + NAME_WIDTH + PRIMARY_WIDTH, ' ') + secondary);
}

}  // namespace

std::vector<std::string> key_table(const CommandSet& commands) {
  std::vector<std::string> lines;
  for (uint8_t code : keyinstall::DISPLAY_ORDER) {
    if (code == keyinstall::SEPARATOR) {
      lines.emplace_back();
      continue;
    }
    const keyinstall::EditorCommand& command = commands[code];
    add_command(lines, keyinstall::COMMAND_NAMES[code], keyinstall::key_text(command.primary.keys),
                keyinstall::key_text(command.secondary.keys));
  }
  lines.emplace_back();
  KeyBindings bindings(commands);
  for (const OwnKey& own : own_keys()) {
    std::string key = keyinstall::key_text(own.keys);
    if (!bindings.own_key_free(own.code)) key = "none (" + key + " is bound above)";
    add_command(lines, own.name, key, "");
  }
  return lines;
}

std::vector<std::string> wrapped_lines(std::string_view text) {
  std::vector<std::string> lines(1);
  size_t start = 0;
  while (start < text.size()) {
    size_t blank = text.find(' ', start);
    std::string_view word =
        text.substr(start, blank == std::string_view::npos ? std::string_view::npos : blank - start);
    start = blank == std::string_view::npos ? text.size() : blank + 1;
    if (word.empty()) continue;
    // The 1 counts the joining blank: a line of 74 still takes a word of 5, not one of 6.
    if (!lines.back().empty() && lines.back().size() + 1 + word.size() > WIDTH) lines.emplace_back();
    if (!lines.back().empty()) lines.back() += ' ';
    lines.back() += word;
  }
  return lines;
}

}  // namespace korvane::zento
