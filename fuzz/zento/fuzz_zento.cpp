// Fuzzes the editor: the input is a text, a byte 0xFE, then keys (a byte is
// that character, 0 then a byte an extended key). The commands that touch
// other files (read, write, print, exit, save and go on) have no keys here, so
// a fuzzed name can never reach the disk; everything else runs, prompts
// included, and the text must come back as the bytes its lines say. Undoing
// every step must give back the text as it was, and redoing them the text
// as it became.
#include <cstdlib>
#include <string>
#include <vector>

#include "console/headless_console.h"
#include "tools/zento/commands.h"
#include "tools/zento/editor.h"
#include "tools/zento/history.h"

using namespace korvane;
using namespace korvane::zento;

namespace {

void require(bool condition) {
  if (!condition) std::abort();
}

const CommandSet& fuzz_commands() {
  static const CommandSet commands = [] {
    CommandSet set = default_commands();
    for (int code : {READ_FILE_INTO_WINDOW, WRITE_BLOCK_TO_FILE, PRINT_MARKED_BLOCK, EXIT_EDITOR}) {
      set[code].primary.keys.clear();
      set[code].secondary.keys.clear();
    }
    // Save and go on is one of zento's own commands: an area key on a code without a name takes ^K S from it.
    set[17].primary.keys = {11, 'S'};
    return set;
  }();
  return commands;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string input(reinterpret_cast<const char*>(data), size);
  size_t split = input.find('\xfe');
  std::string text = input.substr(0, split);
  ScriptItems keys;
  for (size_t i = split == std::string::npos ? size : split + 1; i < size; ++i) {
    PcKey key = data[i] != 0 || i + 1 == size ? char_key(data[i]) : extended_key(data[++i]);
    keys.push_back({ScriptItem::Kind::Key, key, 0, 0});
  }
  bool history_whole = keys.size() < History::LIMIT;  // each key makes one step at most
  HeadlessConsole console(keys);
  const std::string original = Text(split_lines(text)).bytes();
  EditorFile file{"FUZZ.TXT", Text(split_lines(text)), false, LineEnd::CrLf};
  Editor editor(console, fuzz_commands(), std::move(file));
  try {
    editor.run();
  } catch (const ScriptFinished&) {
  }
  const Text& result = editor.text();
  require(result.line(result.line_count() - 1).end == LineEnd::None);
  require(editor.cursor().line < result.line_count() && editor.cursor().col <= result.length(editor.cursor().line));
  require(Text(split_lines(result.bytes())).bytes() == result.bytes());
  if (history_whole) {
    const std::string edited = result.bytes();
    size_t done = editor.history().undo_count();
    for (size_t i = 0; i < done; ++i) editor.undo();
    require(result.bytes() == original);
    for (size_t i = 0; i < done; ++i) editor.redo();
    require(result.bytes() == edited);
  }
  return 0;
}
