// The mouse map: which key a click on a text cell gives.
#include <array>

#include "app/calculator.h"
#include "app/keyboard.h"
#include "calc/display.h"
#include "machine/face_keys.h"
#include "machine/key_codes.h"
#include "screen/face.h"
#include "screen/menus.h"

namespace korvane {
namespace {

// Both end columns are inclusive: {50, 54, 'a'} takes five cells. Column 55 lies in no span of its
// row, so a click there gives no key.
struct Span {
  int first, last;
  uint8_t code;
};

// Face key rows: the cells of each row and the key they give.
constexpr Span ROW6[] = {{50, 54, 'a'}, {56, 60, 'b'}, {62, 66, 'c'}, {68, 72, 'd'}, {74, 78, 'e'}};
constexpr Span ROW8[] = {{50, 54, 'f'}, {56, 60, 'g'}, {62, 66, 'h'}, {68, 72, 'i'}, {74, 78, 'j'}};
constexpr Span ROW10[] = {{50, 54, key::F10}, {56, 60, 'k'}, {62, 66, 'l'}, {68, 72, 'm'}, {74, 78, ';'}};
// The 'n' key is as wide as two keys of the rows above with the gap between them, so here column
// 55 does give a key.
constexpr Span ROW12[] = {{50, 60, 'n'}, {62, 66, 'o'}, {68, 72, 'p'}, {74, 78, key::BACKSPACE}};
constexpr Span ROW14[] = {{50, 56, 'q'}, {58, 63, '7'}, {65, 70, '8'}, {72, 78, '9'}};
constexpr Span ROW16[] = {{50, 56, 'u'}, {58, 63, '4'}, {65, 70, '5'}, {72, 78, '6'}};
constexpr Span ROW18[] = {{50, 56, 'y'}, {58, 63, '1'}, {65, 70, '2'}, {72, 78, '3'}};

// The last span gives Alt+F1, which read_typed_key turns into the orderly exit.
constexpr Span FUNCTION_LINE[] = {{0, 5, key::F1},   {7, 12, key::F2},   {14, 19, key::F3},    {21, 26, key::F4},
                                  {28, 33, key::F5}, {35, 40, key::F6},  {42, 48, key::F7},    {50, 55, key::F8},
                                  {57, 63, key::F9}, {65, 71, key::F10}, {73, 79, key::ALT_F1}};
// These spans touch, so columns 0 to 71 all give a key and 72 onward give none; the last key is a
// single cell wide.
constexpr Span EDITOR_FUNCTION_LINE[] = {{0, 9, key::ALT_F1}, {10, 18, 0xE2}, {19, 27, 0xE3},
                                         {28, 36, 0xE4},      {37, 45, 0xE5}, {46, 54, 0xE6},
                                         {55, 62, 0xE7},      {63, 70, 0xE8}, {71, 71, key::ALT_F10}};

// N is deduced from the table, so a row can gain or lose keys without a separate length to keep in
// step. 0 means no key, and read_typed_key then goes on waiting.
template <size_t N>
uint8_t find_span(const Span (&spans)[N], int col) {
  for (const auto& s : spans) {
    if (col >= s.first && col <= s.last) return s.code;
  }
  return 0;
}

// The two windows start on different rows, so the same row can mean different keys: row 10 is PGDN
// in the program listing but UP in the registers window.
uint8_t scroll_column(int row, bool program) {
  if (program) {
    if (row == 1) return key::HOME;
    if (row == 2) return key::UP;
    if (row >= 3 && row <= 9) return key::PGUP;
    if (row >= 10 && row <= 16) return key::PGDN;
    if (row == 17) return key::DOWN;
    if (row == 18) return key::END;
    return 0;
  }
  if (row == 9) return key::HOME;
  if (row == 10) return key::UP;
  if (row >= 11 && row <= 14) return key::PGUP;
  if (row >= 15 && row <= 20) return key::PGDN;
  if (row == 21) return key::DOWN;
  if (row == 22) return key::END;
  return 0;
}

// The key of a click on the face's key rows.
uint8_t face_click(const Calculator& c, int row, int col) {
  switch (row) {
    case 6: return find_span(ROW6, col);
    case 8: return find_span(ROW8, col);
    case 10: return find_span(ROW10, col);
    case 12: return find_span(ROW12, col);
    case 14: return find_span(ROW14, col);
    case 16: return find_span(ROW16, col);
    case 18: return find_span(ROW18, col);
    case 20: {
      // Built on each click because two codes depend on the current state. With the shift on, the
      // point key must give ',' since calc_pass maps '.' to ',' only on its unshifted path; R/S
      // gives whichever key the settings assign.
      const Span row20[] = {{50, 56, ':'},
                            {58, 63, '0'},
                            {65, 70, static_cast<uint8_t>(c.flag(flag::SHIFT) ? ',' : '.')},
                            {72, 78, c.settings.rs_key}};
      return find_span(row20, col);
    }
    default: return 0;
  }
}

// In ALPHA mode a click on a key types the character its ALPHA legend shows
// (R on the 7 key, a blank on the 0 key); SST, Backspace and R/S keep their keys.
uint8_t alpha_click(const Calculator& c, uint8_t code) {
  if (code == ';' || code == key::BACKSPACE) return code;
  // The point is looked up under ',', the same mapping calc_pass uses when it marks the key
  // pressed.
  int index = find_face_key(code == '.' ? ',' : code, c.settings.rs_key);
  if (index < 0 || index == RS_KEY_INDEX) return code;
  return FACE_KEYS[index].alpha_char;
}

}  // namespace

// The order of the checks decides who owns a click: the catalog's controls, then an open menu,
// then the scroll columns, then the fixed rows.
uint8_t mouse_key(Calculator& c, int row, int col) {
  bool program = c.flag(flag::PRGM);
  if (c.flag(flag::CATALOG_SHOWN)) {
    if (row == 1 && col >= 38 && col <= 42) return key::ENTER;
    if (row == 1 && col >= 44 && col <= 46) return key::ESCAPE;
    // The four arrows surround the cell at row 4, column 42. A click that hits none of the
    // catalog's controls falls through to the checks below.
    if (col == 42 && row == 3) return key::UP;
    if (col == 42 && row == 5) return key::DOWN;
    if (row == 4 && col == 41) return key::LEFT;
    if (row == 4 && col == 43) return key::RIGHT;
  }
  // While a system menu owns the screen only its menu line takes clicks.
  if (c.menu_active) {
    const WindowState& w = c.windows;
    if (w.menu_text.empty() || row != w.menu_row) return 0;
    return static_cast<uint8_t>(menu_item_at(w.menu_text, w.menu_col, col));
  }
  // The scroll columns of the registers window and of the program listing.
  if (!program && col == 29 && row >= 9 && row <= 22) return scroll_column(row, false);
  // The row limits matter: row 24 lies outside both scroll columns, so a click at column 29 there
  // still reaches F5 on the function line.
  if (program && col == 45 && row >= 1 && row <= 18) return scroll_column(row, true);
  switch (row) {
    case 4:
      if (col >= 50 && col <= 55) return key::F10;
      // From CALC, F9 enters ALPHA. From any other mode F8 is given, which function_key turns into
      // CALC if the USER flag is set and into USER if not.
      if (col >= 57 && col <= 61) return unshifted(c.st.keyboard_mode) == KeyboardMode::Calc ? key::F9 : key::F8;
      if (col >= 67 && col <= 70) {
        // DEG -> RAD -> GRAD -> DEG.
        bool rad = c.flag(flag::RAD), grad = c.flag(flag::GRAD);
        // DEG is both flags clear. Leaving RAD clears its flag as GRAD's is set, so a click never
        // leaves both set.
        if (!rad && !grad) c.st.flags[flag::RAD] = 1;
        else if (rad) c.st.flags[flag::RAD] = 0, c.st.flags[flag::GRAD] = 1;
        else c.st.flags[flag::GRAD] = 0;
        show_angle_annunciator(c);
        return 0;
      }
      if (col >= 72 && col <= 75) {
        // 10 -> 16 -> 2 -> 8 -> 10.
        int next = c.st.base == 10 ? 16 : c.st.base == 16 ? 2 : c.st.base == 2 ? 8 : 10;
        c.st.base = static_cast<int16_t>(next);
        show_base_annunciator(c);
        // Returning 0 does not end the keyboard pass, so redraw_after_key will not run for this
        // click; the annunciator and X have to be redrawn here.
        show_x(c, c);
        return 0;
      }
      return 0;
    case 6:
    case 8:
    case 10:
    case 12:
    case 14:
    case 16:
    case 18:
    case 20: {
      uint8_t code = face_click(c, row, col);
      // Only unshifted ALPHA translates the code. shifted_alpha_pass looks up the face key itself,
      // so it needs the plain code: a click on the 7 key must arrive there as '7'.
      return code && c.st.keyboard_mode == KeyboardMode::Alpha ? alpha_click(c, code) : code;
    }
    // The bottom line changes with PRGM mode: column 71 gives Alt+F10 in the editor's line and F10
    // in the other.
    case 24: return program ? find_span(EDITOR_FUNCTION_LINE, col) : find_span(FUNCTION_LINE, col);
    default: break;
  }
  return 0;
}

}  // namespace korvane
