// The calculator's five directories, the directory functions, the checks that
// guard a directory before a file is opened, and file names found without
// regard to case.
#pragma once

#include <string>
#include <string_view>

#include "machine/working_options.h"

namespace korvane {

class Host;
struct Machine;

// Every stored directory ends in '/'.
std::string with_trailing_slash(std::string path);
// The defaults: start/, start/CNV/, start/PGM/, start/MEM/, start/.
Directories default_directories(const std::string& start_dir);

// A floppy test belongs to drives A and B, which a POSIX path never names:
// every path is ready.
bool check_floppy_ready(char drive_letter);
// Proves that the directory of a path exists; shows "Drive/Path Not Valid!"
// when it does not. Trailing blanks are cut from the caller's text.
bool check_directory(Host& host, std::string& path);

// The path of directory + name: the exact name when such a file exists,
// otherwise the one file of the directory whose name matches without regard
// to case; the exact path when there is no single match.
std::string find_file_any_case(const std::string& directory, const std::string& name);

}  // namespace korvane
