// The colour setup screen: the role labels and the status table, what each
// menu stores, and a changed colour reaching the screen and the saved file.
#include "dialogs/colour_setup.h"

#include <gtest/gtest.h>

#include <string>

#include "app/calculator.h"
#include "console/headless_console.h"
#include "storage/options.h"
#include "tests/files/start_dir_fixture.h"

namespace korvane {
namespace {

using testing::run_keys;
using testing::Session;

TEST(ColourSetup, LabelsEndAtColumnNineteenBesideTheStatusTable) {
  Session run = run_keys("{F5}oc");
  EXPECT_EQ(run.text(5, 0, 46), std::string(19, '\xC4') + " STATUS " + std::string(19, '\xC4'));
  EXPECT_EQ(run.text(6, 21, 20),
            "\xC4MONO\xC4   \xC4\xC4\xC4"
            "COLOR\xC4\xC4\xC4");
  // The defaults, role by role: the label, then the monochrome and colour names.
  const char* rows[16][2] = {
      {"Background:", "Black    Black"},
      {"Calculator Border:", "Normal   Light Cyan"},
      {"Calculator Char:", "Reverse  ???"},
      {"Calculator Keys:", "Bright   Green"},
      {"Calculator Key Hit:", "Reverse  ???"},
      {"Flag ON:", "Bright   Light Red"},
      {"Flag OFF:", "Normal   White"},
      {"Other Borders:", "Normal   White"},
      {"Other Border Chars:", "Bright   Light Green"},
      {"Annunciators:", "Reverse  Magenta"},
      {"Stack/Register Data:", "Normal   Yellow"},
      {"Messages:", "Bright   White"},
      {"Errors:", "Bright   Red"},
      {"Function Keys:", "Bright   Light Red"},
      {"Highattr Background:", "Black    Red"},
      {"Highattr Foreground:", "Reverse  Yellow"},
  };
  for (int k = 0; k < 16; ++k) {
    std::string label = rows[k][0];
    std::string line = rows[k][1];
    line.resize(24, ' ');
    EXPECT_EQ(run.text(7 + k, 0, 20), std::string(20 - label.size(), ' ') + label) << k;
    EXPECT_EQ(run.text(7 + k, 21, 24), line) << k;
  }
}

TEST(ColourSetup, StatusLinesNameAnyByte) {
  const struct {
    uint8_t mono, colour;
    const char* line;
  } cases[] = {
      {0x00, 0x00, "Black    Black          "}, {0x07, 0x0D, "Normal   Light Magenta  "},
      {0x0F, 0x0F, "Bright   White          "}, {0x70, 0x10, "Reverse  ???            "},
      {0x42, 0x0D, "NULL      Light Magenta "}, {0xFF, 0xFF, "NULL      ???           "},
  };
  for (const auto& k : cases) EXPECT_EQ(colour_status_line(k.mono, k.colour), k.line) << k.line;
}

struct ChoiceCase {
  const char* keys;
  int byte;       // the index into the working roles: 2 * role, + 1 for the colour byte
  uint8_t value;  // what it holds afterwards
  size_t tones;
};

TEST(ColourSetup, EachMenuStoresItsChoiceInItsColumn) {
  const ChoiceCase cases[] = {
      {"{F5}occbb", 3, 0x01, 0},   // Calculator Border, colour: Blue
      {"{F5}occpo", 31, 0x0E, 0},  // Highattr Foreground, colour: Yellow
      {"{F5}occbp", 3, 0x0F, 0},
      {"{F5}ocmbc", 2, 0x70, 0},  // Calculator Border, mono: Reverse
      {"{F5}ocmdd", 6, 0x00, 0},  // Calculator Keys, mono: Black
      {"{F5}ocmda", 6, 0x07, 0},
      // Background in either column is the colour column's byte; I to P are bright.
      {"{F5}occab", 1, 0x01, 0},
      {"{F5}ocmab", 1, 0x01, 0},
      {"{F5}ocmab", 0, 0x00, 0},
      {"{F5}occaj", 1, 0x09, 0},
      {"{F5}occap", 1, 0x0F, 0},
      // Quit stores nothing; other keys sound the error tone and store nothing.
      {"{F5}occbq", 3, 0x0B, 0},
      {"{F5}occb{Esc}", 3, 0x0B, 0},
      {"{F5}ocmbe", 2, 0x07, 1},
      {"{F5}occaq", 1, 0x00, 0},
      {"{F5}occa1", 1, 0x00, 1},
  };
  for (const ChoiceCase& k : cases) {
    Session run = run_keys(k.keys);
    EXPECT_EQ(run.calc->role_values[k.byte], k.value) << k.keys;
    EXPECT_EQ(run.console->tones().size(), k.tones) << k.keys;
  }
}

TEST(ColourSetup, AChoiceRedrawsTheStatusTableAndAsksForTheNextElement) {
  Session run = run_keys("{F5}occbbab");
  EXPECT_EQ(run.text(8, 21, 24), "Normal   Blue           ");
  EXPECT_EQ(run.text(7, 21, 24), "Black    Blue           ");
  EXPECT_EQ(run.text(2, 1, 37), "A B C D E F G H I J K L M N O P  QUIT");
}

TEST(ColourSetup, TheScreenTakesTheColoursOnlyWhenTheSetupIsLeft) {
  Session inside = run_keys("{F5}occab");
  EXPECT_EQ(inside.calc->colours[Role::Background], 0x00);
  Session left = run_keys("{F5}occabqq");
  const Calculator& c = *left.calc;
  EXPECT_EQ(c.colours[Role::Background], 0x10);
  EXPECT_EQ(c.colours.highattr, 0x4E);  // no Background term
  // Back in the main menu, the work area cleared in the new Background.
  EXPECT_EQ(left.text(2, 1, 37), "Catalog  Print  Memory  Options  Quit");
  EXPECT_EQ(left.text(10, 0, 40), std::string(40, ' '));
  EXPECT_EQ(left.screen().at(10, 0).attr, 0x10);
  Session out = run_keys("{F5}occabqqq");
  EXPECT_EQ(out.screen().at(6, 57).attr, 0x12);  // a key caption: green on blue
  EXPECT_EQ(out.screen().at(1, 60).attr, 0x1F);  // the display line: Messages on blue
  EXPECT_EQ(out.screen().at(5, 40).attr, 0x10);  // a cell nothing draws: the Background
}

TEST(ColourSetup, TheFixedSetOfSlashBIgnoresTheRoles) {
  Session run = run_keys("{F5}occabqqq", {"/X", "/B"});
  EXPECT_EQ(run.calc->role_values[1], 0x01);
  EXPECT_EQ(run.calc->colours[Role::Background], 0x00);
  EXPECT_EQ(run.calc->colours.default_colour, 0x0F);
}

TEST(ColourSetup, AMonochromeDisplayUsesTheMonochromeColumn) {
  HeadlessConsole console({}, HeadlessConsole::default_start(), false);
  Calculator c(console, Settings{});
  load_start_options(c, c);
  EXPECT_EQ(c.colours[Role::CalculatorKeys], 0x0F);
  EXPECT_EQ(c.colours[Role::Annunciators], 0x70);
  EXPECT_EQ(c.colours.highattr, 0x70);
}

class ColourFile : public testing::StartDirTest {};

TEST_F(ColourFile, AChangedColourReachesTheSavedFileAndTheNextStart) {
  start("{F5}occcbqqosyq");  // Calculator Characters: Blue; save
  std::string bytes = read_bytes(options_file());
  ASSERT_EQ(bytes.size(), 396u);
  EXPECT_EQ(bytes[364 + 2 * 2 + 1], 0x01);
  EXPECT_EQ(bytes[364 + 2 * 2], 0x70);  // its monochrome byte as it was
  Session next = start("");
  EXPECT_EQ(next.calc->colours[Role::CalculatorCharacters], 0x01);
  EXPECT_EQ(next.screen().at(6, 49).attr, 0x01);  // the key letter A of the face
}

}  // namespace
}  // namespace korvane
