// Running keyinstall on the terminal.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

namespace korvane::keyinstall {

// Opens the terminal console, runs the installer and gives the terminal back
// before a fatal message goes to err. Returns the exit status.
int run_in_terminal(const std::optional<std::string>& file, std::ostream& err);

}  // namespace korvane::keyinstall
