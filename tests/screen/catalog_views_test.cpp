// The two views of the catalog list: the name list in pages and the chooser
// on the face.
#include <gtest/gtest.h>

#include <cstdio>

#include "app/calculator.h"
#include "calc/display.h"
#include "screen/face.h"
#include "screen/face_chooser.h"
#include "screen/name_list.h"
#include "tests/screen/direct_calls.h"

namespace korvane {
namespace {

using testing::DirectCalls;

// Draws lists of made-up names through the two catalog views and reads the cells back from the
// text screen. Both views wait for keys inside the call, so a test feeds the keys first and then
// makes the call through finishes(), which answers false if the view still wanted a key. What was
// drawn by then stays on the screen and can be checked. The numbered names show which list entry
// landed in a cell, and choose() wraps the chooser to return its answer together with the tones it
// sounded.
std::vector<std::string> names(int count) {
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "N%03d.PGM", i);
    out.emplace_back(buf);
  }
  return out;
}

std::string padded(std::string s, size_t n) {
  // Pads a short name with blanks, but would also cut one longer than n.
  s.resize(n, ' ');
  return s;
}

// The name list -------------------------------------------------------------

TEST(NameList, FillsColumnsTopToBottomThenLeftToRight) {
  DirectCalls d;
  d.c().screen.clear_screen();
  auto list = names(40);
  ASSERT_TRUE(d.finishes([&] { list_names(d.c(), list, CatalogMode::MemoryFiles); }));
  EXPECT_EQ(d.text(7, 1, 12), padded("N000.PGM", 12));
  EXPECT_EQ(d.text(24, 1, 8), "N017.PGM");
  EXPECT_EQ(d.text(7, 14, 8), "N018.PGM");
  // A column holds the 18 rows 7 to 24 and starts 13 cells after the one before. Entry 39 is 2 *
  // 18 + 3, so it stands in the third column, at 27, on row 10.
  EXPECT_EQ(d.text(10, 27, 8), "N039.PGM");
  EXPECT_EQ(d.text(11, 27, 8), std::string(8, ' '));
  EXPECT_EQ(d.attr(7, 1), d.c().colours[Role::CalculatorKeys]);
  EXPECT_EQ(d.text(6, 1, 33), std::string(33, ' '));  // one page: no prompt
}

TEST(NameList, AFullPageOfNamesNeedsNoPrompt) {
  DirectCalls d;
  d.c().screen.clear_screen();
  // Six columns of 18 rows make 108, the largest list that fits on one page. Its last entry stands
  // at the foot of the column at 66.
  auto list = names(108);
  ASSERT_TRUE(d.finishes([&] { list_names(d.c(), list, CatalogMode::MemoryFiles); }));
  EXPECT_EQ(d.text(24, 66, 8), "N107.PGM");
  EXPECT_EQ(d.text(6, 1, 33), std::string(33, ' '));
}

TEST(NameList, MoreThanAPageWaitsForAKeyAndBlanksBetweenPages) {
  DirectCalls d;
  d.c().screen.clear_screen();
  auto list = names(120);
  // No key was fed, so the call breaks off at the prompt with page one still shown.
  EXPECT_FALSE(d.finishes([&] { list_names(d.c(), list, CatalogMode::MemoryFiles); }));
  EXPECT_EQ(d.text(6, 1, 33), "<< Press Space Bar for more... >>");
  EXPECT_EQ(d.text(24, 66, 8), "N107.PGM");
  d.feed(" ");
  ASSERT_TRUE(
      d.finishes([&] { list_names(d.c(), list, CatalogMode::MemoryFiles); }));  // shows page one again, then two
  EXPECT_EQ(d.text(7, 1, 8), "N108.PGM");
  EXPECT_EQ(d.text(18, 1, 8), "N119.PGM");
  EXPECT_EQ(d.text(19, 1, 8), std::string(8, ' '));
  // The second page holds 12 names in one column. The other columns must be blanked, or names of
  // page one would seem to belong to page two.
  EXPECT_EQ(d.text(7, 14, 8), std::string(8, ' '));
  EXPECT_EQ(d.text(6, 1, 33), std::string(33, ' '));
}

TEST(NameList, ModeCShowsThePagesWithoutWaiting) {
  DirectCalls d;
  d.c().screen.clear_screen();
  auto list = names(120);
  // This mode differs from the one above in two ways: it goes on to page two without a key, and it
  // leaves the old cells standing where page two has no names.
  ASSERT_TRUE(d.finishes([&] { list_names(d.c(), list, CatalogMode::ConversionTables); }));
  EXPECT_EQ(d.text(7, 1, 12), padded("N108.PGM", 12));
  EXPECT_EQ(d.text(7, 14, 8), "N018.PGM");  // not blanked: the first page shows through
  EXPECT_EQ(d.text(6, 1, 33), std::string(33, ' '));
}

TEST(NameList, NamesAreCutToTwelveCells) {
  DirectCalls d;
  d.c().screen.clear_screen();
  std::vector<std::string> list = {"ABCDEFGHIJKLMNOP", "X"};
  list_names(d.c(), list, CatalogMode::UtilityFiles);
  // The thirteenth cell is the gap before the next column and stays blank even after a cut name.
  EXPECT_EQ(d.text(7, 1, 13), "ABCDEFGHIJKL ");
}

// The face chooser -----------------------------------------------------------

struct Chosen {
  // Neither an entry nor the -1 of Esc, so a chooser that ran out of keys before answering cannot
  // pass for a result.
  int index = -2;
  size_t tones = 0;
};

Chosen choose(DirectCalls& d, const std::vector<std::string>& list, const char* keys, bool restore = true) {
  Chosen r;
  // Tones pile up on the console over several calls with the same calculator, so the count is
  // taken as a difference.
  size_t before = d.tone_count();
  d.feed(keys);
  EXPECT_TRUE(d.finishes([&] { r.index = face_chooser(d.c(), list, restore); })) << keys;
  r.tones = d.tone_count() - before;
  for (size_t i = before; i < d.tone_count(); ++i) {
    // Each tone sounded during the call must be the error tone; moving and choosing are silent.
    EXPECT_EQ(d.run.console->tones()[i], (std::pair<int, int>{475, 4}));
  }
  return r;
}

TEST(FaceChooser, ShowsThirtyFourEntriesOnTheUserFace) {
  DirectCalls d;
  Calculator& c = d.c();
  auto list = names(40);
  // Without keys the chooser is left waiting, which keeps its first picture on the screen for the
  // checks below.
  EXPECT_FALSE(d.finishes([&] { face_chooser(c, list, true); }));
  EXPECT_EQ(d.text(3, 51, 26), "{ENTER}=Execute,{ESC}=Exit");
  EXPECT_EQ(d.attr(3, 51), c.colours[Role::Errors]);
  EXPECT_EQ(d.utf8(5, 64, 1), "┬");
  EXPECT_EQ(d.text(6, 51, 13), padded("N000.PGM", 13));
  EXPECT_EQ(d.text(22, 51, 13), padded("N016.PGM", 13));
  EXPECT_EQ(d.text(6, 66, 13), padded("N017.PGM", 13));
  // Rows 6 to 22 hold 17 entries in each of two columns, 34 in all, so entry 33 is the last one
  // shown.
  EXPECT_EQ(d.text(22, 66, 13), padded("N033.PGM", 13));
  EXPECT_TRUE(d.all_attr(6, 51, 13, 0x70));  // the selection
  EXPECT_TRUE(d.all_attr(7, 51, 13, c.colours[Role::CalculatorKeys]));
}

struct ChooserCase {
  int count;
  const char* keys;
  int index;
  size_t tones;
};

TEST(FaceChooser, KeysMoveTheSelectionAndPage) {
  const ChooserCase cases[] = {
      {40, "{Enter}", 0, 0},
      {40, "{Down}{Down}{Enter}", 2, 0},
      {40, "{Up}{Enter}", 16, 0},       // wraps to the bottom
      {40, "{Up}{Down}{Enter}", 0, 0},  // and back to the top
      {40, "{Right}{Enter}", 17, 0},
      {40, "{Right}{Left}{Enter}", 0, 0},
      {40, "{Left}{Enter}", 17, 0},  // either arrow goes to the other column
      {40, "{PgDn}{Enter}", 34, 0},
      {40, "{PgDn}{PgDn}{Enter}", 6, 0},    // past the last entry: count - 34
      {40, "{PgDn}{Up}{Enter}", 39, 0},     // a short column wraps at its last entry
      {40, "{PgDn}{Right}{Enter}", 34, 0},  // no entry on the right
      {40, "{End}{Enter}", 6, 0},
      {40, "{End}{Home}{Enter}", 0, 0},
      {40, "{PgUp}{Enter}", 0, 0},
      {40, "x{F1}{Enter}", 0, 2},
      {5, "{Down}{Down}{Down}{Down}{Down}{Enter}", 0, 0},
      {5, "{Right}{PgDn}{End}{Enter}", 0, 0},  // fewer than 34: always the first page
      {20, "{Right}{Down}{Down}{Down}{Enter}", 17, 0},
  };
  for (const auto& k : cases) {
    // A new calculator for each case, so that no keys or screen contents carry over.
    DirectCalls d;
    Chosen r = choose(d, names(k.count), k.keys);
    EXPECT_EQ(r.index, k.index) << k.count << " " << k.keys;
    EXPECT_EQ(r.tones, k.tones) << k.count << " " << k.keys;
  }
}

TEST(FaceChooser, AChoiceBecomesThePendingLabelName) {
  DirectCalls d;
  std::vector<std::string> list = {"MAIN", "SUB", "********", "TEST", "UNITS.CNV"};
  EXPECT_EQ(choose(d, list, "{Down}{Enter}").index, 1);
  EXPECT_EQ(d.c().st.label_text, "SUB");
  EXPECT_EQ(choose(d, list, "{Up}{Enter}").index, 4);
  // The extension is cut off, since the label name is what a later XEQ looks for. Up from the
  // first entry wraps to the fifth.
  EXPECT_EQ(d.c().st.label_text, "UNITS");
}

TEST(FaceChooser, TheFileSeparatorCannotBeChosen) {
  DirectCalls d;
  std::vector<std::string> list = {"MAIN", "SUB", "********", "TEST"};
  // The first Enter falls on the row of asterisks and is refused with a tone. The chooser stays
  // open, so the next Down and Enter choose TEST.
  Chosen r = choose(d, list, "{Down}{Down}{Enter}{Down}{Enter}");
  EXPECT_EQ(r.index, 3);
  EXPECT_EQ(r.tones, 1u);
  EXPECT_EQ(d.c().st.label_text, "TEST");
}

// The face's rows 0 to 23 as text lines of "row col char attr" per cell, so a
// difference names its cell.
std::vector<std::string> face_cells(const DirectCalls& d) {
  std::vector<std::string> out;
  for (int r = 0; r < 24; ++r) {
    // Columns 49 to 79 are the whole width of the face. The cells come in a fixed order, so two
    // lists can be compared index by index.
    for (int col = 49; col < 80; ++col) {
      const Cell& cell = d.screen().at(r, col);
      out.push_back(std::to_string(r) + "," + std::to_string(col) + " " + std::to_string(cell.ch) + " " +
                    std::to_string(cell.attr));
    }
  }
  return out;
}

TEST(FaceChooser, EscAnswersMinusOneAndRestoresTheFace) {
  DirectCalls d;
  d.c().st.label_text = "KEEP";
  auto before = face_cells(d);
  // The face comes back after Esc even though restore is false; that argument matters only when an
  // entry is chosen.
  Chosen r = choose(d, names(40), "{Down}{Esc}", false);
  EXPECT_EQ(r.index, -1);
  EXPECT_EQ(d.c().st.label_text, "KEEP");
  show_x(d.c(), d.c());  // the keyboard loop redraws X after the chooser
  auto after = face_cells(d);
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(after[i], before[i]);
}

TEST(FaceChooser, RestoreDecidesWhetherAChoiceLeavesTheChooserShown) {
  DirectCalls kept;
  EXPECT_EQ(choose(kept, names(40), "{Enter}", false).index, 0);
  EXPECT_EQ(kept.text(3, 51, 26), "{ENTER}=Execute,{ESC}=Exit");
  EXPECT_EQ(kept.text(6, 51, 8), "N000.PGM");
  // The untouched calculator supplies the picture that the restored face must match cell for cell.
  DirectCalls restored, untouched;
  EXPECT_EQ(choose(restored, names(40), "{Enter}", true).index, 0);
  show_x(restored.c(), restored.c());
  auto a = face_cells(restored), b = face_cells(untouched);
  for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i], b[i]);
}

TEST(FaceChooser, AnEmptyListOnlyLetsEscOut) {
  DirectCalls d;
  // Enter has nothing to choose and sounds the one tone, Down does nothing and makes no sound, and
  // Esc leaves.
  Chosen r = choose(d, {}, "{Enter}{Down}{Esc}");
  EXPECT_EQ(r.index, -1);
  EXPECT_EQ(r.tones, 1u);
}

}  // namespace
}  // namespace korvane
