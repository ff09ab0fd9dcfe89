// Outside programs: EXEC's command line through /bin/sh and ZENTO's editor
// run without a shell, with the terminal handed over around them. The
// family's rows (EXEC, ZENTO) are the rest of its interface.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace korvane {

class Calculator;

// The words of a text split at blanks (runs of blanks are one gap).
std::vector<std::string> split_words(std::string_view text);

// The program to start for name: the first executable regular file of that
// name in the directories of $PATH, else one beside the running executable;
// "" when there is none.
std::string find_program(std::string_view name);

// Starts path with args (args[0] is the name it sees) and waits for it to
// end, with the terminal handed over (restored for it as for Ctrl+Z, taken
// back afterwards). Ctrl+C and Ctrl+Z reach the child; an interrupt meant for
// it does not end the calculator's function. With pause, the user sees "Press
// the <\> key to continue" under the child's output and presses it first.
// False when the program could not be started.
bool run_outside_program(Calculator& c, const std::string& path, const std::vector<std::string>& args, bool pause);

}  // namespace korvane
