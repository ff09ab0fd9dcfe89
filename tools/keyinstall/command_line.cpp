// Parsing the arguments and running on the chosen console.
#include "tools/keyinstall/command_line.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <fstream>
#include <istream>
#include <iterator>
#include <ostream>

#include "screen/console/headless_console.h"
#include "text/version.h"
#include "screen/console/key_script.h"
#include "tools/keyinstall/installer.h"
#include "tools/keyinstall/terminal_run.h"

namespace korvane::keyinstall {
namespace {

constexpr std::string_view HELP_TEXT =
    "Usage: keyinstall [options] [file]\n"
    "Changes the key commands kept in the installation area of an editor's\n"
    "executable.\n"
    "\n"
    "  file               the executable to change; asked for when not given\n";

constexpr std::string_view HELP_AFTER_OPTIONS =
    "\n"
    "In a terminal, F12 toggles Scroll Lock (literal entry of keys), Esc then a digit\n"
    "is Alt+digit and Esc then another key is Alt+that key. In a key script, keys are\n"
    "written as for korvane: a character is itself, {Enter}, {Escape}, {F1}, {M-k},\n"
    "{0x0B} (a raw character), {ScrollLock} toggles Scroll Lock.\n"
    "\n"
    "Exit status: 0 done (written or not), 1 file error, 2 bad arguments or key\n"
    "script, 3 scripted run timed out.\n";

int run_headless(const CommandLine& line, std::istream& in, std::ostream& out, std::ostream& err) {
  return run_scripted(line, "keyinstall", in, out, err, [&](HeadlessConsole& console) {
    InstallerOutcome outcome = run_installer(console, line.first_file());
    if (!outcome.fatal_message.empty()) err << outcome.fatal_message << "\n";
    return outcome.exit_status;
  });
}

}  // namespace

CommandLine parse_command_line(std::span<const std::string> args) {
  CommandLine line = parse_tool_command_line(args);
  if (line.error.empty() && line.files.size() > 1) line.error = "only one file can be installed at a time";
  return line;
}

int run_command_line(std::span<const std::string> args, std::istream& in, std::ostream& out, std::ostream& err) {
  CommandLine line = parse_command_line(args);
  if (!line.error.empty()) {
    err << "keyinstall: " << line.error << "\nTry 'keyinstall --help'.\n";
    return EXIT_USAGE;
  }
  if (line.help) {
    out << HELP_TEXT << TOOL_OPTIONS_HELP << HELP_AFTER_OPTIONS;
    return 0;
  }
  if (line.version) {
    out << version_line("keyinstall") << "Installation Program Version " << INSTALLER_VERSION << "\n";
    return 0;
  }
  if (line.keys || line.keys_file) return run_headless(line, in, out, err);
  return run_in_terminal(line.first_file(), err);
}

}  // namespace korvane::keyinstall
