// The blank command records that unpacking fills in.
#include "tools/keyinstall/editor_commands.h"

namespace korvane::keyinstall {

// The name table is positional: a missing or extra row would shift every name.
static_assert(COMMAND_NAMES[16] == "Bottom of window" && COMMAND_NAMES[21] == "Top of block" &&
              COMMAND_NAMES[49] == "Print marked block" && COMMAND_NAMES[62] == "Insert control char");

CommandSet blank_commands() {
  CommandSet commands{};
  for (int code = 0; code < COMMAND_COUNT; ++code) {
    commands[code].name = COMMAND_NAMES[code];
    commands[code].primary.columns = PRIMARY_COLUMNS;
    commands[code].secondary.columns = SECONDARY_COLUMNS;
  }
  return commands;
}

}  // namespace korvane::keyinstall
