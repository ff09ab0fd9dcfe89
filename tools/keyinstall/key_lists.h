// The two packed key lists of the installation area and the command records
// they become: each list holds the sequences of commands 0-62 one after
// another, a length byte before the bytes, a lone 0xFF for "no keys".
#pragma once

#include <array>
#include <optional>
#include <string>

#include "tools/keyinstall/editor_commands.h"
#include "tools/keyinstall/install_area.h"

namespace korvane::keyinstall {

constexpr uint8_t NO_KEYS = 0xFF;
// A list may use at most this many bytes: its last byte stays 0.
constexpr size_t LIST_LIMIT = LIST_SIZE - 1;

struct UnpackedCommands {
  std::optional<CommandSet> commands;
  std::string error;  // the fatal message when the lists are damaged
};

// The 64 records from the area's two lists, flags clear.
UnpackedCommands unpack_key_lists(const InstallArea& area);

using PackedList = std::array<uint8_t, LIST_SIZE>;

struct PackedLists {
  PackedList primary{};
  PackedList secondary{};
  size_t primary_size = 0;  // bytes the whole list needs, stored or not
  size_t secondary_size = 0;
  bool fits() const { return primary_size <= LIST_LIMIT && secondary_size <= LIST_LIMIT; }
};

// Packs both lists; an entry is stored only while its list stays within
// LIST_LIMIT bytes, the rest of each list is zero.
PackedLists pack_key_lists(const CommandSet& commands);

// Puts the lists into the area; the size word and the reserved bytes stay.
void put_key_lists(InstallArea& area, const PackedLists& lists);

}  // namespace korvane::keyinstall
