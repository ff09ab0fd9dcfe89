// Whole-file rewrites through a temporary file and a rename.
#include "files/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace korvane {
namespace {

// The old file's permissions, or those a new file gets (mkstemp makes 0600).
mode_t file_mode_for(const std::string& path) {
  struct stat info {};
  // The mask drops the file type bits and keeps the permissions: 0100644 becomes 0644.
  if (::stat(path.c_str(), &info) == 0) return info.st_mode & 07777;
  // umask can only be read by setting it, so the next call puts the old value back; a mask of 022
  // gives 0644.
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

bool write_all(int fd, std::string_view bytes) {
  // write may take fewer bytes than asked, so each pass drops what was written and offers the
  // rest.
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Writes, syncs and closes fd, then renames temporary over target.
bool finish_replacement(int fd, const std::string& temporary, const std::string& target, std::string_view bytes) {
  bool ok = write_all(fd, bytes);
  // The call stands before ok so that fsync and close run even after a failed write; syncing
  // before the rename keeps the target's name off unsynced data.
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  return ok && std::rename(temporary.c_str(), target.c_str()) == 0;
}

}  // namespace

ReplaceResult replace_file(const std::string& target, std::string_view bytes) {
  // Being beside the target keeps the rename within one directory; mkstemp fills in the X's in
  // place.
  std::string temporary = target + ".XXXXXX";
  int fd = ::mkstemp(temporary.data());
  if (fd < 0) return ReplaceResult::CannotCreate;
  ::fchmod(fd, file_mode_for(target));
  if (!finish_replacement(fd, temporary, target, bytes)) {
    ::unlink(temporary.c_str());
    return ReplaceResult::WriteFailed;
  }
  return ReplaceResult::Replaced;
}

ReplaceResult replace_file_through(const std::string& target, const std::string& temporary,
                                   std::string_view bytes) {
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, file_mode_for(target));
  if (fd < 0) return ReplaceResult::CannotCreate;
  return finish_replacement(fd, temporary, target, bytes) ? ReplaceResult::Replaced : ReplaceResult::WriteFailed;
}

}  // namespace korvane
