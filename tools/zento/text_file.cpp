// POSIX file access for the editor.
#include "tools/zento/text_file.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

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

std::string directory_of(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool write_all(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    done += static_cast<size_t>(put);
  }
  return true;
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
  if (exists && (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return "Cannot write " + path + ": the file is read-only";
  if (exists && ::access(target.c_str(), W_OK) != 0) return "Cannot write " + path + ": " + reason(errno);
  std::string temporary = directory_of(target) + "/.zento-XXXXXX";
  int fd = ::mkstemp(temporary.data());
  if (fd < 0) return "Cannot write " + path + ": " + reason(errno);
  // The permissions stay (set-user and set-group bits are not carried to a new file);
  // the owner stays where the system lets us keep it.
  mode_t mode = exists ? info.st_mode & 0777 : 0666 & ~[] {
    mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
  }();
  if (exists && ::fchown(fd, info.st_uid, info.st_gid) != 0) {
    // Not the owner: the file becomes ours, as any rewrite by another user would.
  }
  bool written = write_all(fd, bytes) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
  int error = errno;
  if (::close(fd) != 0 && written) {
    written = false;
    error = errno;
  }
  if (written && ::rename(temporary.c_str(), target.c_str()) != 0) {
    written = false;
    error = errno;
  }
  if (!written) {
    ::unlink(temporary.c_str());
    return "Cannot write " + path + ": " + reason(error);
  }
  return {};
}

}  // namespace korvane::zento
