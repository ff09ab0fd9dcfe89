// Whole-file rewrites for the tools (zento's saves, keyinstall's copy for
// one user) that a crash, a kill or a full disk cannot leave half done.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

namespace korvane::keyinstall {

struct FileOwner {
  uid_t uid;
  gid_t gid;
};

// Writes bytes as the whole new contents of target with the permission bits
// mode (and the owner, where the system lets us keep it). The bytes go to an
// unnamed file in target's folder where the file system can, which only once
// whole and synced gets a name (.TAG-PID-XXXXXX) and is renamed over target;
// elsewhere a file of that name is written. Such temporaries left by a writer
// that no longer runs (a killed save) are removed first. On failure target is
// as it was and nothing stays behind. Answers 0 or the errno.
int replace_whole_file(const std::string& target, std::string_view bytes, mode_t mode, std::optional<FileOwner> owner,
                       std::string_view tag);

}  // namespace korvane::keyinstall
