// The tallygrid program: reads one program file and writes its cross-reference report.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace tallygrid {

inline constexpr int EXIT_REPORTED = 0;
inline constexpr int EXIT_FAILED = 1;
inline constexpr int EXIT_OUT_OF_MEMORY = 3;

// Runs tallygrid with ARGUMENTS (those after the program name). OUT stands for
// standard output, ERR for standard error. Returns the exit status.
int run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace tallygrid
