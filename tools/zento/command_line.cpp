// Parsing the arguments and running the editor on the chosen console.
#include "tools/zento/command_line.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <istream>
#include <new>
#include <ostream>

#include "console/headless_console.h"
#include "console/key_script.h"
#include "console/terminal_console.h"
#include "text/cp437.h"
#include "text/version.h"
#include "tools/keyinstall/key_text.h"
#include "tools/zento/key_help.h"
#include "tools/zento/text_file.h"

namespace korvane::zento {
namespace {

// Takes zento from its arguments to an exit status: run_command_line parses them, answers errors,
// --version and --help, then opens the first file and hands it, with the loaded keys, to a
// scripted console or a real terminal. Both routes build an Editor and call run(), and the file is
// moved along the chain into that Editor. The terminal route also catches a hangup or a lack of
// memory, saves changed text through rescue_changed_text and closes the console before printing.
constexpr std::string_view USAGE_TEXT =
    "Usage: zento [options] FILE...\n"
    "Edits FILE (the first one named), a program file or any text, on an 80 x 25\n"
    "terminal. Bytes are code page 437; each line keeps its line end (LF or CR LF).\n"
    "A missing FILE is created on save. The keys below live in the installation area\n"
    "of this program's executable: keyinstall changes them (keyinstall --user\n"
    "$(command -v zento) writes a changed copy to ~/.local/bin).\n"
    "\n";

constexpr std::string_view USAGE_AFTER_OPTIONS =
    "\n"
    "A scripted run that ends without Exit editor saves nothing. In a terminal, Esc\n"
    "then a key is Alt+that key. Find and Find and replace ask for the text, then for\n"
    "options: B backward, G the whole text, N replace without asking, U any case,\n"
    "W whole words; Replace (Y/N)? takes Y, N or Esc. Exit editor on a changed text\n"
    "asks Save changes? (Y/N): Y saves, N leaves without saving, Esc goes back.\n"
    "Undo takes back one command or one run of typed characters on a line (the last\n"
    "1000 steps; saving keeps them); Redo does it again until the next change. Go to\n"
    "line asks Line: (past the end: the last line). Help (F1) shows this table; Esc\n"
    "returns. zento's own keys (the last group) count only where the keys above do\n"
    "not use them.\n"
    "\n"
    "Exit status: 0 done, 1 the file cannot be edited, 2 bad arguments or key script,\n"
    "3 scripted run timed out.\n"
    "\n"
    "Keys (primary, secondary):\n";

// Runs the editor on a console until it exits; the console's exceptions pass through.
void edit(Console& console, const LoadedKeys& keys, EditorFile file) {
  Editor editor(console, keys.commands, std::move(file), keys.notice);
  editor.run();
}

}  // namespace

// Leaves the edited file itself alone and writes beside it. For notes.txt the names tried are
// notes.txt.HUP, then notes.txt.HUP1 up to notes.txt.HUP9. The returned sentence has no newline;
// the caller adds it.
std::string rescue_changed_text(const Editor& editor, std::string_view why) {
  if (!editor.text().changed()) return {};
  std::string bytes = editor.text().bytes();
  std::string said = "zento: " + std::string(why);
  for (int n = 0; n < 10; ++n) {
    std::string name = editor.path() + ".HUP" + (n == 0 ? "" : std::to_string(n));
    if (read_file(name).found) continue;  // an earlier rescue is never overwritten
    // A failed write ends the search: a later name is tried only when the earlier one is taken.
    std::string error = write_file(name, bytes);
    if (error.empty()) return said + "; the changed text is in " + name;
    return said + " and the changed text could not be kept: " + error;
  }
  return said + "; " + editor.path() + ".HUP to .HUP9 exist, the changed text is lost";
}

namespace {

int run_headless(const CommandLine& line, const LoadedKeys& keys, EditorFile file, std::istream& in, std::ostream& out,
                 std::ostream& err) {
  // The callback moves FILE out, so it can serve for one run only; a second call would edit a
  // moved-from file.
  return run_scripted(line, "zento", in, out, err, [&](HeadlessConsole& console) {
    edit(console, keys, std::move(file));
    return 0;
  });
}

int run_in_terminal(const LoadedKeys& keys, EditorFile file, std::ostream& err) {
  TerminalOptions options;
  options.esc_digit_is_alt = true;  // the same keys keyinstall records for Esc then a digit
  options.program_name = "zento";
  std::string error;
  std::unique_ptr<TerminalConsole> console = open_terminal_console(options, &error);
  if (!console) {
    err << error << "\n";
    return EXIT_USAGE;
  }
  int status = 0;
  std::string rescue;
  {
    // The inner block ends the Editor before console.reset() below, because the Editor keeps a
    // reference to the console. The rescue must be made while the Editor still lives; its message
    // waits in the outer string until the terminal is restored.
    Editor editor(*console, keys.commands, std::move(file), keys.notice);
    try {
      editor.run();
    } catch (const ConsoleHangup&) {
      status = EXIT_FILE_ERROR;
      rescue = rescue_changed_text(editor, "the terminal went away");  // SIGHUP or SIGTERM
    } catch (const std::bad_alloc&) {
      status = EXIT_FILE_ERROR;
      rescue = rescue_changed_text(editor, "out of memory");
      // An unchanged text gives an empty rescue, yet running out of memory still needs a message.
      // A hangup on an unchanged text ends silently with the same status.
      if (rescue.empty()) rescue = "zento: out of memory";
    }
  }
  console.reset();  // the terminal is restored before any message
  if (!rescue.empty()) err << rescue << "\n";
  return status;
}

}  // namespace

CommandLine parse_command_line(std::span<const std::string> args) {
  CommandLine line = parse_tool_command_line(args);
  // --help and --version need no file, and an error already found by the shared parser takes
  // precedence.
  if (line.error.empty() && !line.help && !line.version && line.files.empty()) line.error = "name the file to edit";
  return line;
}

OpenedFile open_for_editing(const std::string& path) {
  FileRead read = read_file(path);
  // A missing file does not stop here: found is false, error is empty, and the result is an
  // EditorFile with is_new set.
  if (!read.error.empty()) return {std::nullopt, read.error};
  EditorFile file;
  file.path = path;
  file.is_new = !read.found;
  file.text = Text(split_lines(read.bytes));
  file.new_line_end = default_line_end(path);
  return {std::move(file), {}};
}

std::string help_text(const LoadedKeys& keys) {
  std::string text(USAGE_TEXT);
  text.append(TOOL_OPTIONS_HELP).append(USAGE_AFTER_OPTIONS);
  if (!keys.notice.empty()) {
    for (const std::string& line : wrapped_lines(keys.notice)) text += line + "\n";
  }
  for (const std::string& line : key_table(keys.commands)) text += cp437_to_utf8(line) + "\n";
  return text;
}

int run_command_line(std::span<const std::string> args, std::istream& in, std::ostream& out, std::ostream& err,
                     const std::string& executable) {
  CommandLine line = parse_command_line(args);
  if (!line.error.empty()) {
    err << "zento: " << line.error << "\nTry 'zento --help'.\n";
    return EXIT_USAGE;
  }
  if (line.version) {
    out << version_line("zento");
    return 0;
  }
  // Loaded before --help is answered, since the help lists the keys actually bound; --version
  // needs none and has returned already.
  LoadedKeys keys = load_keys(executable);
  if (line.help) {
    out << help_text(keys);
    return 0;
  }
  OpenedFile opened;
  try {
    // front() is valid here: parse_command_line reports an empty file list as an error unless
    // --help or --version was given, and both have returned by now.
    opened = open_for_editing(line.files.front());
  } catch (const std::bad_alloc&) {
    opened.error = line.files.front() + " is too large to edit";
  }
  if (!opened.file) {
    err << "zento: " << opened.error << "\n";
    return EXIT_FILE_ERROR;
  }
  if (line.keys || line.keys_file) return run_headless(line, keys, std::move(*opened.file), in, out, err);
  return run_in_terminal(keys, std::move(*opened.file), err);
}

}  // namespace korvane::zento
