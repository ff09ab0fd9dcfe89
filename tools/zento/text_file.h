// Reading a file to edit and writing text back without ever leaving a file
// half written.
#pragma once

#include <optional>
#include <string>

namespace korvane::zento {

struct FileRead {
  bool found = false;  // false: no such file (a new file, created on save)
  std::string bytes;
  std::string error;  // empty when read (or simply missing)
};

// Reads a regular file whole; a directory, a device or an unreadable file is
// an error with a message that names it.
FileRead read_file(const std::string& path);

// Writes bytes to path through a temporary file beside it (unnamed until it is
// whole, .zento-PID-XXXXXX then), flushed and renamed over the target, so a
// failure or a kill leaves the old file as it was; the temporaries of killed
// saves are removed by the next save in the folder. An existing
// target keeps its permissions (less set-user and set-group) and, where the
// system allows, its owner; a symbolic link keeps pointing at the file it
// names, which is the one rewritten. A target nobody may write is refused,
// though the directory would let a rename replace it. Empty, or the message.
std::string write_file(const std::string& path, const std::string& bytes);

}  // namespace korvane::zento
