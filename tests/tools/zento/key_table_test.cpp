// The key table: the defaults free of conflicts by keyinstall's own check, the
// area in the built executable, a change keyinstall writes obeyed at the next
// start, a damaged area met with the built-in keys, and key matching.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "keyinstall/headless_run.h"
#include "support.h"
#include "tools/keyinstall/conflicts.h"
#include "tools/keyinstall/key_lists.h"
#include "tools/zento/commands.h"
#include "tools/zento/default_keys.h"
#include "tools/zento/key_bindings.h"

namespace korvane::zento::testing {
namespace {

using keyinstall::INSTALL_MARKER;

// Follows the key table from the built-in defaults, through the installation area in the
// executable, to the keys the editor obeys after reading that area. Areas are changed by running
// keyinstall on a copy of the program, or by editing an area and wrapping it in filler. A short
// edit then shows by its saved bytes which keys were in force. ZENTO_BINARY itself is only read,
// copied or run, so that its own keys remain the reference. Matching of typed keys is tested last,
// directly on KeyBindings.
TEST(ZentoKeyTable, EveryNamedCommandHasAKeyAndNoneBeginsAnother) {
  CommandSet commands = default_commands();
  for (int code = 0; code < keyinstall::STORED_COMMANDS; ++code) {
    // Comparing the two flags checks both directions: a named command without a key fails, and so
    // does a key on a code without a name.
    bool named = !keyinstall::COMMAND_NAMES[code].empty();
    bool has_keys = !commands[code].primary.keys.empty() || !commands[code].secondary.keys.empty();
    EXPECT_EQ(has_keys, named) << "code " << code << " " << keyinstall::COMMAND_NAMES[code];
  }
  // keyinstall compares only changed commands: mark them all changed.
  for (auto& command : commands) command.primary.changed = command.secondary.changed = true;
  // The check gets a copy, so that a secondary list it altered would differ from the original in
  // the loop below.
  CommandSet checked = commands;
  EXPECT_TRUE(keyinstall::check_conflicts(checked));
  for (int code = 0; code < keyinstall::STORED_COMMANDS; ++code) {
    EXPECT_EQ(checked[code].secondary.keys, commands[code].secondary.keys) << "no slot repeats its sibling";
  }
  keyinstall::PackedLists packed = keyinstall::pack_key_lists(commands);
  EXPECT_TRUE(packed.fits());
  keyinstall::InstallArea area = default_area();
  // This form of std::equal takes its length from the packed list alone, so the area must reach at
  // least that far beyond the offset.
  EXPECT_TRUE(std::equal(packed.primary.begin(), packed.primary.end(), area.begin() + keyinstall::PRIMARY_OFFSET))
      << "keyinstall packs the defaults as they are built in";
  EXPECT_TRUE(
      std::equal(packed.secondary.begin(), packed.secondary.end(), area.begin() + keyinstall::SECONDARY_OFFSET));
}

std::string executable_bytes(const std::string& path) { return file_bytes(path); }

TEST(ZentoKeyTable, TheBuiltExecutableHoldsTheMarkerOnceBeforeItsArea) {
  std::string bytes = executable_bytes(ZENTO_BINARY);
  ASSERT_FALSE(bytes.empty());
  size_t first = bytes.find(INSTALL_MARKER);
  ASSERT_NE(first, std::string::npos);
  // A second copy would make it unclear which one stands before the area, so the program must not
  // hold the marker text as a plain literal elsewhere.
  EXPECT_EQ(bytes.find(INSTALL_MARKER, first + 1), std::string::npos) << "the marker text is in the file once";
  EXPECT_EQ(static_cast<uint8_t>(bytes[first - 1]), INSTALL_MARKER.size()) << "the length byte 31";
  keyinstall::InstallArea area = default_area();
  EXPECT_EQ(bytes.substr(first + INSTALL_MARKER.size(), area.size()), std::string(area.begin(), area.end()));
  // The area begins with its size word, low byte first: 300 is 1 * 256 + 44, so the bytes are 44
  // and 1.
  EXPECT_EQ(static_cast<uint8_t>(bytes[first + INSTALL_MARKER.size()]), 300 & 0xFF);
  EXPECT_EQ(static_cast<uint8_t>(bytes[first + INSTALL_MARKER.size() + 1]), 300 >> 8);
  EXPECT_EQ(own_marker(), INSTALL_MARKER);
  EXPECT_EQ(executable_bytes(std::string(ZENTO_BINARY) + ".exe"), bytes) << "zento.exe is the same program";
}

// Runs a program by its path with arguments quoted for the shell; its exit status.
int run_program(const std::string& program, const std::vector<std::string>& args) {
  // Single quotes keep braces and spaces from the shell, but an argument that holds a single quote
  // itself would break the command.
  std::string command = "'" + program + "'";
  for (const std::string& arg : args) command += " '" + arg + "'";
  int status = std::system((command + " >/dev/null 2>&1").c_str());
  // A program ended by a signal gives -1, which no exit status from 0 to 255 can equal.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ZentoKeyTable, AKeyRewrittenByKeyinstallIsObeyedAtTheNextStart) {
  ScratchDir dir;
  std::string copy = (dir.path() / "zento.exe").string();
  std::filesystem::copy_file(ZENTO_BINARY, copy);
  // Character left's primary becomes F2; Exit editor's secondary ^K 9.
  keyinstall::testing::HeadlessRun installed =
      keyinstall::testing::run_script(copy, "N{Enter}C{F2}{Enter}{End}{Up}{Up}{Right}{Enter}C{0x0b}9{Enter}{Escape}W");
  ASSERT_EQ(installed.outcome.exit_status, 0) << installed.outcome.fatal_message;
  std::string text = (dir.path() / "T.TXT").string();
  write_bytes(text, "ab");
  // The real program reads its own executable file.
  EXPECT_EQ(run_program(copy, {text, "--keys", "{End}{F2}X{0x0b}9y"}), 0);
  // {End}{F2} puts the cursor between a and b, where X lands; ^K 9 then leaves and y saves, so
  // these bytes prove both new keys.
  EXPECT_EQ(file_bytes(text), "aXb");
  EXPECT_EQ(run_program(copy, {text, "--keys", "{End}{Left}Y{0x0b}9y"}), 0);
  // The left arrow no longer moves, so Y is typed at the end; had it still worked the text would
  // be aXYb.
  EXPECT_EQ(file_bytes(text), "aXbY") << "the old key is gone";
  EXPECT_EQ(run_program(ZENTO_BINARY, {text, "--keys", "{End}{Left}Z" + SAVE_AND_EXIT}), 0);
  EXPECT_EQ(file_bytes(text), "aXbZY") << "the original keeps its keys";
}

// An executable of our own: filler, the marker and the area, more filler.
std::string executable_with(const keyinstall::InstallArea& area) {
  std::vector<uint8_t> file = keyinstall::testing::make_executable(area, 5000, 9000);
  return std::string(file.begin(), file.end());
}

TEST(ZentoKeyTable, AnAreaOfOurOwnGivesItsKeys) {
  CommandSet commands = default_commands();
  // A printable character can be a command key, and then it is no longer typed as text.
  commands[LINE_DOWN].primary.keys = {'~'};
  // A function key is two bytes, a zero and then its scan code.
  commands[EXIT_EDITOR].secondary.keys = {0, 68};  // F10
  keyinstall::InstallArea area = default_area();
  keyinstall::put_key_lists(area, keyinstall::pack_key_lists(commands));
  ScratchDir dir;
  std::string executable = (dir.path() / "ZENTO.EXE").string();
  write_bytes(executable, executable_with(area));
  std::string text = (dir.path() / "T.TXT").string();
  write_bytes(text, "a\nb\n");
  Outcome run = run_zento({text, "--keys", "~X{F10}y"}, executable);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(file_bytes(text), "a\nXb\n");
}

TEST(ZentoKeyTable, ADamagedAreaFallsBackToTheBuiltInKeysWithANotice) {
  keyinstall::InstallArea wrong_size = default_area();
  // Only the low byte changes; with the high byte still 1 the word reads 256 + 45.
  wrong_size[0] = 45;  // 301
  keyinstall::InstallArea runs_past = default_area();
  // The first byte of the primary list is the length of its first sequence, and 250 is far above
  // the limit of 6.
  runs_past[keyinstall::PRIMARY_OFFSET] = 250;
  struct Case {
    const char* what;
    std::string executable;
    std::string notice;
  } cases[] = {
      {"size word", executable_with(wrong_size), "zento: Command list is wrong size."},
      {"a sequence too long", executable_with(runs_past),
       "zento: Primary command list holds a sequence longer than 6 keys"},
      {"no marker", std::string(3000, 'x'), "zento: Unable to locate keyboard installation area"},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    std::string executable = (dir.path() / "ZENTO.EXE").string();
    write_bytes(executable, c.executable);
    std::string text = (dir.path() / "T.TXT").string();
    write_bytes(text, "ab");
    Outcome shown = run_zento({text, "--keys", "", "--screen"}, executable);
    // rfind from position 0 matches only at the very start, so the notice must open the top row,
    // after one blank.
    EXPECT_EQ(screen_of(shown).at(0).rfind(" " + c.notice, 0), 0u) << c.what << ": " << screen_of(shown).at(0);
    Outcome help = run_zento({"--help"}, executable);
    EXPECT_NE(help.out.find(c.notice), std::string::npos) << c.what;
    std::istringstream lines(help.out);
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << c.what << ": " << line;
    // The damage costs only the changed keys: the same executable still edits and saves, with
    // {Left} moving as by default.
    Outcome edit = run_zento({text, "--keys", "{End}{Left}X" + SAVE_AND_EXIT}, executable);
    EXPECT_EQ(file_bytes(text), "aXb") << c.what << ": the built-in keys work";
  }
}

TEST(ZentoKeyTable, KeysMatchWholeSequencesAndFoldTheLetterAfterACtrlKey) {
  KeyBindings keys(default_commands());
  using Match = KeyBindings::Match;
  // 11 is ^K and 17 is ^Q. After ^K the bytes 'B' (66), 'b' (98) and ^B (2) count as one letter.
  // After a zero they must not: 11 folded to the letter K would be 75, and {0, 11} would wrongly
  // become Character left.
  struct Case {
    std::vector<uint8_t> typed;
    Match kind;
    int code;
  } cases[] = {
      {{11}, Match::Partial, -1},
      {{11, 'B'}, Match::Command, BEGIN_BLOCK},
      {{11, 'b'}, Match::Command, BEGIN_BLOCK},
      {{11, 2}, Match::Command, BEGIN_BLOCK},
      {{11, 'Z'}, Match::None, -1},
      {{17, '0'}, Match::Command, JUMP_TO_MARKER_0},
      {{0}, Match::Partial, -1},
      {{0, 75}, Match::Command, CHARACTER_LEFT},
      {{0, 11}, Match::None, -1},  // a scan code is never folded
      {{19}, Match::Command, CHARACTER_LEFT},
      {{'a'}, Match::None, -1},
  };
  for (const Case& c : cases) {
    KeyBindings::Result result = keys.match(c.typed);
    EXPECT_EQ(result.kind, c.kind) << int(c.typed.back());
    // The code is compared for a full match only; the -1 of the other cases is not looked at.
    if (c.kind == Match::Command) {
      EXPECT_EQ(result.code, c.code);
    }
  }
}

}  // namespace
}  // namespace korvane::zento::testing
