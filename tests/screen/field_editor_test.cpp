// The text field editor through its keys: exit codes, the kinds'
// conversions, movement, insert and overwrite, F2 and F10, the directory
// separator, and the directory field.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/calculator.h"
#include "screen/field_editor.h"
#include "tests/screen/direct_calls.h"

namespace korvane {
namespace {

using testing::DirectCalls;

struct Edited {
  int code = -1;
  std::string text;
  size_t tones = 0;
};

// Edits `text` in a field at (5, 10) with the given keys.
Edited edit(DirectCalls& d, const char* keys, FieldKind kind, std::string text, int width = 8) {
  Edited e;
  size_t before = d.tone_count();
  d.feed(keys);
  EXPECT_TRUE(d.finishes([&] { e.code = edit_field(d.c(), 5, 10, width, kind, text); })) << keys;
  e.text = text;
  e.tones = d.tone_count() - before;
  for (size_t i = before; i < d.tone_count(); ++i) {
    EXPECT_EQ(d.run.console->tones()[i], (std::pair<int, int>{475, 4}));
  }
  return e;
}

TEST(FieldEditor, EndingKeysAnswerTheirCodes) {
  const std::pair<const char*, int> cases[] = {
      {"{Enter}", FIELD_ENTER}, {"{Esc}", FIELD_ESCAPE}, {"{Down}", FIELD_DOWN},
      {"{Up}", FIELD_UP},       {"{PgDn}", FIELD_PGDN},  {"{PgUp}", FIELD_PGUP},
  };
  for (const auto& [keys, code] : cases) {
    DirectCalls d;
    Edited e = edit(d, keys, FIELD_AS_TYPED, "ab");
    EXPECT_EQ(e.code, code) << keys;
    EXPECT_EQ(e.text, "ab      ");
    EXPECT_TRUE(d.all_attr(5, 10, 8, d.c().colours.default_colour));
  }
  EXPECT_EQ(FIELD_ENTER, 400);
  EXPECT_EQ(FIELD_ESCAPE, 300);
  EXPECT_EQ(FIELD_PGUP, 800);
}

TEST(FieldEditor, WhileEditingTheFieldIsInHighattrWithTheIndicator) {
  DirectCalls d;
  Calculator& c = d.c();
  std::string text = "abc";
  d.feed("x");
  EXPECT_FALSE(d.finishes([&] { edit_field(c, 5, 10, 6, FIELD_AS_TYPED, text); }));
  EXPECT_EQ(d.text(5, 10, 6), "xbc   ");
  EXPECT_TRUE(d.all_attr(5, 10, 6, c.colours.highattr));
  EXPECT_EQ(d.text(24, 70, 9), "Overwrite");
  EXPECT_TRUE(d.all_attr(24, 70, 9, c.colours.highattr));
  EXPECT_EQ(c.screen.cursor_row(), 5);
  EXPECT_EQ(c.screen.cursor_col(), 11);
}

TEST(FieldEditor, KindZeroAndBelowOnlyShowTheField) {
  DirectCalls d;
  Calculator& c = d.c();
  std::string text = "a longer text";
  EXPECT_EQ(edit_field(c, 5, 10, 6, FIELD_SHOW, text), FIELD_SHOWN);
  EXPECT_EQ(d.text(5, 10, 6), "a long");
  EXPECT_TRUE(d.all_attr(5, 10, 6, c.colours.default_colour));
  EXPECT_EQ(edit_field(c, 6, 10, 6, FIELD_SHOW_HIGHATTR, text), FIELD_SHOWN);
  EXPECT_TRUE(d.all_attr(6, 10, 6, c.colours.highattr));
}

struct KindCase {
  FieldKind kind;
  const char* keys;
  const char* result;
  size_t tones;
};

TEST(FieldEditor, EachKindConvertsWhatIsTyped) {
  const KindCase cases[] = {
      {FIELD_AS_TYPED, "aB c{Enter}", "aB c      ", 0},           {FIELD_UPPER, "aB c{Enter}", "AB C      ", 0},
      {FIELD_CAPITALISED, "hello wORLD{Enter}", "Hello Worl", 1}, {FIELD_LOWER, "AbC{Enter}", "abc       ", 0},
      {FIELD_NUMBER, "1a2.5 x-9{Enter}", "12.5 9    ", 3},
  };
  for (const auto& k : cases) {
    DirectCalls d;
    Edited e = edit(d, k.keys, k.kind, "", 10);
    EXPECT_EQ(e.text, k.result) << k.keys;
    EXPECT_EQ(e.tones, k.tones) << k.keys;
  }
}

struct EditCase {
  const char* keys;
  const char* start;
  const char* result;
  size_t tones;
};

TEST(FieldEditor, MovementDeletionAndTheEndOfTheField) {
  const EditCase cases[] = {
      {"abcd{Enter}", "", "abc", 1},                      // a character at the end of the field beeps
      {"{Left}{Enter}", "abc", "abc", 1},                 // no cell left of the first
      {"{Right}{Right}{Right}{Enter}", "abc", "abc", 1},  // Right stops on the last cell
      {"{BSpace}{Enter}", "abc", "abc", 1},
      {"{End}{BSpace}{BSpace}{Enter}", "abc", "a  ", 0},
      {"{Right}{Del}{Enter}", "abc", "ac ", 0},
      {"abc{Del}{Enter}", "xyz", "abc", 1},  // nothing under the cursor past the end
      {"{End}z{Enter}", "ab ", "abz", 0},
      {"{End}{Home}z{Enter}", "ab ", "zb ", 0},
      {"{End}z{Enter}", "   ", "z  ", 0},     // End on an empty field: the first cell
      {"{F5}{Tab}{Enter}", "abc", "abc", 2},  // keys without a use beep
  };
  for (const auto& k : cases) {
    DirectCalls d;
    Edited e = edit(d, k.keys, FIELD_AS_TYPED, k.start, 3);
    EXPECT_EQ(e.text, k.result) << k.keys;
    EXPECT_EQ(e.tones, k.tones) << k.keys;
  }
}

TEST(FieldEditor, EndStopsAfterTheLastLetterDigitOrSeparator) {
  const EditCase cases[] = {
      {"{End}X{Enter}", "ab/. ", "ab/X ", 0},
      {"{End}X{Enter}", "a1 - ", "a1X- ", 0},
  };
  for (const auto& k : cases) {
    DirectCalls d;
    EXPECT_EQ(edit(d, k.keys, FIELD_AS_TYPED, k.start, 5).text, k.result) << k.start;
  }
}

TEST(FieldEditor, CtrlArrowsMoveFourCellsWithinTheField) {
  const EditCase cases[] = {
      {"{C-Right}X{Enter}", "", "    X     ", 0},
      {"{C-Right}{C-Right}{C-Right}X{Enter}", "", "         X", 0},  // at most the last cell
      {"{End}{C-Left}X{Enter}", "abcdefg", "abcXefg   ", 0},
      {"{Right}{Right}{C-Left}X{Enter}", "abcdefg", "Xbcdefg   ", 0},  // fewer than four: the first cell
  };
  for (const auto& k : cases) {
    DirectCalls d;
    EXPECT_EQ(edit(d, k.keys, FIELD_AS_TYPED, k.start, 10).text, k.result) << k.keys;
  }
}

TEST(FieldEditor, InsertModeShiftsTheRestAndTheLastCharacterFallsOff) {
  DirectCalls d;
  Edited e = edit(d, "{Ins}X{Right}Y{Enter}", FIELD_AS_TYPED, "ABCD", 4);
  EXPECT_EQ(e.text, "XAYB");
  EXPECT_EQ(e.tones, 0u);
  EXPECT_EQ(d.text(24, 70, 9), "Insert   ");
  // The switch stays for the next field; Ins goes back to overwrite.
  EXPECT_EQ(edit(d, "Z{Enter}", FIELD_AS_TYPED, "ABCD", 4).text, "ZABC");
  EXPECT_EQ(edit(d, "{Ins}Z{Enter}", FIELD_AS_TYPED, "ABCD", 4).text, "ZBCD");
  EXPECT_EQ(d.text(24, 70, 9), "Overwrite");
}

TEST(FieldEditor, F2EmptiesAndF10StartsAgain) {
  DirectCalls d;
  EXPECT_EQ(edit(d, "{F2}ab{Enter}", FIELD_AS_TYPED, "HELLO", 6).text, "ab    ");
  EXPECT_EQ(edit(d, "{F2}ab{F10}Z{Enter}", FIELD_AS_TYPED, "HELLO", 6).text, "ZELLO ");
}

TEST(FieldEditor, BackslashIsTheSeparatorAndIsNotDoubled) {
  const EditCase cases[] = {
      {"a\\b{Enter}", "", "a/b     ", 0},
      {"a//b{Enter}", "", "a/b     ", 0},
      {"a/\\b{Enter}", "", "a/b     ", 0},
      {"{End}/x{Enter}", "ab/", "ab/x    ", 0},
  };
  for (const auto& k : cases) {
    DirectCalls d;
    EXPECT_EQ(edit(d, k.keys, FIELD_AS_TYPED, k.start).text, k.result) << k.keys;
  }
}

TEST(FieldEditor, TheCommentEditorKeepsBackslashesAndSlashes) {
  DirectCalls d;
  d.c().st.flags[flag::COMMENT_EDITOR] = 1;
  EXPECT_EQ(edit(d, "a\\\\//b{Enter}", FIELD_AS_TYPED, "").text, "a\\\\//b  ");
}

struct PathCase {
  const char* keys;
  const char* start;
  const char* result;
  bool escaped;
};

TEST(PathField, KeepsTheCaseAndAlwaysEndsWithTheSeparator) {
  const PathCase cases[] = {
      {"{Enter}", "/tmp/pgm", "/tmp/pgm/", false},
      {"{End}/Sub{Enter}", "/tmp/pgm/", "/tmp/pgm/Sub/", false},
      {"{End}\\Sub\\{Enter}", "/tmp", "/tmp/Sub/", false},
      {"{F2}{Enter}", "/tmp", "/", false},
      {"{End}x{Esc}", "/a/", "/a/x/", true},
  };
  for (const auto& k : cases) {
    DirectCalls d;
    std::string text = k.start;
    d.feed(k.keys);
    bool escaped = false;
    ASSERT_TRUE(d.finishes([&] { escaped = edit_path(d.c(), 7, text); })) << k.keys;
    EXPECT_EQ(text, k.result) << k.keys;
    EXPECT_EQ(escaped, k.escaped) << k.keys;
  }
}

TEST(PathField, IsFiftyFiveCellsFromColumnTwentyFour) {
  DirectCalls d;
  std::string text = "/short/";
  d.feed("{End}");
  EXPECT_FALSE(d.finishes([&] { edit_path(d.c(), 7, text); }));
  EXPECT_EQ(d.text(7, 24, 55), "/short/" + std::string(48, ' '));
  EXPECT_EQ(d.c().screen.cursor_col(), 24 + 7);
  EXPECT_TRUE(d.all_attr(7, 24, 55, d.c().colours.highattr));
  EXPECT_NE(d.attr(7, 23), d.c().colours.highattr);
  EXPECT_NE(d.attr(7, 79), d.c().colours.highattr);
}

// A POSIX path may be longer than the field: it scrolls and is kept whole.
TEST(PathField, ALongerPathScrollsAndIsKeptWhole) {
  const std::string long_path = "/" + std::string(70, 'a') + "/";
  {
    DirectCalls d;
    std::string text = long_path;
    d.feed("{End}");
    EXPECT_FALSE(d.finishes([&] { edit_path(d.c(), 7, text); }));
    // The cursor stands just past the text, on the field's last cell.
    EXPECT_EQ(d.text(7, 24, 55), std::string(53, 'a') + "/ ");
    EXPECT_EQ(d.c().screen.cursor_col(), 24 + 54);
  }
  struct LongCase {
    const char* keys;
    std::string result;
    bool escaped;
  };
  const LongCase cases[] = {
      {"{Enter}", long_path, false},
      {"{End}bc{Esc}", long_path + "bc/", true},
      {"{End}{Home}{Del}{Enter}", long_path.substr(1), false},
      {"{Right}{Ins}xy{Enter}", "/xy" + long_path.substr(1), false},
  };
  for (const auto& k : cases) {
    DirectCalls d;
    std::string text = long_path;
    d.feed(k.keys);
    bool escaped = false;
    ASSERT_TRUE(d.finishes([&] { escaped = edit_path(d.c(), 7, text); })) << k.keys;
    EXPECT_EQ(text, k.result) << k.keys;
    EXPECT_EQ(escaped, k.escaped) << k.keys;
    // Whatever ended it, the field is shown from its first character.
    EXPECT_EQ(d.text(7, 24, 55), text.substr(0, 55)) << k.keys;
  }
}

// A paste is typed into the field up to its length, never taken as keys: the
// Enter it ends with does not end the editing.
TEST(FieldEditor, APasteIsTypedInUpToTheFieldsLength) {
  struct Case {
    const char* keys;
    FieldKind kind;
    const char* text;
    size_t tones;
  };
  const Case cases[] = {
      {"{paste hello\r\n}{Enter}", FIELD_AS_TYPED, "hello   ", 0},
      {"{paste abcdefghijk}{Enter}", FIELD_UPPER, "ABCDEFGH", 0},  // cut at the field's length
      {"{paste 12x4}{Enter}", FIELD_NUMBER, "12      ", 1},        // stops at what the field refuses
      {"{paste a\x01b}{Enter}", FIELD_AS_TYPED, "a       ", 1},
      {"{Ins}{paste \\tmp\\}{Enter}", FIELD_AS_TYPED, "/tmp/   ", 0},  // as typed: the separator
  };
  for (const auto& c : cases) {
    DirectCalls d;
    Edited e = edit(d, c.keys, c.kind, "");
    EXPECT_EQ(e.code, FIELD_ENTER) << c.keys;
    EXPECT_EQ(e.text, c.text) << c.keys;
    EXPECT_EQ(e.tones, c.tones) << c.keys;
  }
  DirectCalls d;
  std::string path = "/";
  d.feed("{End}{paste home/user/a/very/long/directory/name/that/goes/on/past/the/fifty/five/cells/}{Enter}");
  EXPECT_TRUE(d.finishes([&] { edit_path(d.c(), 8, path); }));
  EXPECT_EQ(path, "/home/user/a/very/long/directory/name/that/goes/on/past/the/fifty/five/cells/");
}

// A widget reads its keys from the Calculator's key source alone: given a
// source of its own, the field is edited from it without the keyboard loop.
TEST(FieldEditor, ReadsItsKeysFromTheKeySource) {
  class Scripted : public KeySource {
   public:
    explicit Scripted(std::string keys) : keys_(std::move(keys)) {}
    uint8_t key() override { return typed_key(); }
    uint8_t typed_key() override { return static_cast<uint8_t>(keys_.at(next_++)); }

   private:
    std::string keys_;
    size_t next_ = 0;
  };
  DirectCalls d;
  d.c().keys = std::make_unique<Scripted>("Ab\r");
  std::string text;
  EXPECT_EQ(edit_field(d.c(), 5, 10, 4, FIELD_UPPER, text), FIELD_ENTER);
  EXPECT_EQ(text, "AB  ");
  EXPECT_EQ(d.tone_count(), 0u);
}

}  // namespace
}  // namespace korvane
