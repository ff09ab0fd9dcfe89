// keyinstall --user: the changed keys go into a copy of the executable in the
// user's own bin folder ($XDG_BIN_HOME, else ~/.local/bin), and the installed
// file stays as the package left it.
#pragma once

#include <optional>
#include <string>

#include "tools/keyinstall/install_area.h"
#include "tools/keyinstall/target_file.h"

namespace korvane::keyinstall {

struct UserBin {
  std::string folder;  // empty when there is none
  std::string error;   // why (HOME is not set)
};

// The folder from the environment: XDG_BIN_HOME when set to an absolute
// path, else HOME/.local/bin.
UserBin user_bin_folder();

// The copy of file in folder: its last name component there.
std::string user_copy_path(const std::string& folder, const std::string& file);

// The path as the user knows it: ~/... under HOME.
std::string shown_path(const std::string& path);

// Writes source's bytes with the area at position replaced to path, crash-safe,
// making its folder when missing; executable as source is, and writable by its
// owner. Empty, or the message.
std::string write_user_copy(const std::string& path, TargetFile& source, uint64_t position, const InstallArea& area,
                            const std::string& source_name);

}  // namespace korvane::keyinstall
