// The conflict check between changed commands and all others.
#include "tools/keyinstall/conflicts.h"

#include <gtest/gtest.h>

#include "fixture.h"
#include "tools/keyinstall/key_lists.h"

namespace korvane::keyinstall {
namespace {

// Exercises check_conflicts on command sets built in memory, either the standard layout or blank
// commands with a few slots filled in. A test alters slots, runs the check, then reads its result,
// the conflict flags and sometimes the keys. The rule expected is that two slots clash when one
// sequence equals the other or begins it, and that two commands are compared if at least one of
// them has a changed slot. The check edits the set it is given, so later assertions read the same
// object.
constexpr uint8_t CTRL_K = 11;

CommandSet standard_commands() { return *unpack_key_lists(testing::make_area(testing::standard_keys())).commands; }

// The flag goes with the keys because the check does its comparing on behalf of commands with a
// changed slot; new keys alone would go unnoticed.
void change(KeySlot& slot, KeySequence keys) {
  slot.keys = std::move(keys);
  slot.changed = true;
}

TEST(ConflictsTest, StandardLayoutIsFreeOfConflicts) {
  CommandSet commands = standard_commands();
  // One changed slot per command brings them all into the comparison, so a clash anywhere in the
  // fixture layout fails here.
  for (EditorCommand& command : commands) command.primary.changed = true;
  EXPECT_TRUE(check_conflicts(commands));
}

TEST(ConflictsTest, PrefixMarksBothSlots) {
  CommandSet commands = standard_commands();
  change(commands[0].secondary, {CTRL_K});  // New line; Begin block is ^K B
  EXPECT_FALSE(check_conflicts(commands));
  EXPECT_TRUE(commands[0].secondary.conflict);
  EXPECT_TRUE(commands[35].primary.conflict);
  EXPECT_TRUE(commands[43].primary.conflict);  // ^K C
  EXPECT_FALSE(commands[0].primary.conflict);
  // Command 29 is ^N, which does not begin with ^K, so it stays unmarked.
  EXPECT_FALSE(commands[29].primary.conflict);
}

TEST(ConflictsTest, LongerChangedSequenceConflictsWithItsPrefix) {
  CommandSet commands = standard_commands();
  change(commands[62].primary, {19, 'X'});  // ^S is Character left
  EXPECT_FALSE(check_conflicts(commands));
  EXPECT_TRUE(commands[62].primary.conflict);
  EXPECT_TRUE(commands[1].primary.conflict);
  // The mark belongs to a slot, not to the command: this secondary is {0, 75} and shares no start
  // with {19, 'X'}.
  EXPECT_FALSE(commands[1].secondary.conflict);
}

TEST(ConflictsTest, SiblingSequencesNeedNoCommonPrefix) {
  CommandSet commands = blank_commands();
  change(commands[0].primary, {CTRL_K, 'B'});
  change(commands[35].primary, {CTRL_K, 'C'});
  EXPECT_TRUE(check_conflicts(commands));
  change(commands[35].primary, {CTRL_K, 'B'});
  EXPECT_FALSE(check_conflicts(commands));
  EXPECT_TRUE(commands[0].primary.conflict && commands[35].primary.conflict);
}

TEST(ConflictsTest, LaterSiblingCopyIsMarkedBeforeItIsDropped) {
  CommandSet commands = blank_commands();
  change(commands[0].primary, {CTRL_K});
  // Both slots begin with command 0's ^K, so both are marked, and the secondary is emptied as a
  // copy of its primary.
  commands[35].primary.keys = commands[35].secondary.keys = {CTRL_K, 'B'};
  EXPECT_FALSE(check_conflicts(commands));
  EXPECT_TRUE(commands[35].primary.conflict);
  EXPECT_TRUE(commands[35].secondary.conflict);  // compared while it still held ^K B
  EXPECT_TRUE(commands[35].secondary.keys.empty());
}

TEST(ConflictsTest, UnchangedCommandsAreNotComparedWithEachOther) {
  CommandSet commands = blank_commands();
  commands[3].primary.keys = {CTRL_K};
  commands[4].primary.keys = {CTRL_K, 'B'};
  EXPECT_TRUE(check_conflicts(commands));
  commands[3].secondary.changed = true;  // any changed slot makes the command compared
  EXPECT_FALSE(check_conflicts(commands));
}

TEST(ConflictsTest, CheckStartsWithClearFlags) {
  CommandSet commands = standard_commands();
  commands[5].primary.conflict = commands[6].secondary.conflict = true;
  EXPECT_TRUE(check_conflicts(commands));
  EXPECT_FALSE(commands[5].primary.conflict || commands[6].secondary.conflict);
}

TEST(ConflictsTest, SecondaryEqualToPrimaryIsDropped) {
  CommandSet commands = standard_commands();
  // Byte 23 is ^W, already the primary of command 7.
  change(commands[7].secondary, {23});  // Scroll up: ^W twice
  EXPECT_TRUE(check_conflicts(commands));
  EXPECT_TRUE(commands[7].secondary.keys.empty());
  EXPECT_FALSE(commands[7].secondary.changed);
  EXPECT_EQ(commands[7].primary.keys, KeySequence{23});
}

TEST(ConflictsTest, HiddenCommandsTakePart) {
  CommandSet commands = standard_commands();
  change(commands[0].primary, {0, 104});  // AltF1 belongs to unnamed command 56
  EXPECT_FALSE(check_conflicts(commands));
  EXPECT_TRUE(commands[56].primary.conflict);
}

TEST(ConflictsTest, ReportsEveryCommandChecked) {
  CommandSet commands = blank_commands();
  std::vector<int> seen;
  check_conflicts(commands, [&seen](int code) { seen.push_back(code); });
  ASSERT_EQ(seen.size(), 63u);
  EXPECT_EQ(seen.front(), 0);
  EXPECT_EQ(seen.back(), 62);
}

}  // namespace
}  // namespace korvane::keyinstall
