// Window templates, the stack, registers and flags windows, and the message
// and confirmation boxes.
#include "screen/windows.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "machine/format.h"
#include "machine/key_codes.h"
#include "names/tones.h"
#include "screen/face.h"
#include "screen/screen.h"
#include "text/cp437.h"

namespace korvane {
namespace {

// Draws the left-side windows and message boxes on the text screen. Frames come from templates
// built once and kept in CP437, and the contents are written over them afterwards. Stack and
// register rows go through the cache in c.drawn_lines, so a row is formatted again only when its
// cell, register number or format marks differ from those kept. The highlighted rows and the first
// register shown live in c.windows, which lets a redraw take down the bar left by the one before.
// Message boxes nest by stacking the cells they cover, and confirm_box borrows that stack when no
// menu is active.
std::string repeat(std::string_view s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// A box of the given width: the title row, `rows` content rows and the bottom.
std::vector<std::string> framed(std::string_view title, int width, int rows, std::string_view side_glyphs = "") {
  std::vector<std::string> t;
  // Bytes count as cells here, so a title must be ASCII and at most width - 2 long: "Program
  // Editor" in a width of 46 leaves 46 - 2 - 14 = 30 dashes.
  int title_len = static_cast<int>(title.size());
  t.push_back("┌" + std::string(title) + repeat("─", width - 2 - title_len) + "┐");
  for (int r = 0; r < rows; ++r) {
    std::string right = "│";
    if (!side_glyphs.empty()) {
      // Scroll-bar glyphs: ▒ first and last, ↑ second, ↓ second last, ░ between.
      right = r == 0 || r == rows - 1 ? "▒" : r == 1 ? "↑" : r == rows - 2 ? "↓" : "░";
    }
    t.push_back("│" + std::string(width - 2, ' ') + right);
  }
  t.push_back("└" + repeat("─", width - 2) + "┘");
  return t;
}

std::vector<std::string> build_template(WindowKind kind) {
  switch (kind) {
    case WindowKind::Flags: {
      std::vector<std::string> t = {" ┌0123456789┐"};
      for (int d = 0; d < 6; ++d) {
        std::string decade = std::to_string(d * 10);
        // One-digit decades get a leading blank so that the ten flag cells start at the third cell
        // of every row.
        if (decade.size() < 2) decade = " " + decade;
        t.push_back(decade + repeat("∙", 10) + "│");
      }
      t.push_back(" └Flags─────┘");
      return t;
    }
    case WindowKind::Stack: {
      std::vector<std::string> t = {"┌Stack─┬" + repeat("─", 28) + "┐"};
      for (int r = 0; r < 6; ++r) t.push_back("│      │" + std::string(28, ' ') + "│");
      t.push_back("└──────┴" + repeat("─", 28) + "┘");
      return t;
    }
    case WindowKind::Registers: return framed("Registers", 30, 14, "scroll");
    case WindowKind::ProgramEditor: return framed("Program Editor", 46, 18, "scroll");
    case WindowKind::CommentEditor: return framed("Comment Editor", 46, 1);
    case WindowKind::SearchFor: return framed("Search For?", 46, 1);
    case WindowKind::ReplaceWith: return framed("Replace With:", 46, 1);
    case WindowKind::MessageBox: {
      std::vector<std::string> t = {"╔Message" + repeat("═", 27) + "╗"};
      for (int r = 0; r < 3; ++r) t.push_back("║" + std::string(34, ' ') + "║");
      t.push_back("╚" + repeat("═", 34) + "╝");
      return t;
    }
    case WindowKind::ProgramStatus:
      return {"┌Program Status" + repeat("─", 30) + "┐", "│ LBL:          Prev. Pgm:                   │",
              "│ Curr. Line:           Last Line:           │", "└" + repeat("─", 44) + "┘"};
    case WindowKind::KeyHelp:
      return {"┌─────┬───┐", "│ENTER│ESC│", "├─────┴───┤", "│    ↑    │", "│   ← →   │", "│    ↓    │", "└─────────┘"};
    default: return {};
  }
}

// The first call builds every template and later calls hand out references into that static array.
// The index is the WindowKind value, so a kind above 16 needs a larger array and loop; a kind
// without a template gives an empty list, and draw_window then writes no rows.
const std::vector<std::string>& window_template(WindowKind kind) {
  static const auto all = [] {
    std::array<std::vector<std::string>, 17> t;
    for (int k = 1; k <= 16; ++k) {
      for (const auto& row : build_template(static_cast<WindowKind>(k))) {
        // The rows are UTF-8 literals, in which a frame glyph takes several bytes; in CP437 one
        // byte is one cell.
        t[k].push_back(utf8_to_cp437(row));
      }
    }
    return t;
  }();
  return all[static_cast<int>(kind)];
}

// Stack window rows: X..T (or T..X), LAST X, ALPHA.
constexpr int STACK_TEXT_COL = 8;
constexpr int REGISTER_FIRST_ROW = 9;

}  // namespace

void draw_window(Screen& c, WindowKind kind, int row, int col) {
  // Both face kinds ignore row and col.
  if (kind == WindowKind::Face || kind == WindowKind::UserFace) {
    // The face frame follows the USER flag; the chooser asks for the USER
    // frame whatever the mode, so the flag is lent for the drawing.
    auto& user = c.machine.st.flags[flag::USER_MODE];
    uint8_t was = user;
    user = kind == WindowKind::UserFace ? 1 : 0;
    draw_face_frame(c);
    user = was;
    return;
  }
  c.set_attr(Role::OtherBorders);
  c.screen.frame_text_attr = c.colours[Role::OtherBorderCharacters];
  int r = row;
  for (const auto& line : window_template(kind)) c.screen.write_frame_row(r++, col, line);
  // The template leaves six blank cells for each label, which are filled here. Only the first four
  // labels change places with the stack order; Last X and Alpha stay on the fifth and sixth rows.
  if (kind == WindowKind::Stack) {
    // The labels of the stack rows follow the stack order.
    static constexpr std::string_view normal[] = {"  X   ", "  Y   ", "  Z   ", "  T   ", "Last X", "Alpha "};
    static constexpr std::string_view reversed[] = {"  T   ", "  Z   ", "  Y   ", "  X   ", "Last X", "Alpha "};
    const auto* labels = c.machine.settings.reverse_stack ? reversed : normal;
    for (int i = 0; i < 6; ++i) c.screen.write_frame_row(row + 1 + i, col + 1, labels[i]);
  }
  c.set_default_colour();
}

// Cuts as well as pads: the result is exactly width characters, so a long text cannot run past its
// row.
static std::string padded(std::string text, size_t width) {
  text.resize(width, ' ');
  return text;
}

// The 28 cells of a stack row from column 8. Alpha data is shown as it is:
// the trailing-zero suppression of numbers would turn "X100" into "X1".
static std::string stack_row_text(Screen& c, const ValueCell& cell) {
  FormatMarks marks = format_marks(c.machine.st);
  if (cell.is_alpha()) return padded("A " + cell.text(), 28);
  return "  " + prepare_display_text(format_number(cell.value(), 11, DisplayFormat::Fix, marks), 11, marks.grouping);
}

// A stack row, from the text kept when the cell and the marks are the ones
// it was last drawn from.
static void draw_stack_row(Screen& c, int row, const ValueCell& cell) {
  // Stack rows have no register number, so -1 stands in its place and only the cell and the marks
  // decide whether the kept text still holds.
  WindowLineInputs inputs(-1, cell, format_marks(c.machine.st));
  // Rows count from 1 on the screen and from 0 in the cache; callers pass rows 1 to 5, since the
  // alpha row is not cached.
  DrawnLine& drawn = c.drawn_lines.stack_rows[row - 1];
  if (const std::string_view* text = drawn.text_for(inputs)) return c.screen.write_run(row, STACK_TEXT_COL, *text);
  std::string text = stack_row_text(c, cell);
  drawn.keep(inputs, text);
  c.screen.write_text(row, STACK_TEXT_COL, text);
}

void show_stack_window(Screen& c) {
  if (c.machine.program_mode_screen()) return;
  TextScreen& s = c.screen;
  c.set_attr(Role::StackRegisters);
  auto& hl = c.windows.stack_highlight_row;
  // The old bar is taken down before hl is overwritten, because hl is the only record of where it
  // stands.
  if (hl >= 0) s.fill_attr(hl, STACK_TEXT_COL, 26);
  bool t_top = c.machine.settings.reverse_stack;
  // The register touched last picks the bar's row. For X to T the two orders add up to 5: Y is on
  // row 2 normally and on row 3 with T on top.
  switch (c.machine.st.last_touched) {
    case 'l': hl = 5; break;
    case 'x': hl = t_top ? 4 : 1; break;
    case 'y': hl = t_top ? 3 : 2; break;
    case 'z': hl = t_top ? 2 : 3; break;
    case 't': hl = t_top ? 1 : 4; break;
    default: hl = -1; break;
  }
  // Listed from X to T and read backwards when T is on top, so i = 0 then puts T on row 1. This
  // must agree with the highlight rows above and the labels in draw_window.
  const ValueCell* order[4] = {&c.machine.st.x, &c.machine.st.y, &c.machine.st.z, &c.machine.st.t};
  for (int i = 0; i < 4; ++i) {
    const ValueCell& cell = *order[t_top ? 3 - i : i];
    draw_stack_row(c, 1 + i, cell);
  }
  draw_stack_row(c, 5, c.machine.st.last_x);
  // Blanked first, since a shorter alpha text would leave the end of the previous one standing.
  s.write_text(6, STACK_TEXT_COL, std::string(26, ' '));
  if (!c.machine.st.alpha.empty()) s.write_text(6, STACK_TEXT_COL, c.machine.st.alpha);
  if (hl >= 0) s.fill_attr(hl, STACK_TEXT_COL, 26, c.colours.highattr);
  c.set_default_colour();
}

// Both limits matter: SIZE is what the user sees, while registers.size() is what may be indexed.
// draw_register_line relies on this before it reads a cell.
static bool register_exists(const Screen& c, int n) {
  return n >= 0 && n < c.machine.st.size && n < static_cast<int>(c.machine.registers.size());
}

// A line past the last register (SIZE below 14) stays blank. A line drawn
// from the same register, value and marks as last time is written from the
// text kept.
static void draw_register_line(Screen& c, int n, int row) {
  c.drawn_lines.register_page.reset();  // the page is no longer drawn whole from one state
  c.set_attr(Role::StackRegisters);
  bool exists = register_exists(c, n);
  // Gives the cell reference something to bind to when the register does not exist.
  static const ValueCell no_register;
  const ValueCell& cell = exists ? c.machine.registers.all()[static_cast<size_t>(n)] : no_register;
  WindowLineInputs inputs(exists ? n : -1, cell, format_marks(c.machine.st));
  // Rows 9 to 22 map to cache slots 0 to 13; the modulo keeps the index inside the 14 lines.
  DrawnLine& drawn = c.drawn_lines.register_lines[static_cast<size_t>(row - REGISTER_FIRST_ROW) % 14];
  if (const std::string_view* text = drawn.text_for(inputs)) return c.screen.write_run(row, 2, *text);
  std::string line;
  if (exists) {
    std::string number = std::to_string(n);
    // The prefix is 8 characters for numbers of up to four digits: kind mark, number right-aligned
    // in four, two blanks. Register 7 gets three blanks before its digit. The min keeps the
    // unsigned subtraction from wrapping on longer numbers.
    line = (cell.is_alpha() ? "A " : "  ") + std::string(4 - std::min<size_t>(4, number.size()), ' ') + number + "  ";
    if (cell.is_alpha()) {
      line += cell.text();
    } else {
      FormatMarks marks = format_marks(c.machine.st);
      line =
          prepare_display_text(line + format_number(cell.value(), 11, DisplayFormat::Fix, marks), 11, marks.grouping);
    }
  }
  // For a register that does not exist this makes 27 blanks, which wipe whatever the row showed
  // before.
  line.resize(27, ' ');
  drawn.keep(inputs, line);
  c.screen.write_text(row, 2, line);
}

// The page drawn again from the texts kept; false when a line has none.
static bool draw_kept_register_page(Screen& c) {
  const auto& lines = c.drawn_lines.register_lines;
  // All lines are checked before the first is written, so a false result leaves the screen
  // untouched for the caller's full draw.
  for (const DrawnLine& line : lines) {
    if (!line.kept()) return false;
  }
  c.set_attr(Role::StackRegisters);
  for (size_t i = 0; i < lines.size(); ++i)
    c.screen.write_run(REGISTER_FIRST_ROW + static_cast<int>(i), 2, *lines[i].kept());
  return true;
}

// With SIZE below 14 the page is registers 0 to 13 and the lines at or
// above SIZE stay blank; the bar never stands on such a line (with SIZE 0
// there is no bar).
void show_register_window(Screen& c, int n) {
  if (c.machine.program_mode_screen()) return;
  constexpr int FIRST_ROW = 9, LINES = 14, BAR_COL = 3, BAR_CELLS = 26;
  auto& w = c.windows;
  int size = c.machine.st.size;
  // The highest first register that still fills the page: SIZE 100 gives 86, and SIZE 14 or less
  // gives 0.
  int last_top = std::max(0, size - LINES);
  c.set_attr(Role::StackRegisters);
  // Row 0 marks a window not drawn yet or marked for redraw. It overrides the argument, even a
  // negative one, and selects register 0.
  bool whole = w.register_highlight_row == 0;
  if (whole) n = 0;
  auto draw_page = [&] {
    FormatMarks marks = format_marks(c.machine.st);
    RegisterPage page{w.register_top,     size,          c.machine.registers.size(), c.machine.registers.writes(),
                      marks.point_is_dot, marks.grouping};
    RedrawCache& drawn = c.drawn_lines;
    if (drawn.register_page == page && draw_kept_register_page(c)) return;
    for (int i = 0; i < LINES; ++i) draw_register_line(c, w.register_top + i, FIRST_ROW + i);
    // Stored after the loop because draw_register_line resets register_page on each line; set
    // earlier, it would be lost.
    drawn.register_page = page;
  };
  auto colour_bar = [&] {
    if (register_exists(c, w.register_top + w.register_highlight_row - FIRST_ROW)) {
      c.screen.fill_attr(w.register_highlight_row, BAR_COL, BAR_CELLS, c.colours.highattr);
    }
  };
  if (n < 0) {
    // SIZE may have shrunk since the last draw. With a top of 86 and a SIZE now 50, last_top is
    // 36, so the page goes back to register 0.
    if (w.register_top > last_top || !register_exists(c, w.register_top + w.register_highlight_row - FIRST_ROW)) {
      w.register_top = 0;
      w.register_highlight_row = FIRST_ROW;
    }
    draw_page();
    colour_bar();
    c.set_default_colour();
    return;
  }
  // Skipped for a first draw, when the highlight row is 0 and no bar stands anywhere.
  if (!whole) c.screen.fill_attr(w.register_highlight_row, BAR_COL, BAR_CELLS, c.colours[Role::StackRegisters]);
  // The inner max keeps the upper bound from falling below the lower one at SIZE 0, which
  // std::clamp does not allow.
  n = std::clamp(n, 0, std::max(0, size - 1));
  if (whole || n < w.register_top || n > w.register_top + LINES - 1) {
    // A selection off the page lands on the seventh line where it can: with SIZE 100, register 30
    // gives top 24 and bar row 15. From register 86 on the last page is shown, and up to 5 the
    // first.
    if (n > size - 15) w.register_top = last_top;
    else w.register_top = n <= 5 ? 0 : n - 6;
    draw_page();
  } else {
    // The register is already on the page, so its line alone is refreshed. This also resets
    // register_page, so the next page draw goes line by line.
    draw_register_line(c, n, FIRST_ROW + n - w.register_top);
  }
  w.register_highlight_row = FIRST_ROW + n - w.register_top;
  colour_bar();
  w.register_last = n;
  c.set_default_colour();
}

void mark_register_window_for_redraw(Screen& c) { c.windows.register_highlight_row = 0; }

// Does not look at program mode, unlike draw_flag_cells; a number outside the shown flags is
// ignored.
void draw_flag_cell(Screen& c, int n) {
  if (n < 0 || n >= flag::SHOWN) return;
  bool on = c.machine.flag(n);
  c.set_attr(on ? Role::FlagOn : Role::FlagOff);
  char glyph = static_cast<char>(on ? 0xFE : 0xF9);
  // Tens choose the row and units the column: flag 27 goes to row 13, column 42. This fits a flags
  // template drawn at row 10, column 33.
  c.screen.write_text(11 + n / 10, 35 + n % 10, std::string_view(&glyph, 1));
  c.set_default_colour();
}

void draw_flag_cells(Screen& c) {
  if (c.machine.program_mode_screen()) return;
  for (int n = 0; n < flag::SHOWN; ++n) draw_flag_cell(c, n);
}

void show_message_box(Screen& c, std::string_view text, bool on) {
  constexpr int ROW = 3, COL = 25, ROWS = 5, COLS = 36;
  // The 180 cells are the size of one entry in WindowState::message_box_saves; the box's size and
  // that array must change together.
  static_assert(ROWS * COLS == 180);
  auto& saves = c.windows.message_box_saves;
  if (on) {
    auto& save = saves.emplace_back();
    // The covered cells must be saved before the frame is drawn over them.
    for (int r = 0; r < ROWS; ++r) c.screen.save_cells(ROW + r, COL, COLS, &save[r * COLS]);
    draw_window(c, WindowKind::MessageBox, ROW, COL);
    c.set_attr(Role::Errors);
    text = text.substr(0, 34);  // a longer text would cover the frame
    int len = static_cast<int>(text.size());
    // Centres the text in the 34 cells from column 26: "Line too long!" has 14 characters and
    // starts at column 36.
    c.screen.write_text(5, (34 - len) / 2 + 26, text);
  } else if (!saves.empty()) {
    const auto& save = saves.back();
    for (int r = 0; r < ROWS; ++r) c.screen.restore_cells(ROW + r, COL, COLS, &save[r * COLS]);
    // Boxes close in the reverse order of opening, and the text argument plays no part. With none
    // open, a close only sets the default colour.
    saves.pop_back();
  }
  c.set_default_colour();
}

void close_message_boxes(Screen& c) {
  while (!c.windows.message_box_saves.empty()) show_message_box(c, "", false);
}

bool confirm_box(Screen& c, std::string_view text) {
  TextScreen& s = c.screen;
  c.set_attr(Role::Errors);
  int clear_row = 3, clear_col, clear_count;
  // With a menu active the question takes over row 3 itself and no cells are saved, so those cells
  // end up blank.
  if (c.menu_active) {
    s.fill_chars(3, 1, 50, ' ');
    s.write_chars(3, 1, text.substr(0, 50));
    s.fill_attr(3, 1, 50);
    s.fill_chars(3, DISPLAY_COL, DISPLAY_CELLS, ' ');
    s.write_text(3, DISPLAY_COL, "Press Backspace To Continue");
    clear_col = 1, clear_count = 50;
  } else {
    // The box shows the text on its middle row.
    show_message_box(c, "", true);
    // Set again because show_message_box leaves the default colour behind.
    c.set_attr(Role::Errors);
    text = text.substr(0, 34);
    int len = static_cast<int>(text.size());
    s.write_text(4, (34 - len) / 2 + 26, text);
    s.write_text(6, 26, "Press <Back Space> Key To Continue");
    clear_col = 25, clear_count = 34;
  }
  bool answer = false;
  for (;;) {
    uint8_t k = c.keys->key();
    if (k == key::BACKSPACE || k == 'n') break;
    if (k == 'y') {
      answer = true;
      break;
    }
    // Any other key sounds the tone and the wait goes on; there is no timeout.
    refusal_tone(c.console);
  }
  c.set_default_colour();
  // The clearing comes before the box closes, so the restored cells replace the blanks written
  // over the box's area.
  s.fill_attr(clear_row, clear_col, clear_count);
  s.fill_chars(clear_row, clear_col, clear_count, ' ');
  s.fill_attr(3, DISPLAY_COL, DISPLAY_CELLS);
  if (!c.menu_active) show_message_box(c, "", false);
  s.fill_chars(3, DISPLAY_COL, DISPLAY_CELLS, ' ');
  return answer;
}

}  // namespace korvane
