// zento's command line: the file, the headless switches, --help and
// --version, and the run on a terminal or on a key script.
#pragma once

#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "console/tool_command_line.h"
#include "tools/zento/editor.h"

namespace korvane::zento {

// The first file is edited; the rest are carried as the calculator passes them.
using CommandLine = ToolCommandLine;

constexpr int EXIT_FILE_ERROR = 1;  // the file cannot be edited
constexpr int EXIT_USAGE = 2;       // bad arguments or key script
constexpr int EXIT_TIMED_OUT = 3;   // a scripted run passed its --timeout

// Where the running program finds its own executable file.
constexpr const char* OWN_EXECUTABLE = "/proc/self/exe";

CommandLine parse_command_line(std::span<const std::string> args);

struct OpenedFile {
  std::optional<EditorFile> file;
  std::string error;  // why the file cannot be edited
};
// Reads the file to edit; a missing file is a new, empty one.
OpenedFile open_for_editing(const std::string& path);

// When the editor must end on a changed text (the terminal hung up, memory
// ran out): writes it to FILE.HUP (or .HUP1 to .HUP9, never over an earlier
// one) and says why and where; empty when the text was not changed.
std::string rescue_changed_text(const Editor& editor, std::string_view why);

// The --help text, with the key table the executable holds.
std::string help_text(const LoadedKeys& keys);

// Runs zento with the arguments after the program name; its keys come from
// the installation area of the file executable. in is read for
// "--keys-file -"; out gets --help, --version and the --screen dump; err the
// messages. Returns the exit status.
int run_command_line(std::span<const std::string> args, std::istream& in, std::ostream& out, std::ostream& err,
                     const std::string& executable = OWN_EXECUTABLE);

}  // namespace korvane::zento
