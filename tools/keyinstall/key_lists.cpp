// Unpacking and packing the primary and secondary key lists.
#include "tools/keyinstall/key_lists.h"

#include <algorithm>
#include <span>

namespace korvane::keyinstall {
namespace {

// Reads the entry of one command at pos, advancing pos; an error text when
// the entry does not fit the list or is too long.
std::optional<std::string> take_entry(std::span<const uint8_t> list, size_t& pos, KeySequence& keys,
                                      std::string_view list_name, int code) {
  auto damaged = [&](std::string_view what) {
    return std::string(list_name) + " command list " + std::string(what) + " at command " + std::to_string(code) +
           ". " + std::string(EDITOR_NAME) + " may be corrupted.";
  };
  if (pos >= list.size() || list[pos] > list.size() - pos - 1) return damaged("runs past its end");
  size_t length = list[pos];
  const uint8_t* first = list.data() + pos + 1;
  pos += 1 + length;
  if (length == 1 && *first == NO_KEYS) {
    keys.clear();
    return std::nullopt;
  }
  if (length > MAX_KEY_BYTES) return damaged("holds a sequence longer than 6 keys");
  keys.assign(first, first + length);
  return std::nullopt;
}

// Appends one entry while the list stays within its limit; the size counts it either way.
void append_entry(PackedList& list, size_t& size, const KeySequence& keys) {
  static constexpr uint8_t NO_KEYS_ENTRY[] = {NO_KEYS};
  std::span<const uint8_t> bytes = keys.empty() ? std::span<const uint8_t>(NO_KEYS_ENTRY) : std::span(keys);
  size_t entry_size = 1 + bytes.size();
  // With 297 bytes used, an entry of 2 bytes brings the list to 299 and is stored; with 298 used
  // it would need 300 and is left out.
  if (size + entry_size <= LIST_LIMIT) {
    list[size] = static_cast<uint8_t>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), list.begin() + static_cast<std::ptrdiff_t>(size + 1));
  }
  // Counting entries that were not stored lets fits() see the overflow. The size only grows, so
  // nothing is stored after it has passed the limit.
  size += entry_size;
}

}  // namespace

UnpackedCommands unpack_key_lists(const InstallArea& area) {
  UnpackedCommands out;
  CommandSet commands = blank_commands();
  std::span<const uint8_t> primary(area.data() + PRIMARY_OFFSET, LIST_SIZE);
  std::span<const uint8_t> secondary(area.data() + SECONDARY_OFFSET, LIST_SIZE);
  size_t primary_pos = 0, secondary_pos = 0;
  // Entries vary in length, so each list has its own position and must be walked from command 0.
  // One damaged entry rejects both lists, and no partial set is returned.
  for (int code = 0; code < STORED_COMMANDS; ++code) {
    auto error = take_entry(primary, primary_pos, commands[code].primary.keys, "Primary", code);
    if (!error) error = take_entry(secondary, secondary_pos, commands[code].secondary.keys, "Secondary", code);
    if (error) {
      out.error = std::move(*error);
      return out;
    }
  }
  out.commands = std::move(commands);
  return out;
}

// Does not report an overflow itself; callers must ask fits() before using the lists.
PackedLists pack_key_lists(const CommandSet& commands) {
  PackedLists lists;
  for (int code = 0; code < STORED_COMMANDS; ++code) {
    append_entry(lists.primary, lists.primary_size, commands[code].primary.keys);
    append_entry(lists.secondary, lists.secondary_size, commands[code].secondary.keys);
  }
  return lists;
}

// Writes bytes 2 to 301 and 334 to 633, full lists with their zero tails, so nothing of the old
// sequences remains behind shorter new ones.
void put_key_lists(InstallArea& area, const PackedLists& lists) {
  std::copy(lists.secondary.begin(), lists.secondary.end(), area.begin() + SECONDARY_OFFSET);
  std::copy(lists.primary.begin(), lists.primary.end(), area.begin() + PRIMARY_OFFSET);
}

}  // namespace korvane::keyinstall
