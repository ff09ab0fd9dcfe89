// The menu line of the full-screen menus: a menu text whose words are its
// items, chosen by letter, by Left, Right and Enter, or by a click; the legend
// beside the work area; the work area itself.
#pragma once

#include <span>
#include <string_view>

namespace korvane {

class Screen;

// A menu: items separated by blanks (an item's first character is its
// letter) and one legend text per item, in item order.
struct Menu {
  std::string_view text;
  std::span<const std::string_view> legends;
};

// The rows of the work area below the menu frame, and the menu line.
constexpr int WORK_TOP = 5, WORK_BOTTOM = 24;
constexpr int LEGEND_COL = 50;
constexpr int MENU_ROW = 2, MENU_COL = 1;

// The legend of every menu's Quit.
constexpr std::string_view RETURN_LEGEND = "Return To Previous Menu";

// Shows the menu at (row, col), highlights its first item with its legend on
// the next row, and answers the chosen item's letter in upper case: Left and
// Right move the highlight (wrapping), Enter takes it, Esc answers 'Q', a
// letter or digit answers itself when it is an item's letter, or 'Q', or one
// of `also_accepted`; a click on an item takes it. Other keys sound the error
// tone. The menu and legend lines are blanked on leaving.
char choose_from_menu(Screen& c, const Menu& menu, int row, int col, std::string_view also_accepted = {});

// A menu of the system menus: its legend, then the choice on the menu line.
char ask_menu(Screen& c, const Menu& menu, std::string_view also_accepted = {});

// The legend: each item's letter and legend text in the right half of the work area.
void show_legend(Screen& c, const Menu& menu);

// Blanks the work area (both halves) in the Background colour.
void clear_work_area(Screen& c);

// The item of a menu line under a click at `col`: its letter, or 0.
char menu_item_at(std::string_view text, int menu_col, int col);

}  // namespace korvane
