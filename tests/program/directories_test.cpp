// The five directories: their defaults, the DIR functions that set them from
// ALPHA (DIRPGM rebuilding the label catalog), and the directory check.
#include "storage/directories.h"
#include "memory/directory_functions.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/calculator.h"
#include "program/program_fixture.h"
#include "storage/label_catalog.h"

namespace korvane::testing {
namespace {

class DirectoriesTest : public ProgramFixture {};

TEST_F(DirectoriesTest, DefaultsHangOffTheStartDirectory) {
  Directories d = default_directories("/calc");
  EXPECT_EQ(d.utility, "/calc/");
  EXPECT_EQ(d.conversion, "/calc/CNV/");
  EXPECT_EQ(d.program, "/calc/PGM/");
  EXPECT_EQ(d.memory, "/calc/MEM/");
  EXPECT_EQ(d.print, "/calc/");
  EXPECT_EQ(default_directories("/").program, "/PGM/");
}

TEST_F(DirectoriesTest, AlphaBecomesTheDirectoryWithOneTrailingSlash) {
  struct Case {
    void (*function)(Machine&, Host&);
    std::string Directories::*field;
  } cases[] = {
      {DIRCNV, &Directories::conversion}, {DIRPGM, &Directories::program}, {DIRMEM, &Directories::memory},
      {DIRPRT, &Directories::print},      {DIRUTL, &Directories::utility},
  };
  std::filesystem::create_directory(path("DATA"));
  for (const Case& k : cases) {
    for (const std::string& alpha : {path("DATA"), path("DATA/")}) {
      c().st.alpha = alpha;
      c().st.stack_lift = false;
      k.function(c(), c());
      EXPECT_EQ((*c().dirs).*k.field, path("DATA/")) << alpha;
      EXPECT_TRUE(c().st.stack_lift);
    }
  }
}

TEST_F(DirectoriesTest, DirpgmRebuildsTheLabelCatalog) {
  std::filesystem::create_directory(path("OTHER"));
  std::ofstream(path("OTHER/SUB.PGM"), std::ios::binary) << "LSUB\r\nN9\r\nSEND\r\n";
  EXPECT_EQ(find_catalog_label(c().label_catalog, "SUB"), nullptr);
  c().st.alpha = path("OTHER");
  DIRPGM(c(), c());
  const LabelEntry* sub = find_catalog_label(c().label_catalog, "SUB");
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(sub->file, "SUB.PGM");
  run_.keys("k{F9}SUB{Enter}");
  EXPECT_EQ(run_.x(), 9);
  // A directory that does not exist: the path check's box, no other
  // message, and a catalog without labels.
  c().st.message_text.clear();
  c().st.alpha = path("NOSUCH");
  keys("{BSpace}");
  DIRPGM(c(), c());
  EXPECT_TRUE(c().label_catalog->entries.empty());
  EXPECT_TRUE(c().st.message_text.empty());
}

TEST_F(DirectoriesTest, CheckDirectoryNamesAMissingDirectoryAndStaysPut) {
  char before[4096];
  ASSERT_NE(getcwd(before, sizeof before), nullptr);
  std::string existing = dir_ + "/  ";
  EXPECT_TRUE(check_directory(c(), existing));
  EXPECT_EQ(existing, dir_ + "/");  // trailing blanks cut from the caller's text
  keys("{BSpace}");
  std::string missing = path("NOSUCH/");
  EXPECT_FALSE(check_directory(c(), missing));
  EXPECT_FALSE(run_.console->poll_event());  // the box took the Backspace
  char after[4096];
  ASSERT_NE(getcwd(after, sizeof after), nullptr);
  EXPECT_STREQ(before, after);
}

}  // namespace
}  // namespace korvane::testing
