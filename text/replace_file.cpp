// Whole-file rewrites through a temporary file and a rename.
#include "text/replace_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <random>

namespace korvane {
namespace {

// The old file's permissions, or those a new file gets (mkstemp makes 0600).
mode_t file_mode_for(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) return info.st_mode & 07777;
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t put = ::write(fd, bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(put));
  }
  return true;
}

// The errno of a failure, EIO where the call set none.
int failure() { return errno != 0 ? errno : EIO; }

std::string directory_of(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

// A temporary's name without its six random characters: the mark and the
// writer's process id, so that one a killed writer left behind is known by
// its name and removed by the next write to the directory.
std::string temporary_stem(const std::string& target, const ReplaceOptions& o) {
  std::string lead = o.lead_with_target ? target : directory_of(target);
  return lead + std::string(o.mark) + std::to_string(::getpid()) + "-";
}

// The writer's process id of a temporary's file name; 0 when it is none.
pid_t writer_of(std::string_view name, std::string_view mark) {
  size_t at = name.rfind(mark);
  if (at == std::string_view::npos) return 0;
  std::string_view rest = name.substr(at + mark.size());
  size_t dash = rest.find('-');
  if (dash == std::string_view::npos || rest.size() - dash - 1 != 6) return 0;
  pid_t pid = 0;
  auto [end, ec] = std::from_chars(rest.data(), rest.data() + dash, pid);
  return ec == std::errc() && end == rest.data() + dash && pid > 0 ? pid : 0;
}

// Removes the temporaries of writers that no longer run (a save killed
// before its rename); those of a running writer are its work in progress.
void remove_stale_temporaries(const std::string& directory, std::string_view mark) {
  DIR* dir = ::opendir(directory.c_str());
  if (!dir) return;
  while (const dirent* entry = ::readdir(dir)) {
    pid_t writer = writer_of(entry->d_name, mark);
    if (writer == 0 || (::kill(writer, 0) == 0 || errno == EPERM)) continue;
    std::string path = directory + entry->d_name;
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) ::unlink(path.c_str());
  }
  ::closedir(dir);
}

std::string random_name(const std::string& stem) {
  static constexpr std::string_view LETTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static std::random_device random;
  std::string name = stem;
  for (int i = 0; i < 6; ++i) name += LETTERS[random() % LETTERS.size()];
  return name;
}

// The owner (where the system lets us keep it), the bytes, the permissions,
// synced; 0 or the errno.
int fill(int fd, std::string_view bytes, mode_t mode, const ReplaceOptions& o) {
  if (o.owner && ::fchown(fd, o.owner->first, o.owner->second) != 0) {
    // Not the owner: the file becomes ours, as any rewrite by another user would.
  }
  errno = 0;
  if (!write_all(fd, bytes) || ::fchmod(fd, mode) != 0 || ::fsync(fd) != 0) return failure();
  return 0;
}

// Gives an unnamed file a temporary's name beside the target; 0 or the errno.
int link_unnamed(int fd, const std::string& stem, std::string& temporary) {
  std::string descriptor = "/proc/self/fd/" + std::to_string(fd);
  for (int attempt = 0; attempt < 16; ++attempt) {
    temporary = random_name(stem);
    if (::linkat(AT_FDCWD, descriptor.c_str(), AT_FDCWD, temporary.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

// Writes bytes, whole and synced, to a new file beside target, named
// temporary once it is whole; on failure nothing is left behind. The file is
// made unnamed where the file system can, so that a writer killed before the
// end leaves nothing at all.
Replaced write_temporary(const std::string& target, std::string_view bytes, const ReplaceOptions& o,
                         std::string& temporary) {
  mode_t mode = o.mode ? *o.mode : file_mode_for(target);
  std::string stem = temporary_stem(target, o);
#ifdef O_TMPFILE
  if (int fd = ::open(directory_of(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600); fd >= 0) {
    int error = fill(fd, bytes, mode, o);
    int link_error = error == 0 ? link_unnamed(fd, stem, temporary) : 0;
    int close_error = ::close(fd) == 0 ? 0 : errno;
    if (error != 0) return {ReplaceResult::WriteFailed, error};
    if (link_error == 0) {
      if (close_error == 0) return {ReplaceResult::Replaced, 0};
      ::unlink(temporary.c_str());
      return {ReplaceResult::WriteFailed, close_error};
    }
    // The unnamed file could not be linked (no /proc): a named one instead.
  }
#endif
  for (int attempt = 0;; ++attempt) {
    temporary = random_name(stem);
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0 && errno == EEXIST && attempt < 16) continue;
    if (fd < 0) return {ReplaceResult::CannotCreate, failure()};
    int error = fill(fd, bytes, mode, o);
    if (::close(fd) != 0 && error == 0) error = failure();
    if (error == 0) return {ReplaceResult::Replaced, 0};
    ::unlink(temporary.c_str());
    return {ReplaceResult::WriteFailed, error};
  }
}

// Writes, syncs and closes fd, then renames temporary over target.
bool finish_replacement(int fd, const std::string& temporary, const std::string& target, std::string_view bytes) {
  bool ok = write_all(fd, bytes);
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  return ok && std::rename(temporary.c_str(), target.c_str()) == 0;
}

}  // namespace

Replaced replace_file_as(const std::string& target, std::string_view bytes, const ReplaceOptions& options) {
  remove_stale_temporaries(directory_of(target), options.mark);
  std::string temporary;
  Replaced written = write_temporary(target, bytes, options, temporary);
  if (written.result != ReplaceResult::Replaced) return written;
  if (std::rename(temporary.c_str(), target.c_str()) != 0) {
    int error = failure();
    ::unlink(temporary.c_str());
    return {ReplaceResult::WriteFailed, error};
  }
  return {ReplaceResult::Replaced, 0};
}

ReplaceResult replace_file(const std::string& target, std::string_view bytes) {
  return replace_file_as(target, bytes, {}).result;
}

ReplaceResult replace_file_through(const std::string& target, const std::string& temporary, std::string_view bytes) {
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK,
                  file_mode_for(target));
  if (fd < 0) return ReplaceResult::CannotCreate;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {  // a FIFO or a device of that name
    ::close(fd);
    return ReplaceResult::CannotCreate;
  }
  return finish_replacement(fd, temporary, target, bytes) ? ReplaceResult::Replaced : ReplaceResult::WriteFailed;
}

}  // namespace korvane
