// Opening a 100,000-line program file and going to its end (the whole start:
// reading, splitting, the first screen and the move), and the cost of one key
// on that text, each drawn as the terminal would show it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "console/headless_console.h"
#include "console/key_script.h"
#include "tools/zento/command_line.h"
#include "tools/zento/editor.h"

using namespace korvane;
using namespace korvane::zento;

namespace {

constexpr int LINES = 100000;

// A temporary program file of LINES CR LF lines; removed when the run ends.
class BigProgram {
 public:
  BigProgram() {
    std::string pattern = (std::filesystem::temp_directory_path() / "bench-zento-XXXXXX").string();
    int fd = ::mkstemp(pattern.data());
    if (fd < 0) std::abort();
    ::close(fd);
    path_ = pattern;
    std::ofstream out(path_, std::ios::binary);
    for (int i = 0; i < LINES; ++i) out << "RCL " << (i % 100) << " STO " << (i % 37) << " \xe4+ X#Y? GTO 01\r\n";
  }
  ~BigProgram() { std::filesystem::remove(path_); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

const BigProgram& big_program() {
  static const BigProgram file;
  return file;
}

EditorFile opened() {
  OpenedFile file = open_for_editing(big_program().path());
  if (!file.file) std::abort();
  return std::move(*file.file);
}

void BM_OpenAndGoToTheEnd(benchmark::State& state) {
  KeyScript script = parse_key_script("{C-PgDn}");
  for (auto _ : state) {
    HeadlessConsole console(script.items);
    Editor editor(console, default_commands(), opened());
    try {
      editor.run();
    } catch (const ScriptFinished&) {
    }
    benchmark::DoNotOptimize(editor.cursor());
    if (editor.cursor().line != LINES) state.SkipWithError("not at the end");
  }
}
BENCHMARK(BM_OpenAndGoToTheEnd)->Unit(benchmark::kMillisecond);

// One key, repeated on an editor that holds the whole file, the cursor first
// placed by a setup script; each key is drawn.
void key_on_big_text(benchmark::State& state, const char* setup, const char* key) {
  HeadlessConsole console(parse_key_script(setup).items);
  Editor editor(console, default_commands(), opened());
  try {
    editor.run();  // the setup keys, prompts and all
  } catch (const ScriptFinished&) {
  }
  PcKey pressed = parse_key_script(key).items.at(0).key;
  for (auto _ : state) {
    editor.handle_key(pressed);
    editor.draw();
  }
}

BENCHMARK_CAPTURE(key_on_big_text, type_a_letter_at_the_top, "", "x")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(key_on_big_text, enter_at_the_top, "", "{Enter}")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(key_on_big_text, delete_line_at_the_top, "", "{0x19}")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(key_on_big_text, backspace_joining_lines, "{PgDn}", "{BSpace}")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(key_on_big_text, line_down, "", "{Down}")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(key_on_big_text, page_down, "", "{PgDn}")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(key_on_big_text, bottom_of_window, "", "{C-PgDn}")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(key_on_big_text, word_right, "", "{C-Right}")->Unit(benchmark::kMicrosecond);
// Find next for a text that is not there: a search through all 100,000 lines.
BENCHMARK_CAPTURE(key_on_big_text, find_next_through_everything, "{0x11}fNOWHERE{Enter}{Enter}", "{0x0c}")
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
