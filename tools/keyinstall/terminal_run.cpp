// keyinstall on the terminal console.
#include "tools/keyinstall/terminal_run.h"

#include <ostream>

#include "console/terminal_console.h"
#include "tools/keyinstall/command_line.h"
#include "tools/keyinstall/installer.h"

namespace korvane::keyinstall {

int run_in_terminal(const std::optional<std::string>& file, bool user_copy, std::ostream& err) {
  TerminalOptions options;
  options.esc_digit_is_alt = true;  // editor keys are often bound to Alt+digits
  options.program_name = "keyinstall";
  std::string error;
  std::unique_ptr<TerminalConsole> console = open_terminal_console(options, &error);
  if (!console) {
    err << error << "\n";
    return EXIT_USAGE;
  }
  InstallerOutcome outcome;
  try {
    // The terminal's F12 toggles Scroll Lock without a key, so the entry field watches it.
    outcome = run_installer(*console, file, true, user_copy);
  } catch (const ConsoleHangup&) {
    outcome = {1, {}, {}};  // the file is written only after W, so nothing is half done
  }
  console.reset();  // the terminal is restored before the message
  if (!outcome.fatal_message.empty()) err << outcome.fatal_message << "\n";
  if (!outcome.notice.empty()) err << outcome.notice << "\n";
  return outcome.exit_status;
}

}  // namespace korvane::keyinstall
