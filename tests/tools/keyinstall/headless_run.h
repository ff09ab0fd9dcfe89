// Runs the installer in-process on a key script, keeping the final screen.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/headless_console.h"
#include "tools/keyinstall/installer.h"

namespace korvane::keyinstall::testing {

struct HeadlessRun {
  InstallerOutcome outcome;
  bool script_ended = false;  // the installer waited for a key after the last one
  TextScreen screen;
};

HeadlessRun run_script(const std::optional<std::string>& file, std::string_view script, bool colour = true);

// The characters of a row (code page 437) with trailing blanks cut.
std::string row_text(const TextScreen& screen, int row);

}  // namespace korvane::keyinstall::testing
