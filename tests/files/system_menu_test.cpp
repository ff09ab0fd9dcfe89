// The system menus as a user walks them: each menu's text, legend and
// highlight, Left and Right with their wrap, letters, digits, Enter, clicks,
// the error tone, Esc back to the menu above and out to the calculator, Num
// Lock, and the calculator screen given back.
#include "dialogs/system_menu.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "app/calculator.h"
#include "support/headless.h"

namespace korvane {
namespace {

using Session = testing::Run;
using testing::run_keys;

// Each test feeds a string of keys to a fresh headless calculator and reads the screen, the tones
// and the lock byte afterwards. The menu line is read on row 2, the legend of the highlighted item
// on row 3, and the list of all legends from column 50 down. menus() holds the expected text and
// legends, and items() derives from the text the columns where highlights are looked for, so texts
// and legends must agree in number and order. The walking tests use WalkCase rows, which name only
// the menu reached at the end.
constexpr std::string_view RETURN = "Return To Previous Menu";
constexpr std::string_view MAIN_TEXT = "Catalog  Print  Memory  Options  Quit";

// One menu with the keys that open it. The legends stand in the order of the items in text, as the
// tests pair them by index.
struct MenuCase {
  const char* keys;  // from the calculator to the menu
  std::string_view text;
  std::vector<std::string_view> legends;
};

// Every menu and question, written out apart from the code's tables.
const std::vector<MenuCase>& menus() {
  static const std::vector<MenuCase> cases = {
      {"{F5}",
       MAIN_TEXT,
       {"Catalog of Files", "Print Parameters", "Memory Management", "Options File Management",
        "Return To Calculator"}},
      {"{F5}c",
       "All  Programs  Conversion  Memory  Internal_Functions  Quit",
       {"Display ALL Files", "Display Programs", "Display Conversion Tables", "Display Saved Memory",
        "Display Internal Functions", RETURN}},
      {"{F5}p",
       "ON/OFF  To_File 1 2 3 Quit",
       {"Toggle Print Enable Flag", "Redirect Output To File", "Send Output to LPT1", "Send Output to LPT2",
        "Send Output to LPT3", RETURN}},
      {"{F5}m",
       "QUIT  Dump  Restore  Initialize",
       {RETURN, "Save Memory to Disk", "Load Memory From Disk", "Initialize All Memory"}},
      {"{F5}md", "QUIT  File  Printer", {RETURN, "Save Memory To Disk", "Print Memory On Printer"}},
      {"{F5}mr", "No  Yes", {"Do Not Restore", "Restore Stack & Registers"}},
      {"{F5}mi", "No  Yes", {"Do Not Reset", "Reset Stack & Registers"}},
      {"{F5}o",
       "QUIT  Colors  FileSpecs  Load  Save",
       {RETURN, "Change Screen Colors", "Enter File Specs", "Load Options From Disk", "Save Options To Disk"}},
      {"{F5}ol", "No  Yes", {"Do Not Load Options", "Load Options From Disk"}},
      {"{F5}os", "No  Yes", {"Do Not Save Options", "Save Options To Disk"}},
      {"{F5}oc", "Monochrome  Color  Quit", {"Change Mono Attributes", "Change Color Attributes", RETURN}},
      {"{F5}occ",
       "A B C D E F G H I J K L M N O P  QUIT",
       {"Background", "Calculator Border", "Calculator Characters", "Calculator Keys", "Calculator Key Pressed",
        "Flag ON", "Flag OFF", "Other Borders", "Other Border Characters", "Annunciators", "Stack/Registers",
        "Messages", "Errors", "Function Keys", "Highattr Background", "Highattr Foreground", RETURN}},
      {"{F5}ocmb", "A B C D QUIT", {"Normal", "Bright", "Reverse", "Black", RETURN}},
      {"{F5}occb",
       "A B C D E F G H I J K L M N O P  QUIT",
       {"Black", "Blue", "Green", "Cyan", "Red", "Magenta", "Brown", "Light Grey", "Dark Grey", "Light Blue",
        "Light Green", "Light Cyan", "Light Red", "Light Magenta", "Yellow", "White", RETURN}},
      {"{F5}ocma",
       "A B C D E F G H  QUIT",
       {"Black", "Blue", "Green", "Cyan", "Red", "Magenta", "Brown", "Light Grey", RETURN}},
  };
  return cases;
}

// The start column and the letter of each item of a menu text.
std::vector<std::pair<int, char>> items(std::string_view text) {
  // An item starts at a character other than a space that follows a space or begins the text, so
  // ON/OFF and To_File count as one item each. The 1 added is for the frame in column 0: in
  // MAIN_TEXT, Print is at index 9 and so starts in column 10.
  std::vector<std::pair<int, char>> out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != ' ' && (i == 0 || text[i - 1] == ' ')) out.push_back({1 + static_cast<int>(i), text[i]});
  }
  return out;
}

std::string padded(std::string_view text, size_t width) {
  std::string s(text);
  // A text longer than width is cut, not left whole, so callers must pass a width that holds the
  // text they expect.
  s.resize(width, ' ');
  return s;
}

std::string repeat(std::string_view key, size_t n) {
  std::string s;
  // The key is a whole string, as it may be a token such as {Right} or a frame character of
  // several UTF-8 bytes.
  for (size_t i = 0; i < n; ++i) s += key;
  return s;
}

TEST(SystemMenu, TheTitleAndTheFrameSurroundTheMenuLine) {
  Session run = run_keys("{F5}");
  EXPECT_TRUE(run.calc->menu_active);
  EXPECT_EQ(run.text(0), padded(std::string(23, ' ') + "QUELLMARK CALC CO. SYSTEM OPTIONS", 80));
  // Two corners and 78 line characters fill the 80 columns. This row is compared as UTF-8, while
  // text() below gives single bytes such as \xB3 for the vertical line.
  EXPECT_EQ(run.screen().row_utf8(1), "╒" + repeat("═", 78) + "╕");
  EXPECT_EQ(run.screen().row_utf8(4), "└" + repeat("─", 78) + "┘");
  for (int row : {2, 3}) {
    EXPECT_EQ(run.text(row, 0, 1), "\xB3");
    EXPECT_EQ(run.text(row, 79, 1), "\xB3");
  }
  const Calculator& c = *run.calc;
  EXPECT_EQ(run.screen().at(0, 23).attr, c.colours[Role::Messages]);
  EXPECT_EQ(run.screen().at(1, 40).attr, c.colours[Role::OtherBorders]);
  EXPECT_FALSE(run.screen().cursor_visible());
  // Nothing of the calculator is left: the work area is blank.
  for (int row = 5; row < 25; ++row) EXPECT_EQ(run.text(row, 0, 50), std::string(50, ' ')) << row;
}

TEST(SystemMenu, EachMenuShowsItsTextLegendAndFirstItemHighlighted) {
  for (const MenuCase& m : menus()) {
    Session run = run_keys(m.keys);
    const Calculator& c = *run.calc;
    EXPECT_EQ(run.text(2, 1, static_cast<int>(m.text.size())), m.text) << m.keys;
    EXPECT_EQ(run.text(3, 1, 40), padded(m.legends[0], 40)) << m.keys;
    auto its = items(m.text);
    // Stops the test before the loops below could index past the end of legends.
    ASSERT_EQ(its.size(), m.legends.size()) << m.keys;
    EXPECT_EQ(run.screen().at(2, its[0].first).attr, c.colours.highattr) << m.keys;
    EXPECT_EQ(run.screen().at(2, its[1].first).attr, c.colours.default_colour) << m.keys;
    // 11 line characters, the 8 of the heading and 11 more make the full width of 30.
    EXPECT_EQ(run.text(5, 50, 30), std::string(11, '\xC4') + " LEGEND " + std::string(11, '\xC4')) << m.keys;
    for (size_t i = 0; i < its.size(); ++i) {
      // The list begins on row 7. The longest menus have 17 items and fill rows 7 to 23, which
      // leaves row 24 for the blank-line check after the loop.
      int row = 7 + static_cast<int>(i);
      // Upper case because some items, such as those of the internal lists, are written with
      // letters as they stand in the text while the legend shows a capital.
      std::string letter(1, static_cast<char>(std::toupper(its[i].second)));
      EXPECT_EQ(run.text(row, 50, 30), padded(letter + "=" + std::string(m.legends[i]), 30)) << m.keys << " " << i;
      // The letter and the = after it have different colours, so the two columns are checked
      // separately.
      EXPECT_EQ(run.screen().at(row, 50).attr, c.colours[Role::Messages]);
      EXPECT_EQ(run.screen().at(row, 51).attr, c.colours[Role::CalculatorKeys]);
    }
    // The row below the last legend must be blank, which catches an entry too many or one left
    // from a longer menu.
    EXPECT_EQ(run.text(7 + static_cast<int>(its.size()), 50, 30), std::string(30, ' ')) << m.keys;
  }
}

TEST(SystemMenu, RightAndLeftMoveTheHighlightAndWrap) {
  for (const MenuCase& m : menus()) {
    auto its = items(m.text);
    size_t n = its.size();
    // Step 0 is the highlight on opening, and step n must come back to it after a full round.
    for (size_t step = 0; step <= n; ++step) {
      for (bool right : {true, false}) {
        Session run = run_keys(m.keys + repeat(right ? "{Right}" : "{Left}", step));
        // Left counts down from item 0: with n = 5, one step gives (5 - 1) % 5 = 4, the last item.
        // The outer % n turns the 5 of a full round back into 0.
        size_t at = right ? step % n : (n - step % n) % n;
        EXPECT_EQ(run.text(3, 1, 40), padded(m.legends[at], 40)) << m.keys << " step " << step;
        EXPECT_EQ(run.screen().at(2, its[at].first).attr, run.calc->colours.highattr) << m.keys;
        if (n > 1) {
          // The neighbour must have the default colour, so that a highlight not cleared after a
          // move is noticed.
          EXPECT_EQ(run.screen().at(2, its[(at + 1) % n].first).attr, run.calc->colours.default_colour);
        }
        EXPECT_TRUE(run.console->tones().empty()) << m.keys;
      }
    }
  }
}

// The keys and the menu they should end in; the test that uses the row decides whether a tone is
// expected on the way.
struct WalkCase {
  const char* keys;
  std::string_view shown;  // the menu text on row 2 afterwards
};

TEST(SystemMenu, LettersEnterAndClicksChooseEscGoesBack) {
  const WalkCase cases[] = {
      // Letters in either case, Enter on the highlight, a click on an item.
      {"{F5}O", "QUIT  Colors  FileSpecs  Load  Save"},
      {"{F5}{Right}{Right}{Right}{Enter}", "QUIT  Colors  FileSpecs  Load  Save"},
      {"{F5}{click 2 18}", "QUIT  Dump  Restore  Initialize"},
      {"{F5}{click 2 8}", MAIN_TEXT},    // between two items: nothing
      {"{F5}{click 12 60}", MAIN_TEXT},  // off the menu line: nothing
      {"{F5}o{click 2 8}", "Monochrome  Color  Quit"},
      // Esc is Q: back to the menu above.
      {"{F5}c{Esc}", MAIN_TEXT},
      {"{F5}p{Esc}", MAIN_TEXT},
      {"{F5}m{Esc}", MAIN_TEXT},
      {"{F5}md{Esc}", "QUIT  Dump  Restore  Initialize"},
      {"{F5}mr{Esc}", "QUIT  Dump  Restore  Initialize"},
      {"{F5}min", "QUIT  Dump  Restore  Initialize"},
      {"{F5}o{Esc}", MAIN_TEXT},
      {"{F5}ol{Esc}", MAIN_TEXT},
      {"{F5}osn", MAIN_TEXT},
      {"{F5}oc{Esc}", MAIN_TEXT},
      {"{F5}occ{Esc}", "Monochrome  Color  Quit"},
      {"{F5}occb{Esc}", "A B C D E F G H I J K L M N O P  QUIT"},
      {"{F5}ocma{Esc}", "A B C D E F G H I J K L M N O P  QUIT"},
      // After a choice the menu the table names.
      {"{F5}p2", MAIN_TEXT},
      {"{F5}occbb", "A B C D E F G H I J K L M N O P  QUIT"},
  };
  for (const WalkCase& k : cases) {
    Session run = run_keys(k.keys);
    EXPECT_TRUE(run.calc->menu_active) << k.keys;
    // The text is padded to the whole inside of the frame, so remains of a longer menu behind a
    // shorter one fail the comparison.
    EXPECT_EQ(run.text(2, 1, 78), padded(k.shown, 78)) << k.keys;
    EXPECT_TRUE(run.console->tones().empty()) << k.keys;
  }
}

TEST(SystemMenu, AKeyThatIsNoItemSoundsTheErrorToneAndTheMenuStays) {
  // The keys tried include letters, digits and a function key. A digit is no error in itself: 2
  // chooses a port in the print menu, but 4 matches no item there.
  const WalkCase cases[] = {
      {"{F5}x", MAIN_TEXT},
      {"{F5}5", MAIN_TEXT},
      {"{F5}{F1}", MAIN_TEXT},
      {"{F5}px", "ON/OFF  To_File 1 2 3 Quit"},
      {"{F5}p4", "ON/OFF  To_File 1 2 3 Quit"},
      {"{F5}osa", "No  Yes"},
      {"{F5}occ1", "A B C D E F G H I J K L M N O P  QUIT"},
      {"{F5}ocmbe", "A B C D QUIT"},
      {"{F5}occbz", "A B C D E F G H I J K L M N O P  QUIT"},
  };
  for (const WalkCase& k : cases) {
    Session run = run_keys(k.keys);
    // The list is compared whole, so a wrong key must sound exactly one tone.
    EXPECT_EQ(run.console->tones(), (std::vector<std::pair<int, int>>{{475, 4}})) << k.keys;
    EXPECT_EQ(run.text(2, 1, 78), padded(k.shown, 78)) << k.keys;
  }
}

TEST(SystemMenu, QuitGivesTheCalculatorBackWithNumLockOn) {
  // The same entry without a visit to the menu, as the measure of what the screen must look like
  // afterwards.
  const Session before = run_keys("12{Enter}");
  // Four ways out: Esc, the letter, a click on Quit, which starts in column 34, and Left with
  // Enter. The last works only if the main menu reopens with its first item highlighted, since
  // Left then wraps to Quit; from Options it would reach Memory.
  for (const char* keys : {"{F5}{Esc}", "{F5}q", "{F5}{click 2 34}", "{F5}o{Esc}{Left}{Enter}"}) {
    Session run = run_keys(std::string("12{Enter}") + keys);
    const Calculator& c = *run.calc;
    EXPECT_FALSE(c.menu_active) << keys;
    EXPECT_EQ(run.text(0, 0, 6), "\xDAStack") << keys;
    EXPECT_EQ(run.text(0, 49, 1), "\xC9") << keys;  // the face's frame
    EXPECT_EQ(run.display(), before.display()) << keys;
    EXPECT_EQ(run.text(24), before.text(24)) << keys;
    EXPECT_TRUE(run.console->lock_byte() & LOCK_NUM) << keys;
    EXPECT_TRUE(run.screen().cursor_visible()) << keys;
    EXPECT_EQ(run.x(), 12);
    EXPECT_TRUE(run.console->tones().empty()) << keys;
  }
}

TEST(SystemMenu, NumLockIsOffWhileTheMenuOwnsTheScreenUnlessSlashN) {
  Session run = run_keys("{F5}");
  EXPECT_FALSE(run.console->lock_byte() & LOCK_NUM);
  // Here the lock is switched by a key first, and with /N the menu must leave it on.
  Session kept = run_keys("{NumLock}{F5}", {"/X", "/N"});
  EXPECT_TRUE(kept.console->lock_byte() & LOCK_NUM);
}

TEST(SystemMenu, AnInterruptLeavesTheMenuForTheCalculator) {
  // The interrupt comes two menus deep and must leave both at once, where Esc would go up by only
  // one.
  Session run = run_keys("{F5}oc{C-c}");
  EXPECT_FALSE(run.calc->menu_active);
  EXPECT_EQ(run.text(0, 49, 1), "\xC9");
  EXPECT_TRUE(run.console->lock_byte() & LOCK_NUM);
}

TEST(SystemMenu, APrinterPortIsChosenByItsDigit) {
  for (int port : {1, 2, 3}) {
    // Choosing a port returns to the main menu, so the q that follows leaves for the calculator.
    Session run = run_keys("{F5}p" + std::to_string(port) + "q");
    // The port is stored from 0 while the device name counts from 1: digit 2 gives port 1 and
    // LPT2.
    EXPECT_EQ(run.calc->print_state.port, port - 1);
    EXPECT_EQ(run.calc->print_state.device_name, "LPT" + std::to_string(port));
  }
}

}  // namespace
}  // namespace korvane
