// The command line of korvane.
#include "app/command_line.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <iterator>
#include <memory>
#include <new>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/alpha_keying.h"
#include "app/calculator.h"
#include "app/keyboard.h"
#include "app/one_liner.h"
#include "app/state_dump.h"
#include "calc/entry.h"
#include "console/headless_console.h"
#include "console/key_script.h"
#include "console/sound.h"
#include "console/terminal_console.h"
#include "machine/faults.h"
#include "memory/memory_sets.h"
#include "storage/start_directory.h"
#include "text/version.h"

namespace korvane {
namespace {

// Turns the argument list into one of three runs: a one-liner, a key script on a headless console,
// or a session in the terminal. run_as_asked reads the arguments into an Options, refuses
// combinations that contradict each other, enters the start directory and only then opens sound
// and console. Both calculator runs go through run_calculator, which turns the way the run ended
// into an exit status, saves the session and prints the dumps. Messages go to standard error, so
// standard output carries only what was asked for. run_app stands around it all and catches a lack
// of memory.
constexpr const char* USAGE =
    "usage: korvane [/N] [/X] [/B] [/A] [/R] [/Sn] [--dir DIR] [--continuous]\n"
    "       korvane [switches] --keys SCRIPT [--screen] [--state]\n"
    "               [--clock YYYY-MM-DDTHH:MM:SS] [--timeout SECONDS]\n"
    "               [--size COLSxROWS]\n"
    "       korvane [switches] --keys-file FILE ...\n"
    "       korvane [switches] -e TEXT... | -f FILE [--raw | --state] [--clock TIME]\n"
    "               [--timeout SECONDS]\n";

// Only the list of key names is laid out at run time, to this width; the texts around it are
// broken by hand and have to stay within 79 columns themselves.
constexpr size_t HELP_WIDTH = 79;

// Ends with the heading "Names in braces:" because --help prints the list from key_names_help
// straight after it, then HELP_AFTER_KEY_NAMES. Text added at the end here would come between the
// heading and its list.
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
    "  --dir DIR           the start directory (its PGM/, CNV/ and MEM/ folders,\n"
    "                      KORVANE.OPT); else $KORVANE_HOME, else the working\n"
    "                      directory when it has a PGM folder, else\n"
    "                      $XDG_DATA_HOME/korvane (~/.local/share/korvane), made and\n"
    "                      seeded with the sample programs on first use\n"
    "\n"
    "Memory:\n"
    "  --continuous        keep the memory across runs: the memory set SESSION\n"
    "                      (SESSION.MST, .MKY, .MRG in the memory directory) is read\n"
    "                      at start, before AUTORUN, and written at every orderly\n"
    "                      exit (Alt+F1, OFF, the end of a key script, SIGTERM,\n"
    "                      SIGHUP); the undo history is not kept\n"
    "\n"
    "Printers (LPT1 to LPT3):\n"
    "  KORVANE_LPT1..3=PATH      append the printed bytes to a file or device\n"
    "  KORVANE_LPT1..3='|CMD'    feed them to CMD (/bin/sh -c) on its standard input,\n"
    "                            e.g. '|lp -d office'; unset: no printer\n"
    "  KORVANE_PRINT_ENCODING=utf-8  the ports get UTF-8, for CUPS (default cp437)\n"
    "  Watch the paper: KORVANE_LPT1=$HOME/paper.txt korvane, and tail -f ~/paper.txt\n"
    "  KORVANE_LPT1..3=paper     print onto the paper alone (always ready)\n"
    "  The paper: what is printed shows right of the face on a terminal of 104 or\n"
    "  more columns, newest line at the bottom; Alt+P (Esc then P) shows it full\n"
    "  screen\n"
    "\n"
    "Sound (BEEP, TONE and the error tones at their frequencies):\n"
    "  KORVANE_SOUND=server      the desktop's sound server (libpulse-simple), else\n"
    "                            the terminal bell; the default\n"
    "  KORVANE_SOUND=bell        the terminal bell\n"
    "  KORVANE_SOUND=off         silence (the tones' time still passes)\n"
    "  KORVANE_SOUND=wav:FILE    every tone into the WAV file FILE (16-bit mono,\n"
    "                            44,100 Hz), headless runs too\n"
    "\n"
    "Headless use (no terminal; for scripts and tests):\n"
    "  --keys SCRIPT       take the keys from SCRIPT; stop when a key is awaited\n"
    "                      after the last\n"
    "  --keys-file FILE    the same from FILE, a pipe or a device ('-' for standard\n"
    "                      input); line ends are not keys; at most 16 MiB\n"
    "  --screen            print the final screen rows as UTF-8 (25, or those of\n"
    "                      --size)\n"
    "  --state             print the machine state as one JSON object (\"undo\": the\n"
    "                      steps to undo and to redo)\n"
    "  --size COLSxROWS    a display that size (default 80x25): --screen prints its\n"
    "                      rows, the paper beside the face from 104 columns, and\n"
    "                      --state gains \"paper\", the last 1,000 print-out lines\n"
    "  --clock TIME        start the virtual clock at YYYY-MM-DDTHH:MM:SS\n"
    "                      (default: now)\n"
    "  --timeout SECONDS   interrupt a run that never ends (exit status 3)\n"
    "  --help, --version\n"
    "\n"
    "One-liners (no terminal; the answer on standard output):\n"
    "  -e TEXT             run TEXT once as a program in the listing language that\n"
    "                      lineforge reads: instructions split at line ends and at\n"
    "                      ';' outside double quotes, a leading line number allowed,\n"
    "                      e.g. -e '2; 3; +' or -e '5; XEQ \"FACT\"'; -e again adds\n"
    "                      lines; nothing is saved\n"
    "  -f FILE             the same from a file, a pipe or a FIFO (- for standard\n"
    "                      input)\n"
    "  --raw               print X as a number that reads back exactly (or X's ALPHA\n"
    "                      text) instead of the display line; --state prints the JSON\n"
    "                      dump instead\n"
    "  Exit status: 0 answered; 1 a message stopped the run (\"korvane: line N:\n"
    "  MESSAGE\" on standard error); 2 a line that does not translate, or bad usage;\n"
    "  3 --timeout; 130 interrupted. A wait for a key ends the run; GETKEY times out\n"
    "  at once.\n"
    "\n"
    "Key script notation: a printable character is that key; {{ is '{'.\n"
    "Names in braces:\n";

// The key names come from the notation's table.
constexpr const char* HELP_AFTER_KEY_NAMES =
    "  Keys after a {wait TICKS} reach a running program; the others wait until\n"
    "  the calculator asks for a key.\n"
    "\n"
    "Keys in the terminal:\n"
    "  F1 Dec  F2 Hex  F3 Bin  F4 Oct  F5 menus  F6 conversion  F7 program mode\n"
    "  F8 USER  F9 ALPHA  F10 shift  Alt+F1 exit  Alt+F2 redraw the left side\n"
    "  Alt+F3..Alt+F10 program editor\n"
    "  arrows, Home, End, PgUp, PgDn move the registers\n"
    "  Esc then 1..9, 0  is F1..F9, F10 (for terminals that keep F1 and F10)\n"
    "  Esc then Fn       is Alt+Fn (for desktops that keep Alt+F keys)\n"
    "  Esc then a key    is Alt+that key; Esc alone is Esc after half a second\n"
    "  Ctrl+C            interrupts a function or a running program\n"
    "  Ctrl+L            repaints the terminal (so does Alt+F2)\n"
    "  Ctrl+Z            suspends korvane; fg brings it back\n"
    "  Ctrl+Ins          copies X (ALPHA in ALPHA mode) to the clipboard; Esc then\n"
    "                    Ins too\n"
    "  Alt+P             the paper full screen (arrows, PgUp, PgDn, Home, End; Esc\n"
    "                    back)\n"
    "  Alt+U, Alt+E      undo the last command, redo it; Esc then U, Esc then E too\n"
    "  A paste           a number becomes X, text in ALPHA mode goes into ALPHA\n"
    "  The face keys: letters a-z, digits, . , ; : = ? + - * /, Enter, Backspace,\n"
    "  \\ (R/S).\n";

// Filled by the argument loop in run_as_asked. An optional member tells an option that was not
// given from one with an empty value: --keys "" still asks for a headless run, with no keys in it.
// A timeout of 0 means no limit, as --timeout itself takes only numbers above 0.
struct Options {
  std::vector<std::string> switches;
  std::optional<std::string> dir;
  bool continuous = false;
  std::optional<std::string> keys;
  bool screen = false;
  bool state = false;
  std::optional<std::tm> clock;
  double timeout = 0;
  OneLinerRequest one_liner;                // -e, -f, --raw
  std::optional<std::pair<int, int>> size;  // --size: the display's columns and rows
};

// The largest --size taken: far beyond any terminal, small enough for a dump.
constexpr int MAX_SIZE_CELLS = 1000;

// COLSxROWS, at least the 80 x 25 of the screen.
std::optional<std::pair<int, int>> parse_size(const std::string& text) {
  int cols = 0, rows = 0;
  char x = 0, rest = 0;
  // Exactly three conversions means that nothing follows the rows: "120x40" gives 3, "120x40a"
  // gives 4 because rest takes the a, and "120" gives 1. The width of four digits keeps a long
  // number from overflowing an int; "12000x30" reads 1200, then '0' where the x should be, and
  // fails.
  if (std::sscanf(text.c_str(), "%4d%c%4d%c", &cols, &x, &rows, &rest) != 3 || (x != 'x' && x != 'X'))
    return std::nullopt;
  // %d would also skip blanks and take a sign, so "120x +40" gets past the count above; this turns
  // it away.
  if (text.find_first_not_of("0123456789xX") != std::string::npos) return std::nullopt;
  if (cols < TextScreen::COLS || rows < TextScreen::ROWS || cols > MAX_SIZE_CELLS || rows > MAX_SIZE_CELLS)
    return std::nullopt;
  return std::pair{cols, rows};
}

// Writes out only on success, so a refused text leaves the caller's value as it was.
bool parse_clock(const std::string& text, std::tm& out) {
  std::tm t{};
  std::istringstream in(text);
  in >> std::get_time(&t, "%Y-%m-%dT%H:%M:%S");
  // The peek refuses anything after the seconds, such as a trailing Z. fail() has to be asked
  // first: get_time may already have reached the end of the text, and a peek there sets the fail
  // bit on a good time.
  if (in.fail() || in.peek() != EOF) return false;
  // A negative value leaves it to mktime to work out whether daylight saving time applies; the 0
  // from the initialisation would state that it does not.
  t.tm_isdst = -1;
  out = t;
  return true;
}

// Returns the exit status for bad usage, so that a caller can report and leave in one return
// statement.
int usage_error(const std::string& message) {
  std::cerr << "korvane: " << message << "\n" << USAGE;
  return 2;
}

// A number or ALPHA text still being keyed when the run ends belongs to the
// memory the session keeps, ended as a function key would end it (the stack
// has already lifted for the number). A line keyed in PRGM mode is not
// recorded after the question about saving the program.
void finish_keying(Calculator& c) {
  // The PRGM test has to come before commit_alpha_entry, which in that mode would record the text
  // as a program line instead of making it ALPHA.
  if (!c.st.entry_active || c.flag(flag::PRGM)) return;
  if (is_alpha(c.st.keyboard_mode)) commit_alpha_entry(c);
  else finish_entry(c, c);
}

// Runs the calculator until it exits; the headless console's end of script
// and time-out end the run too.
int run_calculator(Calculator& c, bool headless, const Options& options, bool& session_error) {
  // The endings arrive as exceptions from start_calculator or keyboard_loop, and each handler only
  // picks the status; a plain return from the loop leaves it 0. An exception not listed here, such
  // as bad_alloc, passes through to the caller and skips both the session and the dumps below.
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
    // Comes before the write, or a number still being keyed would be missing from X in the saved
    // set.
    finish_keying(c);
    // A failed write leaves the status alone and is only noted for the caller, which reports it
    // once the dumps are out or the terminal is restored. The flag is never cleared here, so the
    // caller starts it at false.
    if (!write_memory_set(c, c, SESSION_SET)) session_error = true;
  }
  // The dumps follow the save, so with --continuous they show the machine after the keyed entry
  // was ended.
  if (headless) {
    c.console.paint_side();  // what a last present would have shown beside the face
    if (options.screen) std::cout << screen_dump(c);
    if (options.state) std::cout << state_json(c, options.size.has_value()) << "\n";
  }
  return status;
}

void report_session_error(const std::string& memory_dir) {
  std::cerr << "korvane: the session could not be saved in " << memory_dir << "\n";
}

// What KORVANE_SOUND asks for, opened once nothing else can stop the run
// from starting, so a bad command line leaves an old WAV file alone; a WAV
// file named by a relative path lies where korvane was started. nullptr
// after the message.
std::unique_ptr<Sound> open_sound(const std::string& started_in) {
  std::string error;
  // The process has already entered the start directory by now, so the directory it was started in
  // has to be handed over for a relative WAV path.
  std::unique_ptr<Sound> sound = Sound::from_setting(std::getenv("KORVANE_SOUND"), started_in, &error);
  if (!sound) std::cerr << "korvane: " << error << "\n";
  return sound;
}

// A WAV file that stopped short is a failed run, whatever the calculator did.
int report_sound_error(const std::string& error, int status) {
  if (error.empty()) return status;
  std::cerr << "korvane: " << error << "\n";
  // Keeps a status that already says more: a run that timed out stays 3, while 0 becomes 1.
  return status == 0 ? 1 : status;
}

// The run the command line asks for.
int run_as_asked(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Takes the next argument as the option's value, whatever it looks like: "--dir --state" names
    // a directory called --state. It moves the loop's own i on, so the value is not read again as
    // an option, and returns false at the end of the list.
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
      // The file is read during the argument loop, before the chdir below, so a relative name
      // counts from where korvane was started. A later --keys or --keys-file replaces the script.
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
    } else if (arg == "--size") {
      if (!value(v)) return usage_error("--size needs COLSxROWS");
      options.size = parse_size(v);
      if (!options.size) return usage_error("bad --size (want COLSxROWS, from 80x25 to 1000x1000): " + v);
    } else if (int taken = take_one_liner_option(argc, argv, i, options.one_liner, v)) {
      // A negative result is a refusal with its message in v, a positive one means the option was
      // taken, and 0 lets the argument fall through to the tests below.
      if (taken < 0) return usage_error(v);
    } else if (arg.starts_with("--")) {
      return usage_error("unknown option " + arg);
    } else {
      // Whatever does not begin with two dashes and was not taken above lands here, to be read by
      // parse_switches after the loop.
      options.switches.push_back(arg);
    }
  }
  bool one_liner = !options.one_liner.texts.empty();
  if (one_liner && (options.keys || options.screen)) {
    return usage_error("-e and -f run without keys and draw nothing: not with --keys, --keys-file or --screen");
  }
  // --raw and --state each choose what a one-liner prints, so only one of them can be given.
  if (options.one_liner.raw && (!one_liner || options.state)) {
    return usage_error("--raw needs -e or -f, and not --state");
  }
  Settings settings = parse_switches(options.switches);
  // Taken before the chdir, because its working_dir is needed later as the place korvane was
  // started in.
  StartEnvironment environment = process_start_environment(options.dir);
  StartDirectory start = choose_start_directory(environment);
  if (!start.error.empty() || chdir(start.path.c_str()) != 0) {
    std::cerr << "korvane: " << (start.error.empty() ? "cannot enter " + start.path : start.error) << "\n";
    return 2;
  }
  settings.start_notice = start.notice;
  settings.continuous = options.continuous;

  if (one_liner) return run_one_liner(options.one_liner, {settings, options.state, options.clock, options.timeout});
  if (options.keys) {
    KeyScript script = parse_key_script(*options.keys);
    // A script that does not parse ends the run before open_sound, in keeping with the rule that a
    // bad command line leaves an old WAV file alone.
    if (!script.error.empty()) {
      std::cerr << "korvane: " << script.error << "\n";
      return 2;
    }
    std::unique_ptr<Sound> sound = open_sound(environment.working_dir);
    if (!sound) return 2;
    HeadlessConsole console(std::move(script.items), options.clock.value_or(HeadlessConsole::default_start()));
    HeadlessConsole::catch_interrupt_signal();
    if (options.timeout > 0) console.set_timeout(options.timeout);
    if (options.size) console.set_size(options.size->first, options.size->second);
    console.set_sound(std::move(sound));
    // The calculator works on a reference to the console, so the console is declared first and
    // destroyed last. Time limit, size and sound are set before the calculator is built.
    auto calculator = std::make_unique<Calculator>(console, settings);
    bool session_error = false;
    int status = run_calculator(*calculator, true, options, session_error);
    if (session_error) report_session_error(calculator->dirs->memory);
    return report_sound_error(console.sound().wav_error(), status);
  }
  // Reached only without a one-liner or a key script, so these options have no headless run to act
  // on.
  if (options.screen || options.state || options.clock || options.timeout > 0 || options.size) {
    return usage_error("--screen, --state, --clock, --timeout and --size need --keys or --keys-file");
  }
  std::unique_ptr<Sound> sound = open_sound(environment.working_dir);
  if (!sound) return 2;
  std::string error;
  TerminalOptions terminal;
  terminal.ctrl_z_stops = terminal.ctrl_l_repaints = true;
  auto console = open_terminal_console(terminal, &error);
  if (!console) {
    std::cerr << error << "\n";
    return 2;
  }
  console->set_sound(std::move(sound));
  int status = 0;
  bool session_error = false;
  std::string memory_dir;
  try {
    auto calculator = std::make_unique<Calculator>(*console, settings);
    status = run_calculator(*calculator, false, options, session_error);
    // Copied out because the calculator is gone at the end of this block, while the message about
    // the session waits until the terminal is restored.
    memory_dir = calculator->dirs->memory;
  } catch (const std::bad_alloc&) {
    // bad_alloc needs its own handler ahead of the one for std::exception, its base class. The
    // terminal is given back first, then run_app prints the message and chooses the status.
    console.reset();
    throw;
  } catch (const std::exception& e) {
    // A fault no recovery point knows still gives the terminal back first.
    console.reset();
    std::cerr << "korvane: internal error: " << e.what() << "\n";
    return 70;
  }
  // The console owns the sound, so the error text is copied before the reset destroys both.
  std::string wav_error = console->sound().wav_error();
  console.reset();  // the terminal is restored before the process ends
  if (session_error) report_session_error(memory_dir);
  return report_sound_error(wav_error, status);
}

}  // namespace

// Catches bad_alloc alone, from reading the arguments through to the end of either kind of run.
int run_app(int argc, char** argv) {
  try {
    return run_as_asked(argc, argv);
  } catch (const std::bad_alloc&) {
    // More than the process may take (a key script too long for a memory
    // limit, ...): said plainly, never an abort.
    std::cerr << "korvane: out of memory\n";
    return 1;
  }
}

}  // namespace korvane
