// keyinstall's command line: the file, the headless switches, --help and
// --version, and the run on a terminal or on a key script.
#pragma once

#include <iosfwd>
#include <optional>
#include <span>
#include <string>

namespace korvane::keyinstall {

struct CommandLine {
  std::optional<std::string> file;
  std::optional<std::string> keys;       // --keys SCRIPT
  std::optional<std::string> keys_file;  // --keys-file FILE, "-" for standard input
  bool screen = false;
  std::optional<double> timeout_seconds;
  bool help = false;
  bool version = false;
  std::string error;  // empty when the arguments were understood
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
