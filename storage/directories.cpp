// Directories, their checks, and case-insensitive file names.
#include "storage/directories.h"

#include <dirent.h>
#include <sys/stat.h>
#include <span>

#include <cctype>

#include "machine/function_binding.h"
#include "machine/host.h"
#include "machine/machine.h"
#include "machine/messages.h"
#include "machine/stack.h"
#include "storage/label_catalog.h"

namespace korvane {
namespace {

// Builds and checks directory paths and finds files whose names differ in case from the one asked
// for. Directories are joined to names by plain concatenation, so they must already end in a
// slash, which with_trailing_slash provides. Names are compared by folding single bytes, so case
// is ignored one character at a time.
char fold(char ch) { return static_cast<char>(std::toupper(static_cast<unsigned char>(ch))); }

bool is_directory(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

std::string with_trailing_slash(std::string path) {
  if (path.empty() || path.back() != '/') path += '/';
  return path;
}

Directories default_directories(const std::string& start_dir) {
  std::string start = with_trailing_slash(start_dir);
  return {start, start + "CNV/", start + "PGM/", start + "MEM/", start};
}

bool check_floppy_ready(char) { return true; }

bool check_directory(Host& host, std::string& path) {
  while (!path.empty() && path.back() == ' ') path.pop_back();
  // An empty path stands for the current directory.
  if (is_directory(path.empty() ? "." : path)) return true;
  host.confirm_box("Drive/Path Not Valid!");
  return false;
}

std::string find_file_any_case(const std::string& directory, const std::string& name) {
  std::string exact = directory + name;
  struct stat info {};
  // An exact match wins without a search, and a name containing a slash is never searched for.
  if (::stat(exact.c_str(), &info) == 0 || name.find('/') != std::string::npos) return exact;
  DIR* dir = ::opendir(directory.empty() ? "." : directory.c_str());
  if (!dir) return exact;
  std::string found;
  int matches = 0;
  while (const dirent* entry = ::readdir(dir)) {
    std::string_view candidate = entry->d_name;
    if (candidate.size() != name.size()) continue;
    bool same = true;
    for (size_t i = 0; i < name.size() && same; ++i) same = fold(candidate[i]) == fold(name[i]);
    if (same) {
      found = candidate;
      ++matches;
    }
  }
  ::closedir(dir);
  // With "ab.pgm" and "AB.PGM" both present, a request for "Ab.pgm" is ambiguous and gets the
  // exact path back.
  return matches == 1 ? directory + found : exact;
}

}  // namespace korvane
