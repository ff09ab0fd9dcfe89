// The colour setup screen of the Options menu: the monochrome and colour
// attributes of the sixteen colour roles, chosen from menus, with the status
// table of what each role holds.
#pragma once

#include <cstdint>
#include <string>

namespace korvane {

class Screen;

// The Colors choice of the Options menu. The choices go into the working
// colour roles; the screen takes them when the setup is left.
void colour_setup(Screen& c);

// Draws the status table (rows 5 to 22) of the working colour roles.
void draw_colour_status(Screen& c);

// The status table's line of role k: the monochrome byte's name, then the
// colour byte's, padded to at least 24 characters.
std::string colour_status_line(uint8_t mono, uint8_t colour);

}  // namespace korvane
