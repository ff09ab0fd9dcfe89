// The catalogs: what each mode lists and in which order, CAT 1-7 and what a
// choice does, the chooser's pages and separators, the system menu's pages.
#include "catalogs/catalogs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/calculator.h"
#include "console/key_script.h"
#include "files/start_dir_fixture.h"
#include "machine/program_memory.h"
#include "machine/run_state.h"
#include "names/pc_keys.h"
#include "screen/face.h"

namespace korvane::testing {
namespace {

// The digit keyed after it picks the catalog. It is a plain char pointer, so a test wraps one side
// in std::string before joining with +.
constexpr const char* CAT = "{F10}n";  // the shifted ENTER key by its letter

class Catalogs : public StartDirTest {
 protected:
  // One byte is enough for the tests that look only at the names listed.
  void file(const std::string& path, const std::string& bytes = "x") { write_bytes(dir_ + path, bytes); }
  // The count check also fails a list that could not be built: that returns -1, which no size
  // equals.
  std::vector<std::string> list(Session& s, CatalogMode mode) {
    std::vector<std::string> entries;
    int count = build_catalog_list(*s.calc, *s.calc, mode, entries);
    EXPECT_EQ(count, static_cast<int>(entries.size()));
    return entries;
  }
  // Walks the linked lines until the address of the sentinel, which closes the list and holds no
  // line of its own. Each line gives its kind letter, its text and a bar, so a program NEW holding
  // one * reads "LNEW|S*|SEND|".
  static std::string lines(Session& s) {
    std::string out;
    for (const ProgramLine* l = s.calc->program.first(); l != &s.calc->program.sentinel; l = l->next) {
      out += std::string(1, l->kind) + std::string(l->text_view()) + "|";
    }
    return out;
  }
  // Looks for the error tone, 475 for 4 ticks, anywhere in the session so far, not just at the
  // last key.
  static bool tone_sounded(Session& s) {
    for (auto [frequency, ticks] : s.console->tones()) {
      if (frequency == 475 && ticks == 4) return true;
    }
    return false;
  }
};

TEST_F(Catalogs, Cat2GroupsTheLabelsByFileAndTheSeparatorCannotBeChosen) {
  file("PGM/A.PGM", "LMAIN\nN1\nLSUB\nSEND\n");
  file("PGM/b.pgm", "LTEST\nN42\nSEND\n");
  Session s = start(std::string(CAT) + "2");
  EXPECT_EQ(s.text(6, 51, 13), "MAIN         ");
  EXPECT_EQ(s.text(7, 51, 4), "SUB ");
  EXPECT_EQ(s.text(8, 51, 9), "******** ");
  EXPECT_EQ(s.text(9, 51, 5), "TEST ");
  EXPECT_EQ(s.text(PROMPT_ROW, DISPLAY_COL, 26), "{ENTER}=Execute,{ESC}=Exit");
  EXPECT_EQ(static_cast<uint8_t>(s.text(0, 37, 1)[0]), 0xDA);  // the arrows box
  EXPECT_TRUE(s.calc->flag(flag::CATALOG_SHOWN));
  // The list opens on MAIN at row 6, so two Downs pass SUB and land on the separator at row 8.
  Session separator = start(std::string(CAT) + "2{Down}{Down}{Enter}");
  EXPECT_TRUE(tone_sounded(separator));
  EXPECT_TRUE(separator.calc->flag(flag::CATALOG_SHOWN));  // still choosing
  // The refused Enter leaves the selection where it was: one more Down reaches TEST, whose program
  // leaves 42. The program is then named after its file, b, not after the label chosen.
  Session chosen = start(std::string(CAT) + "2{Down}{Down}{Enter}{Down}{Enter}");
  EXPECT_EQ(chosen.x(), 42);
  EXPECT_EQ(chosen.calc->program.name, "b");
  EXPECT_FALSE(chosen.calc->flag(flag::CATALOG_SHOWN));
  EXPECT_EQ(chosen.text(0, 0, 7), "\xDAStack\xC4");  // the left side drawn again
}

TEST_F(Catalogs, Cat1RunsALabelOfTheProgramInMemory) {
  file("PGM/P.PGM", "LP\nN1\nSRTN\nMA\nN7\nSEND\n");
  // Running P first loads it and leaves 1 in X. One Down moves from P to A, so the 7 shows that
  // execution began at the local label.
  Session s = start(std::string("k{F9}P{Enter}") + CAT + "1{Down}{Enter}");
  EXPECT_EQ(s.x(), 7);
  std::vector<std::string> expected = {"P", "A"};
  EXPECT_EQ(list(s, CatalogMode::ProgramLabels), expected);
}

TEST_F(Catalogs, Cat3RunsTheChosenFunctionAndPagesBy34) {
  // Enter with no movement takes entry 0, which is %: 50 * 10 / 100 = 5.
  Session s = start(std::string("50{Enter}10") + CAT + "3{Enter}");
  EXPECT_EQ(s.x(), 5);  // % of 50 and 10
  // A page is two columns of 17. With 200 functions the last page starts at 200 - 34 = 166, where
  // PgDn stays put, as PgUp does at 0. Two PgDn and one PgUp give 0, 34, 68, 34.
  struct Case {
    const char* keys;
    int first;  // the entry at the top of the left column
  } cases[] = {{"", 0},        {"{PgDn}", 34},       {"{PgDn}{PgDn}{PgUp}", 34},
               {"{End}", 166}, {"{End}{PgDn}", 166}, {"{End}{Home}", 0},
               {"{PgUp}", 0}};
  std::vector<std::string> names = list(s, CatalogMode::Functions);
  for (const Case& k : cases) {
    Session p = start(std::string(CAT) + "3" + k.keys);
    std::string shown = names[static_cast<size_t>(k.first)];
    // The extra blank tells a whole name from the start of a longer one: "% " does not match
    // "%CH".
    EXPECT_EQ(p.text(6, 51, static_cast<int>(shown.size()) + 1), shown + " ") << k.keys;
    std::string right = names[static_cast<size_t>(k.first + 17)];
    EXPECT_EQ(p.text(6, 66, static_cast<int>(right.size())), right) << k.keys;
  }
}

TEST_F(Catalogs, TheFunctionCatalogsListTheTwoGroupsInTableOrder) {
  Session s = start("");
  std::vector<std::string> internal = list(s, CatalogMode::Functions);
  ASSERT_EQ(internal.size(), 200u);
  EXPECT_EQ(internal[0], "%");
  EXPECT_EQ(internal[1], "%CH");
  EXPECT_EQ(internal[2], "*");
  std::vector<std::string> interface = list(s, CatalogMode::Interface);
  ASSERT_EQ(interface.size(), 185u);
  EXPECT_EQ(interface[0], "ADROFF");
  auto at = std::find(interface.begin(), interface.end(), "IBSTAT");
  ASSERT_NE(at, interface.end());
  EXPECT_EQ(*(at - 1), "IBSTA");
  EXPECT_EQ(*(at + 1), "IBSTOP");
  // A mode that is none of the catalogs gives an empty list with a count of 0, not -1.
  EXPECT_TRUE(list(s, static_cast<CatalogMode>('z')).empty());
}

// Comparing bytes would put C.Mrg before b.mst and Z.cnv before a.CNV, since capitals have the
// lower codes. The expected lists have them the other way round, each name keeping its own case.
TEST_F(Catalogs, FileListsMatchWithoutCaseSortWithoutCaseAndSkipWhatIsNoFile) {
  for (const char* name : {"MEM/b.mst", "MEM/A.MKY", "MEM/C.Mrg", "MEM/notes.txt", "MEM/X.MS", "CNV/Z.cnv", "CNV/a.CNV",
                           "CNV/README", "NOEXT"}) {
    file(name);
  }
  std::filesystem::create_directory(dir_ + "MEM/D.MST");
  // The extension matches, but a FIFO is no regular file. Opening one to read would normally block
  // until a writer came, so a listing has to pass over it by its type.
  ASSERT_EQ(mkfifo((dir_ + "MEM/E.MST").c_str(), 0600), 0);
  ASSERT_EQ(mkfifo((dir_ + "FIFO").c_str(), 0600), 0);
  Session s = start("");
  EXPECT_EQ(list(s, CatalogMode::MemoryFiles), (std::vector<std::string>{"A.MKY", "b.mst", "C.Mrg"}));
  EXPECT_EQ(list(s, CatalogMode::ConversionTables), (std::vector<std::string>{"a.CNV", "Z.cnv"}));
  // Every name of the utility directory, folders too, with or without an extension.
  EXPECT_EQ(list(s, CatalogMode::UtilityFiles), (std::vector<std::string>{"CNV", "MEM", "NOEXT", "PGM"}));
}

TEST_F(Catalogs, NoFilesAFolderThatIsNotAndOtherCatalogNumbers) {
  Session empty = start(std::string(CAT) + "4");
  EXPECT_NE(empty.text(4).find("No Files!"), std::string::npos);
  Session answered = start(std::string(CAT) + "4{BSpace}");
  EXPECT_FALSE(answered.calc->flag(flag::CATALOG_SHOWN));

  Session s = start("");
  // Access through -> is read-only; edit() gives the writable directories and moves their write
  // count.
  s.calc->dirs.edit().conversion = dir_ + "NOSUCH/";
  std::vector<std::string> entries;
  // The box waits for its answer while the script has no more keys.
  EXPECT_THROW(build_catalog_list(*s.calc, *s.calc, CatalogMode::ConversionTables, entries), ScriptFinished);
  EXPECT_NE(s.text(4).find("Drive/Path Not Valid!"), std::string::npos);
  // The first call was cut off by the exception, so the list is built again. The box comes up a
  // second time, and now a key is there to answer it.
  s.console->add_keys(parse_key_script("{BSpace}").items);
  EXPECT_EQ(build_catalog_list(*s.calc, *s.calc, CatalogMode::ConversionTables, entries), -1);

  for (const char* number : {"7", "0", "9"}) {
    Session other = start(std::string(CAT) + number + "{BSpace}");
    EXPECT_EQ(other.st().message_text, "NONEXISTENT! ") << number;
    EXPECT_TRUE(other.calc->flag(run_flag::ENDED)) << number;
  }
}

// The names were drawn over the key rows of the face and the arrows box at the top, so both places
// are checked. X still 0 shows that no function ran.
TEST_F(Catalogs, EscLeavesTheCatalogAndGivesTheFaceBack) {
  Session s = start(std::string(CAT) + "3{Escape}");
  EXPECT_FALSE(s.calc->flag(flag::CATALOG_SHOWN));
  EXPECT_EQ(s.text(6, 49, 5), "A  \xE4+");
  EXPECT_EQ(s.text(0, 37, 1), " ");
  EXPECT_EQ(s.x(), 0);
}

TEST_F(Catalogs, InProgramModeCatActsAtOnceAndIsNeverRecorded) {
  // Both ways of keying CAT are used: shifted ENTER itself, then its letter. Two Downs from % pass
  // %CH and reach *, the one line recorded. CAT 7 only brings up a message, which the BSpace
  // answers.
  Session s = start("{F7}{F9}NEW{Enter}{F10}{Enter}3{Down}{Down}{Enter}{F10}n7{BSpace}");
  EXPECT_EQ(lines(s), "LNEW|S*|SEND|");  // the chosen function is recorded, CAT is not
  EXPECT_TRUE(s.calc->flag(flag::PRGM));
  EXPECT_EQ(s.console->lock_byte() & LOCK_NUM, 0);  // Num Lock switched off
}

TEST_F(Catalogs, TheSystemMenuShowsACatalogAsPagesOfNames) {
  file("CNV/LENGTH.CNV");
  file("CNV/MASS.CNV");
  // Here the names start at column 1, in the work area on the left, and not at column 51 over the
  // face.
  Session s = start("{F5}cc");
  EXPECT_EQ(s.text(7, 1, 13), "LENGTH.CNV   ");
  EXPECT_EQ(s.text(8, 1, 8), "MASS.CNV");
  EXPECT_FALSE(s.calc->flag(flag::CATALOG_SHOWN));  // no arrows box in the menu
}

}  // namespace
}  // namespace korvane::testing
