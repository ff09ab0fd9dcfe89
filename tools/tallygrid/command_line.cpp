// Parses the command line of tallygrid and holds its banner, usage and help texts.
#include "tools/tallygrid/command_line.h"

#include <algorithm>

namespace tallygrid {

// A namespace-scope constexpr is local to its file by default; the extern declarations in the
// header included above give these texts external linkage, so other files can use them.
constexpr std::string_view BANNER =
    "                   TALLYGRID, Version 2.0\n"
    "             KORVANE Cross reference utility\n"
    "             Written by the korvane developers\n"
    "\n";

constexpr std::string_view USAGE =
    "\nInvalid command line arguments!!!\n"
    "Usage: TALLYGRID.EXE {/l /d} infile.PGM [outfile.ext]\n"
    "Where infile.PGM  = KORVANE Program file\n"
    "      outfile.ext = output file\n"
    "Options:       /l = Eliminates Program Listing\n"
    "               /d = Lists the Labels in order in which they were referenced\n\n";

// The limit of 7 characters repeats OPTION_LIMIT by hand, so a change to one needs the same change
// in the other.
constexpr std::string_view HELP =
    "Usage: tallygrid [OPTION] INFILE [OUTFILE]\n"
    "Write a cross-reference report of the korvane program file INFILE: its listing,\n"
    "a summary, and the lines that use each label, data register and flag.\n"
    "\n"
    "The report goes to OUTFILE, or paged for a printer to standard output.\n"
    "OPTION is one argument of at most 7 characters that starts with '-' or '/'\n"
    "and holds any of these letters, in either case (for example /ld):\n"
    "  l          leave out the program listing\n"
    "  d          list the labels in the order they first appear,\n"
    "             not in the order they are defined\n"
    "A longer first argument, or one with a further '/' (/tmp/P.PGM), is INFILE.\n"
    "      --help     display this help and exit\n"
    "      --version  output version information and exit\n"
    "\n"
    "Exit status: 0 after a report, 1 for a usage error, a file that cannot be\n"
    "opened or read, a first line that is not a label or a file without program\n"
    "lines, 3 when memory runs out.\n";

constexpr std::string_view VERSION_NOTE = "Written by the korvane developers.\n";

namespace {

// The search for a further '/' starts at position 1 to skip the leading one: "/ld" passes, while
// "/tmp/P" has another at position 4 and names a file.
bool is_option_argument(std::string_view argument) {
  return (argument.starts_with('-') || argument.starts_with('/')) && argument.size() <= OPTION_LIMIT &&
         argument.find('/', 1) == std::string_view::npos;
}

}  // namespace

CommandLine parse_command_line(const std::vector<std::string>& arguments) {
  CommandLine line;
  // Runs over the whole list before anything is taken as an option or file, so --help wins in any
  // position. With 6 characters it would otherwise pass as an option argument. If --version is
  // given too, the earlier one decides.
  for (const std::string& argument : arguments) {
    if (argument == "--help") {
      line.action = CommandLine::Action::HELP;
      return line;
    }
    if (argument == "--version") {
      line.action = CommandLine::Action::VERSION;
      return line;
    }
  }

  std::size_t next = 0;
  if (!arguments.empty() && is_option_argument(arguments.front())) {
    // Letters only switch settings off, so repeats are harmless; an unknown letter is skipped
    // without an error.
    for (const char letter : std::string_view(arguments.front()).substr(1)) {
      if (letter == 'l' || letter == 'L') line.options.listing = false;
      if (letter == 'd' || letter == 'D') line.options.definition_order = false;
    }
    next = 1;
  }
  if (next >= arguments.size()) return line;  // no input file: usage
  line.action = CommandLine::Action::REPORT;
  line.input = arguments[next];
  // For "/l P.PGM R.TXT" next is 1, so the input is P.PGM and the output R.TXT; further arguments
  // are ignored.
  if (next + 1 < arguments.size()) line.output = arguments[next + 1];
  return line;
}

}  // namespace tallygrid
