// The full-screen tools' command line.
#include "console/tool_command_line.h"

#include <istream>
#include <new>
#include <ostream>

#include "console/headless_console.h"
#include "console/key_script.h"

namespace korvane {

// Turns a tool's arguments into options and files, then runs the tool's work on a console fed from
// a key script. Parsing stops at the first problem and leaves it in line.error, so that has to be
// looked at before the rest is used. run_scripted takes the script from the option or the file,
// parses it, hands the console to work and turns the way work ends into an exit status.
ToolCommandLine parse_tool_command_line(std::span<const std::string> args) {
  ToolCommandLine line;
  bool options_done = false;
  for (size_t i = 0; i < args.size() && line.error.empty(); ++i) {
    const std::string& arg = args[i];
    // Takes the next argument whatever it looks like and moves i past it, so --keys --screen makes
    // "--screen" the script. When the option is the last argument, the error set here ends the
    // loop.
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
        if (!line.timeout_seconds) line.error = "--timeout wants a number of seconds: " + *text;
      }
    } else {
      line.error = "unknown option " + arg;
    }
  }
  // These checks wait for the end of the loop because the options may come in any order. An error
  // found earlier is kept.
  if (line.error.empty() && line.keys && line.keys_file) line.error = "give --keys or --keys-file, not both";
  bool headless = line.keys || line.keys_file;
  if (line.error.empty() && !headless && (line.screen || line.timeout_seconds)) {
    line.error = "--screen and --timeout belong to a run with --keys or --keys-file";
  }
  return line;
}

namespace {

constexpr int EXIT_FAILED = 1, EXIT_USAGE = 2, EXIT_TIMED_OUT = 3;

int run_scripted_unguarded(const ToolCommandLine& line, std::string_view program, std::istream& in, std::ostream& out,
                           std::ostream& err, const std::function<int(HeadlessConsole&)>& work) {
  std::string error;
  std::optional<std::string> text = line.keys;
  if (!text && line.keys_file) text = read_key_script_file(*line.keys_file, in, &error);
  if (!text) {
    err << program << ": " << error << "\n";
    return EXIT_USAGE;
  }
  KeyScript script = parse_key_script(*text);
  if (!script.error.empty()) {
    err << program << ": " << script.error << "\n";
    return EXIT_USAGE;
  }
  // Declared outside the try, so that the screen can still be printed after an exception has ended
  // the work.
  HeadlessConsole console(std::move(script.items));
  if (line.timeout_seconds) console.set_timeout(*line.timeout_seconds);
  int status = 0;
  try {
    status = work(console);
  } catch (const ScriptFinished&) {
    status = 0;
  } catch (const ScriptTimedOut&) {
    status = EXIT_TIMED_OUT;
  }
  if (line.screen) {
    for (int row = 0; row < TextScreen::ROWS; ++row) out << console.screen().row_utf8(row) << "\n";
  }
  if (status == EXIT_TIMED_OUT) err << program << ": timed out\n";
  return status;
}

}  // namespace

// The guard covers reading and parsing the script as well as the work itself.
int run_scripted(const ToolCommandLine& line, std::string_view program, std::istream& in, std::ostream& out,
                 std::ostream& err, const std::function<int(HeadlessConsole&)>& work) {
  try {
    return run_scripted_unguarded(line, program, in, out, err, work);
  } catch (const std::bad_alloc&) {
    // A key script too long for a memory limit, ...: said plainly, never an abort.
    err << program << ": out of memory\n";
    return EXIT_FAILED;
  }
}

}  // namespace korvane
