// POSIX file access for the editor.
#include "tools/zento/text_file.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "text/replace_file.h"

namespace korvane::zento {
namespace {

std::string reason(int error) { return std::strerror(error); }

// The file a write lands in: the target of a symbolic link, else the path.
std::string write_target(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
  char resolved[PATH_MAX];
  if (::realpath(path.c_str(), resolved) != nullptr) return resolved;
  return path;
}

}  // namespace

FileRead read_file(const std::string& path) {
  FileRead result;
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    if (errno != ENOENT) result.error = path + ": " + reason(errno);
    return result;
  }
  result.found = true;
  if (S_ISDIR(info.st_mode)) {
    result.error = path + " is a directory";
    return result;
  }
  if (!S_ISREG(info.st_mode)) {
    result.error = path + " is not a regular file";
    return result;
  }
  // O_NONBLOCK: a file swapped for a pipe in between must not block the open.
  int fd = ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    result.error = path + ": " + reason(errno);
    return result;
  }
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    result.error = path + " is not a regular file";
    return result;
  }
  result.bytes.reserve(static_cast<size_t>(info.st_size));
  char buffer[1 << 16];
  for (;;) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      result.error = path + ": " + reason(errno);
      result.bytes.clear();
      break;
    }
    if (got == 0) break;
    result.bytes.append(buffer, static_cast<size_t>(got));
  }
  ::close(fd);
  return result;
}

std::string write_file(const std::string& path, const std::string& bytes) {
  std::string target = write_target(path);
  struct stat info {};
  bool exists = ::stat(target.c_str(), &info) == 0;
  if (exists && !S_ISREG(info.st_mode)) return "Cannot write " + path + ": not a regular file";
  // A file nobody may write is left alone, also by a user whom the system would let write it.
  if (exists && (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
    return "Cannot write " + path + ": the file is read-only";
  if (exists && ::access(target.c_str(), W_OK) != 0) return "Cannot write " + path + ": " + reason(errno);
  // The permissions stay (set-user and set-group bits are not carried to a new file);
  // the owner stays where the system lets us keep it.
  mode_t mode = exists ? info.st_mode & 0777 : 0666 & ~[] {
    mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
  }();
  ReplaceOptions options{.mark = ".zento-", .lead_with_target = false, .mode = mode, .owner = std::nullopt};
  if (exists) options.owner = std::pair{info.st_uid, info.st_gid};
  if (Replaced r = replace_file_as(target, bytes, options); r.result != ReplaceResult::Replaced) {
    return "Cannot write " + path + ": " + reason(r.error);
  }
  return {};
}

}  // namespace korvane::zento
