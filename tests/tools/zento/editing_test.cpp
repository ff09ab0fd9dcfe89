// Editing scripts on the default keys, each saved and compared byte for byte.
#include <gtest/gtest.h>

#include "console/headless_console.h"
#include "console/key_script.h"
#include "support.h"
#include "tools/zento/editor.h"

namespace korvane::zento::testing {
namespace {

// Ctrl letters as the key script writes them.
const std::string K = "{0x0b}", Q = "{0x11}", O = "{0x0f}";

struct EditCase {
  const char* what;
  std::string initial;
  std::string script;  // saved and left with ^K D Y after it
  std::string expected;
};

void run_cases(const std::vector<EditCase>& cases) {
  for (const EditCase& c : cases) {
    // EXPECT lets the other cases run on after a failure, and the message names the case that
    // failed.
    EXPECT_EQ(edited(c.initial, c.script + SAVE_AND_EXIT), c.expected) << c.what;
  }
}

std::string numbered_lines(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += std::to_string(i) + "\n";
  return text;
}

TEST(ZentoEditing, MovementCommands) {
  std::string thirty = numbered_lines(30);
  auto with_x_on = [&](int line) {  // thirty with X before line's number
    std::string text;
    for (int i = 1; i <= 30; ++i) text += (i == line ? "X" : "") + std::to_string(i) + "\n";
    return text;
  };
  // X marks where the cursor ended, so a movement is checked through the saved text. In the ^E ^X
  // ^S ^D case it goes down, right twice, up and left, which leaves it behind the a. For the
  // wanted column, End gives 6, the line "ab" holds the cursor at 2, and the next line takes it
  // back to 6.
  run_cases({
      {"down and end", "abc\ndef\n", "{Down}{End}X", "abc\ndefX\n"},
      {"home and end", "abc", "{End}1{Home}2", "2abc1"},
      {"Ctrl+Right to the next word", "one two three", "{C-Right}X", "one Xtwo three"},
      {"Ctrl+Left from the end", "one two three", "{End}{C-Left}X", "one two Xthree"},
      {"^F and ^A", "one two three", "{0x06}{0x06}{0x01}X", "one Xtwo three"},
      {"a short line keeps the wanted column", "abcdef\nab\nabcdef", "{End}{Down}{Down}X", "abcdef\nab\nabcdefX"},
      {"left at a line start ends the line above", "ab\ncd", "{Down}{Left}X", "abX\ncd"},
      {"right at a line end starts the next", "ab\ncd", "{End}{Right}X", "ab\nXcd"},
      {"^E ^X ^S ^D", "abc\ndef", "{0x18}{0x04}{0x04}{0x05}{0x13}X", "aXbc\ndef"},
      {"bottom and top of window", "a\nb\nc", "{C-PgDn}X{C-PgUp}Y", "Ya\nb\ncX"},
      {"^QC and ^QR", "a\nb\nc", Q + "cX" + Q + "rY", "Ya\nb\ncX"},
      {"page down moves a screen less one line", thirty, "{PgDn}X", with_x_on(24)},
      {"page up after page down", thirty, "{PgDn}{Down}{PgUp}X", with_x_on(2)},
      {"bottom of screen", thirty, "{C-End}X", with_x_on(24)},
      {"top of screen after scrolling", thirty, "{C-End}{Down}{Down}{C-Home}X", with_x_on(3)},
      {"^Z scrolls the cursor line off the top", thirty, "{0x1a}X", with_x_on(2)},
      {"^W scrolls back", thirty, "{C-End}{Down}{0x17}X", with_x_on(24)},
      {"previous cursor position", "a\nb\nc", "{Right}{C-PgDn}" + Q + "pX", "aX\nb\nc"},
  });
}

TEST(ZentoEditing, TypingAndDeleting) {
  run_cases({
      {"overwrite replaces", "abc", "{Ins}XY", "XYc"},
      {"overwrite at the end appends", "abc", "{Ins}{End}Z", "abcZ"},
      {"^V toggles insert too", "abc", "{0x16}X{0x16}Y", "XYbc"},
      {"backspace at a line start joins", "ab\ncd", "{Down}{BSpace}", "abcd"},
      {"backspace deletes left", "abc", "{End}{BSpace}{BSpace}", "a"},
      {"Del at a line end joins", "ab\ncd", "{End}{Del}", "abcd"},
      {"^G deletes under the cursor", "abc", "{0x07}", "bc"},
      {"^Y deletes the line", "a\nb\nc", "{Down}{0x19}", "a\nc"},
      {"^Y on the last line empties it", "a\nb", "{Down}{0x19}", "a\n"},
      {"^QY deletes to the line end", "abcdef\ng", "{Right}{Right}" + Q + "y", "ab\ng"},
      {"^T deletes a word and its blanks", "one two", "{0x14}", "two"},
      {"^T at a line end joins", "ab\ncd", "{End}{0x14}", "abcd"},
      {"^N breaks the line, the cursor stays", "ab", "{Right}{0x0e}X", "aX\nb"},
      {"Enter splits", "abcd", "{Right}{Right}{Enter}", "ab\ncd"},
      {"Enter indents as the line above", "  ab", "{End}{Enter}c", "  ab\n  c"},
      {"^OI turns autoindent off", "  ab", O + "i{End}{Enter}c", "  ab\nc"},
      {"a CR LF file gets CR LF", "a\r\nb", "{End}{Enter}c", "a\r\nc\r\nb"},
      {"fixed tabs every 8", "ab", O + "t{End}{Tab}x", "ab      x"},
      {"a tab in overwrite mode moves over the text", "abcdefghij", O + "t{Ins}{Tab}x", "abcdefghxj"},
      {"smart tabs under the next word above", "one  two\n", "{Down}{Tab}x", "one  two\n     x"},
      {"^QL restores the line", "abc\ndef", "XYZ" + Q + "l", "abc\ndef"},
      {"^QL goes back to the line as the cursor found it", "abc\ndef", "XY{Down}Z{Up}W" + Q + "l", "XYabc\ndeZf"},
      {"^P inserts a control character", "", "{0x10}{0x0c}{0x10}{Enter}", "\x0c\r"},
      {"code page 437 bytes typed", "", "{0xe4}{0xdb}", "\xe4\xdb"},
  });
}

TEST(ZentoEditing, Blocks) {
  run_cases({
      {"copy", "abc\ndef", K + "b{Right}{Right}" + K + "k{C-PgDn}" + K + "c", "abc\ndefab"},
      {"copy of whole CR LF lines", "a\r\nb\r\n", K + "b{Down}" + K + "k{C-PgDn}" + K + "c", "a\r\nb\r\na\r\n"},
      {"move", "abc\ndef", K + "b{Right}" + K + "k{Down}{End}" + K + "v", "bc\ndefa"},
      {"move into the block is refused", "abcd", K + "b{End}" + K + "k{Left}{Left}" + K + "v", "abcd"},
      {"delete across lines", "abc\ndef", "{Right}" + K + "b{Down}" + K + "k" + K + "y", "aef"},
      {"mark the word and delete it", "one two", "{C-Right}" + K + "t" + K + "y", "one "},
      {"a hidden block is not copied", "ab", K + "b{End}" + K + "k" + K + "h" + K + "c", "ab"},
      {"^KH shows it again", "ab", K + "b{End}" + K + "k" + K + "h" + K + "h" + K + "c", "abab"},
      {"the copy becomes the block", "ab\n", K + "b{End}" + K + "k{Down}" + K + "c" + K + "c", "ab\nabab"},
      {"top and bottom of block follow edits", "abc\ndef",
       "{Right}" + K + "b{Down}" + K + "k{C-PgUp}" + Q + "bX" + Q + "kY", "aXbc\ndYef"},
  });
}

TEST(ZentoEditing, Markers) {
  // Marker 2 is set behind abc in column 3; the two Z typed before it shift it to 5, so X still
  // lands behind abc. With four markers, X goes in to the right of marker 1, which therefore keeps
  // its column.
  run_cases({
      {"set and jump", "abc\ndef", "{Right}" + K + "0{C-PgDn}" + Q + "0X", "aXbc\ndef"},
      {"four markers", "abcd", "{Right}" + K + "1{Right}" + K + "2{Right}" + K + "3{Home}" + Q + "3X" + Q + "1Y",
       "aYbcXd"},
      {"a marker follows the text", "abc\ndef", "{End}" + K + "2{Home}ZZ{C-PgDn}" + Q + "2X", "ZZabcX\ndef"},
      {"an unset marker does not move", "ab", "{Right}" + Q + "3X", "aXb"},
  });
}

TEST(ZentoEditing, FindAndReplace) {
  // ^QF asks for pattern and options, ^QA for the replacement in between, hence two or three
  // Enters. Of the options, g takes the whole text, n asks nothing, u ignores case, w wants whole
  // words and b goes backward. When b is replaced by bb, the search has to go on behind the new
  // text, or it would not end.
  run_cases({
      {"find leaves the cursor after the match", "abc abc", Q + "fabc{Enter}{Enter}X", "abcX abc"},
      {"find next", "abc abc", Q + "fabc{Enter}{Enter}X{0x0c}Y", "abcX abcY"},
      {"any case", "ABC abc", Q + "fabc{Enter}u{Enter}X", "ABCX abc"},
      {"whole words", "abcd abc", Q + "fabc{Enter}w{Enter}X", "abcd abcX"},
      {"backward", "abc abc", "{End}" + Q + "fabc{Enter}b{Enter}X", "abc Xabc"},
      {"across lines", "a\nb\nneedle", Q + "fneedle{Enter}{Enter}!", "a\nb\nneedle!"},
      {"not found leaves the text", "abc", Q + "fzz{Enter}{Enter}X", "Xabc"},
      {"replace all without asking", "a-b-c", Q + "a-{Enter}+{Enter}gn{Enter}", "a+b+c"},
      {"replace asks for each", "x x x", Q + "ax{Enter}y{Enter}g{Enter}yny", "y x y"},
      {"Esc ends the replacing", "x x x", Q + "ax{Enter}y{Enter}g{Enter}y{Escape}", "y x x"},
      {"without G one match, ^L the next", "x x x", Q + "ax{Enter}yy{Enter}n{Enter}{0x0c}", "yy yy x"},
      {"backward over the whole text", "x x x", "{Right}" + Q + "ax{Enter}y{Enter}bgn{Enter}", "y y y"},
      {"replace in any case, whole words", "Ab ab abc", Q + "aab{Enter}Z{Enter}guwn{Enter}", "Z Z abc"},
      {"a replacement holding the pattern", "ab", Q + "ab{Enter}bb{Enter}gn{Enter}", "abb"},
      {"the last pattern is offered again", "ab ab", Q + "fab{Enter}{Enter}" + Q + "f{Enter}{Enter}X", "ab abX"},
  });
}

TEST(ZentoEditing, ClicksAndPastes) {
  // A click gives row, then column, both from 0; row 0 is the status line, so the first text line
  // is row 1. In code page 437 Σ is 0xe4 and ↑ is 0x18, and the pasted '\n' becomes the file's CR
  // LF.
  run_cases({
      {"a click puts the cursor there", "abc\ndef", "{click 2 1}X", "abc\ndXef"},
      {"a click past the line end goes to its end", "abc\ndef", "{click 1 70}X", "abcX\ndef"},
      {"a click below the text goes to the last line", "abc", "{click 10 0}X", "Xabc"},
      {"a click on the status line does nothing", "abc", "{Right}{click 0 5}X", "aXbc"},
      {"a paste is code page 437 text with the file's line breaks", "a\r\nb", "{Down}{paste Σ↑\nz}",
       "a\r\n\xe4\x18\r\nzb"},
      {"a paste into a prompt is its first line", "abc abc", Q + "f{paste bc\nxx}{Enter}{Enter}X", "abcX abc"},
  });
}

TEST(ZentoEditing, TheBlockAndTheMatchAskedAboutAreMarkedOnScreen) {
  auto screen_after = [](const std::string& text, const std::string& script) {
    HeadlessConsole console(parse_key_script(script).items);
    Editor editor(console, default_commands(), {"T.TXT", Text(split_lines(text)), false, LineEnd::Lf});
    try {
      // These scripts do not leave the editor, so run() ends with ScriptFinished once the keys are
      // used up, and the console still holds the last screen.
      editor.run();
    } catch (const ScriptFinished&) {
    }
    return console.screen();
  };
  auto marked = [](const TextScreen& screen, int row) {
    std::string cells;
    for (int col = 0; col < 12; ++col) cells += screen.at(row, col).attr == 0x07 ? '.' : '#';
    return cells;
  };
  TextScreen asking = screen_after("one two one", Q + "aone{Enter}1{Enter}g{Enter}n");
  EXPECT_EQ(asking.text(0, 0, 15), "Replace (Y/N)? ");
  EXPECT_EQ(marked(asking, 1), "........###.") << "the second match, after N for the first";
  // The block goes from column 1 of the first line to column 1 of the second, so b, c and the line
  // end are marked, and d below.
  TextScreen block = screen_after("abc\ndef", "{Right}" + K + "b{Down}" + K + "k");
  EXPECT_EQ(marked(block, 1), ".###........") << "the marked line end shows as one cell";
  EXPECT_EQ(marked(block, 2), "#...........");
}

TEST(ZentoEditing, ExitQuestion) {
  ScratchDir dir;
  std::string path = (dir.path() / "E.TXT").string();
  write_bytes(path, "abc");
  // After Escape the Y is text again and not an answer; the second ^KD asks once more and gets the
  // n.
  Outcome kept = run_zento({path, "--keys", "X" + K + "d{Escape}Y" + K + "dn"});
  EXPECT_EQ(kept.status, 0);
  EXPECT_EQ(file_bytes(path), "abc") << "N leaves without saving";
  // The script stops at the question, so nothing is saved and the third run starts from "abc"
  // again, which its expected XYabc relies on.
  Outcome asked = run_zento({path, "--keys", "X" + K + "d", "--screen"});
  EXPECT_EQ(screen_of(asked).at(0), "Save changes? (Y/N)");
  Outcome back = run_zento({path, "--keys", "X" + K + "d{Escape}Y" + K + "dy"});
  EXPECT_EQ(file_bytes(path), "XYabc") << "Esc went back to the text";
}

}  // namespace
}  // namespace korvane::zento::testing
