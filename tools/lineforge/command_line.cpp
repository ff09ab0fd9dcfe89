// The command-line reader.
#include "tools/lineforge/command_line.h"

#include <filesystem>
#include <string_view>
#include <system_error>

namespace lineforge {
namespace {

// Sorts the arguments in two passes. The first looks just for --help and --version, so they win
// even after a listing name; the second takes options until is_option rejects an argument, which
// becomes the listing file.
bool names_existing_file(const std::string& argument) {
  std::error_code error;
  // With the error_code overload a failed check counts as "does not exist" and does not throw.
  return std::filesystem::exists(argument, error);
}

bool is_option(const std::string& argument) {
  if (!argument.starts_with('/') || names_existing_file(argument)) return false;
  bool one_component = argument.find('/', 1) == std::string::npos;
  // If no such files exist, "/x" and "/f/tmp/t" are options, but "/tmp/a" is a listing name.
  return one_component || argument.starts_with("/f");
}

}  // namespace

CommandLine parse_command_line(std::span<const std::string> arguments) {
  CommandLine command_line;
  for (const std::string& argument : arguments) {
    if (argument == "--help" || argument == "--version") {
      command_line.request = argument == "--help" ? CommandLine::Request::HELP : CommandLine::Request::VERSION;
      return command_line;
    }
  }
  for (const std::string& argument : arguments) {
    if (!is_option(argument)) {
      command_line.listing_file = argument;
      break;
    }
    // A later /f replaces an earlier one, and a bare "/f" sets an empty name, which still counts
    // as given.
    if (argument.starts_with("/f")) command_line.translate_file = argument.substr(2);
  }
  return command_line;
}

}  // namespace lineforge
