// The left-side windows cell by cell: the templates, the stack window with
// its highlight, the registers window with its paging, the flag cells, and
// the message and confirmation boxes.
#include <gtest/gtest.h>

#include "app/calculator.h"
#include "screen/windows.h"
#include "tests/screen/direct_calls.h"

namespace korvane {
namespace {

using testing::DirectCalls;

// n counts copies of s and not bytes. A box-drawing character takes three bytes in UTF-8, so
// std::string(n, c) can only build the runs of blanks.
std::string repeat(std::string_view s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// rows and cols give the full extent, which the test uses to look just outside the window. lines
// holds only chosen rows, each written out over the full width.
struct TemplateCase {
  WindowKind kind;
  int rows, cols;
  std::vector<std::pair<int, std::string>> lines;  // row, whole row as UTF-8
};

TEST(WindowTemplates, EachKindHasItsRowsAndSize) {
  // Widths add up in cells. The top of the stack window is 8 cells up to and including the ┬, then
  // 28 lines and a corner, which makes 37.
  const TemplateCase cases[] = {
      {WindowKind::Flags,
       8,
       13,
       {{0, " ┌0123456789┐"},
        {1, " 0" + repeat("∙", 10) + "│"},
        {6, "50" + repeat("∙", 10) + "│"},
        {7, " └Flags─────┘"}}},
      {WindowKind::Stack,
       8,
       37,
       {{0, "┌Stack─┬" + repeat("─", 28) + "┐"},
        {1, "│  X   │" + std::string(28, ' ') + "│"},
        {4, "│  T   │" + std::string(28, ' ') + "│"},
        {5, "│Last X│" + std::string(28, ' ') + "│"},
        {6, "│Alpha │" + std::string(28, ' ') + "│"},
        {7, "└──────┴" + repeat("─", 28) + "┘"}}},
      {WindowKind::Registers,
       16,
       30,
       {{0, "┌Registers" + repeat("─", 19) + "┐"},
        {1, "│" + std::string(28, ' ') + "▒"},
        {2, "│" + std::string(28, ' ') + "↑"},
        {3, "│" + std::string(28, ' ') + "░"},
        {12, "│" + std::string(28, ' ') + "░"},
        {13, "│" + std::string(28, ' ') + "↓"},
        {14, "│" + std::string(28, ' ') + "▒"},
        {15, "└" + repeat("─", 28) + "┘"}}},
      {WindowKind::ProgramEditor,
       20,
       46,
       {{0, "┌Program Editor" + repeat("─", 30) + "┐"},
        {2, "│" + std::string(44, ' ') + "↑"},
        {17, "│" + std::string(44, ' ') + "↓"},
        {18, "│" + std::string(44, ' ') + "▒"},
        {19, "└" + repeat("─", 44) + "┘"}}},
      {WindowKind::CommentEditor,
       3,
       46,
       {{0, "┌Comment Editor" + repeat("─", 30) + "┐"}, {1, "│" + std::string(44, ' ') + "│"}}},
      {WindowKind::MessageBox,
       5,
       36,
       {{0, "╔Message" + repeat("═", 27) + "╗"},
        {3, "║" + std::string(34, ' ') + "║"},
        {4, "╚" + repeat("═", 34) + "╝"}}},
      {WindowKind::ProgramStatus,
       4,
       46,
       {{0, "┌Program Status" + repeat("─", 30) + "┐"},
        {1, "│ LBL:          Prev. Pgm:                   │"},
        {2, "│ Curr. Line:           Last Line:           │"},
        {3, "└" + repeat("─", 44) + "┘"}}},
      {WindowKind::KeyHelp,
       7,
       11,
       {{0, "┌─────┬───┐"},
        {1, "│ENTER│ESC│"},
        {2, "├─────┴───┤"},
        {3, "│    ↑    │"},
        {4, "│   ← →   │"},
        {5, "│    ↓    │"},
        {6, "└─────────┘"}}},
      {WindowKind::SearchFor, 3, 46, {{0, "┌Search For?" + repeat("─", 33) + "┐"}}},
      {WindowKind::ReplaceWith, 3, 46, {{0, "┌Replace With:" + repeat("─", 31) + "┐"}}},
  };
  for (const auto& t : cases) {
    DirectCalls d;
    // DirectCalls starts with windows already drawn, so the screen is wiped first. Otherwise the
    // cells outside the template would not be the plain blanks the checks below expect.
    d.c().screen.clear_screen();
    draw_window(d.c(), t.kind, 0, 0);
    for (const auto& [row, line] : t.lines) {
      EXPECT_EQ(d.utf8(row, 0, t.cols), line) << static_cast<int>(t.kind) << " row " << row;
    }
    // Nothing beyond the template's extent is touched.
    for (int r = 0; r <= t.rows; ++r) EXPECT_EQ(d.screen().at(r, t.cols), (Cell{' ', 7})) << static_cast<int>(t.kind);
    // The loop above checks the column to the right and, by running to r == t.rows, the corner
    // cell as well. This one checks the row underneath.
    for (int col = 0; col < t.cols; ++col) EXPECT_EQ(d.screen().at(t.rows, col), (Cell{' ', 7}));
  }
}

TEST(WindowTemplates, FrameGlyphsAndLettersTakeTheirRoles) {
  DirectCalls d;
  const auto& colours = d.c().colours;
  // If the two roles had the same colour, the checks below could not tell them apart.
  ASSERT_NE(colours[Role::OtherBorders], colours[Role::OtherBorderCharacters]);
  draw_window(d.c(), WindowKind::Stack, 0, 0);
  EXPECT_EQ(d.attr(0, 0), colours[Role::OtherBorders]);            // ┌
  EXPECT_EQ(d.attr(0, 1), colours[Role::OtherBorderCharacters]);   // S
  EXPECT_EQ(d.attr(1, 3), colours[Role::OtherBorderCharacters]);   // X
  EXPECT_EQ(d.attr(2, 10), colours[Role::OtherBorderCharacters]);  // a blank inside
  // Drawing must leave the current attribute at the default, or text written afterwards would take
  // on the frame's colour.
  EXPECT_EQ(d.c().screen.attr, colours.default_colour);
}

TEST(WindowTemplates, KindSevenDrawsNothing) {
  DirectCalls d;
  // A copy and not a reference, since it has to keep the state from before the call.
  auto before = d.screen().cells();
  draw_window(d.c(), WindowKind::None, 0, 0);
  EXPECT_EQ(d.screen().cells(), before);
}

TEST(WindowTemplates, TheUserFaceIsDrawnInAnyMode) {
  DirectCalls d;
  // The face is chosen by the window kind alone. The flag is clear before the call and must still
  // be clear after it, so drawing neither needs nor changes the mode.
  ASSERT_FALSE(d.c().flag(flag::USER_MODE));
  draw_window(d.c(), WindowKind::UserFace, 0, 49);
  // The window starts at column 49, so column 64 is the sixteenth cell of the template.
  EXPECT_EQ(d.utf8(5, 64, 1), "┬");
  EXPECT_EQ(d.utf8(14, 64, 1), "│");
  EXPECT_EQ(d.utf8(23, 64, 1), "╧");
  EXPECT_EQ(d.attr(5, 64), d.c().colours[Role::CalculatorBorder]);
  EXPECT_FALSE(d.c().flag(flag::USER_MODE));
  draw_window(d.c(), WindowKind::Face, 0, 49);
  EXPECT_EQ(d.utf8(5, 55, 9), "┬─────┬──");
}

// The stack window ---------------------------------------------------------

std::string padded(std::string s, size_t n) {
  // resize pads a short string with blanks and would cut one longer than n. It counts bytes, so it
  // suits plain ASCII text only.
  s.resize(n, ' ');
  return s;
}

// Rows are counted on the screen. With t_top the four registers are listed the other way up, so X
// moves from row 1 to row 4 and T from row 4 to row 1.
struct StackCase {
  bool t_top;
  char touched;
  int highlighted;  // -1 none
  int x_row;
};

TEST(StackWindow, RowsFollowTheStackOrderAndTheLastTouchedLetter) {
  // Last X stays on row 5 in both orders, and a letter that is none of the five shown, such as
  // 'm', highlights nothing.
  const StackCase cases[] = {
      {false, 'x', 1, 1},  {false, 'y', 2, 1}, {false, 'z', 3, 1}, {false, 't', 4, 1}, {false, 'l', 5, 1},
      {false, 'm', -1, 1}, {true, 'x', 4, 4},  {true, 't', 1, 4},  {true, 'y', 3, 4},  {true, 'l', 5, 4},
  };
  for (const auto& k : cases) {
    DirectCalls d;
    Calculator& c = d.c();
    c.settings.reverse_stack = k.t_top;
    c.st.x = ValueCell::number(1.5);
    c.st.y = ValueCell::alpha("AB100");
    c.st.z = ValueCell::number(-2);
    c.st.t = ValueCell::number(1e200);
    c.st.last_x = ValueCell::number(7);
    c.st.alpha = "HELLO";
    c.st.last_touched = k.touched;
    show_stack_window(c);
    // Y is next to X in either order: row 2 below it, or row 3 above it.
    int y_row = k.t_top ? 3 : 2;
    // The value field is 28 cells from column 8. Its first cell is 'A' for alpha data and blank
    // for a number, then comes a blank, then the value. Comparing the padded width also proves
    // that the rest is empty.
    EXPECT_EQ(d.text(k.x_row, 8, 28), padded("  1.5", 28)) << k.touched;
    // Alpha data is shown as it is, trailing zeros included.
    EXPECT_EQ(d.text(y_row, 8, 28), padded("A AB100", 28));
    EXPECT_EQ(d.text(5, 8, 28), padded("  7.0", 28));
    EXPECT_EQ(d.text(6, 8, 28), padded("HELLO", 28));
    // Checks the highlighted row and the other five, so a second bar left on by mistake would show
    // up.
    for (int row = 1; row <= 6; ++row) {
      uint8_t want = row == k.highlighted ? c.colours.highattr : c.colours[Role::StackRegisters];
      EXPECT_TRUE(d.all_attr(row, 8, 26, want)) << k.touched << " row " << row;
    }
    EXPECT_EQ(c.windows.stack_highlight_row, k.highlighted);
  }
}

// The second call has to repaint two rows: 2 for Y goes back to the normal colour and 5 for Last X
// takes the highlight.
TEST(StackWindow, TheHighlightMovesAndTheOldRowLosesIt) {
  DirectCalls d;
  Calculator& c = d.c();
  c.st.last_touched = 'y';
  show_stack_window(c);
  c.st.last_touched = 'l';
  show_stack_window(c);
  EXPECT_TRUE(d.all_attr(2, 8, 26, c.colours[Role::StackRegisters]));
  EXPECT_TRUE(d.all_attr(5, 8, 26, c.colours.highattr));
}

TEST(StackWindow, AnAlphaValueLeavesNoTailOfAnEarlierNumber) {
  DirectCalls d;
  Calculator& c = d.c();
  // A long number goes first so that its digits reach far beyond the short text that replaces it.
  c.st.x = ValueCell::number(-1.23456789012e-200);
  show_stack_window(c);
  c.st.x = ValueCell::alpha("AB");
  show_stack_window(c);
  EXPECT_EQ(d.text(1, 8, 28), padded("A AB", 28));
}

TEST(StackWindow, UntouchedInProgramMode) {
  DirectCalls d;
  Calculator& c = d.c();
  // In program mode the stack, register and flag drawing all leave the screen as it is. The
  // changed X makes sure there would be something to see otherwise.
  c.st.flags[flag::PRGM] = 1;
  c.st.x = ValueCell::number(42);
  auto before = d.screen().cells();
  show_stack_window(c);
  show_register_window(c, 30);
  draw_flag_cells(c);
  EXPECT_EQ(d.screen().cells(), before);
}

// The registers window -----------------------------------------------------

// The register number shown on a screen row (-1 for a blank line).
int register_on_row(const DirectCalls& d, int row) {
  std::string number = d.text(row, 4, 4);
  // A blank number field has to be caught here, because std::stoi throws when it finds no digits.
  if (number == "    ") return -1;
  return std::stoi(number);
}

// Checks the fourteen lines on screen rows 9 to 22. top is the register on the first line, and
// bar_row is the screen row of the highlight. Passing -1 matches no row and so demands that there
// is no bar. Lines at or beyond size must be blank: with top 0 and size 5, rows 9 to 13 show 0 to
// 4 and the rest nothing.
void expect_page(const DirectCalls& d, int top, int bar_row, int size = 500) {
  const Calculator& c = *d.run.calc;
  for (int i = 0; i < 14; ++i) {
    int n = top + i;
    EXPECT_EQ(register_on_row(d, 9 + i), n < size ? n : -1) << "row " << 9 + i;
    uint8_t want = 9 + i == bar_row ? c.colours.highattr : c.colours[Role::StackRegisters];
    EXPECT_TRUE(d.all_attr(9 + i, 3, 26, want)) << "row " << 9 + i;
  }
}

TEST(RegisterWindow, PagingKeepsTheSelectionOnThePage) {
  DirectCalls d;
  Calculator& c = d.c();
  // Holds before any call, so the window is already drawn from register 0 when the test begins.
  expect_page(d, 0, 9);
  show_register_window(c, 3);
  expect_page(d, 0, 12);
  // Register 20 is off the page 0 to 13, so a new page starts six registers before it. The top is
  // 14 and the bar is on row 9 + 6 = 15.
  show_register_window(c, 20);
  expect_page(d, 14, 15);
  // Starting six before 499 would run past the end, so the page stops at 500 - 14 = 486 and the
  // bar falls on its last line, row 22.
  show_register_window(c, 499);
  expect_page(d, 486, 22);
  // Still on the page, so only the bar moves and the top stays at 486.
  show_register_window(c, 486);
  expect_page(d, 486, 9);
  show_register_window(c, 485);  // just above the page: n - 6 starts it
  expect_page(d, 479, 15);
  show_register_window(c, 4000);  // past the last register: the last one
  expect_page(d, 486, 22);
  EXPECT_EQ(c.windows.register_last, 499);
}

TEST(RegisterWindow, ASelectionOnThePageRedrawsOnlyItsLine) {
  DirectCalls d;
  Calculator& c = d.c();
  show_register_window(c, 3);
  // Both registers change behind the window's back, but only number 5 is selected next. Number 6
  // keeps its old text, which shows that the page was not repainted.
  c.registers[5] = ValueCell::number(7);
  c.registers[6] = ValueCell::number(8);
  show_register_window(c, 5);
  EXPECT_EQ(d.text(14, 2, 27), padded("     5  7.0", 27));
  EXPECT_EQ(d.text(15, 2, 27), padded("     6  0.0", 27));  // not redrawn yet
  expect_page(d, 0, 14);
  // -1 selects nothing: it repaints the whole page from the current values and leaves the bar
  // where it was.
  show_register_window(c, -1);
  EXPECT_EQ(d.text(15, 2, 27), padded("     6  8.0", 27));
  expect_page(d, 0, 14);
}

TEST(RegisterWindow, LinesShowNumbersAndAlphaData) {
  DirectCalls d;
  Calculator& c = d.c();
  c.registers[2] = ValueCell::alpha("X100");
  c.registers[3] = ValueCell::number(-12.25);
  c.registers[13] = ValueCell::number(1000000);
  show_register_window(c, -1);
  // Column 2 holds the 'A' of alpha data, the number is right-aligned in columns 4 to 7, and the
  // value starts at column 10. Register 2 is on row 9 + 2 = 11.
  EXPECT_EQ(d.text(11, 2, 27), padded("A    2  X100", 27));
  EXPECT_EQ(d.text(12, 2, 27), padded("     3  -12.25", 27));
  EXPECT_EQ(d.text(22, 2, 27), padded("    13  1000000.0", 27));
  EXPECT_EQ(d.attr(11, 2), c.colours[Role::StackRegisters]);
}

TEST(RegisterWindow, NavigationKeysMoveIt) {
  struct Case {
    const char* keys;
    int top, bar_row;
  };
  // Top and bar give the selection: after two PgDn it is 22 + (15 - 9) = 28, two pages of 14 from
  // register 0. {Up} at register 0 stays there.
  const Case cases[] = {
      {"{Down}{Down}{Down}", 0, 12}, {"{End}", 486, 22}, {"{End}{Home}", 0, 9},
      {"{PgDn}{PgDn}", 22, 15},      {"{Up}", 0, 9},
  };
  for (const auto& k : cases) {
    DirectCalls d;
    d.run.keys(k.keys);
    SCOPED_TRACE(k.keys);
    expect_page(d, k.top, k.bar_row);
  }
}

TEST(RegisterWindow, BelowFourteenRegistersTheRestOfThePageStaysBlank) {
  DirectCalls d;
  Calculator& c = d.c();
  c.st.size = 5;
  show_register_window(c, -1);
  expect_page(d, 0, 9, 5);
  // 12 is cut to the last register, 4, which is on row 9 + 4 = 13.
  show_register_window(c, 12);  // beyond SIZE: the last register
  expect_page(d, 0, 13, 5);
  EXPECT_EQ(d.text(14, 2, 27), std::string(27, ' '));
  show_register_window(c, 2);
  expect_page(d, 0, 11, 5);
  show_register_window(c, -1);  // a page redraw keeps the bar
  expect_page(d, 0, 11, 5);
  c.st.size = 2;  // the highlighted register is gone: the bar goes to the first
  show_register_window(c, -1);
  expect_page(d, 0, 9, 2);
}

TEST(RegisterWindow, WithoutRegistersThereIsNoBar) {
  DirectCalls d;
  Calculator& c = d.c();
  // With no registers there is nothing to select, so even an explicit request for register 3 must
  // leave the page blank and without a bar.
  c.st.size = 0;
  show_register_window(c, -1);
  expect_page(d, 0, -1, 0);
  show_register_window(c, 3);
  expect_page(d, 0, -1, 0);
}

TEST(RegisterWindow, ASmallerSizeBringsThePageBackToTheTop) {
  DirectCalls d;
  Calculator& c = d.c();
  show_register_window(c, 499);
  // The page from 486 and its selection both lie beyond the new size, so the redraw cannot keep
  // them and goes back to register 0.
  c.st.size = 100;
  show_register_window(c, -1);
  expect_page(d, 0, 9, 100);
}

TEST(RegisterWindow, AMarkedWindowStartsAgainFromRegisterZero) {
  DirectCalls d;
  Calculator& c = d.c();
  show_register_window(c, 300);
  // Without the mark, a redraw with -1 would keep the page and bar around register 300. The mark
  // makes the next draw forget both.
  mark_register_window_for_redraw(c);
  show_register_window(c, -1);
  expect_page(d, 0, 9);
  EXPECT_EQ(c.windows.register_last, 0);
}

// The flag cells -----------------------------------------------------------

TEST(FlagCells, GlyphAndColourShowEachFlag) {
  DirectCalls d;
  Calculator& c = d.c();
  // The chosen flags include the first and last shown and the step from 9 to 10, where the grid
  // changes rows.
  for (int n : {0, 9, 10, 37, 59}) c.st.flags[n] = 1;
  c.st.flags[1] = c.st.flags[58] = 0;
  draw_flag_cells(c);
  struct Cellcase {
    int flag;
    bool on;
  };
  // Only the first entry names its type. The others can then be plain pairs in braces.
  for (auto [n, on] : {Cellcase{0, true}, {1, false}, {9, true}, {10, true}, {37, true}, {58, false}, {59, true}}) {
    // Ten flags to a row, with flag 0 at row 11, column 35. Flag 37 is at row 11 + 3 = 14, column
    // 35 + 7 = 42.
    const Cell& cell = d.screen().at(11 + n / 10, 35 + n % 10);
    EXPECT_EQ(cell.ch, on ? 0xFE : 0xF9) << n;
    EXPECT_EQ(cell.attr, c.colours[on ? Role::FlagOn : Role::FlagOff]) << n;
  }
  // flag::DIGITS_4 is flag 37, lit above. The cell is drawn from the flag's present value, so
  // clearing it and drawing again turns it off.
  c.st.flags[flag::DIGITS_4] = 0;
  draw_flag_cell(c, 37);
  EXPECT_EQ(d.screen().at(14, 42).ch, 0xF9);
  EXPECT_EQ(d.screen().at(14, 42).attr, c.colours[Role::FlagOff]);
  // The flags window frame around them is untouched by the cells.
  EXPECT_EQ(d.utf8(14, 33, 2), "30");
  EXPECT_EQ(d.utf8(14, 45, 1), "│");
}

TEST(FlagCells, FlagsPastFiftyNineAreNotShown) {
  DirectCalls d;
  auto before = d.screen().cells();
  // The flag is set so that a cell drawn for it by mistake would stand out. -1 tests the other end
  // of the range.
  d.c().st.flags[60] = 1;
  draw_flag_cell(d.c(), 60);
  draw_flag_cell(d.c(), -1);
  EXPECT_EQ(d.screen().cells(), before);
}

// The message and confirmation boxes ---------------------------------------

TEST(MessageBoxWindow, ShowsTheTextCentredAndPutsTheScreenBack) {
  DirectCalls d;
  Calculator& c = d.c();
  auto before = d.screen().cells();
  // true puts the box up and false takes it down again, bringing back the cells it covered. The
  // two calls belong together.
  show_message_box(c, "HELLO", true);
  EXPECT_EQ(d.utf8(3, 25, 36), "╔Message" + repeat("═", 27) + "╗");
  EXPECT_EQ(d.text(5, 40, 5), "HELLO");  // (34 - 5) / 2 + 26
  EXPECT_EQ(d.attr(5, 40), c.colours[Role::Errors]);
  EXPECT_EQ(d.utf8(7, 25, 1), "╚");
  EXPECT_EQ(c.screen.attr, c.colours.default_colour);
  show_message_box(c, "", false);
  EXPECT_EQ(d.screen().cells(), before);
}

TEST(MessageBoxWindow, ATextTooLongForTheBoxIsCut) {
  DirectCalls d;
  show_message_box(d.c(), std::string(40, 'E'), true);
  // The box has 34 cells inside, so six of the forty letters are dropped and the right border
  // survives.
  EXPECT_EQ(d.utf8(5, 25, 36), "║" + std::string(34, 'E') + "║");
}

// refusals is the number of keys that beep before one is accepted as an answer.
struct ConfirmCase {
  const char* keys;
  bool answer;
  size_t refusals;
};

TEST(ConfirmBox, YesNoAndBackspaceAnswerOtherKeysBeep) {
  const ConfirmCase cases[] = {
      {"y", true, 0},
      {"Y", true, 0},
      {"n", false, 0},
      {"N", false, 0},
      {"{BSpace}", false, 0},
      {"7y", true, 1},
      {"{Enter}{Esc}n", false, 2},
  };
  for (const auto& k : cases) {
    DirectCalls d;
    auto before = d.screen().cells();
    // The console's list of tones may already hold some, so only those added after this point are
    // counted.
    size_t tones = d.tone_count();
    // The keys are queued first because confirm_box does not return until it has read an answer.
    d.feed(k.keys);
    bool answer = false;
    ASSERT_TRUE(d.finishes([&] { answer = confirm_box(d.c(), "SAVE PROGRAM? (Y/N)"); })) << k.keys;
    EXPECT_EQ(answer, k.answer) << k.keys;
    const auto& t = d.run.console->tones();
    ASSERT_EQ(t.size() - tones, k.refusals) << k.keys;
    for (size_t i = tones; i < t.size(); ++i) EXPECT_EQ(t[i], (std::pair<int, int>{725, 4}));
    // The covered cells come back; the display cells of row 3 are left blank.
    auto after = d.screen().cells();
    // Walks the 25 by 80 screen by index: row i / 80, column i % 80. The skipped cells are the 28
    // of row 3 from column 51 to 78, which the next check expects to be blank and not restored.
    for (int i = 0; i < 25 * 80; ++i) {
      if (i / 80 == 3 && i % 80 >= 51 && i % 80 < 79) continue;
      EXPECT_EQ(after[i], before[i]) << k.keys << " cell " << i / 80 << "," << i % 80;
    }
    EXPECT_EQ(d.text(3, 51, 28), std::string(28, ' '));
  }
}

TEST(ConfirmBox, ADigitBeepsAndTheBoxWaitsOn) {
  DirectCalls d;
  Calculator& c = d.c();
  d.feed("5");
  // The 5 is refused and no more keys follow, so the call does not finish. The box stays up and
  // can be examined below.
  EXPECT_FALSE(d.finishes([&] { confirm_box(c, "DELETE LINE? (Y/N)"); }));
  ASSERT_EQ(d.run.console->tones().back(), (std::pair<int, int>{725, 4}));
  EXPECT_EQ(d.utf8(3, 25, 8), "╔Message");
  EXPECT_EQ(d.text(4, 34, 18), "DELETE LINE? (Y/N)");  // (34 - 18) / 2 + 26
  EXPECT_EQ(d.attr(4, 34), c.colours[Role::Errors]);
  EXPECT_EQ(d.text(6, 26, 34), "Press <Back Space> Key To Continue");
}

TEST(ConfirmBox, UnderASystemMenuTheTextGoesToRowThree) {
  DirectCalls d;
  Calculator& c = d.c();
  // With a menu active no box is drawn. The text takes columns 1 to 50 of row 3 and the prompt
  // follows from column 51.
  c.menu_active = true;
  EXPECT_FALSE(d.finishes([&] { confirm_box(c, "Drive/Path Not Valid!"); }));
  EXPECT_EQ(d.text(3, 1, 50), padded("Drive/Path Not Valid!", 50));
  EXPECT_TRUE(d.all_attr(3, 1, 50, c.colours[Role::Errors]));
  EXPECT_EQ(d.text(3, 51, 27), "Press Backspace To Continue");
  EXPECT_NE(d.utf8(3, 25, 1), "╔");
  d.feed("{BSpace}");
  // Starts as true so that the false expected below can only come from confirm_box.
  bool answer = true;
  ASSERT_TRUE(d.finishes([&] { answer = confirm_box(c, "Drive/Path Not Valid!"); }));
  EXPECT_FALSE(answer);
  EXPECT_EQ(d.text(3, 1, 50), std::string(50, ' '));
  // The colour has to be reset along with the text, or a bar in the error colour would remain on
  // the empty line.
  EXPECT_TRUE(d.all_attr(3, 1, 50, c.colours.default_colour));
  EXPECT_EQ(d.text(3, 51, 28), std::string(28, ' '));
}

}  // namespace
}  // namespace korvane
