// Reading lineforge's command line: lineforge [/ffilename] listfile >pgmname.
#pragma once

#include <optional>
#include <span>
#include <string>

namespace lineforge {

struct CommandLine {
  enum class Request { TRANSLATE, HELP, VERSION };
  Request request = Request::TRANSLATE;
  std::optional<std::string> translate_file;
  std::optional<std::string> listing_file;  // none: show the usage
};

// Examines the arguments (the program name not included) in order. --help or --version
// anywhere asks for that alone. An option is an argument beginning with '/' that names no
// existing file and is either one path component or begins with "/f"; that keeps absolute
// paths usable as listing names. "/fNAME" names the translate file, other options are
// ignored. The first argument that is not an option is the listing file; the arguments
// after it are ignored.
CommandLine parse_command_line(std::span<const std::string> arguments);

}  // namespace lineforge
