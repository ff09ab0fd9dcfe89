// The keys zento is built with, and the installation area that carries them
// in its executable, where keyinstall finds and rewrites them.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "tools/keyinstall/editor_commands.h"
#include "tools/keyinstall/install_area.h"

namespace korvane::zento {

// The bytes of one default key sequence.
struct KeyBytes {
  std::array<uint8_t, keyinstall::MAX_KEY_BYTES> bytes{};
  uint8_t size = 0;
};

struct DefaultBinding {
  uint8_t code;
  KeyBytes primary;    // the PC keys: arrows, paging keys, Ins, Del, ...
  KeyBytes secondary;  // the Ctrl-letter sequences of the classic PC editors
};

// One row per named command, in code order.
std::span<const DefaultBinding> default_bindings();

// The 634 area bytes with the default keys: the size word, both packed lists
// (the rest of each list zero) and 32 zero bytes between them.
keyinstall::InstallArea default_area();

// The introducing text as it stands in the executable's own area, read at run
// time (the program holds the text in that one place only).
std::string own_marker();

// The length byte, the marker and the area as compiled in (tests look for
// this block in the built executable).
std::span<const uint8_t> built_in_block();

}  // namespace korvane::zento
