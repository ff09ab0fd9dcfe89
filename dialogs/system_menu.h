// The system menus of the F5 key: catalogs, print destinations, memory and
// options, in a full-screen menu that replaces the calculator screen while it
// is open.
#pragma once

namespace korvane {

class Screen;

// Runs the menus until the user quits, then gives the calculator screen back
// with the colours and directories as the menus left them.
void system_menu(Screen& c);

}  // namespace korvane
