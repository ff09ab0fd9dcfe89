// Writing a file through an unnamed or marked temporary and a rename.
#include "tools/keyinstall/file_replacement.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <random>

namespace korvane::keyinstall {
namespace {

std::string directory_of(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// ".TAG-" and the writer's process id: a temporary's name without its six random letters.
std::string temporary_prefix(std::string_view tag) { return "." + std::string(tag) + "-"; }

// The writer's process id in a temporary's name (PREFIX PID - six letters); 0 when it is none.
pid_t writer_of(std::string_view name, std::string_view prefix) {
  if (!name.starts_with(prefix)) return 0;
  std::string_view rest = name.substr(prefix.size());
  size_t dash = rest.find('-');
  if (dash == std::string_view::npos || rest.size() - dash - 1 != 6) return 0;
  pid_t pid = 0;
  auto [end, error] = std::from_chars(rest.data(), rest.data() + dash, pid);
  return error == std::errc() && end == rest.data() + dash && pid > 0 ? pid : 0;
}

// A writer still running is at work on its temporary; the others were killed.
void remove_stale_temporaries(const std::string& directory, std::string_view prefix) {
  DIR* dir = ::opendir(directory.c_str());
  if (!dir) return;
  while (const dirent* entry = ::readdir(dir)) {
    pid_t writer = writer_of(entry->d_name, prefix);
    if (writer == 0 || ::kill(writer, 0) == 0 || errno == EPERM) continue;
    std::string path = directory + "/" + entry->d_name;
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) ::unlink(path.c_str());
  }
  ::closedir(dir);
}

std::string random_name(const std::string& directory, std::string_view prefix) {
  static constexpr std::string_view LETTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static std::random_device random;
  std::string name = directory + "/" + std::string(prefix) + std::to_string(::getpid()) + "-";
  for (int i = 0; i < 6; ++i) name += LETTERS[random() % LETTERS.size()];
  return name;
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

// Fills fd and syncs it; 0 or the errno.
int fill(int fd, std::string_view bytes, mode_t mode, std::optional<FileOwner> owner) {
  if (owner && ::fchown(fd, owner->uid, owner->gid) != 0) {
    // Not the owner: the file becomes ours, as any rewrite by another user would.
  }
  if (!write_all(fd, bytes) || ::fchmod(fd, mode) != 0 || ::fsync(fd) != 0) return errno != 0 ? errno : EIO;
  return 0;
}

// Names the unnamed file fd beside the target; 0 or the errno.
int link_unnamed(int fd, const std::string& directory, std::string_view prefix, std::string& temporary) {
  std::string descriptor = "/proc/self/fd/" + std::to_string(fd);
  for (int attempt = 0; attempt < 16; ++attempt) {
    temporary = random_name(directory, prefix);
    if (::linkat(AT_FDCWD, descriptor.c_str(), AT_FDCWD, temporary.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

// A whole, synced temporary beside the target, named in temporary; 0 or the errno.
int write_temporary(const std::string& directory, std::string_view bytes, mode_t mode, std::optional<FileOwner> owner,
                    std::string_view prefix, std::string& temporary) {
#ifdef O_TMPFILE
  if (int fd = ::open(directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600); fd >= 0) {
    int error = fill(fd, bytes, mode, owner);
    int link_error = error == 0 ? link_unnamed(fd, directory, prefix, temporary) : 0;
    int close_error = ::close(fd) == 0 ? 0 : errno;
    if (error != 0) return error;
    if (link_error == 0) {
      if (close_error == 0) return 0;
      ::unlink(temporary.c_str());
      return close_error;
    }
    // No /proc to name the unnamed file by: a named one instead.
  }
#endif
  for (int attempt = 0;; ++attempt) {
    temporary = random_name(directory, prefix);
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0 && errno == EEXIST && attempt < 16) continue;
    if (fd < 0) return errno;
    int error = fill(fd, bytes, mode, owner);
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error != 0) ::unlink(temporary.c_str());
    return error;
  }
}

}  // namespace

int replace_whole_file(const std::string& target, std::string_view bytes, mode_t mode, std::optional<FileOwner> owner,
                       std::string_view tag) {
  std::string directory = directory_of(target);
  std::string prefix = temporary_prefix(tag);
  remove_stale_temporaries(directory, prefix);
  std::string temporary;
  if (int error = write_temporary(directory, bytes, mode, owner, prefix, temporary); error != 0) return error;
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    int error = errno;
    ::unlink(temporary.c_str());
    return error;
  }
  return 0;
}

}  // namespace korvane::keyinstall
