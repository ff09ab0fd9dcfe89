// The FileSpecs dialog of the Options menu: the five directories edited in
// their fields.
#pragma once

namespace korvane {

class Screen;

void edit_directories(Screen& c);

}  // namespace korvane
