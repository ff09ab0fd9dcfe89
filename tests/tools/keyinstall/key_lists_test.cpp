// Unpacking the key lists into command records and packing them back.
#include "tools/keyinstall/key_lists.h"

#include <gtest/gtest.h>

#include "fixture.h"

namespace korvane::keyinstall {
namespace {

using testing::FixtureKeys;
using testing::make_area;
using testing::standard_keys;

// Exercises the path between an install area's bytes and a command set, in both directions.
// Fixture keys are laid out as an area and unpacked, and the tests then look at the commands,
// damage a chosen byte to provoke an error, or pack the commands again and compare bytes. An
// unpack yields commands or an error text, so success is asserted before the commands are read.
// Two helpers build primary lists of an exact packed size, which lets the limits be hit to the
// byte.
TEST(UnpackTest, FillsBothSlotsOfEveryStoredCommand) {
  FixtureKeys keys = standard_keys();
  UnpackedCommands unpacked = unpack_key_lists(make_area(keys));
  ASSERT_TRUE(unpacked.commands) << unpacked.error;
  const CommandSet& commands = *unpacked.commands;
  for (int code = 0; code < STORED_COMMANDS; ++code) {
    EXPECT_EQ(commands[code].primary.keys, keys.primary[code]) << code;
    EXPECT_EQ(commands[code].secondary.keys, keys.secondary[code]) << code;
    EXPECT_FALSE(commands[code].primary.changed || commands[code].secondary.changed);
  }
  EXPECT_EQ(commands[35].name, "Begin block");
  EXPECT_EQ(commands[17].name, "");
  EXPECT_EQ(commands[0].secondary.columns.first, SECONDARY_COLUMNS.first);
  // Index 63 lies past the stored commands, 0 to 62, so the lists supply nothing for it and its
  // slot has to come out empty.
  EXPECT_TRUE(commands[63].primary.keys.empty());
}

TEST(UnpackTest, ZeroLengthEntryIsEmpty) {
  InstallArea area = make_area(standard_keys());
  // Command 0's primary {13} becomes a zero-length entry; the rest moves up a byte.
  std::copy(area.begin() + PRIMARY_OFFSET + 2, area.begin() + PRIMARY_OFFSET + LIST_SIZE,
            area.begin() + PRIMARY_OFFSET + 1);
  // The old entry was the two bytes 1, 13. The shift already overwrote the 13, so a length of 0
  // here leaves command 1's length byte directly behind it.
  area[PRIMARY_OFFSET] = 0;
  UnpackedCommands unpacked = unpack_key_lists(area);
  ASSERT_TRUE(unpacked.commands) << unpacked.error;
  EXPECT_TRUE((*unpacked.commands)[0].primary.keys.empty());
  // Shows that a zero-length entry advances the reader by one byte only; taking a key byte as well
  // would misread command 1.
  EXPECT_EQ((*unpacked.commands)[1].primary.keys, KeySequence{19});
}

TEST(UnpackTest, DamagedListsAreRefused) {
  struct Case {
    const char* what;
    size_t offset;  // of the byte to change
    uint8_t value;
    std::string message;
  };
  // The first byte of each list is command 0's length, so one changed byte is enough. 7 is the
  // smallest length over the limit of 6.
  const std::vector<Case> cases = {
      {"long length", PRIMARY_OFFSET, 250,
       "Primary command list holds a sequence longer than 6 keys at command 0. Binary Editor may be corrupted."},
      {"too long", SECONDARY_OFFSET, 7,
       "Secondary command list holds a sequence longer than 6 keys at command 0. Binary Editor may be corrupted."},
  };
  for (const Case& c : cases) {
    InstallArea area = make_area(standard_keys());
    area[c.offset] = c.value;
    UnpackedCommands unpacked = unpack_key_lists(area);
    EXPECT_FALSE(unpacked.commands) << c.what;
    EXPECT_EQ(unpacked.error, c.message) << c.what;
  }
}

// Primary sequences of 1 to 6 bytes that need `total` bytes packed (126 to 441).
FixtureKeys keys_needing(size_t total) {
  FixtureKeys keys;
  size_t size = 2 * STORED_COMMANDS;  // every entry at least a length and one byte
  for (int code = 0; code < STORED_COMMANDS; ++code) {
    // The first commands take up to five extra bytes each until the total is reached. For 300
    // there are 174 to hand out: commands 0 to 33 get six keys, command 34 gets five and the rest
    // one. A total below 126 would wrap the unsigned subtraction.
    size_t extra = std::min<size_t>(total - size, MAX_KEY_BYTES - 1);
    keys.primary[code].assign(extra + 1, static_cast<uint8_t>('a' + code % 26));
    size += extra;
  }
  return keys;
}

TEST(UnpackTest, ListUsingAllItsBytesIsReadButNotOneMore) {
  InstallArea area = make_area(keys_needing(LIST_SIZE));
  EXPECT_TRUE(unpack_key_lists(area).commands);
  // The last entry (command 62) ends with the list; one more byte runs past it.
  size_t last_entry = LIST_SIZE - 2;
  ASSERT_EQ(area[PRIMARY_OFFSET + last_entry], 1);
  // The entry's length sits at offset 298 and its key at 299. A length of 2 would need offset 300,
  // just outside the list.
  area[PRIMARY_OFFSET + last_entry] = 2;
  EXPECT_EQ(unpack_key_lists(area).error,
            "Primary command list runs past its end at command 62. Binary Editor may be corrupted.");
}

TEST(PackTest, RepacksTheFileListsByteForByte) {
  InstallArea area = make_area(standard_keys());
  PackedLists packed = pack_key_lists(*unpack_key_lists(area).commands);
  EXPECT_TRUE(packed.fits());
  InstallArea repacked = area;
  // The filler makes a byte that put_key_lists leaves unwritten show up as a difference. Only the
  // first two bytes and the reserved span are restored by hand.
  repacked.fill(0x55);
  std::copy(area.begin(), area.begin() + 2, repacked.begin());
  std::copy(area.begin() + RESERVED_OFFSET, area.begin() + PRIMARY_OFFSET, repacked.begin() + RESERVED_OFFSET);
  put_key_lists(repacked, packed);
  EXPECT_EQ(repacked, area);
}

// The total may not exceed LIST_SIZE: a longer list does not unpack, and there would be no
// commands to dereference.
CommandSet commands_needing(size_t total) { return *unpack_key_lists(make_area(keys_needing(total))).commands; }

TEST(PackTest, AListFitsUpTo299Bytes) {
  PackedLists exactly = pack_key_lists(commands_needing(LIST_LIMIT));
  EXPECT_EQ(exactly.primary_size, LIST_LIMIT);
  EXPECT_EQ(exactly.secondary_size, 2u * STORED_COMMANDS);
  EXPECT_TRUE(exactly.fits());
  EXPECT_EQ(exactly.primary[LIST_SIZE - 1], 0);

  CommandSet commands = commands_needing(LIST_LIMIT);
  // Command 62 holds one key at this size, so its entry grows from two bytes to three and the list
  // from 299 to 300.
  commands[62].primary.keys.push_back('z');
  PackedLists over = pack_key_lists(commands);
  // The size counts the bytes needed, not those stored: 297 for the entries before command 62 plus
  // 3 for its own.
  EXPECT_EQ(over.primary_size, LIST_SIZE);
  EXPECT_FALSE(over.fits());
  EXPECT_EQ(over.primary[LIST_SIZE - 1], 0) << "the entry that does not fit is not stored";
}

TEST(PackTest, EmptySlotsBecomeNoKeysEntries) {
  PackedLists packed = pack_key_lists(blank_commands());
  // A step of two lands on each length byte, as every entry here is a length and one key. The 63
  // entries end at index 125.
  for (size_t i = 0; i < 2 * STORED_COMMANDS; i += 2) {
    EXPECT_EQ(packed.primary[i], 1);
    EXPECT_EQ(packed.primary[i + 1], NO_KEYS);
  }
  EXPECT_EQ(packed.primary[2 * STORED_COMMANDS], 0);
}

}  // namespace
}  // namespace korvane::keyinstall
