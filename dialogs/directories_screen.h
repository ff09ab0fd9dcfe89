// The FileSpecs dialog of the Options menu: the five directories edited in
// their fields.
#pragma once

namespace korvane {

class Calculator;

void edit_directories(Calculator& c);

}  // namespace korvane
