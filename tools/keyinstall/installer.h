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
};

// Runs keyinstall on the file (asked for when absent). A fatal error leaves its
// message on the cleared screen and in the outcome. The file is written only
// after W confirmed a conflict-free keyboard that fits, and only the area.
// The console's exceptions (end of a key script, hang-up) pass through.
// watch_lock: the console toggles Scroll Lock without an event (see Ui).
InstallerOutcome run_installer(Console& console, const std::optional<std::string>& file_name, bool watch_lock = false);

}  // namespace korvane::keyinstall
