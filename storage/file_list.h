// Directory listings for the catalogs: the names that match a pattern.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace korvane {

class Host;
struct Machine;

// The names of the directory's regular files (and, with
// include_directories, its subdirectories) that match the pattern ('*' and
// '?' as the shell has them) without regard to case, sorted by name without
// regard to case. Entries that are neither (FIFOs, devices, sockets) are
// left out; one whose type cannot be told is listed, so that opening it
// reports the fault. -1 when the directory does not exist ("Drive/Path Not
// Valid!" has then been shown), else the count.
int list_files(Host& host, std::string_view pattern, std::string directory, bool include_directories,
               std::vector<std::string>& names);

}  // namespace korvane
