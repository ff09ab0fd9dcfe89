// The command line of korvane.
#include "app/command_line.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/alpha_keying.h"
#include "app/calculator.h"
#include "calc/entry.h"
#include "machine/faults.h"
#include "app/keyboard.h"
#include "app/state_dump.h"
#include "text/version.h"
#include "memory/memory_sets.h"
#include "storage/start_directory.h"
#include "console/headless_console.h"
#include "console/key_script.h"
#include "console/terminal_console.h"

namespace korvane {
namespace {

constexpr const char* USAGE =
    "usage: korvane [/N] [/X] [/B] [/A] [/R] [/Sn] [--dir DIR] [--continuous]\n"
    "       korvane [switches] --keys SCRIPT [--screen] [--state] [--clock YYYY-MM-DDTHH:MM:SS] [--timeout SECONDS]\n"
    "       korvane [switches] --keys-file FILE ...\n";

constexpr size_t HELP_WIDTH = 79;

constexpr const char* HELP_TEXT =
    "korvane: a programmable RPN calculator for the terminal.\n"
    "\n"
    "Switches:\n"
    "  /N        leave the keyboard lock state alone (Num Lock not switched on)\n"
    "  /X        no title screen at start\n"
    "  /B        the fixed monochrome colour set\n"
    "  /A        a program line keyed in PRGM mode goes after the current line\n"
    "  /R        the stack window lists T at the top\n"
    "  /Sn       character code n (decimal) is the R/S key (default 92, backslash)\n"
    "\n"
    "Files:\n"
    "  --dir DIR           the start directory (its PGM/, CNV/ and MEM/ folders, KORVANE.OPT);\n"
    "                      else $KORVANE_HOME, else the working directory when it has a PGM\n"
    "                      folder, else $XDG_DATA_HOME/korvane (~/.local/share/korvane),\n"
    "                      made and seeded with the sample programs on first use\n"
    "\n"
    "Memory:\n"
    "  --continuous        keep the memory across runs: the memory set SESSION (SESSION.MST,\n"
    "                      .MKY, .MRG in the memory directory) is read at start, before\n"
    "                      AUTORUN, and written at every orderly exit (Alt+F1, OFF, the end\n"
    "                      of a key script, SIGTERM, SIGHUP); the undo history is not kept\n"
    "\n"
    "Printers (LPT1 to LPT3):\n"
    "  KORVANE_LPT1..3=PATH      append the printed bytes to a file or device\n"
    "  KORVANE_LPT1..3='|CMD'    feed them to CMD (/bin/sh -c) on its standard input,\n"
    "                            e.g. '|lp -d office'; unset: no printer\n"
    "  Watch the paper: KORVANE_LPT1=$HOME/paper.txt korvane, and tail -f ~/paper.txt\n"
    "\n"
    "Headless use (no terminal; for scripts and tests):\n"
    "  --keys SCRIPT       take the keys from SCRIPT; stop when a key is awaited after the last\n"
    "  --keys-file FILE    the same from a regular file ('-' for standard input, a pipe or a FIFO);\n"
    "                      line ends are not keys; at most 16 MiB\n"
    "  --screen            print the final 25 screen rows as UTF-8\n"
    "  --state             print the machine state as one JSON object (\"undo\": the steps to\n"
    "                      undo and to redo)\n"
    "  --clock TIME        start the virtual clock at YYYY-MM-DDTHH:MM:SS (default: now)\n"
    "  --timeout SECONDS   interrupt a run that never ends (exit status 3)\n"
    "  --help, --version\n"
    "\n"
    "Key script notation: a printable character is that key; {{ is '{'. Names in braces:\n";

// The key names come from the notation's table.
constexpr const char* HELP_AFTER_KEY_NAMES =
    "  Keys after a {wait TICKS} reach a running program; the others wait until\n"
    "  the calculator asks for a key.\n"
    "\n"
    "Keys in the terminal:\n"
    "  F1 Dec  F2 Hex  F3 Bin  F4 Oct  F5 menus  F6 conversion  F7 program mode\n"
    "  F8 USER  F9 ALPHA  F10 shift  Alt+F1 exit  Alt+F2 redraw the left side\n"
    "  Alt+F3..Alt+F10 program editor  arrows, Home, End, PgUp, PgDn move the registers\n"
    "  Esc then 1..9, 0  is F1..F9, F10 (for terminals that keep F1 and F10)\n"
    "  Esc then Fn       is Alt+Fn (for desktops that keep Alt+F keys)\n"
    "  Esc then a key    is Alt+that key; Esc alone is Esc after half a second\n"
    "  Ctrl+C            interrupts a function or a running program\n"
    "  Ctrl+Ins          copies X (ALPHA in ALPHA mode) to the clipboard; Esc then Ins too\n"
    "  Alt+U, Alt+E      undo the last command, redo it; Esc then U, Esc then E too\n"
    "  A paste           a number becomes X, text in ALPHA mode goes into ALPHA\n"
    "  The face keys: letters a-z, digits, . , ; : = ? + - * /, Enter, Backspace, \\ (R/S).\n";

struct Options {
  std::vector<std::string> switches;
  std::optional<std::string> dir;
  bool continuous = false;
  std::optional<std::string> keys;
  bool screen = false;
  bool state = false;
  std::optional<std::tm> clock;
  double timeout = 0;
};

bool parse_clock(const std::string& text, std::tm& out) {
  std::tm t{};
  std::istringstream in(text);
  in >> std::get_time(&t, "%Y-%m-%dT%H:%M:%S");
  if (in.fail() || in.peek() != EOF) return false;
  t.tm_isdst = -1;
  out = t;
  return true;
}

int usage_error(const std::string& message) {
  std::cerr << "korvane: " << message << "\n" << USAGE;
  return 2;
}

// A number or ALPHA text still being keyed when the run ends belongs to the
// memory the session keeps, ended as a function key would end it (the stack
// has already lifted for the number). A line keyed in PRGM mode is not
// recorded after the question about saving the program.
void finish_keying(Calculator& c) {
  if (!c.st.entry_active || c.flag(flag::PRGM)) return;
  if (is_alpha(c.st.keyboard_mode)) commit_alpha_entry(c);
  else finish_entry(c);
}

// Runs the calculator until it exits; the headless console's end of script
// and time-out end the run too.
int run_calculator(Calculator& c, bool headless, const Options& options, bool& session_error) {
  int status = 0;
  try {
    start_calculator(c);
    keyboard_loop(c);
  } catch (const ExitRequest& e) {
    status = e.status;
  } catch (const ScriptFinished&) {
    status = 0;
  } catch (const ScriptTimedOut&) {
    status = 3;
  } catch (const ConsoleHangup&) {
    status = 1;
  } catch (const Interrupted&) {
    status = 130;  // an interrupt that no recovery point caught
  }
  // Every ending above is orderly: the session is kept for the next run.
  if (c.settings.continuous) {
    finish_keying(c);
    if (!write_memory_set(c, SESSION_SET)) session_error = true;
  }
  if (headless) {
    if (options.screen) std::cout << screen_dump(c);
    if (options.state) std::cout << state_json(c) << "\n";
  }
  return status;
}

void report_session_error(const std::string& memory_dir) {
  std::cerr << "korvane: the session could not be saved in " << memory_dir << "\n";
}

}  // namespace

int run_app(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string v;
    if (arg == "--help") {
      std::cout << USAGE << "\n" << HELP_TEXT << key_names_help(HELP_WIDTH) << HELP_AFTER_KEY_NAMES;
      return 0;
    } else if (arg == "--version") {
      std::cout << version_line("korvane");
      return 0;
    } else if (arg == "--dir") {
      if (!value(v)) return usage_error("--dir needs a directory");
      options.dir = v;
    } else if (arg == "--keys") {
      if (!value(v)) return usage_error("--keys needs a script");
      options.keys = v;
    } else if (arg == "--keys-file") {
      if (!value(v)) return usage_error("--keys-file needs a file");
      std::string error;
      options.keys = read_key_script_file(v, std::cin, &error);
      if (!options.keys) {
        std::cerr << "korvane: " << error << "\n";
        return 2;
      }
    } else if (arg == "--continuous") {
      options.continuous = true;
    } else if (arg == "--screen") {
      options.screen = true;
    } else if (arg == "--state") {
      options.state = true;
    } else if (arg == "--clock") {
      std::tm t{};
      if (!value(v) || !parse_clock(v, t)) return usage_error("--clock wants YYYY-MM-DDTHH:MM:SS");
      options.clock = t;
    } else if (arg == "--timeout") {
      if (!value(v)) return usage_error("--timeout needs seconds");
      std::optional<double> seconds = HeadlessConsole::parse_timeout(v);
      if (!seconds) return usage_error("bad --timeout (want a number of seconds above 0): " + v);
      options.timeout = *seconds;
    } else if (arg.starts_with("--")) {
      return usage_error("unknown option " + arg);
    } else {
      options.switches.push_back(arg);
    }
  }
  Settings settings = parse_switches(options.switches);
  StartDirectory start = choose_start_directory(process_start_environment(options.dir));
  if (!start.error.empty() || chdir(start.path.c_str()) != 0) {
    std::cerr << "korvane: " << (start.error.empty() ? "cannot enter " + start.path : start.error) << "\n";
    return 2;
  }
  settings.start_notice = start.notice;
  settings.continuous = options.continuous;

  if (options.keys) {
    KeyScript script = parse_key_script(*options.keys);
    if (!script.error.empty()) {
      std::cerr << "korvane: " << script.error << "\n";
      return 2;
    }
    HeadlessConsole console(std::move(script.items), options.clock.value_or(HeadlessConsole::default_start()));
    HeadlessConsole::catch_interrupt_signal();
    if (options.timeout > 0) console.set_timeout(options.timeout);
    auto calculator = std::make_unique<Calculator>(console, settings);
    bool session_error = false;
    int status = run_calculator(*calculator, true, options, session_error);
    if (session_error) report_session_error(calculator->dirs.memory);
    return status;
  }
  if (options.screen || options.state || options.clock || options.timeout > 0) {
    return usage_error("--screen, --state, --clock and --timeout need --keys or --keys-file");
  }
  std::string error;
  auto console = open_terminal_console(TerminalOptions{}, &error);
  if (!console) {
    std::cerr << error << "\n";
    return 2;
  }
  int status = 0;
  bool session_error = false;
  std::string memory_dir;
  try {
    auto calculator = std::make_unique<Calculator>(*console, settings);
    status = run_calculator(*calculator, false, options, session_error);
    memory_dir = calculator->dirs.memory;
  } catch (const std::exception& e) {
    // A fault no recovery point knows still gives the terminal back first.
    console.reset();
    std::cerr << "korvane: internal error: " << e.what() << "\n";
    return 70;
  }
  console.reset();  // the terminal is restored before the process ends
  if (session_error) report_session_error(memory_dir);
  return status;
}

}  // namespace korvane
