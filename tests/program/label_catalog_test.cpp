// The global label catalog: the labels it takes from the lines of every
// program file, what it shows while it builds, and a file it cannot read.
#include "storage/label_catalog.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "app/calculator.h"
#include "machine/messages.h"
#include "program/program_fixture.h"
#include "screen/face.h"

namespace korvane::testing {
namespace {

using LabelCatalogTest = ProgramFixture;

TEST_F(LabelCatalogTest, TheCatalogSkipsBlanksBeforeALabel) {
  program("SPACED", "L \tSPACED\t;the label after blanks\nN1\nL  SECOND ;x\nN2\nSEND\n");
  const LabelEntry* first = find_catalog_label(c().label_catalog, "SPACED");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->line, 1);
  const LabelEntry* second = find_catalog_label(c().label_catalog, "SECOND");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->line, 3);
  run_.keys("k{F9}SECOND{Enter}");
  EXPECT_EQ(c().program.name, "SPACED");
  EXPECT_EQ(run_.x(), 2);
}

TEST_F(LabelCatalogTest, AFileThatCannotBeReadEmptiesTheCatalog) {
  write_file("GOOD.PGM", "LGOOD\nSEND\n");
  ASSERT_EQ(symlink(path("GONE").c_str(), path("BROKEN.PGM").c_str()), 0);
  // The box of the file that cannot be opened comes up while the prompt line
  // shows "Building CATALOG2"; the box covers it up to column 60.
  EXPECT_THROW(build_label_catalog(c(), c()), ScriptFinished);
  EXPECT_EQ(run_.text(PROMPT_ROW, 61, 7), "ATALOG2");
  keys("{BSpace}{BSpace}");
  build_label_catalog(c(), c());
  EXPECT_TRUE(c().label_catalog->entries.empty());
  EXPECT_EQ(c().st.message_text, "CAT2 CREATE ERROR!");
  EXPECT_EQ(run_.text(PROMPT_ROW, DISPLAY_COL, 17), std::string(17, ' '));
  // Once the file is gone, the next build lists the other file again.
  std::filesystem::remove(path("BROKEN.PGM"));
  build_label_catalog(c(), c());
  EXPECT_NE(find_catalog_label(c().label_catalog, "GOOD"), nullptr);
}

}  // namespace
}  // namespace korvane::testing
