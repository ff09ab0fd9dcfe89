// The system menus: their texts and legends, the title and frame, and what
// each choice does.
#include "dialogs/system_menu.h"

#include "dialogs/directories_screen.h"

#include <array>
#include <string_view>

#include "calc/display.h"
#include "catalogs/catalogs.h"
#include "dialogs/colour_setup.h"
#include "machine/faults.h"
#include "machine/machine.h"
#include "machine/messages.h"
#include "memory/memory_sets.h"
#include "names/tones.h"
#include "printing/printer.h"
#include "screen/face.h"
#include "screen/menus.h"
#include "screen/screen.h"
#include "storage/directories.h"
#include "storage/options.h"

namespace korvane {
namespace {

// Runs the nested system menus over a cleared screen and hands each choice to the part of the
// program that carries it out. A menu pairs a line of items with a table of legends, and ask_menu
// returns the choice as one character, on which the menu functions switch. The main loop runs
// between enter_menu and leave_menu, which take over the screen and give it back, also when an
// interrupt or a floating-point fault ends the menu. Choices such as the printer port and the
// colours are stored at once, but applied on leaving.
constexpr std::array<std::string_view, 5> MAIN_LEGENDS = {"Catalog of Files", "Print Parameters", "Memory Management",
                                                          "Options File Management", "Return To Calculator"};
constexpr std::array<std::string_view, 6> CATALOG_LEGENDS = {"Display ALL Files",          "Display Programs",
                                                             "Display Conversion Tables",  "Display Saved Memory",
                                                             "Display Internal Functions", RETURN_LEGEND};
constexpr std::array<std::string_view, 6> PRINT_LEGENDS = {"Toggle Print Enable Flag", "Redirect Output To File",
                                                           "Send Output to LPT1",      "Send Output to LPT2",
                                                           "Send Output to LPT3",      RETURN_LEGEND};
constexpr std::array<std::string_view, 4> MEMORY_LEGENDS = {RETURN_LEGEND, "Save Memory to Disk",
                                                            "Load Memory From Disk", "Initialize All Memory"};
constexpr std::array<std::string_view, 3> DUMP_LEGENDS = {RETURN_LEGEND, "Save Memory To Disk",
                                                          "Print Memory On Printer"};
constexpr std::array<std::string_view, 2> INITIALIZE_LEGENDS = {"Do Not Reset", "Reset Stack & Registers"};
constexpr std::array<std::string_view, 2> RESTORE_LEGENDS = {"Do Not Restore", "Restore Stack & Registers"};
constexpr std::array<std::string_view, 5> OPTIONS_LEGENDS = {RETURN_LEGEND, "Change Screen Colors", "Enter File Specs",
                                                             "Load Options From Disk", "Save Options To Disk"};
constexpr std::array<std::string_view, 2> LOAD_LEGENDS = {"Do Not Load Options", "Load Options From Disk"};
constexpr std::array<std::string_view, 2> SAVE_LEGENDS = {"Do Not Save Options", "Save Options To Disk"};

// Legends stand in the order of the items: the second legend here, "Print Parameters", belongs to
// Print. Choices are told apart by an item's first character, so a new item needs an initial not
// yet used in its menu, a legend at the same position and a case in the switch.
constexpr Menu MAIN_MENU = {"Catalog  Print  Memory  Options  Quit", MAIN_LEGENDS};
constexpr Menu CATALOG_MENU = {"All  Programs  Conversion  Memory  Internal_Functions  Quit", CATALOG_LEGENDS};
constexpr Menu PRINT_MENU = {"ON/OFF  To_File 1 2 3 Quit", PRINT_LEGENDS};
constexpr Menu MEMORY_MENU = {"QUIT  Dump  Restore  Initialize", MEMORY_LEGENDS};
constexpr Menu DUMP_MENU = {"QUIT  File  Printer", DUMP_LEGENDS};
constexpr Menu INITIALIZE_QUESTION = {"No  Yes", INITIALIZE_LEGENDS};
constexpr Menu RESTORE_QUESTION = {"No  Yes", RESTORE_LEGENDS};
constexpr Menu OPTIONS_MENU = {"QUIT  Colors  FileSpecs  Load  Save", OPTIONS_LEGENDS};
constexpr Menu LOAD_QUESTION = {"No  Yes", LOAD_LEGENDS};
constexpr Menu SAVE_QUESTION = {"No  Yes", SAVE_LEGENDS};

constexpr std::string_view TITLE = "QUELLMARK CALC CO. SYSTEM OPTIONS";
// The title has 33 characters, so it covers columns 23 to 55 and sits centred in 80 columns.
constexpr int TITLE_COL = 23;

void clear_screen_in_background(Screen& c) {
  for (int row = 0; row < TextScreen::ROWS; ++row) {
    c.screen.fill_chars(row, 0, TextScreen::COLS, ' ');
    c.screen.fill_attr(row, 0, TextScreen::COLS, c.colours[Role::Background]);
  }
}

void draw_title_and_frame(Screen& c) {
  TextScreen& s = c.screen;
  c.set_attr(Role::Messages);
  s.write_text(0, TITLE_COL, TITLE);
  c.set_attr(Role::OtherBorders);
  // Code page 437 line characters: a double line on top, single lines at the sides and bottom.
  // Rows 2 and 3 stay free inside the frame.
  s.write_text(1, 0, "\xD5");
  s.fill_chars(1, 1, 78, 0xCD);
  s.fill_attr(1, 1, 78);
  s.write_text(1, 79, "\xB8");
  for (int row : {2, 3}) {
    s.write_text(row, 0, "\xB3");
    s.write_text(row, 79, "\xB3");
  }
  s.write_text(4, 0, "\xC0");
  s.fill_chars(4, 1, 78, 0xC4);
  s.fill_attr(4, 1, 78);
  s.write_text(4, 79, "\xD9");
  c.set_default_colour();
}

// Must be paired with leave_menu, which clears menu_active and shows the cursor again. The frame
// is drawn last because clearing the screen would wipe it.
void enter_menu(Screen& c) {
  c.menu_active = true;
  c.screen.hide_cursor();
  clear_screen_in_background(c);
  c.set_lock_byte(0);
  draw_title_and_frame(c);
}

void leave_menu(Screen& c) {
  select_printer(c.machine, c);  // the port chosen on the Print menu is tested now
  c.menu_active = false;
  c.windows.menu_text = {};
  // The colours go in before the clear and the redraw, so that a change made in the colour setup
  // shows on the calculator screen.
  c.apply_colours();
  clear_screen_in_background(c);
  // Sets LOCK_NUM whatever the lock byte held before enter_menu zeroed it.
  c.set_lock_byte(LOCK_NUM);
  c.redraw_screen();
  c.screen.normal_cursor();
}

// Asks again after each catalog, so several can be viewed in a row; only Q goes back to the main
// menu.
void catalog_menu(Screen& c) {
  for (char choice; (choice = ask_menu(c, CATALOG_MENU)) != 'Q';) {
    switch (choice) {
      // The item's letter in lower case is the catalog's mode.
      case 'A':
      case 'P':
      case 'C':
      case 'M':
      // For example 'C' is 67, and 67 - 65 + 97 = 99, which is 'c'. The CatalogMode values must
      // therefore remain these lower-case letters.
      case 'I': show_catalog(c.machine, c, static_cast<CatalogMode>(choice - 'A' + 'a'), CatalogView::Pages); break;
      default: break;
    }
  }
  clear_work_area(c);
}

// Asks once, so any choice leads back to the main menu; another print setting means choosing Print
// again.
void print_menu(Screen& c) {
  switch (char choice = ask_menu(c, PRINT_MENU)) {
    case 'O': print_on_off(c.machine, c); break;
    case 'T': print_to_file_toggle(c.machine, c); break;
    case '1':
    case '2':
    case '3':
      // Ports count from 0: '2' - '1' = 1 stands for LPT2.
      c.machine.print_state.port = choice - '1';  // tested when the menu is left
      break;
    default: break;
  }
}

void dump_menu(Screen& c) {
  switch (ask_menu(c, DUMP_MENU)) {
    case 'F': dump_memory_to_file(c.machine, c); break;
    case 'P': dump_memory_to_printer(c.machine, c); break;
    default: break;
  }
}

// Returns here after each action until Q. Restore and Initialize replace what memory holds, so
// they run only on an explicit Y; any other answer comes back to this menu with nothing done.
void memory_menu(Screen& c) {
  for (char choice; (choice = ask_menu(c, MEMORY_MENU)) != 'Q';) {
    switch (choice) {
      case 'D': dump_menu(c); break;
      case 'R':
        if (ask_menu(c, RESTORE_QUESTION) == 'Y') restore_memory_from_file(c.machine, c);
        break;
      case 'I':
        if (ask_menu(c, INITIALIZE_QUESTION) == 'Y') initialize_memory(c.machine, c);
        break;
      default: break;
    }
  }
}

// Like the Print menu this asks once. Declining the Load or Save question also ends it, and the
// main menu follows.
void options_menu(Screen& c) {
  switch (ask_menu(c, OPTIONS_MENU)) {
    case 'C': colour_setup(c); break;
    case 'F': edit_directories(c); break;
    case 'L':
      if (ask_menu(c, LOAD_QUESTION) == 'Y') load_options(c.machine, c);
      break;
    case 'S':
      if (ask_menu(c, SAVE_QUESTION) == 'Y') save_options(c.machine, c);
      break;
    default: break;
  }
}

}  // namespace

void system_menu(Screen& c) {
  enter_menu(c);
  try {
    for (char choice; (choice = ask_menu(c, MAIN_MENU)) != 'Q';) {
      switch (choice) {
        case 'C': catalog_menu(c); break;
        case 'P': print_menu(c); break;
        case 'M': memory_menu(c); break;
        case 'O': options_menu(c); break;
        // Only the main menu sounds a tone for a choice it does not know; the submenus ignore one
        // silently.
        default: error_tone(c.console); break;
      }
    }
  } catch (const Interrupted&) {
    // Ctrl+C abandons the menu: the calculator screen comes back first.
    leave_menu(c);
    throw;
  } catch (const FloatingPointFault&) {
    // A floating-point fault gets the same treatment as Ctrl+C: the screen is restored, then the
    // same exception goes on to the caller, which must still handle it.
    leave_menu(c);
    throw;
  }
  leave_menu(c);
}

}  // namespace korvane
