// Fuzzes keyinstall's area search and key list parser with any file content.
// The first byte can plant the marker (and a right size word) at the offset
// given by the next two, so the parser behind the search is reached at once.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "tools/keyinstall/conflicts.h"
#include "tools/keyinstall/install_area.h"
#include "tools/keyinstall/key_lists.h"
#include "tools/keyinstall/key_text.h"

using namespace korvane::keyinstall;

namespace {

void require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const uint8_t mode = data[0];
  std::vector<uint8_t> file(data + 3, data + size);
  if (mode & 1) {
    size_t at = (data[1] | data[2] << 8) % (file.size() + 1);
    file.insert(file.begin() + static_cast<std::ptrdiff_t>(at), INSTALL_MARKER.begin(), INSTALL_MARKER.end());
    if (mode & 2) {
      const uint8_t word[] = {EXPECTED_LIST_SIZE & 0xFF, EXPECTED_LIST_SIZE >> 8};
      file.insert(file.begin() + static_cast<std::ptrdiff_t>(at + INSTALL_MARKER.size()), word, word + 2);
    }
  }

  MemorySource source(file);
  LocatedArea located = locate_install_area(source, "FUZZ.EXE");
  if (!located.found) {
    require(!located.error.empty());
    return 0;
  }
  require(located.position >= INSTALL_MARKER.size() && located.position + AREA_SIZE <= file.size());
  auto area_start = file.begin() + static_cast<std::ptrdiff_t>(located.position);
  require(std::equal(located.bytes.begin(), located.bytes.end(), area_start));

  UnpackedCommands unpacked = unpack_key_lists(located.bytes);
  if (!unpacked.commands) {
    require(!unpacked.error.empty());
    return 0;
  }
  CommandSet commands = *unpacked.commands;
  for (const EditorCommand& command : commands) {
    require(command.primary.keys.size() <= MAX_KEY_BYTES && command.secondary.keys.size() <= MAX_KEY_BYTES);
    (void)key_text(command.primary.keys);
    (void)key_text(command.secondary.keys);
  }

  // A keyboard that fits reads back as it was packed.
  PackedLists packed = pack_key_lists(commands);
  if (packed.fits()) {
    InstallArea area = located.bytes;
    put_key_lists(area, packed);
    UnpackedCommands again = unpack_key_lists(area);
    require(again.commands.has_value());
    for (int code = 0; code < STORED_COMMANDS; ++code) {
      require((*again.commands)[code].primary.keys == commands[code].primary.keys);
      require((*again.commands)[code].secondary.keys == commands[code].secondary.keys);
    }
  }

  for (EditorCommand& command : commands) command.primary.changed = true;
  check_conflicts(commands);
  return 0;
}
