// zento's own commands: undo and redo compared byte for byte, go to a line,
// save and go on, the help screen from the executable's own keys, and these
// keys giving way where the installation area binds them.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "console/headless_console.h"
#include "console/key_script.h"
#include "keyinstall/headless_run.h"
#include "support.h"
#include "text/cp437.h"
#include "tools/keyinstall/key_lists.h"
#include "tools/zento/commands.h"
#include "tools/zento/default_keys.h"
#include "tools/zento/editor.h"
#include "tools/zento/key_help.h"

namespace korvane::zento::testing {
namespace {

const std::string K = "{0x0b}", Q = "{0x11}";
const std::string UNDO = "{M-u}", REDO = "{M-e}";

struct EditCase {
  const char* what;
  std::string initial;
  std::string script;  // saved and left with ^K D Y after it
  std::string expected;
};

TEST(ZentoUndo, ScriptedEditsUndoneAndRedoneSaveTheExpectedBytes) {
  const std::string program = "LBL \"A\"\r\nSTO 00\r\n\xe4+\r\nEND\r\n";
  const EditCase cases[] = {
      {"a run of typed characters is one step", "one\n", "abc" + UNDO, "one\n"},
      {"a move ends the run", "one\n", "ab{Left}c" + UNDO, "abone\n"},
      {"runs on two lines are two steps", "one\ntwo\n", "a{Down}b" + UNDO, "aone\ntwo\n"},
      {"undo and redo of a typed run", "one\n", "abc" + UNDO + REDO, "abcone\n"},
      {"overwritten characters come back", "one\n", "{Ins}XY" + UNDO + "{Ins}", "one\n"},
      {"a deleted line comes back with its CR LF", program, "{Down}{0x19}" + UNDO, program},
      {"a deleted line deleted again by redo", program, "{Down}{0x19}" + UNDO + REDO, "LBL \"A\"\r\n\xe4+\r\nEND\r\n"},
      {"a line break undone joins the lines", "ab\r\ncd", "{Right}{Enter}" + UNDO, "ab\r\ncd"},
      {"a moved block goes back", "one\ntwo\nthree\n", K + "b{Down}" + K + "k{Down}{Down}" + K + "v" + UNDO,
       "one\ntwo\nthree\n"},
      {"a copied block redone", "ab\n", K + "b{Right}" + K + "k{End}" + K + "c" + UNDO + REDO, "aba\n"},
      {"a replace-all is one step", "x1 x2 x3\n", Q + "ax{Enter}yy{Enter}gn{Enter}" + UNDO, "x1 x2 x3\n"},
      {"restore line is a step of its own", "abc\n", "XY" + Q + "l" + UNDO, "XYabc\n"},
      {"a paste is one step", "a\r\nb", "{Down}{paste p\nq}" + UNDO, "a\r\nb"},
      {"many steps back to the start", program,
       "{Down}{0x19}z{End}{BSpace}{BSpace}" + Q + "y" + UNDO + UNDO + UNDO + UNDO + UNDO, program},
      {"a new change ends redo", "one\n", "a" + UNDO + "b" + REDO, "bone\n"},
      {"the cursor goes back to where the step happened", "1\n2\n3\n4\n", "{Down}{Down}{0x19}{C-PgUp}" + UNDO + "Z",
       "1\n2\nZ3\n4\n"},
      {"redo puts the cursor after the step", "ab\n", "{End}XY{Home}" + UNDO + REDO + "Z", "abXYZ\n"},
      {"every byte value survives", std::string("\x00\x01\xff\r\x1a\n", 6), "{0x19}" + UNDO,
       std::string("\x00\x01\xff\r\x1a\n", 6)},
  };
  for (const EditCase& c : cases) {
    EXPECT_EQ(edited(c.initial, c.script + SAVE_AND_EXIT), c.expected) << c.what;
  }
}

// The editor on a script, in process, with its console kept.
struct InProcess {
  HeadlessConsole console;
  Editor editor;
  InProcess(const std::string& text, const std::string& script, const std::string& path = "T.TXT")
      : console(parse_key_script(script).items),
        editor(console, default_commands(), {path, Text(split_lines(text)), false, LineEnd::Lf}) {
    try {
      editor.run();
    } catch (const ScriptFinished&) {
    }
  }
};

TEST(ZentoUndo, UndoPastTheFirstStepSoundsTheToneAndChangesNothing) {
  InProcess fresh("abc", UNDO + REDO);
  EXPECT_EQ(fresh.console.tones().size(), 2u) << "nothing to undo, nothing to redo";
  EXPECT_EQ(fresh.editor.text().bytes(), "abc");
  EXPECT_FALSE(fresh.editor.text().changed());
  InProcess once("abc", "x{End}y" + UNDO + UNDO + UNDO);
  EXPECT_EQ(once.console.tones().size(), 1u);
  EXPECT_EQ(once.editor.text().bytes(), "abc");
  EXPECT_EQ(once.editor.cursor(), (Position{0, 0}));
}

TEST(ZentoUndo, AThousandStepsGoBackOneByOne) {
  std::string script;
  for (int i = 0; i < 1000; ++i) script += "a{Left}";  // each character a step of its own
  std::string undo_all;
  for (int i = 0; i < 1000; ++i) undo_all += UNDO;
  InProcess all("start", script + undo_all);
  EXPECT_EQ(all.editor.text().bytes(), "start");
  EXPECT_TRUE(all.console.tones().empty()) << "every one of the 1000 steps was there";
  InProcess some("start", script + UNDO + UNDO + UNDO + REDO);
  EXPECT_EQ(some.editor.text().bytes(), std::string(998, 'a') + "start");
}

TEST(ZentoUndo, AFileOfAHundredThousandLinesReadInIsOneStepHeldOnce) {
  ScratchDir dir;
  std::string big;
  for (int i = 0; i < 100000; ++i) big += "LINE " + std::to_string(i) + "\r\n";
  std::string source = (dir.path() / "BIG.TXT").string();
  write_bytes(source, big);
  InProcess read_in("ab\n", "{Right}" + K + "r" + source + "{Enter}");
  Editor& editor = read_in.editor;
  ASSERT_EQ(editor.text().line_count(), 100002u);
  EXPECT_EQ(editor.history().held_bytes(), 0u) << "the step keeps positions, not a second copy";
  HeadlessConsole& console = read_in.console;
  editor.handle_key(*key_of_name("M-u"));
  EXPECT_EQ(editor.text().bytes(), "ab\n");
  EXPECT_EQ(editor.cursor(), (Position{0, 1}));
  EXPECT_LE(editor.history().held_bytes(), big.size()) << "the lines taken out are held once, for redo";
  editor.handle_key(*key_of_name("M-e"));
  EXPECT_EQ(editor.text().bytes(), "a" + big + "b\n");
  EXPECT_EQ(editor.history().held_bytes(), 0u);
  EXPECT_TRUE(console.tones().empty());
}

TEST(ZentoUndo, SavingKeepsTheHistory) {
  EXPECT_EQ(edited("one\n", "abc" + K + "s" + UNDO + SAVE_AND_EXIT), "one\n");
  ScratchDir dir;
  std::string path = (dir.path() / "T.TXT").string();
  InProcess saved("one\n", "abc" + K + "s", path);
  EXPECT_EQ(saved.editor.history().undo_count(), 1u);
  // The text counts as changed while it differs from the file by steps.
  InProcess undone("one\n", "abc" + UNDO, path);
  EXPECT_FALSE(undone.editor.text().changed()) << "back to the file as read";
  InProcess after_save("one\n", "abc" + K + "s" + UNDO, path);
  EXPECT_TRUE(after_save.editor.text().changed());
  InProcess redone("one\n", "abc" + K + "s" + UNDO + REDO, path);
  EXPECT_FALSE(redone.editor.text().changed()) << "redo came back to the saved text";
  InProcess split("one\n", "ab" + K + "sc" + UNDO, path);
  EXPECT_FALSE(split.editor.text().changed()) << "the save ended the run: the undo took back only c";
  EXPECT_EQ(split.editor.text().bytes(), "abone\n");
}

TEST(ZentoGoToLine, AltGAsksForALineAndTypingGoesOnThere) {
  std::string ten;
  for (int i = 1; i <= 10; ++i) ten += std::to_string(i) + "\n";
  auto with_x_at = [&](int line) {
    std::string text;
    for (int i = 1; i <= 10; ++i) text += (i == line ? "X" : "") + std::to_string(i) + "\n";
    if (line == 11) text += "X";
    return text;
  };
  const EditCase cases[] = {
      {"line 4", ten, "{M-g}4{Enter}X", with_x_at(4)},
      {"blanks around the number", ten, "{End}{M-g} 7 {Enter}X", with_x_at(7)},
      {"line 1", ten, "{C-PgDn}{M-g}1{Enter}X", with_x_at(1)},
      {"line 0 is the first", ten, "{Down}{M-g}0{Enter}X", with_x_at(1)},
      {"past the end: the last line", ten, "{M-g}999{Enter}X", with_x_at(11)},
      {"20 digits: the last line", ten, "{M-g}99999999999999999999{Enter}X", with_x_at(11)},
      {"Esc stays", ten, "{Down}{M-g}5{Escape}X", with_x_at(2)},
      {"an empty answer stays", ten, "{Down}{M-g}{Enter}X", with_x_at(2)},
      {"previous position goes back", ten, "{Down}{M-g}9{Enter}" + Q + "pX", with_x_at(2)},
  };
  for (const EditCase& c : cases) {
    EXPECT_EQ(edited(c.initial, c.script + SAVE_AND_EXIT), c.expected) << c.what;
  }
  InProcess asked("a\nb\n", "{M-g}");
  EXPECT_EQ(asked.console.screen().text(0, 0, 6), "Line: ");
  for (const char* answer : {"x", "1x", "-3", "4.5"}) {
    InProcess refused("a\nb\nc\n", "{Down}{M-g}" + std::string(answer) + "{Enter}");
    EXPECT_EQ(refused.console.tones().size(), 1u) << answer << ": not a number sounds the tone";
    EXPECT_EQ(refused.editor.cursor(), (Position{1, 0})) << answer;
  }
}

TEST(ZentoSave, CtrlKSSavesAndGoesOnAndAnUnsavedEndKeepsTheSavedBytes) {
  ScratchDir dir;
  std::string path = (dir.path() / "P.PGM").string();
  const std::string program = "LBL \"P\"\r\nEND\rx\n\xe4";  // a lone CR and no final line end stay as they are
  write_bytes(path, program);
  ::chmod(path.c_str(), 0640);
  Outcome run = run_zento({path, "--keys", "AB" + K + "s{Down}{Home}more", "--screen"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(file_bytes(path), "AB" + program) << "the save, and nothing typed after it";
  std::vector<std::string> rows = screen_of(run);
  EXPECT_EQ(rows.at(2).rfind("moreEND", 0), 0u) << "the editor went on: " << rows.at(2);
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  InProcess saved("a", "b" + K + "s", path);
  EXPECT_FALSE(saved.editor.text().changed()) << "Exit editor asks nothing after it";
  EXPECT_NE(saved.console.screen().text(0, 0, 80).find("Saved " + path), std::string::npos);
}

TEST(ZentoSave, CtrlKSOnAFileMadeReadOnlyKeepsTheText) {
  ScratchDir dir;
  std::string path = (dir.path() / "RO.TXT").string();
  write_bytes(path, "keep\n");
  ::chmod(path.c_str(), 0444);
  Outcome run = run_zento({path, "--keys", "mine " + K + "s", "--screen"});
  EXPECT_EQ(file_bytes(path), "keep\n");
  std::vector<std::string> rows = screen_of(run);
  EXPECT_NE(rows.at(0).find("Cannot write " + path + ": the file is read-only"), std::string::npos) << rows[0];
  EXPECT_EQ(rows.at(1), "mine keep");
  ::chmod(path.c_str(), 0644);
  EXPECT_EQ(run_zento({path, "--keys", "mine " + K + "sX" + K + "s" + K + "dn"}).status, 0);
  EXPECT_EQ(file_bytes(path), "mine Xkeep\n") << "once writable again the same text saves";
}

TEST(ZentoSave, ASaveRemovesTheTemporariesOfKilledSavesOnly) {
  ScratchDir dir;
  pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ASSERT_GT(gone, 0);
  ::waitpid(gone, nullptr, 0);
  std::string killed = (dir.path() / (".zento-" + std::to_string(gone) + "-Ab12Cd")).string();
  std::string running = (dir.path() / (".zento-" + std::to_string(::getpid()) + "-Ab12Cd")).string();
  std::string other = (dir.path() / ".zento-notes").string();
  for (const std::string& name : {killed, running, other}) write_bytes(name, "half a save");
  std::string path = (dir.path() / "T.TXT").string();
  write_bytes(path, "a");
  EXPECT_EQ(run_zento({path, "--keys", "b" + K + "s"}).status, 0);
  EXPECT_EQ(file_bytes(path), "ba");
  EXPECT_FALSE(std::filesystem::exists(killed)) << "its writer is gone";
  EXPECT_TRUE(std::filesystem::exists(running)) << "a save still at work";
  EXPECT_TRUE(std::filesystem::exists(other));
}

TEST(ZentoSave, ASaveKilledInTheMiddleLeavesTheOldFileAndNoTemporary) {
  ScratchDir dir;
  std::string path = (dir.path() / "HUGE.TXT").string();
  const std::string old = std::string(3 << 20, 'x') + "\n";
  write_bytes(path, old);
  // A file-size limit stops the write a third of the way (a signal, or an error once it is ignored).
  std::string command =
      "ulimit -f 1024; exec '" + std::string(ZENTO_BINARY) + "' '" + path + "' --keys 'new{0x0b}s' >/dev/null 2>&1";
  std::system(command.c_str());
  EXPECT_EQ(file_bytes(path), old);
  int entries = 0;
  for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, 1) << "the unnamed temporary went with the writer";
}

// The in-process help screen: rows 1 to 24 after F1 and the keys after it.
std::vector<std::string> help_rows(const CommandSet& commands, const std::string& keys) {
  HeadlessConsole console(parse_key_script("{F1}" + keys).items);
  Editor editor(console, commands, {"T.TXT", Text(split_lines("text")), false, LineEnd::Lf});
  try {
    editor.run();
  } catch (const ScriptFinished&) {
  }
  std::vector<std::string> rows;
  for (int row = 0; row < TextScreen::ROWS; ++row) rows.push_back(console.screen().row_utf8(row));
  return rows;
}

std::string trimmed(std::string row) {
  row.erase(row.find_last_not_of(' ') + 1);
  return row;
}

TEST(ZentoHelp, F1ShowsTheKeyTableOfHelpAndEscReturns) {
  std::vector<std::string> table = key_table(default_commands());
  std::vector<std::string> first = help_rows(default_commands(), "");
  EXPECT_NE(first[0].find("Esc"), std::string::npos) << first[0];
  for (int row = 1; row < TextScreen::ROWS; ++row) EXPECT_EQ(trimmed(first[row]), table[row - 1]) << row;
  std::vector<std::string> last = help_rows(default_commands(), "{End}");
  EXPECT_EQ(trimmed(last[24]), table.back());
  EXPECT_EQ(trimmed(last[24]), "  Repaint the terminal      none (<CtrlL> is bound above)");
  std::vector<std::string> back = help_rows(default_commands(), "{PgDn}x{Escape}");
  EXPECT_EQ(trimmed(back[1]), "text") << "keys on the help screen do not edit";
  EXPECT_EQ(trimmed(back[24]), std::string(72, ' ') + " F1 Help") << "the hint on the free bottom row";
  Outcome help = run_zento({"--help"});
  for (const std::string& line : table) EXPECT_NE(help.out.find(line + "\n"), std::string::npos) << line;
}

TEST(ZentoHelp, F1AfterKeyinstallChangedAKeyShowsTheNewKey) {
  ScratchDir dir;
  std::string copy = (dir.path() / "zento.exe").string();
  std::filesystem::copy_file(ZENTO_BINARY, copy);
  // Character left's primary becomes F2.
  keyinstall::testing::HeadlessRun installed = keyinstall::testing::run_script(copy, "N{Enter}C{F2}{Enter}{Escape}W");
  ASSERT_EQ(installed.outcome.exit_status, 0) << installed.outcome.fatal_message;
  std::string text = (dir.path() / "T.TXT").string();
  write_bytes(text, "ab");
  std::string screen = (dir.path() / "screen.txt").string();
  std::string command = "'" + copy + "' '" + text + "' --keys '{F1}' --screen >'" + screen + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::string shown = file_bytes(screen);
  EXPECT_NE(shown.find("  Character left            <F2>            <CtrlS>\n"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("<Lft>"), std::string::npos);
}

// An area whose keys take some of zento's own.
CommandSet commands_taking_own_keys() {
  CommandSet commands = default_commands();
  commands[LINE_DOWN].secondary.keys = {0, 22};  // Alt+U
  commands[EXIT_EDITOR].primary.keys = {0, 59};  // F1
  commands[FIND_NEXT].secondary.keys = {0, 68};  // F10: ^L is free
  return commands;
}

TEST(ZentoHelp, TheAreaWinsWhereItBindsTheOwnKeys) {
  CommandSet commands = commands_taking_own_keys();
  keyinstall::InstallArea area = default_area();
  keyinstall::put_key_lists(area, keyinstall::pack_key_lists(commands));
  ScratchDir dir;
  std::string executable = (dir.path() / "ZENTO.EXE").string();
  std::vector<uint8_t> file = keyinstall::testing::make_executable(area, 5000, 9000);
  write_bytes(executable, std::string(file.begin(), file.end()));
  std::string text = (dir.path() / "T.TXT").string();
  write_bytes(text, "a\nb\n");
  EXPECT_EQ(run_zento({text, "--keys", "X{M-u}Y{F1}y"}, executable).status, 0);
  EXPECT_EQ(file_bytes(text), "Xa\nbY\n") << "Alt+U is Line down, F1 Exit editor";
  Outcome help = run_zento({"--help"}, executable);
  EXPECT_NE(help.out.find("  Undo                      none (<AltU> is bound above)\n"), std::string::npos);
  EXPECT_NE(help.out.find("  Help                      none (<F1> is bound above)\n"), std::string::npos);
  EXPECT_NE(help.out.find("  Repaint the terminal      <CtrlL>\n"), std::string::npos);
  EXPECT_NE(help.out.find("  Redo                      <AltE>\n"), std::string::npos);
  Outcome shown = run_zento({text, "--keys", "", "--screen"}, executable);
  EXPECT_EQ(screen_of(shown).at(24).find("F1 Help"), std::string::npos) << "F1 is no help here";
  KeyBindings bindings(commands);
  const uint8_t ctrl_k_s[] = {11, 's'}, ctrl_l[] = {12};
  EXPECT_EQ(bindings.match(ctrl_k_s).code, SAVE_AND_GO_ON) << "^K s and ^K ^S are ^K S";
  EXPECT_EQ(bindings.match(ctrl_l).code, REPAINT);
}

TEST(ZentoHelp, TheFOneHintGivesWayToText) {
  std::string long_last;
  for (int i = 0; i < 23; ++i) long_last += "\n";
  long_last += std::string(79, 'w');
  InProcess full(long_last, "");
  EXPECT_EQ(trimmed(full.console.screen().row_utf8(24)), std::string(79, 'w'));
  InProcess empty("", "");
  EXPECT_EQ(trimmed(empty.console.screen().row_utf8(24)), std::string(73, ' ') + "F1 Help");
}

TEST(ZentoHelp, HelpTextsFitIn80Columns) {
  Outcome help = run_zento({"--help"});
  std::istringstream lines(help.out);
  for (std::string line; std::getline(lines, line);) EXPECT_LE(utf8_to_cp437(line).size(), 80u) << line;
  CommandSet longest = default_commands();
  longest[WORD_LEFT].primary.keys = {0, 115, 0, 116, 0, 117};  // <CtrlLft><CtrlRgt><CtrlEnd>
  longest[WORD_LEFT].secondary.keys = {0, 147, 0, 147, 0, 147};
  std::vector<std::string> table = key_table(longest);
  for (const std::string& line : table) EXPECT_LE(line.size(), 80u) << line;
  EXPECT_NE(std::find(table.begin(), table.end(), std::string(44, ' ') + "<CtrlDel><CtrlDel><CtrlDel>"), table.end())
      << "the secondary keys on a line of their own";
}

}  // namespace
}  // namespace korvane::zento::testing
