// keyinstall's command line: the file, the headless switches, --help and
// --version, and the run on a terminal or on a key script.
#pragma once

#include <iosfwd>
#include <optional>
#include <span>
#include <string>

#include "console/tool_command_line.h"

namespace korvane::keyinstall {

// One file at most: the executable to install into (asked for when absent).
struct CommandLine : ToolCommandLine {
  bool user_copy = false;  // --user: the keys go into a copy in the user's bin folder
};

// Exit statuses beyond 0 (done) and 1 (a fatal file error).
constexpr int EXIT_USAGE = 2;      // bad arguments or key script
constexpr int EXIT_TIMED_OUT = 3;  // a scripted run passed its --timeout

CommandLine parse_command_line(std::span<const std::string> args);

// Runs keyinstall with the arguments after the program name. in is read for
// "--keys-file -"; out gets --help, --version and the --screen dump; err the
// fatal messages. Returns the exit status.
int run_command_line(std::span<const std::string> args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace korvane::keyinstall
