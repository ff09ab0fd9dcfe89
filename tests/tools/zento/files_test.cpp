// Files: bytes kept exactly, code page 437 shown as glyphs, crash-safe saves,
// and bad input (directories, unreadable and read-only files, binary data,
// NUL bytes, a 1 MB line) met without a crash or a lost byte.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "console/headless_console.h"
#include "support.h"
#include "tools/zento/command_line.h"

namespace korvane::zento::testing {
namespace {

// Drives the editor on files in a scratch directory with a script of keys, then compares the bytes
// left on disk, the rows of the last screen, the exit status or the error text. Row 0 of a screen
// is the status and message line, so text line n is read from rows[n] while the view is at the
// top. K is the Ctrl+K byte that begins the block, file and exit commands in the scripts. The
// printing test sets KORVANE_LPT1 for the whole process and must unset it again. The last test
// needs no script: it calls the editor and the rescue directly.
const std::string K = "{0x0b}";

// Byte 10 comes before byte 13 with others between them, so the string holds a lone LF and a lone
// CR but no CR LF pair. The counter is an int because a one-byte counter could not reach 256 to
// end the loop.
std::string all_bytes() {
  std::string bytes;
  for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
  return bytes;
}

TEST(ZentoFiles, AnEditUndoneSavesTheSameBytes) {
  const std::string program = "\"FACT\"\r\nLBL \"FACT\"\r\nSTO 00\r\n\xe4+\r\nENTER\x18\r\nX#Y?\r\nEND\r\n";
  struct Case {
    const char* what;
    // A std::string with an explicit length, since the NUL case has 6 bytes: built from the
    // literal alone it would stop after the a.
    std::string bytes;
  } cases[] = {
      {"a CR LF code page 437 program", program},  {"no final line end", "one\r\ntwo"},
      {"mixed line ends", "a\nb\r\nc\rd\n"},       {"every byte value", all_bytes()},
      {"NUL bytes", std::string("a\0b\0\n\0", 6)}, {"a 1 MB line", std::string(1 << 20, 'q') + "\n"},
  };
  for (const Case& c : cases) {
    // X typed and erased leaves the text as it was read, so a difference after the save can only
    // come from how lines are split, held or written.
    EXPECT_EQ(edited(c.bytes, "X{BSpace}" + SAVE_AND_EXIT, "FACT.PGM"), c.bytes) << c.what;
  }
}

TEST(ZentoFiles, CodePage437BytesShowAsTheirGlyphs) {
  ScratchDir dir;
  std::string path = (dir.path() / "S.PGM").string();
  write_bytes(path, "\xe4+\r\nENTER\x18\r\nX#Y?\r\n");
  Outcome run = run_zento({path, "--keys", "", "--screen"});
  std::vector<std::string> rows = screen_of(run);
  // ASSERT stops the test here, because indexing a shorter vector below would be undefined
  // behaviour.
  ASSERT_GE(rows.size(), 4u);
  EXPECT_EQ(rows[1], "Σ+");
  EXPECT_EQ(rows[2], "ENTER↑");
  EXPECT_EQ(rows[3], "X#Y?");
}

TEST(ZentoFiles, TheStatusLineShowsNameLineColumnModesAndChange) {
  ScratchDir dir;
  std::string path = (dir.path() / "S.TXT").string();
  write_bytes(path, "ab\ncd\n");
  std::string clean = screen_of(run_zento({path, "--keys", "{Down}{Right}", "--screen"})).at(0);
  EXPECT_NE(clean.find("Line 2"), std::string::npos) << clean;
  EXPECT_NE(clean.find("Col 2"), std::string::npos) << clean;
  EXPECT_NE(clean.find("Insert"), std::string::npos) << clean;
  EXPECT_NE(clean.find("Indent"), std::string::npos) << clean;
  EXPECT_NE(clean.find("S.TXT"), std::string::npos) << clean;
  EXPECT_EQ(clean.find('*'), std::string::npos) << clean;
  // {Ins} switches to Overwrite, x makes the change that brings the star, and Ctrl+O i turns
  // Indent off. The script ends without a save.
  std::string changed = screen_of(run_zento({path, "--keys", "{Ins}x{0x0f}i", "--screen"})).at(0);
  EXPECT_NE(changed.find("Overwrite"), std::string::npos) << changed;
  EXPECT_EQ(changed.find("Indent"), std::string::npos) << changed;
  EXPECT_NE(changed.find('*'), std::string::npos) << changed;
}

TEST(ZentoFiles, ALongLineScrollsSideways) {
  ScratchDir dir;
  std::string path = (dir.path() / "L.TXT").string();
  write_bytes(path, std::string(1 << 20, 'q') + "END\nnext\n");
  std::vector<std::string> rows = screen_of(run_zento({path, "--keys", "{End}", "--screen"}));
  ASSERT_GE(rows.size(), 3u);
  // The line has 1048576 + 3 characters, so the cursor after the last one is in column 1048580.
  // With 80 columns the view starts at column 1048501 and shows 76 q, END and the empty cursor
  // cell.
  EXPECT_EQ(rows[1], std::string(76, 'q') + "END") << "the end of the line, the cursor in the last column";
  EXPECT_EQ(rows[2], "") << "the next line is scrolled as far";
  EXPECT_NE(rows[0].find("Col 1048580"), std::string::npos) << rows[0];
}

TEST(ZentoFiles, ANewFileIsCreatedOnSaveWithItsLineEnds) {
  ScratchDir dir;
  std::string program = (dir.path() / "NEW.PGM").string();
  // A new file has no line ends to follow, so the name decides: CR LF for NEW.PGM, LF for new.txt.
  // No line end is added after the b.
  EXPECT_EQ(run_zento({program, "--keys", "a{Enter}b" + SAVE_AND_EXIT}).status, 0);
  EXPECT_EQ(file_bytes(program), "a\r\nb");
  std::string text = (dir.path() / "new.txt").string();
  run_zento({text, "--keys", "a{Enter}b" + SAVE_AND_EXIT});
  EXPECT_EQ(file_bytes(text), "a\nb");
  std::string untouched = (dir.path() / "NONE.TXT").string();
  // With no change made, Exit editor asks nothing, so the script needs no y or n after the d.
  run_zento({untouched, "--keys", K + "d"});
  EXPECT_FALSE(std::filesystem::exists(untouched)) << "nothing typed, nothing created";
}

TEST(ZentoFiles, SavingReplacesTheFileInOneStepAndKeepsItsMode) {
  ScratchDir dir;
  std::string path = (dir.path() / "M.TXT").string();
  write_bytes(path, "old\n");
  ::chmod(path.c_str(), 0640);
  std::string link = (dir.path() / "LINK.TXT").string();
  std::filesystem::create_symlink(path, link);
  // Saving through the link must reach M.TXT: a rename onto the link's own name would turn the
  // link into a plain file and leave the old text in M.TXT.
  EXPECT_EQ(run_zento({link, "--keys", "new " + SAVE_AND_EXIT}).status, 0);
  EXPECT_EQ(file_bytes(path), "new old\n");
  EXPECT_TRUE(std::filesystem::is_symlink(link)) << "the link still names the file";
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  // The mask drops the file type bits and keeps the permissions with setuid, setgid and sticky.
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  // The iterator skips . and .. but does list other dot files, so a hidden temporary would raise
  // the count above M.TXT and LINK.TXT.
  int entries = 0;
  for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, 2) << "no temporary file is left behind";
}

TEST(ZentoFiles, AReadOnlyTargetIsRefusedAndTheTextKept) {
  ScratchDir dir;
  std::string path = (dir.path() / "RO.TXT").string();
  write_bytes(path, "keep\n");
  ::chmod(path.c_str(), 0444);
  // A rename needs write permission on the directory only, so replacing the file would succeed
  // despite its mode; the refusal has to be a check of its own. The failed save leaves the editor
  // open until the keys run out, hence status 0.
  Outcome run = run_zento({path, "--keys", "mine " + SAVE_AND_EXIT, "--screen"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(file_bytes(path), "keep\n");
  std::vector<std::string> rows = screen_of(run);
  ASSERT_GE(rows.size(), 2u);
  EXPECT_NE(rows[0].find("Cannot write " + path + ": the file is read-only"), std::string::npos) << rows[0];
  EXPECT_EQ(rows[1], "mine keep") << "the text stays in the editor";
}

TEST(ZentoFiles, ASaveIntoAMissingFolderSaysWhy) {
  ScratchDir dir;
  std::string path = (dir.path() / "NO" / "F.TXT").string();
  std::vector<std::string> rows = screen_of(run_zento({path, "--keys", "x" + SAVE_AND_EXIT, "--screen"}));
  ASSERT_GE(rows.size(), 2u);
  EXPECT_NE(rows[0].find("Cannot write"), std::string::npos) << rows[0];
  EXPECT_EQ(rows[1], "x");
}

TEST(ZentoFiles, ArgumentsThatCannotBeEditedEndAtOnce) {
  ScratchDir dir;
  Outcome directory = run_zento({dir.path().string(), "--keys", "x"});
  EXPECT_EQ(directory.status, 1);
  EXPECT_EQ(directory.err, "zento: " + dir.path().string() + " is a directory\n");
  // /dev/null can be opened, read and written, so only a check of the file type refuses it.
  Outcome device = run_zento({"/dev/null", "--keys", "x"});
  EXPECT_EQ(device.status, 1);
  EXPECT_EQ(device.err, "zento: /dev/null is not a regular file\n");
  if (::geteuid() != 0) {  // root reads any file
    std::string path = (dir.path() / "SECRET.TXT").string();
    write_bytes(path, "x");
    ::chmod(path.c_str(), 0);
    // Mode 0 still lets the file be found and its type read; it is opening it that fails.
    Outcome unreadable = run_zento({path, "--keys", "x"});
    EXPECT_EQ(unreadable.status, 1);
    EXPECT_EQ(unreadable.err, "zento: " + path + ": Permission denied\n");
  }
}

TEST(ZentoFiles, ReadingAFileIntoTheTextAndWritingABlockOut) {
  ScratchDir dir;
  std::string source = (dir.path() / "IN.TXT").string();
  std::string block = (dir.path() / "OUT.TXT").string();
  write_bytes(source, "xy\r\nz");
  // The cursor goes between a and b, the file is read in there and becomes the marked block, and
  // ^K w writes that block out.
  std::string script = "{Right}" + K + "r" + source + "{Enter}" + K + "w" + block + "{Enter}";
  EXPECT_EQ(edited("ab", script + SAVE_AND_EXIT), "axy\r\nzb");
  std::string path = (dir.path() / "T.TXT").string();
  write_bytes(path, "ab");
  run_zento({path, "--keys", script + K + "dn"});
  EXPECT_EQ(file_bytes(block), "xy\r\nz") << "the file read in is the block written out";
  write_bytes(block, "old");
  // ^K b and ^K k mark the line ab. OUT.TXT exists, so ^K w asks first, and a wrong overwrite
  // would show as ab instead of old.
  run_zento({path, "--keys", K + "b{End}" + K + "k" + K + "w" + block + "{Enter}n" + K + "d"});
  EXPECT_EQ(file_bytes(block), "old") << "N to the overwrite question keeps the file";
  std::vector<std::string> rows =
      screen_of(run_zento({path, "--keys", K + "r" + dir.path().string() + "{Enter}", "--screen"}));
  EXPECT_NE(rows.at(0).find("is a directory"), std::string::npos) << rows.at(0);
}

TEST(ZentoFiles, PrintingABlockAppendsItToTheFirstPrinterPort) {
  ScratchDir dir;
  std::string printer = (dir.path() / "LPT1.OUT").string();
  std::string path = (dir.path() / "P.TXT").string();
  write_bytes(path, "one\ntwo\n");
  ::setenv("KORVANE_LPT1", printer.c_str(), 1);
  run_zento({path, "--keys", K + "b{Down}{End}" + K + "k" + K + "p" + K + "p"});
  // Each LF goes out as CR LF, and the last line gets its line end although the block stops before
  // it. The second ^K p adds to the first.
  EXPECT_EQ(file_bytes(printer), "one\r\ntwo\r\none\r\ntwo\r\n");
  // The port file is appended to, so the earlier output has to go before the next count of lines.
  std::filesystem::remove(printer);
  run_zento({path, "--keys", K + "b{Down}{Down}" + K + "k" + K + "p"});
  EXPECT_EQ(file_bytes(printer), "one\r\ntwo\r\n") << "whole lines marked print as those lines, no blank one after";
  ::setenv("KORVANE_LPT1", ("|cat >" + printer).c_str(), 1);
  run_zento({path, "--keys", K + "b{End}" + K + "k" + K + "p"});
  EXPECT_EQ(file_bytes(printer), "one\r\n");
  ::unsetenv("KORVANE_LPT1");
  std::vector<std::string> rows = screen_of(run_zento({path, "--keys", K + "b{End}" + K + "k" + K + "p", "--screen"}));
  EXPECT_NE(rows.at(0).find("No printer: KORVANE_LPT1 is not set"), std::string::npos) << rows.at(0);
  // The calculator's paper port: a message, and no file called paper.
  ::setenv("KORVANE_LPT1", "paper", 1);
  rows = screen_of(run_zento({path, "--keys", K + "b{End}" + K + "k" + K + "p", "--screen"}));
  ::unsetenv("KORVANE_LPT1");
  EXPECT_NE(rows.at(0).find("No printer: KORVANE_LPT1 is the calculator's paper"), std::string::npos) << rows.at(0);
  // A port name taken for a file would be relative to the current directory, not to the scratch
  // directory.
  EXPECT_FALSE(std::filesystem::exists("paper"));
  // A printer command that never reads (more than a pipe holds) is a printer
  // not ready, not an editor that waits for ever; the command is ended.
  write_bytes(path, std::string(1 << 20, 'x'));
  ::setenv("KORVANE_LPT1", "|exec sleep 100000", 1);
  // With exec, sleep takes the shell's place, so ending the command ends the sleep itself and
  // leaves no child behind.
  rows = screen_of(run_zento({path, "--keys", K + "b{End}" + K + "k" + K + "p", "--screen"}));
  ::unsetenv("KORVANE_LPT1");
  EXPECT_NE(rows.at(0).find("Printer not ready"), std::string::npos) << rows.at(0);
}

}  // namespace
}  // namespace korvane::zento::testing

namespace korvane::zento::testing {
namespace {

// A rescue does not mark the text as saved: the second one writes again, finds H.TXT.HUP taken and
// goes to H.TXT.HUP1. H.TXT itself keeps its old bytes throughout.
TEST(ZentoFiles, AHangupWritesTheChangedTextBesideTheFileNeverOverAnEarlierRescue) {
  ScratchDir dir;
  std::string path = (dir.path() / "H.TXT").string();
  write_bytes(path, "text\r\n");
  HeadlessConsole console({});
  Editor editor(console, default_commands(), *open_for_editing(path).file);
  EXPECT_EQ(rescue_changed_text(editor, "the terminal went away"), "") << "nothing changed, nothing written";
  editor.handle_key(char_key('!'));
  EXPECT_EQ(rescue_changed_text(editor, "the terminal went away"),
            "zento: the terminal went away; the changed text is in " + path + ".HUP");
  EXPECT_EQ(rescue_changed_text(editor, "the terminal went away"),
            "zento: the terminal went away; the changed text is in " + path + ".HUP1");
  EXPECT_EQ(file_bytes(path + ".HUP"), "!text\r\n");
  EXPECT_EQ(file_bytes(path + ".HUP1"), "!text\r\n");
  EXPECT_EQ(file_bytes(path), "text\r\n");
}

}  // namespace
}  // namespace korvane::zento::testing
