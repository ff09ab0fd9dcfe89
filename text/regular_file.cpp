// Opening regular files without blocking.
#include "text/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace korvane {

int open_regular_fd(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return -1;
  // The type is taken from the open descriptor, not from the path, so it belongs to the very file
  // that will be read.
  struct stat info {};
  int error = 0;
  if (::fstat(fd, &info) != 0) error = errno;
  else if (S_ISDIR(info.st_mode)) error = EISDIR;
  else if (!S_ISREG(info.st_mode)) error = EINVAL;
  else if (int flags = ::fcntl(fd, F_GETFL); flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0) error = errno;
  if (error != 0) {
    ::close(fd);
    // close may change errno, so the reason is put back after it.
    errno = error;
    return -1;
  }
  return fd;
}

std::FILE* open_regular_file(const std::string& path) {
  int fd = open_regular_fd(path);
  if (fd < 0) return nullptr;
  std::FILE* f = ::fdopen(fd, "rb");
  if (!f) {
    // When fdopen fails the descriptor is still ours to close; when it succeeds, closing the
    // stream closes it.
    int error = errno;
    ::close(fd);
    errno = error;
  }
  return f;
}

}  // namespace korvane
