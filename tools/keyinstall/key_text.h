// The readable form of a key sequence, as both editing screens show it.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "tools/keyinstall/editor_commands.h"

namespace korvane::keyinstall {

// Names of the extended keys by scan code; "?" for a code without a name.
extern const std::array<std::string_view, 256> KEY_NAMES;

// "<F1>" for 0 59, "<CtrlK>" for 11, "<Esc>", "<CtrlBks>", "<Null>" for a
// trailing 0; other bytes stand for themselves (code page 437).
std::string key_text(const KeySequence& sequence);

}  // namespace korvane::keyinstall
