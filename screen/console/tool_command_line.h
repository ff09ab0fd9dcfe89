// The command line the full-screen tools (keyinstall, zento) share: file
// arguments, the headless options of the console (--keys, --keys-file,
// --screen, --timeout), --help and --version.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace korvane {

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

// Reads the arguments after the program name. The headless options need each
// other as the console does: --screen and --timeout only with a key script.
ToolCommandLine parse_tool_command_line(std::span<const std::string> args);

}  // namespace korvane
