// The full-screen tools' command line.
#include "screen/console/tool_command_line.h"

#include "screen/console/headless_console.h"

namespace korvane {

// Reads the arguments left to right and stops at the first error. The checks between options come
// after the loop, so the order of the options does not matter, and they keep an error already
// found.
ToolCommandLine parse_tool_command_line(std::span<const std::string> args) {
  ToolCommandLine line;
  bool options_done = false;
  for (size_t i = 0; i < args.size() && line.error.empty(); ++i) {
    const std::string& arg = args[i];
    // Moves i on, so the loop does not read the value again as an argument. The next word is taken
    // even when it starts with a dash, which lets "--keys-file -" work.
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 < args.size()) return args[++i];
      line.error = arg + " needs a value";
      return std::nullopt;
    };
    if (options_done || arg == "-" || !arg.starts_with("-")) {
      line.files.push_back(arg);
    } else if (arg == "--") {
      options_done = true;
    } else if (arg == "--help" || arg == "-h") {
      line.help = true;
    } else if (arg == "--version") {
      line.version = true;
    } else if (arg == "--screen") {
      line.screen = true;
    } else if (arg == "--keys") {
      line.keys = value();
    } else if (arg == "--keys-file") {
      line.keys_file = value();
    } else if (arg == "--timeout") {
      if (auto text = value()) {
        line.timeout_seconds = HeadlessConsole::parse_timeout(*text);
        // This is reached only when a value was given, so the "needs a value" message is not
        // overwritten.
        if (!line.timeout_seconds) line.error = "--timeout wants a number of seconds: " + *text;
      }
    } else {
      line.error = "unknown option " + arg;
    }
  }
  if (line.error.empty() && line.keys && line.keys_file) line.error = "give --keys or --keys-file, not both";
  bool headless = line.keys || line.keys_file;
  if (line.error.empty() && !headless && (line.screen || line.timeout_seconds)) {
    line.error = "--screen and --timeout belong to a run with --keys or --keys-file";
  }
  return line;
}

}  // namespace korvane
