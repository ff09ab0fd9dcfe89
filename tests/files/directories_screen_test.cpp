// The FileSpecs screen: its labels and values, the five fields edited in turn,
// Esc keeping every edit, a path longer than the field, and the label catalog
// rebuilt from the program directory it leaves.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/calculator.h"
#include "storage/label_catalog.h"
#include "support/headless.h"

namespace korvane {
namespace {

using Session = testing::Run;
using testing::run_keys;

// F5 opens the main menu, o picks Options and f the screen itself. The tests append their own keys
// to this.
constexpr const char* FILESPECS = "{F5}of";
// Each label is 22 characters wide, blanks in front included, so the colons line up. Read from
// column 1 it ends at column 22, and the value starts at column 24.
constexpr const char* LABELS[5] = {"   Utility Directory: ", "Conversion Directory: ", "   Program Directory: ",
                                   "    Memory Directory: ", "     Print Directory: "};

// Makes the text exactly as wide as the stretch of screen it is compared with: short text gains
// blanks, longer text is cut.
std::string padded(std::string text, size_t width) {
  text.resize(width, ' ');
  return text;
}

TEST(FileSpecs, ShowsTheFiveDirectoriesAndEditsTheFirst) {
  Session run = run_keys(FILESPECS);
  const Calculator& c = *run.calc;
  EXPECT_EQ(run.text(2, 1, 62), "Press {ESC} to Exit, {F10} to Restore Data, {F2} to Erase Data");
  EXPECT_EQ(run.screen().at(2, 1).attr, c.colours[Role::Messages]);
  const std::string values[5] = {c.dirs->utility, c.dirs->conversion, c.dirs->program, c.dirs->memory, c.dirs->print};
  // The fields stand on every second row, 7 to 15. A value shows its first 55 characters at most,
  // and the rest of the field must be blank.
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(run.text(7 + 2 * i, 1, 22), LABELS[i]) << i;
    EXPECT_EQ(run.text(7 + 2 * i, 24, 55), padded(values[i].substr(0, 55), 55)) << i;
  }
  EXPECT_EQ(run.screen().at(7, 24).attr, c.colours.highattr);  // the field being edited
  EXPECT_EQ(run.screen().at(9, 24).attr, c.colours.default_colour);
  EXPECT_TRUE(run.screen().cursor_visible());
  EXPECT_EQ(run.screen().cursor_row(), 7);
  EXPECT_EQ(run.screen().cursor_col(), 24);
}

// Up moves forward like the others, not back. Five presses return to row 7 and the sixth reaches
// row 9 again.
TEST(FileSpecs, EnterAndTheCursorKeysGoToTheNextFieldAndCycle) {
  for (const char* key : {"{Enter}", "{Down}", "{Up}", "{PgDn}"}) {
    for (int presses = 0; presses <= 6; ++presses) {
      std::string keys = FILESPECS;
      for (int i = 0; i < presses; ++i) keys += key;
      Session run = run_keys(keys);
      EXPECT_EQ(run.screen().cursor_row(), 7 + 2 * (presses % 5)) << key << presses;
      EXPECT_EQ(run.screen().at(7 + 2 * (presses % 5), 24).attr, run.calc->colours.highattr);
    }
  }
}

TEST(FileSpecs, EscEndsTheScreenWithEveryEditKept) {
  // One Enter reaches the conversion field, two more pass the program field unedited and stop at
  // memory. A stored path has its backslash turned into a slash and a closing slash added.
  Session run = run_keys(std::string(FILESPECS) + "{Enter}{F2}/tmp/cnv{Enter}{Enter}{F2}/tmp/mem\\sub{Esc}");
  const Calculator& c = *run.calc;
  EXPECT_EQ(c.dirs->conversion, "/tmp/cnv/");
  EXPECT_EQ(c.dirs->memory, "/tmp/mem/sub/");  // the one Esc ended is stored too
  EXPECT_EQ(c.dirs->utility, c.start_dir);
  // The screen is cleared and the main menu asked again.
  EXPECT_FALSE(run.screen().cursor_visible());
  EXPECT_EQ(run.text(2, 1, 78), padded("Catalog  Print  Memory  Options  Quit", 78));
  for (int row = 5; row < 25; ++row) EXPECT_EQ(run.text(row, 0, 50), std::string(50, ' ')) << row;
}

TEST(FileSpecs, F10RestoresAndF2ErasesTheField) {
  Session restored = run_keys(std::string(FILESPECS) + "{F2}xyz{F10}{Esc}");
  EXPECT_EQ(restored.calc->dirs->utility, restored.calc->start_dir);
  // The closing slash is added to an emptied field too, which leaves "/" and not an empty path.
  Session erased = run_keys(std::string(FILESPECS) + "{F2}{Esc}");
  EXPECT_EQ(erased.calc->dirs->utility, "/");
}

TEST(FileSpecs, APathLongerThanTheFieldIsKeptWhole) {
  Session run = run_keys("");
  const std::string deep = "/" + std::string(60, 'd') + "/" + std::string(30, 'e') + "/";
  run.calc->dirs.edit().memory = deep;
  // Four Enters pass through the memory field without editing it. The path has 93 characters and
  // the field shows 55, so storing only the visible part would lose the end.
  run.keys(std::string(FILESPECS) + "{Enter}{Enter}{Enter}{Enter}{Esc}");
  EXPECT_EQ(run.calc->dirs->memory, deep);
  // End must go to the end of the whole path, not of the visible part: the backspace takes the
  // closing slash, f follows the last e, and leaving the field adds the slash again.
  run.keys(std::string(FILESPECS) + "{Enter}{Enter}{Enter}{End}{BSpace}f{Esc}");
  EXPECT_EQ(run.calc->dirs->memory, deep.substr(0, deep.size() - 1) + "f/");
}

TEST(FileSpecs, LeavingRebuildsTheLabelCatalogFromTheProgramDirectory) {
  // A writable array, because mkdtemp puts the name it chose in place of the X's.
  char pattern[] = "/tmp/korvane_specs_XXXXXX";
  std::string dir = mkdtemp(pattern);
  // The unnamed stream is closed at the end of this statement, so the program is complete on disk
  // before the screen is left and the catalog rebuilt.
  std::ofstream(dir + "/ELSE.PGM", std::ios::binary) << "LELSE\r\nN7\r\nSEND\r\n";
  Session run = run_keys(std::string(FILESPECS) + "{Enter}{Enter}{F2}" + dir + "{Esc}");
  const LabelEntry* label = find_catalog_label(run.calc->label_catalog, "ELSE");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->file, "ELSE.PGM");
  EXPECT_EQ(run.calc->dirs->program, dir + "/");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace korvane
