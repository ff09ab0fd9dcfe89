// Fast entry: every listed command's two sequences asked for in turn, for a
// keyboard that is being laid out afresh.
#pragma once

#include "tools/keyinstall/editor_commands.h"
#include "tools/keyinstall/teletype.h"
#include "tools/keyinstall/ui.h"

namespace korvane::keyinstall {

// Writes the instructions and the questions through out; ends early on Escape.
void run_fast_entry(const Ui& ui, Teletype& out, CommandSet& commands);

}  // namespace korvane::keyinstall
