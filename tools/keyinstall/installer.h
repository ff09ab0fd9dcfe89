// The whole installation on one console: the header, the search for the
// area, fast entry and the full-screen editor, the W/Q question and the write.
#pragma once

#include <optional>
#include <string>

#include "console/console.h"

namespace korvane::keyinstall {

constexpr std::string_view INSTALLER_VERSION = "4.00A";

struct InstallerOutcome {
  int exit_status = 0;        // 0, or 1 after a fatal error
  std::string fatal_message;  // the message of the fatal error
  std::string notice;         // where a copy for the user went, said after the run
};

// Runs keyinstall on the file (asked for when absent). A fatal error leaves its
// message on the cleared screen and in the outcome. The file is written only
// after W confirmed a conflict-free keyboard that fits, and only the area.
// The console's exceptions (end of a key script, hang-up) pass through.
// watch_lock: the console toggles Scroll Lock without an event (see Ui).
// user_copy: the keys go into a copy in the user's bin folder (user_copy.h),
// the file is only read; without it, a file that cannot be written brings
// the offer of that copy, when there is such a folder.
InstallerOutcome run_installer(Console& console, const std::optional<std::string>& file_name, bool watch_lock = false,
                               bool user_copy = false);

}  // namespace korvane::keyinstall
