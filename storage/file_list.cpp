// Directory listings.
#include "storage/file_list.h"

#include <dirent.h>
#include <fnmatch.h>
#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>

#include "storage/directories.h"

namespace korvane {
namespace {

// Lists the names in a directory that match a pattern, filtered by entry type and sorted. Each
// entry is matched by name first, so only matching entries cost a stat call, and check_directory
// is asked only when nothing was found.
enum class EntryType { Regular, Directory, Other, Unknown };

EntryType entry_type(const std::string& path) {
  struct stat info {};
  // stat follows links, so a link whose target is gone is Unknown and stays in the list.
  if (::stat(path.c_str(), &info) != 0) return EntryType::Unknown;
  if (S_ISREG(info.st_mode)) return EntryType::Regular;
  if (S_ISDIR(info.st_mode)) return EntryType::Directory;
  return EntryType::Other;
}

// Case-blind order, and byte order between names that differ only in case,
// so the list is the same on every file system.
bool before(const std::string& a, const std::string& b) {
  int folded = ::strcasecmp(a.c_str(), b.c_str());
  return folded != 0 ? folded < 0 : a < b;
}

}  // namespace

int list_files(Host& host, std::string_view pattern, std::string directory, bool include_directories,
               std::vector<std::string>& names) {
  names.clear();
  while (!directory.empty() && directory.back() == ' ') directory.pop_back();
  const std::string glob(pattern);
  if (DIR* dir = ::opendir(directory.empty() ? "." : directory.c_str())) {
    while (const dirent* entry = ::readdir(dir)) {
      const char* name = entry->d_name;
      if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
      if (::fnmatch(glob.c_str(), name, FNM_CASEFOLD) != 0) continue;
      // The directory must end in a slash here, or the joined path names something else.
      EntryType type = entry_type(directory + name);
      if (type == EntryType::Other || (type == EntryType::Directory && !include_directories)) continue;
      names.emplace_back(name);
    }
    ::closedir(dir);
  }
  // An empty result has two causes: an existing directory without matches gives 0, a missing one
  // shows the message and gives -1.
  if (names.empty()) return check_directory(host, directory) ? 0 : -1;
  std::sort(names.begin(), names.end(), before);
  return static_cast<int>(names.size());
}

}  // namespace korvane
