// The calculator's five directories, the directory functions, the checks that
// guard a directory before a file is opened, and file names found without
// regard to case.
#pragma once

#include <string>
#include <string_view>

#include "machine/working_options.h"

namespace korvane {

class Calculator;

// Every stored directory ends in '/'.
std::string with_trailing_slash(std::string path);
// The defaults: start/, start/CNV/, start/PGM/, start/MEM/, start/.
Directories default_directories(const std::string& start_dir);

// A floppy test belongs to drives A and B, which a POSIX path never names:
// every path is ready.
bool check_floppy_ready(char drive_letter);
// Proves that the directory of a path exists; shows "Drive/Path Not Valid!"
// when it does not. Trailing blanks are cut from the caller's text.
bool check_directory(Calculator& c, std::string& path);

// The path of directory + name: the exact name when such a file exists,
// otherwise the one file of the directory whose name matches without regard
// to case; the exact path when there is no single match.
std::string find_file_any_case(const std::string& directory, const std::string& name);

// The FileSpecs screen of the Options menu: the five directories edited one
// after another until Esc, then the label catalog rebuilt.
void edit_directories(Calculator& c);

// DIRCNV, DIRPGM, DIRMEM, DIRPRT, DIRUTL: ALPHA becomes the directory.
void DIRCNV(Calculator& c);
void DIRPGM(Calculator& c);
void DIRMEM(Calculator& c);
void DIRPRT(Calculator& c);
void DIRUTL(Calculator& c);

}  // namespace korvane
