// Program entry mode (PRGM): F7 in and out, the "EDIT __" question for the
// program to edit, and the new program of a label and END.
#pragma once

#include <string>
#include <vector>

namespace korvane {

class Calculator;

// F7: leaves PRGM mode, or switches the number base to 10 and enters it.
void program_mode_key(Calculator& c);
// Shows the loaded program in the editor, or asks for a program name and
// loads the program that holds that global label, or starts a new one.
void enter_program_mode(Calculator& c);
// Gives the left side back to the stack, register and flag windows.
void leave_program_mode(Calculator& c);
// Makes program memory a new program: a global label line and END.
// False (after "NO MORE MEMORY!") when the lines cannot be stored.
bool create_program(Calculator& c, const std::string& name);
// EDIT run by name: once its argument is complete it does nothing (program
// entry is reached through F7).
void EDIT(Calculator& c);
// The global labels of all program files, grouped by file with "********"
// before the labels of each further file, as the program catalog lists them.
std::vector<std::string> program_catalog_entries(const Calculator& c);
// An empty name: the user picks a global label from the program catalog on
// the face ("No Files!" when there is none). False when nothing was chosen.
bool choose_program_label(Calculator& c, std::string& name);

}  // namespace korvane
