// The colour setup screen: its menus, the role labels and the status table.
#include "dialogs/colour_setup.h"

#include <array>
#include <string_view>

#include "machine/machine.h"
#include "machine/messages.h"
#include "screen/menus.h"
#include "screen/screen.h"
#include "storage/options.h"

namespace korvane {
namespace {

// Lets the user choose a monochrome attribute and a colour for each screen role, beside a table of
// the current choices. Three menus are nested: column, role, value. A letter becomes an index by
// subtracting 'A', so the order of these names fixes what is stored: D gives 3, Cyan. Choices go
// straight into the machine's role_values, two bytes a role, monochrome first, and the table is
// redrawn from them.
constexpr std::array<std::string_view, 16> COLOUR_NAMES = {
    "Black",     "Blue",       "Green",       "Cyan",       "Red",       "Magenta",       "Brown",  "Light Grey",
    "Dark Grey", "Light Blue", "Light Green", "Light Cyan", "Light Red", "Light Magenta", "Yellow", "White",
};

// The monochrome choices, in menu order, with their status table names.
struct MonoChoice {
  std::string_view name;
  std::string_view status_name;
  uint8_t value;
};
// The menu shows MONO_NAMES but its letter indexes this table, so both must keep one order: C
// shows Reverse and stores 0x70.
constexpr std::array<MonoChoice, 4> MONO_CHOICES = {{
    {"Normal", "Normal   ", 0x07},
    {"Bright", "Bright   ", 0x0F},
    {"Reverse", "Reverse  ", 0x70},
    {"Black", "Black    ", 0x00},
}};

// The legends of a menu of `n` named items and Quit.
template <size_t N>
constexpr std::array<std::string_view, N + 1> with_return(const std::array<std::string_view, N>& names) {
  std::array<std::string_view, N + 1> legends{};
  for (size_t i = 0; i < N; ++i) legends[i] = names[i];
  legends[N] = RETURN_LEGEND;
  return legends;
}

constexpr std::array<std::string_view, 16> ROLE_NAMES = [] {
  std::array<std::string_view, 16> names{};
  for (size_t i = 0; i < names.size(); ++i) names[i] = ROLE_DEFAULTS[i].menu_text;
  return names;
}();
constexpr std::array<std::string_view, 8> DARK_COLOUR_NAMES = [] {
  std::array<std::string_view, 8> names{};
  for (size_t i = 0; i < names.size(); ++i) names[i] = COLOUR_NAMES[i];
  return names;
}();
constexpr std::array<std::string_view, 4> MONO_NAMES = {"Normal", "Bright", "Reverse", "Black"};

constexpr std::array<std::string_view, 3> COLUMN_LEGENDS = {"Change Mono Attributes", "Change Color Attributes",
                                                            RETURN_LEGEND};
constexpr auto ELEMENT_LEGENDS = with_return(ROLE_NAMES);
constexpr auto MONO_LEGENDS = with_return(MONO_NAMES);
constexpr auto COLOUR_LEGENDS = with_return(COLOUR_NAMES);
constexpr auto BACKGROUND_LEGENDS = with_return(DARK_COLOUR_NAMES);

constexpr Menu COLUMN_MENU = {"Monochrome  Color  Quit", COLUMN_LEGENDS};
constexpr Menu ELEMENT_MENU = {"A B C D E F G H I J K L M N O P  QUIT", ELEMENT_LEGENDS};
constexpr Menu MONO_MENU = {"A B C D QUIT", MONO_LEGENDS};
constexpr Menu COLOUR_MENU = {"A B C D E F G H I J K L M N O P  QUIT", COLOUR_LEGENDS};
// Background takes the eight dark colours; the bright ones, I to P, are
// accepted too.
constexpr Menu BACKGROUND_MENU = {"A B C D E F G H  QUIT", BACKGROUND_LEGENDS};
constexpr std::string_view BRIGHT_LETTERS = "IJKLMNOP";

constexpr int STATUS_COL = 21, FIRST_ROLE_ROW = 7;

void draw_role_labels(Screen& c) {
  c.set_default_colour();
  for (int k = 0; k < ROLE_COUNT; ++k) {
    std::string_view label = ROLE_DEFAULTS[k].screen_label;
    // Right-aligned: a label of 10 characters fills columns 10 to 19, leaving column 20 free
    // before the status table.
    c.screen.write_text(FIRST_ROLE_ROW + k, 20 - static_cast<int>(label.size()), label);
  }
}

}  // namespace

std::string colour_status_line(uint8_t mono, uint8_t colour) {
  std::string line = "NULL      ";
  for (const MonoChoice& choice : MONO_CHOICES) {
    if (choice.value == mono) line = choice.status_name;
  }
  line += colour < COLOUR_NAMES.size() ? COLOUR_NAMES[colour] : "???";
  // The padding overwrites what a longer name left on the row, as when Red replaces Light Magenta.
  if (line.size() < 24) line.resize(24, ' ');
  return line;
}

void draw_colour_status(Screen& c) {
  TextScreen& s = c.screen;
  c.set_default_colour();
  s.fill_chars(5, 0, 46, 0xC4);
  s.fill_attr(5, 0, 46);
  s.write_text(5, 19, " STATUS ");
  // COLOR needs a string of its own: a hex escape takes in every hex digit that follows, so its C
  // would become part of \xC4.
  s.write_text(6, STATUS_COL,
               "\xC4MONO\xC4   \xC4\xC4\xC4"
               "COLOR\xC4\xC4\xC4");
  for (int k = 0; k < ROLE_COUNT; ++k) {
    s.write_text(FIRST_ROLE_ROW + k, STATUS_COL,
                 colour_status_line(c.machine.role_values[2 * k], c.machine.role_values[2 * k + 1]));
  }
}

// Quit goes back one level and undoes nothing, since each choice is stored as it is made.
// apply_colours runs once, after the outermost Quit.
void colour_setup(Screen& c) {
  draw_role_labels(c);
  draw_colour_status(c);
  for (char column; (column = ask_menu(c, COLUMN_MENU)) != 'Q';) {
    bool mono = column == 'M';
    for (char element; (element = ask_menu(c, ELEMENT_MENU)) != 'Q';) {
      int role = element - 'A';
      uint8_t& mono_byte = c.machine.role_values[2 * role];
      uint8_t& colour_byte = c.machine.role_values[2 * role + 1];
      if (role == static_cast<int>(Role::Background)) {
        // In either column the choice is the colour column's Background.
        char choice = ask_menu(c, BACKGROUND_MENU, BRIGHT_LETTERS);
        // Q would give 16, one past the last colour, so it is sorted out before the store.
        if (choice != 'Q') colour_byte = static_cast<uint8_t>(choice - 'A');
      } else if (mono) {
        char choice = ask_menu(c, MONO_MENU);
        if (choice != 'Q') mono_byte = MONO_CHOICES[choice - 'A'].value;
      } else {
        char choice = ask_menu(c, COLOUR_MENU);
        if (choice != 'Q') colour_byte = static_cast<uint8_t>(choice - 'A');
      }
      draw_colour_status(c);
    }
  }
  c.apply_colours();
  clear_work_area(c);
}

}  // namespace korvane
