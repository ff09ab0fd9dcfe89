// Parsing the arguments and running on the chosen console.
#include "tools/keyinstall/command_line.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <fstream>
#include <istream>
#include <iterator>
#include <ostream>
#include <vector>

#include "console/headless_console.h"
#include "console/key_script.h"
#include "text/version.h"
#include "tools/keyinstall/installer.h"
#include "tools/keyinstall/terminal_run.h"
#include "tools/keyinstall/user_copy.h"

namespace korvane::keyinstall {
namespace {

// Printed in front of TOOL_OPTIONS_HELP, so it ends with keyinstall's own options and the shared
// ones continue the list.
constexpr std::string_view HELP_TEXT =
    "Usage: keyinstall [options] [file]\n"
    "Changes the key commands kept in the installation area of an editor's\n"
    "executable.\n"
    "\n"
    "  file               the executable to change; asked for when not given\n"
    "  --user             leave file as it is and write the changed copy to\n"
    "                     ~/.local/bin/NAME ($XDG_BIN_HOME/NAME when that is set);\n"
    "                     offered when file cannot be written\n";

// The leading empty line separates this part from the option list printed before it.
constexpr std::string_view HELP_AFTER_OPTIONS =
    "\n"
    "In a terminal, F12 toggles Scroll Lock (literal entry of keys), Esc then a digit\n"
    "is Alt+digit and Esc then another key is Alt+that key. In a key script, keys are\n"
    "written as for korvane: a character is itself, {Enter}, {Escape}, {F1}, {M-k},\n"
    "{0x0B} (a raw character), {ScrollLock} toggles Scroll Lock.\n"
    "\n"
    "Exit status: 0 done (written or not), 1 file error, 2 bad arguments or key\n"
    "script (or --user without HOME), 3 scripted run timed out.\n";

// Hands run_scripted the installer as a callback. The fatal message and the notice are written to
// err only once run_installer has returned, and its exit status goes back through run_scripted.
int run_headless(const CommandLine& line, std::istream& in, std::ostream& out, std::ostream& err) {
  return run_scripted(line, "keyinstall", in, out, err, [&](HeadlessConsole& console) {
    InstallerOutcome outcome = run_installer(console, line.first_file(), false, line.user_copy);
    if (!outcome.fatal_message.empty()) err << outcome.fatal_message << "\n";
    if (!outcome.notice.empty()) err << outcome.notice << "\n";
    return outcome.exit_status;
  });
}

}  // namespace

// Takes --user out of the arguments, gives the rest in their order to the shared parser, then
// joins both results.
CommandLine parse_command_line(std::span<const std::string> args) {
  // --user is keyinstall's own; the shared parser reads the rest.
  std::vector<std::string> shared;
  bool user_copy = false, options_done = false;
  for (const std::string& arg : args) {
    // Set before the test below, so "--" itself and all that follows reach the shared parser: "--
    // --user" names a file called --user.
    options_done = options_done || arg == "--";
    if (!options_done && arg == "--user") {
      user_copy = true;
    } else {
      shared.push_back(arg);
    }
  }
  CommandLine line{parse_tool_command_line(shared), user_copy};
  // An error of the shared parser is kept rather than overwritten. Having no file is no error
  // here.
  if (line.error.empty() && line.files.size() > 1) line.error = "only one file can be installed at a time";
  return line;
}

// The order of the checks decides which request wins: an argument error comes before --help,
// --help before --version, and both return before any folder is looked up or console started.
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
  // Looks the folder up only to refuse early, with a plain message and the usage status, before a
  // console is running. The result is not passed on; the runs below get just the user_copy flag.
  if (line.user_copy) {
    UserBin bin = user_bin_folder();
    if (bin.folder.empty()) {
      err << "keyinstall: --user: " << bin.error << "\n";
      return EXIT_USAGE;
    }
  }
  // Either source of scripted keys selects the headless run; in and out are used only there, as
  // the terminal run is given err alone.
  if (line.keys || line.keys_file) return run_headless(line, in, out, err);
  return run_in_terminal(line.first_file(), line.user_copy, err);
}

}  // namespace korvane::keyinstall
