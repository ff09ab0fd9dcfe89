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
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// A temporary's name: the target's, then ".korvane-", the writer's process
// id and six random characters, so that one a killed writer left behind is
// known by its name and removed by the next write to the directory.
constexpr std::string_view TEMPORARY_MARK = ".korvane-";

std::string directory_of(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

std::string temporary_pattern(const std::string& target) {
  return target + std::string(TEMPORARY_MARK) + std::to_string(::getpid()) + "-XXXXXX";
}

// The writer's process id of a temporary's file name; 0 when it is none.
pid_t writer_of(std::string_view name) {
  size_t mark = name.rfind(TEMPORARY_MARK);
  if (mark == std::string_view::npos) return 0;
  std::string_view rest = name.substr(mark + TEMPORARY_MARK.size());
  size_t dash = rest.find('-');
  if (dash == std::string_view::npos || rest.size() - dash - 1 != 6) return 0;
  pid_t pid = 0;
  auto [end, ec] = std::from_chars(rest.data(), rest.data() + dash, pid);
  return ec == std::errc() && end == rest.data() + dash && pid > 0 ? pid : 0;
}

// Removes the temporaries of writers that no longer run (a save killed
// before its rename); those of a running writer are its work in progress.
void remove_stale_temporaries(const std::string& directory) {
  DIR* dir = ::opendir(directory.c_str());
  if (!dir) return;
  while (const dirent* entry = ::readdir(dir)) {
    pid_t writer = writer_of(entry->d_name);
    if (writer == 0 || (::kill(writer, 0) == 0 || errno == EPERM)) continue;
    std::string path = directory + (directory.back() == '/' ? "" : "/") + entry->d_name;
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) ::unlink(path.c_str());
  }
  ::closedir(dir);
}

// Gives an unnamed file a temporary's name beside the target, from which it
// is renamed over the target.
bool link_unnamed(int fd, const std::string& target, std::string& temporary) {
  static constexpr std::string_view LETTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::string descriptor = "/proc/self/fd/" + std::to_string(fd);
  std::random_device random;
  for (int attempt = 0; attempt < 16; ++attempt) {
    std::string name = temporary_pattern(target);
    for (size_t i = name.size() - 6; i < name.size(); ++i) name[i] = LETTERS[random() % LETTERS.size()];
    if (::linkat(AT_FDCWD, descriptor.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      temporary = name;
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

// Writes bytes, whole and synced, to a new file beside target, named
// temporary once it is whole; on failure nothing is left behind. The file is
// made unnamed where the file system can, so that a writer killed before the
// end leaves nothing at all.
ReplaceResult write_temporary(const std::string& target, std::string_view bytes, std::string& temporary) {
  mode_t mode = file_mode_for(target);
#ifdef O_TMPFILE
  if (int fd = ::open(directory_of(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600); fd >= 0) {
    ::fchmod(fd, mode);
    bool written = write_all(fd, bytes) && ::fsync(fd) == 0;
    bool linked = written && link_unnamed(fd, target, temporary);
    bool closed = ::close(fd) == 0;
    if (linked && closed) return ReplaceResult::Replaced;
    if (linked) ::unlink(temporary.c_str());
    if (!written || linked) return ReplaceResult::WriteFailed;
    // The unnamed file could not be linked (no /proc): a named one instead.
  }
#endif
  temporary = temporary_pattern(target);
  int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return ReplaceResult::CannotCreate;
  ::fchmod(fd, mode);
  bool ok = write_all(fd, bytes) && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  if (!ok) {
    ::unlink(temporary.c_str());
    return ReplaceResult::WriteFailed;
  }
  return ReplaceResult::Replaced;
}

// Writes, syncs and closes fd, then renames temporary over target.
bool finish_replacement(int fd, const std::string& temporary, const std::string& target, std::string_view bytes) {
  bool ok = write_all(fd, bytes);
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  return ok && std::rename(temporary.c_str(), target.c_str()) == 0;
}

}  // namespace

ReplaceResult replace_file(const std::string& target, std::string_view bytes) {
  remove_stale_temporaries(directory_of(target));
  std::string temporary;
  ReplaceResult written = write_temporary(target, bytes, temporary);
  if (written != ReplaceResult::Replaced) return written;
  if (std::rename(temporary.c_str(), target.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return ReplaceResult::WriteFailed;
  }
  return ReplaceResult::Replaced;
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
