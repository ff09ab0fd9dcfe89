// Running keyinstall on the terminal.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

namespace korvane::keyinstall {

// Opens the terminal console, runs the installer and gives the terminal back
// before a fatal message or the notice of a user's copy goes to err. Returns
// the exit status.
int run_in_terminal(const std::optional<std::string>& file, bool user_copy, std::ostream& err);

}  // namespace korvane::keyinstall
