// Program entry mode (PRGM): F7 in and out, the "EDIT __" question for the
// program to edit, and the new program of a label and END.
#pragma once

#include <string>
#include <vector>

namespace korvane {

class Calculator;

// F7: leaves PRGM mode, or switches the number base to 10 and enters it.
void program_mode_key(Calculator& c);
// The global labels of all program files, grouped by file with "********"
// before the labels of each further file, as the program catalog lists them.
std::vector<std::string> program_catalog_entries(const Calculator& c);
// An empty name: the user picks a global label from the program catalog on
// the face ("No Files!" when there is none). False when nothing was chosen.
bool choose_program_label(Calculator& c, std::string& name);

}  // namespace korvane
