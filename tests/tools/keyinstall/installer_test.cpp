// The installer driven by key scripts: what the screens show, and the bytes
// of the target afterwards.
#include "tools/keyinstall/installer.h"

#include <gtest/gtest.h>

#include "fixture.h"
#include "headless_run.h"
#include "tools/keyinstall/key_lists.h"
#include "tools/keyinstall/key_text.h"

namespace korvane::keyinstall {
namespace {

using testing::FixtureKeys;
using testing::make_area;
using testing::read_file;
using testing::row_text;
using testing::run_script;

// Drives the whole installer with key scripts and checks the text and attributes of the final
// screen and the bytes of the target file. The fixture writes a fresh executable before a test
// starts, and a run works on whatever the file then holds, so runs within one test follow on from
// each other. Expected files are the original bytes with a new area put in, so a stray write
// elsewhere shows as well. Files that cannot be installed to are covered by a table of cases
// outside the fixture.
constexpr uint8_t TITLE = 14, CHANGED = 15, PROMPT = 30, CONFLICT = 79, NORMAL = 7;
constexpr uint8_t DOUBLE_RULE = 0xCD;
// The marker straddles the seam of the first two reads.
constexpr size_t MARKER_OFFSET = SEARCH_BUFFER_SIZE - 12;
// Rows 0 to 2 hold the title, the key help and a rule, which leaves 22 rows, 3 to 24, for the
// list.
constexpr int LIST_ROW = 3;

std::string repeat(std::string_view keys, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += keys;
  return out;
}

class InstallerTest : public ::testing::Test {
 protected:
  // May be called again inside a test: it rewrites the file and resets keys_ and original_, the
  // two baselines that later checks use.
  void use_keys(const FixtureKeys& keys) {
    keys_ = keys;
    original_ = testing::make_executable(make_area(keys), MARKER_OFFSET, MARKER_OFFSET + 40000);
    path_ = dir_.write("ZENTO.EXE", original_);
  }
  void SetUp() override { use_keys(testing::standard_keys()); }

  testing::HeadlessRun run(std::string_view script, bool colour = true) { return run_script(path_, script, colour); }

  // The file must be the original with the area holding these keys.
  void expect_file_holds(const FixtureKeys& keys) {
    std::vector<uint8_t> file = read_file(path_);
    EXPECT_EQ(file, testing::with_area(original_, MARKER_OFFSET, make_area(keys)));
    // Name the commands that differ.
    InstallArea area{};
    auto area_start = file.begin() + static_cast<std::ptrdiff_t>(MARKER_OFFSET + INSTALL_MARKER.size());
    std::copy_n(area_start, AREA_SIZE, area.begin());
    UnpackedCommands written = unpack_key_lists(area);
    // A failed ASSERT returns from this helper, not from the test; it keeps the loop from
    // dereferencing an absent command set.
    ASSERT_TRUE(written.commands) << written.error;
    for (int code = 0; code < STORED_COMMANDS; ++code) {
      EXPECT_EQ(key_text((*written.commands)[code].primary.keys), key_text(keys.primary[code])) << code;
      EXPECT_EQ(key_text((*written.commands)[code].secondary.keys), key_text(keys.secondary[code])) << code;
    }
  }
  void expect_unchanged() { EXPECT_EQ(read_file(path_), original_); }

  testing::ScratchDir dir_;
  FixtureKeys keys_;
  std::vector<uint8_t> original_;
  std::string path_;
};

TEST_F(InstallerTest, HeaderAndFastEntryQuestion) {
  // With no keys at all the run stops at its first wait, so the screen is that of the opening
  // question.
  auto result = run("");
  EXPECT_TRUE(result.script_ended);
  // 26 rule characters, 27 of text and 27 more rule characters fill the 80 columns.
  EXPECT_EQ(row_text(result.screen, 0),
            std::string(26, DOUBLE_RULE) + " Installing: Binary Editor " + std::string(27, DOUBLE_RULE));
  EXPECT_EQ(row_text(result.screen, 1), path_ + " Installation Program Version 4.00A");
  EXPECT_EQ(row_text(result.screen, 3), "Perform fast entry of fully reconfigured keyboard? (Y/N/<Enter> for N)");
  EXPECT_EQ(result.screen.at(1, 0).attr, TITLE);
  EXPECT_EQ(result.screen.at(24, 79).attr, TITLE);
}

TEST_F(InstallerTest, EditorListsCommandsInDisplayOrder) {
  auto result = run("{Enter}");
  ASSERT_TRUE(result.script_ended);
  const TextScreen& s = result.screen;
  EXPECT_EQ(row_text(s, 1),
            std::string(6, ' ') + "\x18-\x19-scroll  PgUp-PgDn-page  \x11\xD9-modify  R-restore defaults  ESC-exit");
  EXPECT_EQ(row_text(s, 2), std::string(80, DOUBLE_RULE));
  std::string line = s.text(LIST_ROW);
  EXPECT_EQ(line.substr(0, 14), "Character left");
  EXPECT_EQ(line.substr(27, 2), "P:");
  EXPECT_EQ(line.substr(30, 8), "<CtrlS> ");
  EXPECT_EQ(line.substr(53, 2), "S:");
  EXPECT_EQ(line.substr(56, 6), "<Lft> ");
  EXPECT_EQ(s.at(LIST_ROW, 0).attr, TITLE);
  EXPECT_EQ(s.at(LIST_ROW, 30).attr, NORMAL);
  EXPECT_EQ(s.at(LIST_ROW, 78).attr, NORMAL);
  EXPECT_EQ(s.at(LIST_ROW, 79).attr, TITLE);
  EXPECT_EQ(row_text(s, LIST_ROW + 10), std::string(80, '\xC4'));  // after Page down
  EXPECT_EQ(s.text(LIST_ROW + 11, 0, 19), "Cursor to left side");
  EXPECT_EQ(s.text(LIST_ROW + 21, 0, 8), "New line");
  EXPECT_EQ(s.text(LIST_ROW + 21, 30, 7), "<CtrlM>");
  EXPECT_EQ(s.cursor_row(), LIST_ROW);
  EXPECT_EQ(s.cursor_col(), 30);
}

TEST_F(InstallerTest, WriteWithoutChangesKeepsEveryByte) {
  // N declines fast entry, Escape leaves the editor and W answers the question that follows; the
  // writing tests below use the same frame.
  auto result = run("N{Escape}W");
  EXPECT_FALSE(result.script_ended);
  EXPECT_EQ(result.outcome.exit_status, 0);
  expect_unchanged();
  for (int row = 0; row < TextScreen::ROWS; ++row) EXPECT_EQ(row_text(result.screen, row), "") << row;
}

TEST_F(InstallerTest, QuitWritesNothing) {
  // C clears the field and F2 fills it, so there is a real change to lose; the lower-case q counts
  // as Q.
  auto result = run("N{Enter}C{F2}{Enter}{Escape}q");
  EXPECT_FALSE(result.script_ended);
  EXPECT_EQ(result.outcome.exit_status, 0);
  expect_unchanged();
}

TEST_F(InstallerTest, WQuestionTakesOnlyWOrQ) {
  // x, y and Enter are passed over, so the script runs out with the same question still waiting.
  auto result = run("N{Escape}xy{Enter}");
  ASSERT_TRUE(result.script_ended);
  EXPECT_EQ(row_text(result.screen, 0), "W to install keyboard, Q to quit:");
  EXPECT_EQ(row_text(result.screen, 1), "");
  expect_unchanged();
}

TEST_F(InstallerTest, FullScreenChangesAreWrittenInPlace) {
  // Character left's primary, then its secondary; Insert control char's
  // secondary from End; Word left through Home and Down; Set marker 3 two pages on.
  auto result =
      run("N{Enter}C{F2}{Enter}{Right}{Enter}C{0x0B}7{Enter}"
          "{End}{Enter}{F3}{Enter}"
          "{Home}{Down}{Down}{Enter}{M-a}{Enter}"
          "{PgDn}{PgDn}{Left}{Enter}C{0x0F}9{Enter}{Escape}W");
  EXPECT_EQ(result.outcome.exit_status, 0);
  FixtureKeys expected = keys_;
  expected.primary[1] = {0, 60};
  expected.secondary[1] = {11, '7'};
  expected.secondary[62] = {0, 61};
  expected.primary[3] = {1, 0, 30};
  expected.primary[42] = {15, '9'};
  expect_file_holds(expected);
}

TEST_F(InstallerTest, ChangedFieldIsShownInTheChangedAttribute) {
  auto result = run("N{Right}{Enter}{F5}{Enter}");
  ASSERT_TRUE(result.script_ended);
  // Opening a field without C keeps its keys, so F5 follows <Lft>.
  EXPECT_EQ(result.screen.text(LIST_ROW, 56, 10), "<Lft><F5> ");
  EXPECT_EQ(result.screen.at(LIST_ROW, 56).attr, CHANGED);
  EXPECT_EQ(result.screen.at(LIST_ROW, 30).attr, NORMAL);
  // These columns show the entry mode while a field is open; the rule is back once Enter has
  // accepted the edit.
  EXPECT_EQ(result.screen.text(0, 69, 7), std::string(7, DOUBLE_RULE));
}

TEST_F(InstallerTest, EntryShowsHelpModeAndTypedKeys) {
  // The script stops inside the entry, so the screen still shows the field open.
  auto command = run("N{Enter}{F1}");
  ASSERT_TRUE(command.script_ended);
  EXPECT_EQ(command.screen.text(0, 69, 7), "Command");
  EXPECT_EQ(command.screen.text(1, 5, 70),
            "\x1B-backspace  C-clear  R-restore  \x11\xD9-accept edit  <Scroll Lock> literal");
  EXPECT_EQ(command.screen.at(1, 5).attr, PROMPT);
  EXPECT_EQ(command.screen.text(LIST_ROW, 30, 12), "<CtrlS><F1> ");
  // <CtrlS> takes 7 columns and <F1> takes 4, so from column 30 the cursor stands at 41.
  EXPECT_EQ(command.screen.cursor_col(), 41);

  auto literal = run("N{Enter}{ScrollLock}C");
  ASSERT_TRUE(literal.script_ended);
  EXPECT_EQ(literal.screen.text(0, 69, 7), "Literal");
  EXPECT_EQ(literal.screen.text(LIST_ROW, 30, 9), "<CtrlS>C ");
}

TEST_F(InstallerTest, LiteralModeStoresCommandKeys) {
  // Literal mode stores C, r and also the first Enter as keys. The second Scroll Lock leaves that
  // mode, so Backspace removes the stored Enter and the last Enter accepts the edit.
  auto result = run("N{Enter}{ScrollLock}Cr{Enter}{ScrollLock}{BSpace}{Enter}{Escape}W");
  EXPECT_EQ(result.outcome.exit_status, 0);
  FixtureKeys expected = keys_;
  expected.primary[1] = {19, 'C', 'r'};
  expect_file_holds(expected);
}

TEST_F(InstallerTest, NavigationScrollsAndPages) {
  // From the top row 21 steps reach the bottom row; the 22nd scrolls the list by one line.
  auto scrolled = run("N" + repeat("{Down}", 22));
  EXPECT_EQ(scrolled.screen.text(LIST_ROW, 0, 15), "Character right");
  EXPECT_EQ(scrolled.screen.cursor_row(), LIST_ROW + 21);
  EXPECT_EQ(scrolled.screen.text(LIST_ROW + 21, 0, 11), "Insert line");

  // ^C (Ctrl+C is a key here) pages down like PgDn; ^R pages back.
  auto paged = run("N{C-c}{0x03}{0x03}");
  // A page is 21 lines, one less than the window shows, so three pages would pass the end of the
  // list and the cursor stops on its last line.
  EXPECT_EQ(paged.screen.text(LIST_ROW + 21, 0, 19), "Insert control char");
  EXPECT_EQ(paged.screen.cursor_row(), LIST_ROW + 21);
  auto back = run("N{End}{0x12}");
  EXPECT_EQ(back.screen.cursor_row(), LIST_ROW + 21);
  EXPECT_EQ(back.screen.cursor_col(), 56);
  EXPECT_EQ(back.screen.text(LIST_ROW, 0, 15), "Bottom of block");  // position 19 on top

  // Up and ^W have nowhere to go from the first line and must leave the view as it is.
  auto up_at_top = run("N{Up}{0x17}{Home}{Right}");
  EXPECT_EQ(up_at_top.screen.cursor_row(), LIST_ROW);
  EXPECT_EQ(up_at_top.screen.cursor_col(), 56);
  EXPECT_EQ(up_at_top.screen.text(LIST_ROW, 0, 14), "Character left");
}

TEST_F(InstallerTest, EnterOnASeparatorEditsNothing) {
  // Ten steps down from Character left is the separator in row 13. Enter opens no field there, so
  // the C that follows clears nothing.
  auto result = run("N" + repeat("{Down}", 10) + "{Enter}C{Escape}W");
  EXPECT_EQ(result.outcome.exit_status, 0);
  expect_unchanged();
}

TEST_F(InstallerTest, RestoreBringsBackTheFileKeys) {
  // Typed in the list, r restores more than the current slot: the cursor is on Character right,
  // yet Character left has its keys back.
  auto restored = run("N{Enter}C{Enter}{Down}{Enter}C{Enter}r");
  EXPECT_EQ(restored.screen.text(LIST_ROW, 30, 8), "<CtrlS> ");
  EXPECT_EQ(restored.screen.at(LIST_ROW, 30).attr, NORMAL);
  auto written = run("N{Enter}C{Enter}{Ins}{Escape}W");  // Ins acts as R
  EXPECT_EQ(written.outcome.exit_status, 0);
  expect_unchanged();
}

TEST_F(InstallerTest, FastEntryAsksEverySlotInOrder) {
  // Enter accepts ^S for the first primary slot, and the script stops at the secondary question.
  auto asked = run("Y{Enter}");
  ASSERT_TRUE(asked.script_ended);
  const TextScreen& s = asked.screen;
  EXPECT_EQ(row_text(s, 4), "Press <Enter> to accept default");
  EXPECT_EQ(row_text(s, 9), "Random access editing is available when you are finished");
  EXPECT_EQ(row_text(s, 11), "Character left            ( Primary ): <CtrlS>");
  EXPECT_EQ(s.at(11, 39).attr, NORMAL);
  EXPECT_EQ(s.text(12, 0, 39), "Character left            (Secondary): ");
  EXPECT_EQ(s.text(12, 39, 6), "<Lft> ");
  EXPECT_EQ(s.cursor_row(), 12);
  // The question takes columns 0 to 38 and <Lft> 39 to 43, so the cursor waits at 44.
  EXPECT_EQ(s.cursor_col(), 44);

  // Accept, clear, retype, then Escape ends the questions.
  auto done = run("Y{Enter}C{Enter}C{M-z}{Enter}{Escape}x{Escape}W");
  EXPECT_EQ(done.outcome.exit_status, 0);
  FixtureKeys expected = keys_;
  expected.secondary[1] = {};
  // The third question cleared ^D and took Alt+Z, {0, 44}. Escape keeps the answers given so far
  // and leaves later slots alone; x then passes the prompt in front of the editor.
  expected.primary[2] = {0, 44};
  expect_file_holds(expected);
}

// The 108 questions are the two slots of 54 commands; the unnamed ones among the 63 stored
// commands are not asked about.
TEST_F(InstallerTest, FastEntryScrollsBelowTheTitleAndEndsWithTheEditorPrompt) {
  // Enter through all 108 questions.
  auto result = run("Y" + repeat("{Enter}", 108));
  ASSERT_TRUE(result.script_ended);
  const TextScreen& s = result.screen;
  EXPECT_EQ(s.at(0, 0).ch, DOUBLE_RULE);
  EXPECT_EQ(row_text(s, 24), "Press a key to invoke full screen key editor");
  EXPECT_EQ(s.text(22, 0, 39), "Insert control char       (Secondary): ");
  EXPECT_EQ(s.text(21, 0, 39), "Insert control char       ( Primary ): ");
  EXPECT_EQ(s.text(21, 39, 8), "<CtrlP> ");
  auto written = run("Y" + repeat("{Enter}", 108) + "x{Escape}W");
  EXPECT_EQ(written.outcome.exit_status, 0);
  expect_unchanged();
}

TEST_F(InstallerTest, ConflictsAreMarkedAndRefused) {
  // New line (position 22) gets ^K as its secondary; Begin block is ^K B.
  const std::string conflict = "N" + repeat("{Down}", 21) + "{Right}{Enter}{0x0B}{Enter}{Escape}W";
  auto refused = run(conflict);
  ASSERT_TRUE(refused.script_ended);
  EXPECT_EQ(row_text(refused.screen, 0), "Command conflicts found and marked. Press a key to correct...");
  EXPECT_EQ(refused.screen.at(0, 0).attr, PROMPT);

  auto marked = run(conflict + "x{PgDn}");
  const TextScreen& s = marked.screen;
  EXPECT_EQ(s.at(0, 0).ch, DOUBLE_RULE);  // the title is back
  EXPECT_EQ(s.text(LIST_ROW + 9, 0, 11), "Begin block");
  EXPECT_EQ(s.at(LIST_ROW + 9, 30).attr, CONFLICT);
  EXPECT_EQ(s.at(LIST_ROW + 13, 30).attr, CONFLICT);  // Copy block, ^K C
  EXPECT_EQ(s.at(LIST_ROW + 7, 30).attr, NORMAL);     // Delete left character, ^H
  EXPECT_EQ(s.text(LIST_ROW, 0, 8), "New line");
  EXPECT_EQ(s.at(LIST_ROW, 56).attr, CONFLICT);

  auto quit = run(conflict + "x{Escape}W" + "x{Escape}Q");
  EXPECT_EQ(quit.outcome.exit_status, 0);
  EXPECT_FALSE(quit.script_ended);
  expect_unchanged();

  // Clearing the new key resolves it; the next W writes.
  auto mended = run(conflict + "x{Enter}C{Enter}{Escape}W");
  EXPECT_EQ(mended.outcome.exit_status, 0);
  expect_unchanged();
}

TEST_F(InstallerTest, SecondaryEqualToPrimaryIsDropped) {
  // {0x13} is ^S, the same key as the primary, so this edit is accepted without a conflict and the
  // slot is stored empty.
  auto result = run("N{Right}{Enter}C{0x13}{Enter}{Escape}W");
  EXPECT_EQ(result.outcome.exit_status, 0);
  FixtureKeys expected = keys_;
  expected.secondary[1] = {};
  expect_file_holds(expected);
}

// The standard keys with primaries lengthened until the list needs 299 bytes;
// Character left is left as it is for the test to change.
FixtureKeys full_keys() {
  FixtureKeys keys = testing::standard_keys();
  // Measured by packing the keys as the installer does, so length bytes and empty entries are
  // counted.
  size_t size = pack_key_lists(*unpack_key_lists(make_area(keys)).commands).primary_size;
  uint8_t scan = 0xC2;  // scan codes without a name, one per command
  for (int code = 2; code < STORED_COMMANDS && size < LIST_LIMIT; ++code) {
    KeySequence& slot = keys.primary[code];
    size_t now = std::max<size_t>(slot.size(), 1);  // an empty slot packs as one byte
    // With 3 bytes to spare a one-byte slot grows to 4; with 20 to spare it stops at the limit of
    // 6.
    size_t want = std::min(MAX_KEY_BYTES, now + (LIST_LIMIT - size));
    slot = {0, scan++};
    // want is at least 2 here, since a short slot counts as 1 and there is room for another byte,
    // so the scan code is not cut off. As scan codes differ between commands, the padding creates
    // no conflicts.
    slot.resize(want, 'z');
    size += want - now;
  }
  return keys;
}

TEST_F(InstallerTest, KeyboardMustFitTheList) {
  use_keys(full_keys());
  // Guards the setup: the list must be exactly full, or one more key would not overflow it.
  ASSERT_EQ(pack_key_lists(*unpack_key_lists(make_area(keys_)).commands).primary_size, LIST_LIMIT);
  auto fits = run("N{Escape}W");
  EXPECT_EQ(fits.outcome.exit_status, 0);
  expect_unchanged();

  // ^Z is appended to the ^S of Character left, which makes the list one byte too long.
  const std::string one_more = "N{Enter}{0x1A}{Enter}{Escape}W";
  auto refused = run(one_more);
  ASSERT_TRUE(refused.script_ended);
  EXPECT_EQ(row_text(refused.screen, 0), "Command keys exceed available space. Press a key to continue...");
  EXPECT_EQ(refused.screen.at(0, 0).attr, PROMPT);
  auto back = run(one_more + "x");
  // Unlike after a conflict, the message stays in the title row when the editor is open again.
  EXPECT_EQ(row_text(back.screen, 0), "Command keys exceed available space. Press a key to continue...");
  EXPECT_NE(row_text(back.screen, 1).find("PgUp-PgDn-page"), std::string::npos);  // back in the editor
  auto quit = run(one_more + "x{Escape}Q");
  EXPECT_FALSE(quit.script_ended);
  expect_unchanged();
}

TEST_F(InstallerTest, MonochromeAttributes) {
  auto result = run("N" + repeat("{Down}", 21) + "{Right}{Enter}{0x0B}{Enter}{Escape}W", false);
  EXPECT_EQ(result.screen.at(0, 0).attr, 112);
  auto marked = run("N" + repeat("{Down}", 21) + "{Right}{Enter}{0x0B}{Enter}{Escape}Wx", false);
  EXPECT_EQ(marked.screen.at(LIST_ROW, 0).attr, 15);
  // Without colour the prompt and the conflict mark share attribute 112, where colour has 30 and
  // 79.
  EXPECT_EQ(marked.screen.at(LIST_ROW + 21, 56).attr, 112);
}

TEST_F(InstallerTest, AsksForTheFileWhenNoneIsGiven) {
  // Backspace takes off the X, and without Enter the prompt is still open when the script ends.
  auto asked = run_script(std::nullopt, "ZENX{BSpace}");
  ASSERT_TRUE(asked.script_ended);
  EXPECT_EQ(row_text(asked.screen, 0), "Enter name of binary file to install: ZEN");

  auto written = run_script(std::nullopt, path_ + "{Enter}N{Escape}W");
  EXPECT_EQ(written.outcome.exit_status, 0);
  EXPECT_FALSE(written.script_ended);
  expect_unchanged();

  // An empty name ends the run with status 0; it is not reported as a file that was not found.
  auto empty = run_script(std::nullopt, "{Enter}");
  EXPECT_FALSE(empty.script_ended);
  EXPECT_EQ(empty.outcome.exit_status, 0);
}

// A pasted name is typed in, never taken as keys; one with a line end inside
// (or anything else that cannot be typed) is refused whole.
TEST_F(InstallerTest, APastedFileNameIsTypedIntoThePrompt) {
  // The line feed at the end of the paste is dropped and does not accept the name, as the prompt
  // is still shown.
  auto pasted = run_script(std::nullopt, "Z{paste EN.EXE\n}");
  EXPECT_EQ(row_text(pasted.screen, 0), "Enter name of binary file to install: ZEN.EXE");
  auto refused = run_script(std::nullopt, "Z{paste A\rB}");
  EXPECT_EQ(row_text(refused.screen, 0), "Enter name of binary file to install: Z");

  auto written = run_script(std::nullopt, "{paste " + path_ + "}{Enter}N{Escape}W");
  EXPECT_EQ(written.outcome.exit_status, 0);
  expect_unchanged();
}

struct FatalCase {
  const char* what;
  std::vector<uint8_t> file;  // empty: no file at all
  std::string message;        // NAME stands for the file's path
};

TEST(InstallerFatalTest, BadFilesEndWithTheirMessage) {
  InstallArea area = make_area(testing::standard_keys());
  InstallArea damaged = area;
  // This replaces the length byte of command 0's primary entry; 200 is far above the 6 keys a slot
  // may hold.
  damaged[PRIMARY_OFFSET] = 200;
  const std::vector<FatalCase> cases = {
      {"missing", {}, "Executable file NAME not found"},
      {"no marker", std::vector<uint8_t>(5000, 'B'), "Unable to locate keyboard installation area"},
      {"marker at the end", testing::make_executable(area, 4000, 4000 + 31 + 600), "I/O error reading fromNAME"},
      {"wrong size", testing::make_executable(make_area(testing::standard_keys(), 301), 4000, 9000),
       "Command list is wrong size. Binary Editor may be corrupted."},
      {"damaged list", testing::make_executable(damaged, 4000, 9000),
       "Primary command list holds a sequence longer than 6 keys at command 0. Binary Editor may be corrupted."},
  };
  for (const FatalCase& c : cases) {
    testing::ScratchDir dir;
    std::string path = (dir.path() / "ZENTO.EXE").string();
    // Nothing is written for an empty vector, so the path then names a file that does not exist.
    if (!c.file.empty()) dir.write("ZENTO.EXE", c.file);
    // These keys would install the keyboard if the run got that far, which gives the comparison of
    // the file below its meaning.
    auto result = run_script(path, "N{Escape}W");
    std::string message = c.message;
    // The scratch directory has a new name for each case, so the path can be filled in only now.
    if (auto at = message.find("NAME"); at != std::string::npos) message.replace(at, 4, path);
    EXPECT_EQ(result.outcome.exit_status, 1) << c.what;
    EXPECT_EQ(result.outcome.fatal_message, message) << c.what;
    EXPECT_FALSE(result.script_ended) << c.what;
    EXPECT_EQ(row_text(result.screen, 0), "") << c.what;
    EXPECT_EQ(row_text(result.screen, 1), message.substr(0, 80)) << c.what;
    EXPECT_EQ(result.screen.at(1, 0).attr, NORMAL) << c.what;
    if (!c.file.empty()) {
      EXPECT_EQ(read_file(path), c.file) << c.what;
    }
  }
}

}  // namespace
}  // namespace korvane::keyinstall
