// The command line the full-screen tools (keyinstall, zento) share: file
// arguments, the headless options of the console (--keys, --keys-file,
// --screen, --timeout), --help and --version.
#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace korvane {

class HeadlessConsole;

struct ToolCommandLine {
  std::vector<std::string> files;        // in the order given; "--" ends the options
  std::optional<std::string> keys;       // --keys SCRIPT
  std::optional<std::string> keys_file;  // --keys-file FILE, "-" for standard input
  bool screen = false;
  std::optional<double> timeout_seconds;
  bool help = false;
  bool version = false;
  std::string error;  // empty when the arguments were understood

  std::optional<std::string> first_file() const {
    return files.empty() ? std::nullopt : std::optional<std::string>(files.front());
  }
};

// The lines of --help that describe the shared options.
inline constexpr std::string_view TOOL_OPTIONS_HELP =
    "  --keys SCRIPT      take the keys from a key script instead of the terminal\n"
    "  --keys-file FILE   the same, the script read from FILE (- for standard input)\n"
    "  --screen           after a scripted run, print the final screen\n"
    "  --timeout SECONDS  stop a scripted run that has not ended after SECONDS\n"
    "  --help             show this text\n"
    "  --version          show the version\n";

// Reads the arguments after the program name. The headless options need each
// other as the console does: --screen and --timeout only with a key script.
ToolCommandLine parse_tool_command_line(std::span<const std::string> args);

// A scripted run of a tool: the key script of --keys or --keys-file (in for
// "-") feeds a headless console that `work` runs on, with --timeout applied;
// --screen prints the final rows to out. Answers 2 for a script that cannot be
// read or parsed and 3 for a run that timed out (both said on err after the
// program's name), 0 when the script ended first, else what work answered.
int run_scripted(const ToolCommandLine& line, std::string_view program, std::istream& in, std::ostream& out,
                 std::ostream& err, const std::function<int(HeadlessConsole&)>& work);

}  // namespace korvane
