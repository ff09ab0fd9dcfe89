// The one-line text field editor: movement, insert and overwrite, the
// conversions of the five field kinds, and the directory field.
#include "screen/field_editor.h"

#include <algorithm>
#include <functional>
#include <string_view>
#include <utility>

#include "console/paste_collector.h"
#include "machine/key_codes.h"
#include "names/tones.h"
#include "screen/screen.h"
#include "text/cp437.h"

namespace korvane {
namespace {

constexpr char SEPARATOR = '/';
constexpr int STEP = 4;  // the cells Ctrl+Left and Ctrl+Right move

bool is_letter(uint8_t ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); }
bool is_digit(uint8_t ch) { return ch >= '0' && ch <= '9'; }
uint8_t upper(uint8_t ch) { return ch >= 'a' && ch <= 'z' ? static_cast<uint8_t>(ch - 'a' + 'A') : ch; }
uint8_t lower(uint8_t ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<uint8_t>(ch - 'A' + 'a') : ch; }

// The character a kind stores for a typed one at `pos`; 0 when the kind
// refuses it.
uint8_t convert(int kind, const std::string& field, int pos, uint8_t ch) {
  switch (kind) {
    case FIELD_UPPER: return upper(ch);
    case FIELD_CAPITALISED: return pos == 0 || field[pos - 1] == ' ' ? upper(ch) : lower(ch);
    case FIELD_LOWER: return lower(ch);
    case FIELD_NUMBER:
      return std::string_view("0123456789. ").find(static_cast<char>(ch)) == std::string_view::npos ? 0 : ch;
    default: return ch;
  }
}

// End: just after the last letter, digit or separator; the first cell when
// there is none.
int end_position(const std::string& field) {
  for (int i = static_cast<int>(field.size()); i > 0; --i) {
    auto ch = static_cast<uint8_t>(field[i - 1]);
    if (is_letter(ch) || is_digit(ch) || ch == SEPARATOR) return i;
  }
  return 0;
}

void delete_at(std::string& field, int pos) {
  field.erase(static_cast<size_t>(pos), 1);
  field.push_back(' ');
}

// The key that ends the editing, or FIELD_SHOWN (none) for any other.
FieldEnd exit_code(uint8_t k) {
  switch (k) {
    case key::ENTER: return FIELD_ENTER;
    case key::ESCAPE: return FIELD_ESCAPE;
    case key::DOWN: return FIELD_DOWN;
    case key::UP: return FIELD_UP;
    case key::PGDN: return FIELD_PGDN;
    case key::PGUP: return FIELD_PGUP;
    default: return FIELD_SHOWN;
  }
}

}  // namespace

void show_insert_mode(Screen& c) {
  c.screen.attr = c.colours.highattr;
  c.screen.write_text(24, 70, c.windows.insert_mode ? "Insert   " : "Overwrite");
  c.set_default_colour();
}

namespace {

// While a field is edited, a paste goes into it (the keyboard loop's key
// reader hands it over); the field before it gets it back afterwards.
class PasteIntoField {
 public:
  PasteIntoField(Screen& c, std::function<void(std::string_view, bool)> take)
      : c_(c), before_(std::exchange(c.field_paste, std::move(take))) {}
  ~PasteIntoField() { c_.field_paste = std::move(before_); }
  PasteIntoField(const PasteIntoField&) = delete;
  PasteIntoField& operator=(const PasteIntoField&) = delete;

 private:
  Screen& c_;
  std::function<void(std::string_view, bool)> before_;
};

// The field editor over a text of at most `capacity` characters seen through
// `width` cells. With a capacity of the width the text is padded to it and
// the last character falls off an insert; a longer capacity lets the text
// grow and scrolls it so the cursor stays in view.
FieldEnd edit_text(Screen& c, int row, int col, int width, size_t capacity, FieldKind kind, std::string& text) {
  if (width < 1) return FIELD_SHOWN;
  TextScreen& s = c.screen;
  const auto cells = static_cast<size_t>(width);
  const bool scrolls = capacity > cells;
  std::string field = text.substr(0, capacity);
  if (!scrolls || field.size() < cells) field.resize(cells, ' ');
  const std::string opened_with = field;
  text = field;
  int pos = 0;     // 0 to the field's length: the length is just past the last cell
  int offset = 0;  // the first character in view
  auto show = [&](uint8_t attribute) {
    if (scrolls) {
      if (pos < offset) offset = pos;
      if (pos >= offset + width) offset = pos - width + 1;
    }
    std::string shown = field.substr(static_cast<size_t>(offset), cells);
    shown.resize(cells, ' ');
    s.attr = attribute;
    s.write_text(row, col, shown);
    c.set_default_colour();
  };
  if (kind == FIELD_SHOW || kind == FIELD_SHOW_HIGHATTR) {
    show(kind == FIELD_SHOW ? c.colours.default_colour : c.colours.highattr);
    return FIELD_SHOWN;
  }
  show(c.colours.highattr);
  show_insert_mode(c);
  auto length = [&] { return static_cast<int>(field.size()); };
  const bool outside_comment = !c.machine.flag(flag::COMMENT_EDITOR);
  // A typed character at the cursor; false when the field takes none there.
  auto type = [&](uint8_t k) {
    if (outside_comment && k == '\\') k = SEPARATOR;
    if (outside_comment && k == SEPARATOR && pos > 0 && field[pos - 1] == SEPARATOR) return true;
    uint8_t ch = k >= 32 && k <= 126 && static_cast<size_t>(pos) < capacity ? convert(kind, field, pos, k) : 0;
    if (ch == 0) return false;
    if (c.windows.insert_mode) {
      field.insert(static_cast<size_t>(pos), 1, static_cast<char>(ch));
      // The last character falls off a full field; a growing one drops a padding blank.
      if (field.size() > capacity || (field.size() > cells && field.back() == ' ')) field.pop_back();
    } else if (pos == length()) {
      field.push_back(static_cast<char>(ch));
    } else {
      field[static_cast<size_t>(pos)] = static_cast<char>(ch);
    }
    ++pos;
    return true;
  };
  // A paste is typed in up to the field's length (a line end copied with it
  // dropped); at the first character the field cannot take it stops, with
  // the error tone.
  PasteIntoField paste_guard(c, [&](std::string_view pasted, bool refused) {
    std::string bytes = utf8_to_cp437(without_final_line_ends(pasted));
    bool ok = !refused;
    for (size_t i = 0; ok && i < bytes.size() && static_cast<size_t>(pos) < capacity; ++i) {
      ok = type(static_cast<uint8_t>(bytes[i]));
    }
    if (!ok) error_tone(c.console);
    show(c.colours.highattr);
    s.set_cursor(row, col + pos - offset);
  });
  for (;;) {
    s.set_cursor(row, col + pos - offset);
    uint8_t k = c.keys->typed_key();
    if (FieldEnd code = exit_code(k); code != FIELD_SHOWN) {
      pos = offset = 0;
      show(c.colours.default_colour);
      text = field;
      return code;
    }
    // Right stops on the last cell of a fixed field, just past the text of a
    // growing one.
    const int last = std::min(length(), static_cast<int>(capacity) - 1);
    switch (k) {
      case key::BACKSPACE:
        if (pos == 0) {
          error_tone(c.console);
          break;
        }
        delete_at(field, --pos);
        show(c.colours.highattr);
        break;
      case key::DEL:
        if (pos >= length()) {
          error_tone(c.console);
          break;
        }
        delete_at(field, pos);
        show(c.colours.highattr);
        break;
      case key::LEFT:
        if (pos == 0) error_tone(c.console);
        else --pos;
        show(c.colours.highattr);
        break;
      case key::RIGHT:
        if (pos >= last) error_tone(c.console);
        else ++pos;
        show(c.colours.highattr);
        break;
      case key::HOME:
        pos = 0;
        show(c.colours.highattr);
        break;
      case key::END:
        pos = end_position(field);
        show(c.colours.highattr);
        break;
      case key::CTRL_LEFT:
        pos = pos < STEP ? 0 : pos - STEP;
        show(c.colours.highattr);
        break;
      case key::CTRL_RIGHT:
        pos = std::min(pos + STEP, last);
        show(c.colours.highattr);
        break;
      case key::INS:
        c.windows.insert_mode = !c.windows.insert_mode;
        show_insert_mode(c);
        break;
      case key::F2:
        field.assign(cells, ' ');
        pos = 0;
        show(c.colours.highattr);
        break;
      case key::F10:
        field = opened_with;
        pos = 0;
        show(c.colours.highattr);
        break;
      default:
        if (!type(k)) error_tone(c.console);
        show(c.colours.highattr);
        break;
    }
  }
}

}  // namespace

FieldEnd edit_field(Screen& c, int row, int col, int width, FieldKind kind, std::string& text) {
  return edit_text(c, row, col, width, static_cast<size_t>(std::max(width, 0)), kind, text);
}

bool edit_path(Screen& c, int row, std::string& text) {
  constexpr int PATH_COL = 24, PATH_WIDTH = 55;
  constexpr size_t PATH_CAPACITY = 4095;  // a POSIX path, edited whole
  FieldEnd code = edit_text(c, row, PATH_COL, PATH_WIDTH, PATH_CAPACITY, FIELD_AS_TYPED, text);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  if (text.empty() || text.back() != SEPARATOR) text.push_back(SEPARATOR);
  return code == FIELD_ESCAPE;
}

}  // namespace korvane
