// The conflict check: no command's keys may begin another command's keys.
#pragma once

#include <functional>

#include "tools/keyinstall/editor_commands.h"

namespace korvane::keyinstall {

// Clears every conflict flag, then for each command in code order drops a
// secondary equal to its primary and compares a changed command with every
// other stored command (copies not yet dropped included): when a
// sequence of one begins a sequence of the other (equal ones included), both
// slots are flagged. Unchanged commands are not compared with each other.
// on_command is told the code of each command as it is checked. True when no
// conflict was found.
bool check_conflicts(CommandSet& commands, const std::function<void(int code)>& on_command = {});

}  // namespace korvane::keyinstall
