// Drawing the calculator face: frame, legends, annunciators, indicators, the
// function-key line and the banner; and the keyboard-mode change.
#include "screen/face.h"

#include <array>
#include <span>
#include <string>
#include <vector>

#include "machine/face_keys.h"
#include "screen/screen.h"
#include "screen/windows.h"
#include "text/cp437.h"

namespace korvane {
namespace {

// Paints machine state as coloured cells on the right side of an 80-column text screen. Mode
// changes pass through set_keyboard_mode, which settles the flags first and then redraws flag
// cells, legends and annunciators from them; the drawing functions read that shared state. Frame
// and legend texts are written in UTF-8, converted once to code page 437 and kept in
// function-local statics, so that one byte stands for one cell. Painting order matters, since
// legends lie over the frame and the indicators sit in its top and bottom rows.
constexpr int FACE_ROWS = 24, FACE_WIDTH = 31;

// The key captions of the eight key rows, one text per keyboard state
// (calculator, calculator shifted, alpha, alpha shifted). A key letter is
// written in square brackets.
struct LegendRow {
  int row;
  std::array<std::string_view, 4> text;
};
// The four texts follow the mode order from Calc, so key_legend can index them by a difference.
// Each text starts in the left border's column, with either ║ or the first key letter there. "[A]
// Σ+ " fills six cells, so B lands on face column 6, where the plain template has its divider.
constexpr std::array<LegendRow, 8> LEGENDS = {{
    {6,
     {"[A]  Σ+ [B] 1/x [C] √x  [D] LOG [E]  LN ", "[A]  Σ- [B]  Yx [C] X²  [D] 10x [E]  Ex ",
      "║  A  │  B  │  C  │  D  │  E  ", "[A]  a  [B]  b  [C]  c  [D]  d  [E]  e  "}},
    {8,
     {"[F] x↔y [G] R↓  [H] SIN [I] COS [J] TAN ", "[F] CLΣ [G]  %  [H]ASIN [I] ACOS[J] ATAN",
      "║  F  │  G  │  H  │  I  │  J  ", "[F]  Σ  [G]  %  [H]  #  [I]  <  [J]  >  "}},
    {10,
     {"║ Shi [K] XEQ [L] STO [M] RCL [;] SST ", "║ Shi [K] ASN [L] LBL [M] GTO [;] BST ",
      "║ Shi │  K  │  L  │  M  [;] SST ", "║ Shi [K] APP [L] AST [M] ARC [;] BST "}},
    {12,
     {"║   ENTER↑  [O] CHS [P] EEX [◄]  ◄  ", "[N]  CATALOG  [O] ISG [P] RTN [◄] CLX ",
      "║     N     │  O  │  P  [◄]  ◄  ", "[N]     ↑     [O]  ⌂  [P]  $  [◄] CLA "}},
    {14,
     {"║   -   │  7   │  8   │   9   ", "[Q]  x=y? [R]  SF  [S]  CF  [T]  FS?  ", "║   Q   │  R   │  S   │   T   ",
      "║   -   │  7   │  8   │   9   "}},
    {16,
     {"║   +   │  4   │  5   │   6   ", "[U]  x≤y? [V] BEEP [W] P-R  [X]  R-P  ", "║   U   │  V   │  W   │   X   ",
      "║   +   │  4   │  5   │   6   "}},
    {18,
     {"║   *   │  1   │  2   │   3   ", "[Y]  x>y? [Z] FIX  [=] SCI  [?]  ENG  ", "║   Y   │  Z   │  =   │   ?   ",
      "║   *   │  1   │  2   │   3   "}},
    {20,
     {"║   /   │  0   │  .   [\\]  R/S  ", "[/]  x=0? [ ]   π   [,] LASTx[\\]  VIEW ",
      "║   :   │Space │  ,   [\\]  R/S  ", "║   /   │  0   [,]  .   [\\] AVIEW "}},
}};

// Code page 437 with 0x01 before each key letter, cut to the 30 cells before
// the right border (the shifted row 20 text is one blank longer and would
// overwrite the border).
std::string legend_bytes(std::string_view utf8) {
  // Converting comes first because the steps below count bytes: Σ takes two bytes in UTF-8 but one
  // in code page 437.
  std::string cp = utf8_to_cp437(utf8);
  std::string out;
  for (size_t i = 0; i < cp.size(); ++i) {
    if (cp[i] == '[' && i + 2 < cp.size() && cp[i + 2] == ']') {
      out += '\x01';
      out += cp[i + 1];
      i += 2;
    } else {
      out += cp[i];
    }
  }
  // A marker and its letter are two bytes but one cell. The shifted row 20 text has 31 cells and
  // four key letters, 35 bytes in all; the loop stops after 30 cells with cut at 34, dropping the
  // last blank.
  size_t cells = 0, cut = 0;
  while (cut < out.size() && cells < 30) {
    cut += out[cut] == '\x01' ? 2 : 1;
    ++cells;
  }
  out.resize(std::min(cut, out.size()));
  return out;
}

// Built on the first call and kept for the life of the program, which is why key_legend can return
// views into it.
const std::array<std::array<std::string, 4>, 8>& legend_table() {
  static const auto table = [] {
    std::array<std::array<std::string, 4>, 8> t;
    for (size_t r = 0; r < LEGENDS.size(); ++r) {
      for (int s = 0; s < 4; ++s) t[r][s] = legend_bytes(LEGENDS[r].text[s]);
    }
    return t;
  }();
  return table;
}

// One face template row: left border, 29 inner cells with glyphs at the given
// face columns, right border.
std::string face_row(std::string_view left, std::string_view fill, std::string_view right,
                     std::initializer_list<std::pair<int, std::string_view>> glyphs) {
  // The row is still UTF-8 here, so its size is not its cell count until build_face converts it.
  // If two glyphs name the same column, the later one wins.
  std::string row(left);
  for (int col = 1; col < FACE_WIDTH - 1; ++col) {
    std::string_view g = fill;
    for (const auto& [at, glyph] : glyphs) {
      if (at == col) g = glyph;
    }
    row += g;
  }
  return row + std::string(right);
}

std::vector<std::string> build_face(bool user) {
  std::vector<std::string> t(FACE_ROWS);
  t[0] = face_row("╔", "═", "╗", {});
  t[23] = user ? face_row("╚", "═", "╝", {{15, "╧"}}) : face_row("╚", "═", "╝", {});
  for (int r : {1, 3, 4, 22}) t[r] = face_row("║", " ", "║", {});
  t[2] = face_row("╟", "─", "╢", {});
  if (user) {
    t[5] = face_row("╟", "─", "╢", {{15, "┬"}});
    // This loop also replaces row 22, set blank above, so that the divider at column 15 runs
    // unbroken from the ┬ in row 5 to the ╧ in row 23.
    for (int r = 6; r <= 22; ++r) t[r] = face_row("║", " ", "║", {{15, "│"}});
  } else {
    t[5] = face_row("╟", "─", "╢", {{6, "┬"}, {12, "┬"}, {18, "┬"}, {24, "┬"}});
    for (int r : {6, 8, 10}) t[r] = face_row("║", " ", "║", {{6, "│"}, {12, "│"}, {18, "│"}, {24, "│"}});
    for (int r : {7, 9}) t[r] = face_row("╟", "─", "╢", {{6, "┼"}, {12, "┼"}, {18, "┼"}, {24, "┼"}});
    // ┴ ends the divider at column 6 because the first key of row 12 is two cells wide; the other
    // three dividers go on.
    t[11] = face_row("╟", "─", "╢", {{6, "┴"}, {12, "┼"}, {18, "┼"}, {24, "┼"}});
    t[12] = face_row("║", " ", "║", {{12, "│"}, {18, "│"}, {24, "│"}});
    // The layout changes here from five-column to four-column keys: dividers at 12, 18 and 24 end
    // from above, and those at 8, 15 and 22 begin below.
    t[13] = face_row("╟", "─", "╢", {{8, "┬"}, {12, "┴"}, {15, "┬"}, {18, "┴"}, {22, "┬"}, {24, "┴"}});
    for (int r : {14, 16, 18, 20}) t[r] = face_row("║", " ", "║", {{8, "│"}, {15, "│"}, {22, "│"}});
    for (int r : {15, 17, 19}) t[r] = face_row("╟", "─", "╢", {{8, "┼"}, {15, "┼"}, {22, "┼"}});
    t[21] = face_row("╟", "─", "╢", {{8, "┴"}, {15, "┴"}, {22, "┴"}});
  }
  for (auto& row : t) row = utf8_to_cp437(row);
  return t;
}

const std::vector<std::string>& face_template(bool user) {
  static const std::vector<std::string> plain = build_face(false), user_face = build_face(true);
  return user ? user_face : plain;
}

// An indicator slot: six cells of the bottom or top frame row.
void indicator(Screen& c, int row, int col, bool on, std::string_view text) {
  TextScreen& s = c.screen;
  c.set_attr(Role::CalculatorBorder);
  if (on) {
    // The blanks between the two edge characters wipe an earlier text, so a device name shorter
    // than four characters leaves no remains; a longer one is cut to four.
    s.write_text(row, col, "\xDD    \xDE");
    c.set_attr(Role::Messages);
    s.write_text(row, col + 1, text.substr(0, 4));
  } else {
    // Switching off puts the double line of the frame back over all six cells.
    s.write_text(row, col, "\xCD\xCD\xCD\xCD\xCD\xCD");
  }
  c.set_default_colour();
}

struct FunctionKeyLabel {
  std::string_view label, caption;
};
constexpr FunctionKeyLabel CALCULATOR_KEYS[] = {{"F1", "Dec"},  {"F2", "Hex"},  {"F3", "Bin"},  {"F4", "Oct"},
                                                {"F5", "Opt"},  {"F6", "Cnv"},  {"F7", "Edit"}, {"F8", "Usr"},
                                                {"F9", "Alph"}, {"F10", "Shf"}, {"AF1", "Ext"}};
constexpr FunctionKeyLabel EDITOR_KEYS[] = {{"AF1", "Exit"}, {"AF3", "Bdel"}, {"AF4", "Bins"},
                                            {"AF5", "Bend"}, {"AF6", "Bbeg"}, {"AF7", "Sav"},
                                            {"AF8", "Cmt"},  {"AF9", "Rpl"},  {"AF10", "Srch"}};
constexpr FunctionKeyLabel DIRECTORY_KEYS[] = {{"ESC", "Edit"}, {"F2", "Erase Data"}, {"F10", "Restore Data"}};

}  // namespace

// Returns an empty view for a mode outside the four legend states and for a row without legends,
// such as 7.
std::string_view key_legend(int row, KeyboardMode mode) {
  int state = static_cast<int>(mode) - static_cast<int>(KeyboardMode::Calc);  // Calc to AlphaShifted
  if (state < 0 || state > 3) return {};
  for (size_t r = 0; r < LEGENDS.size(); ++r) {
    if (LEGENDS[r].row == row) return legend_table()[r][state];
  }
  return {};
}

void draw_face_frame(Screen& c) {
  c.set_attr(Role::CalculatorBorder);
  c.screen.frame_text_attr = c.colours[Role::OtherBorderCharacters];
  const auto& rows = face_template(c.machine.flag(flag::USER_MODE));
  for (int r = 0; r < FACE_ROWS; ++r) c.screen.write_frame_row(FACE_ROW + r, FACE_COL, rows[r]);
  c.set_default_colour();
}

void draw_key_legends(Screen& c, KeyboardMode mode) {
  TextScreen& s = c.screen;
  if (c.machine.flag(flag::USER_MODE)) {
    // The USER face has its own frame, drawn here, so set_keyboard_mode needs no separate frame
    // call when it enters USER mode.
    draw_face_frame(c);
    bool shifted = c.machine.flag(flag::SHIFT);
    const UserKeyTable& keys = c.machine.user_keys;
    for (int i = 0; i <= 16; ++i) {
      for (int half = 0; half < 2; ++half) {
        // Records 0 to 16 fill the left column and 17 to 33 the right: i = 3 with half = 1 is
        // record 20, at row 9, column 66.
        const UserKeyRecord& k = keys[i + 17 * half];
        int col = half == 0 ? 51 : 66;
        // Code 8 is the backspace control code, so code page 437's ◄ (0x11) is shown for it, as in
        // the row 12 legends.
        char ch = static_cast<char>(k.pc_key1 == 8 ? 0x11 : k.pc_key1);
        s.fill_attr(6 + i, col, 9, c.colours[Role::Messages]);
        s.write_chars(6 + i, col, std::string_view(&ch, 1));
        s.write_chars(6 + i, col + 2, "=");
        c.set_attr(Role::CalculatorKeys);
        s.write_text(6 + i, col + 4, shifted ? k.shifted_name : k.name);
      }
    }
    c.set_default_colour();
    return;
  }
  if (mode < KeyboardMode::Calc || mode > KeyboardMode::AlphaShifted) return;
  for (const auto& legend : LEGENDS) {
    std::string_view text = key_legend(legend.row, mode);
    int col = FACE_COL;
    // The marker takes no cell: a key letter advances i twice but col once, which keeps the text
    // aligned with the frame.
    for (size_t i = 0; i < text.size(); ++i) {
      auto ch = static_cast<uint8_t>(text[i]);
      Role role = Role::CalculatorKeys;
      if (ch == 0x01 && i + 1 < text.size()) {
        ch = static_cast<uint8_t>(text[++i]);
        role = Role::CalculatorCharacters;
      } else if (ch >= 176 && ch <= 218) {
        // Code page 437 keeps its shading and line characters at 176 to 218, so │ (179) and ║
        // (186) get the border colour, while Σ (228) and √ (251) keep the key colour.
        role = Role::CalculatorBorder;
      }
      s.at(legend.row, col) = Cell{ch, c.colours[role]};
      ++col;
    }
  }
}

// A pressed key stays lit until the next call: this call highlights it and clears the pressed
// mark, and the next one restores its colour unless it was pressed again meanwhile. On the USER
// face nothing is drawn and both marks stay as they are.
void flash_keys(Screen& c) {
  if (c.machine.flag(flag::USER_MODE)) return;
  for (int i = 0; i < FACE_KEY_COUNT; ++i) {
    const FaceKeyRecord& k = FACE_KEYS[i];
    // Restoring comes before highlighting, so a key pressed again ends up lit.
    if (c.key_was_highlighted[i]) {
      c.screen.fill_attr(k.row, k.col, k.width, c.colours[Role::CalculatorKeys]);
      c.key_was_highlighted[i] = false;
    }
    if (c.key_is_pressed[i]) c.screen.fill_attr(k.row, k.col, k.width, c.colours.highattr);
    c.key_was_highlighted[i] = c.key_is_pressed[i];
    c.key_is_pressed[i] = false;
  }
}

KeyboardMode set_keyboard_mode(Screen& c, KeyboardMode mode) {
  if (mode < KeyboardMode::User || mode > KeyboardMode::ShiftOnly) return c.machine.st.keyboard_mode;
  auto& f = c.machine.st.flags;
  // Read before the switch changes the flag; the Calc and Alpha cases need it to know that the
  // other frame is on the screen.
  bool was_user = f[flag::USER_MODE] != 0;
  switch (mode) {
    case KeyboardMode::User:
      f[flag::USER_MODE] = 1;
      f[flag::CALC_FACE] = f[flag::ALPHA_MODE] = f[flag::ALPHA_FACE] = f[flag::SHIFT] = 0;
      c.machine.st.base_mode = KeyboardMode::User;
      break;
    case KeyboardMode::Calc:
      f[flag::CALC_FACE] = 1;
      f[flag::ALPHA_MODE] = f[flag::ALPHA_FACE] = f[flag::SHIFT] = 0;
      c.machine.st.base_mode = KeyboardMode::Calc;
      if (was_user) {
        // Cleared before the frame is drawn, because draw_face_frame picks its template by this
        // flag.
        f[flag::USER_MODE] = 0;
        draw_face_frame(c);
      }
      break;
    case KeyboardMode::Alpha:
      // The base mode is left alone here, so restore_face can lead from alpha back to Calc or
      // User.
      f[flag::ALPHA_MODE] = f[flag::ALPHA_FACE] = 1;
      f[flag::CALC_FACE] = f[flag::SHIFT] = 0;
      if (was_user) {
        f[flag::USER_MODE] = 0;
        draw_face_frame(c);
      }
      break;
    case KeyboardMode::Program:
      f[flag::PRGM] = 1;
      // The base mode is what gets stored and returned; that a program is being edited shows only
      // in the PRGM flag.
      mode = c.machine.st.base_mode;
      f[flag::CALC_FACE] = 1;
      f[flag::ALPHA_MODE] = f[flag::ALPHA_FACE] = f[flag::SHIFT] = 0;
      draw_window(c, WindowKind::ProgramEditor, 0, 0);
      draw_window(c, WindowKind::ProgramStatus, 20, 0);
      show_function_key_line(c, FunctionKeyLine::ProgramEditor);
      break;
    default:  // the shifted modes and ShiftOnly only set the shift flag
      f[flag::SHIFT] = 1;
      break;
  }
  // ShiftOnly is not stored, so the plain face keeps its current legends and only the shift flag,
  // the Shi key and the annunciator change. The USER face does switch its names, since it reads
  // the flag itself.
  if (mode != KeyboardMode::ShiftOnly) c.machine.st.keyboard_mode = mode;
  draw_flag_cells(c);
  draw_key_legends(c, c.machine.st.keyboard_mode);
  if (!c.machine.flag(flag::USER_MODE)) {
    // These are the cells of "Shi" in row 10. They are coloured after the legends, which would
    // otherwise paint over the highlight.
    c.screen.fill_attr(10, 51, 3, c.machine.flag(flag::SHIFT) ? c.colours.highattr : c.colours[Role::CalculatorKeys]);
  }
  show_mode_annunciators(c);
  return c.machine.st.keyboard_mode;
}

void show_mode_annunciators(Screen& c) {
  bool shift = c.machine.flag(flag::SHIFT);
  // All the texts are 11 characters long, so each covers the one before. USER wins over alpha and
  // alpha over Calc; with none of the three flags set, Calc appears without "Shift" even when
  // shift is on.
  std::string_view text = "      Calc ";
  if (c.machine.flag(flag::USER_MODE)) text = shift ? "Shift User " : "      User ";
  else if (c.machine.flag(flag::ALPHA_FACE)) text = shift ? "Shift Alpha" : "      Alpha";
  else if (c.machine.flag(flag::CALC_FACE)) text = shift ? "Shift Calc " : "      Calc ";
  c.set_attr(Role::Annunciators);
  c.screen.write_text(ANNUNCIATOR_ROW, 51, text);
  c.set_default_colour();
  show_angle_annunciator(c);
  show_base_annunciator(c);
  show_indicators(c);
}

void show_angle_annunciator(Screen& c) {
  std::string_view text = "      ";
  if (c.machine.flag(flag::RAD)) text = " Rad  ";
  // Tested after RAD, so Grads wins if both flags are set.
  if (c.machine.flag(flag::GRAD)) text = "Grads ";
  if (!c.machine.flag(flag::GRAD) && !c.machine.flag(flag::RAD)) text = " Deg  ";
  c.set_attr(Role::Annunciators);
  c.screen.write_text(ANNUNCIATOR_ROW, 66, text);
  c.set_default_colour();
}

void show_base_annunciator(Screen& c) {
  // Any base other than 2, 8 or 16 is shown as Dec.
  std::string_view text = "Dec";
  switch (c.machine.st.base) {
    case 2: text = "Bin"; break;
    case 8: text = "Oct"; break;
    case 16: text = "Hex"; break;
    default: break;
  }
  c.set_attr(Role::Annunciators);
  c.screen.write_text(ANNUNCIATOR_ROW, 73, text);
  c.set_default_colour();
}

void show_indicators(Screen& c) {
  // While a menu is active the slots are left untouched.
  if (c.menu_active) return;
  bool printer = c.machine.flag(flag::PRINT_ENABLE) && c.machine.flag(flag::PRINTER_PRESENT);
  // Printing to a file changes only the text; the slot still needs both printer flags to light up.
  std::string device = c.machine.flag(flag::PRINT_TO_FILE) ? "ASCI" : c.machine.print_state.device_name;
  indicator(c, 23, 58, printer, device);
  indicator(c, 23, 65, c.machine.flag(flag::CAPS_LOCK), "Caps");
  indicator(c, 23, 72, c.machine.flag(flag::NUM_LOCK), "Num ");
  indicator(c, 0, 72, c.machine.flag(flag::HALT), "Halt");
}

// Wait and File share one slot, so switching either off also removes the other. Neither checks for
// an active menu.
void show_wait(Screen& c, bool on) { indicator(c, 23, 51, on, "Wait"); }
void show_file(Screen& c, bool on) { indicator(c, 23, 51, on, "File"); }

void show_function_key_line(Screen& c, FunctionKeyLine line) {
  std::span<const FunctionKeyLabel> labels = CALCULATOR_KEYS;
  if (line == FunctionKeyLine::ProgramEditor) labels = EDITOR_KEYS;
  if (line == FunctionKeyLine::Directories) labels = DIRECTORY_KEYS;
  TextScreen& s = c.screen;
  // The key sets differ in length, so the whole row is blanked first. This also wipes the Insert
  // or Overwrite word that the field editor writes at column 70.
  s.fill_chars(24, 0, 80, ' ');
  s.fill_attr(24, 0, 80, c.colours[Role::FunctionKeys]);
  int col = 0;
  for (const auto& l : labels) {
    s.attr = 0x70;
    s.write_text(24, col, l.label);
    col += static_cast<int>(l.label.size());
    c.set_attr(Role::FunctionKeys);
    // A blank on each side separates caption and labels: F1 starts at column 0, " Dec " at 2 and
    // F2 at 7.
    std::string caption(1, ' ');
    caption.append(l.caption).push_back(' ');
    s.write_text(24, col, caption);
    col += static_cast<int>(caption.size());
  }
  c.set_default_colour();
}

// Blanks columns 51 to 78, which stops just short of the right border at 79.
void clear_display_line(TextScreen& screen, int row) { screen.fill_chars(row, DISPLAY_COL, DISPLAY_CELLS, ' '); }

void show_prompt_line(Screen& c, std::string_view text) {
  clear_display_line(c.screen, PROMPT_ROW);
  c.set_attr(Role::Messages);
  c.screen.write_text(PROMPT_ROW, DISPLAY_COL, text.substr(0, DISPLAY_CELLS));
  c.set_default_colour();
}

int show_prompt(Screen& c, std::string_view text) {
  clear_display_line(c.screen, DISPLAY_ROW);
  c.set_attr(Role::Messages);
  c.screen.write_text(DISPLAY_ROW, DISPLAY_COL, text);
  c.set_default_colour();
  // "STO __" gives index 4 and puts the cursor at column 55. Without an underscore the index is
  // the text's length and the cursor stands just after it.
  auto pos = text.find('_');
  int index = pos == std::string_view::npos ? static_cast<int>(text.size()) : static_cast<int>(pos);
  c.screen.set_cursor(DISPLAY_ROW, DISPLAY_COL + index);
  return index;
}

void show_alpha_display(Screen& c, std::string_view text) {
  // The trace gets the whole text, before it is cut to the 28 display cells.
  trace_hook(c.machine.print_state, c.machine.st, text);
  clear_display_line(c.screen, DISPLAY_ROW);
  if (!text.empty()) {
    c.set_attr(Role::Messages);
    c.screen.write_text(DISPLAY_ROW, DISPLAY_COL, text.substr(0, DISPLAY_CELLS));
    c.set_default_colour();
  }
  c.screen.set_cursor(DISPLAY_ROW, DISPLAY_COL);
}

void refresh_lock_indicators(Screen& c) {
  uint8_t locks = c.console.lock_byte() & (LOCK_NUM | LOCK_CAPS);
  if (locks == c.shown_lock_byte) return;
  // Lock byte and flags are stored even while a menu is active and drawing is skipped. Later calls
  // then see no change, so the slots catch up through show_indicators.
  c.shown_lock_byte = locks;
  c.machine.st.flags[flag::NUM_LOCK] = (locks & LOCK_NUM) ? 1 : 0;
  c.machine.st.flags[flag::CAPS_LOCK] = (locks & LOCK_CAPS) ? 1 : 0;
  if (c.menu_active) return;
  indicator(c, 23, 65, c.machine.flag(flag::CAPS_LOCK), "Caps");
  indicator(c, 23, 72, c.machine.flag(flag::NUM_LOCK), "Num ");
}

void restore_face(Screen& c) {
  // 26 cells is the length of the face chooser's key hint on this row.
  c.screen.fill_chars(PROMPT_ROW, DISPLAY_COL, 26, ' ');
  // Needed because set_keyboard_mode redraws the frame for Calc only when leaving USER mode, while
  // a list drawn over the face leaves that flag alone. Going to the base mode also ends shift and
  // alpha.
  draw_face_frame(c);
  set_keyboard_mode(c, c.machine.st.base_mode);
}

void show_banner(Screen& c, int row) {
  TextScreen& s = c.screen;
  s.clear_screen();
  // Without a banner the screen is still cleared, but no key is awaited.
  if (c.machine.settings.no_banner) return;
  c.set_attr(Role::CalculatorKeys);
  auto centred = [&](int r, std::string_view text) { s.write_text(r, (80 - static_cast<int>(text.size())) / 2, text); };
  centred(row, "KORVANE Professional Scientific Calculator Software");
  centred(row + 1, "A keystroke-programmable RPN calculator for the terminal");
  std::string version = KORVANE_VERSION;  // "M.m.p" becomes "Ver M.mp"
  std::string shown = "Ver ";
  for (char ch : version) {
    // Only the first dot is kept: "1.2.3" becomes "Ver 1.23".
    if (ch != '.' || shown.find('.') == std::string::npos) shown += ch;
  }
  centred(row + 2, shown);
  s.write_text(row + 5, 25, "Press the <\\> key to continue");
  // Cutting to 80 characters keeps the centred start column from going negative.
  if (!c.machine.settings.start_notice.empty()) centred(row + 8, c.machine.settings.start_notice.substr(0, 80));
  c.set_default_colour();
  s.hide_cursor();
  for (;;) {
    auto e = c.console.wait_event();
    // Other keys and events are dropped. The test uses the scan code, so it depends on the key and
    // not on the character typed.
    if (e && e->kind == InputEvent::Kind::Key && e->key.scan == scan::BACKSLASH) break;
  }
  s.normal_cursor();
  s.clear_screen();
}

}  // namespace korvane
