// The command line of tallygrid: option letters, file names, and the texts that
// the program prints about itself.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/tallygrid/report.h"

namespace tallygrid {

struct CommandLine {
  enum class Action { REPORT, USAGE, HELP, VERSION };

  Action action = Action::USAGE;
  ReportOptions options;
  std::string input;
  std::optional<std::string> output;  // none: paged report on standard output
};

// Most characters an option argument holds ("/ld", "-L"); a longer argument,
// or one with a further '/', names a file (absolute paths begin with '/').
inline constexpr std::size_t OPTION_LIMIT = 7;

// ARGUMENTS are those after the program name.
CommandLine parse_command_line(const std::vector<std::string>& arguments);

extern const std::string_view BANNER;
extern const std::string_view USAGE;
extern const std::string_view HELP;
extern const std::string_view VERSION_NOTE;

}  // namespace tallygrid
