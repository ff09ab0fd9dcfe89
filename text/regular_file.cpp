// Opening files to read: those the calculator finds as regular files only,
// without blocking; those the user names also as pipes and devices.
#include "text/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace korvane {

namespace {

// Opens path without waiting, keeps it when its type is one accepted, and
// lets reads block again unless the caller waits for its reads itself.
int open_of_type(const std::string& path, bool (*accepted)(mode_t), bool reads_block = true) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat info {};
  int error = 0;
  if (::fstat(fd, &info) != 0) error = errno;
  else if (S_ISDIR(info.st_mode)) error = EISDIR;
  else if (!accepted(info.st_mode)) error = EINVAL;
  else if (int flags = ::fcntl(fd, F_GETFL);
           reads_block && (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0))
    error = errno;
  if (error != 0) {
    ::close(fd);
    errno = error;
    return -1;
  }
  return fd;
}

bool is_regular(mode_t mode) { return S_ISREG(mode); }
bool is_stream(mode_t mode) { return S_ISREG(mode) || S_ISFIFO(mode) || S_ISCHR(mode); }
bool is_file_or_pipe(mode_t mode) { return S_ISREG(mode) || S_ISFIFO(mode); }

std::FILE* stream_of(int fd) {
  if (fd < 0) return nullptr;
  std::FILE* f = ::fdopen(fd, "rb");
  if (!f) {
    int error = errno;
    ::close(fd);
    errno = error;
  }
  return f;
}

}  // namespace

int open_regular_fd(const std::string& path) { return open_of_type(path, is_regular); }

std::FILE* open_regular_file(const std::string& path) { return stream_of(open_regular_fd(path)); }

int open_named_input_fd(const std::string& path) {
  // A named FIFO is opened as it is read, waiting for its writer: a
  // non-blocking open first would let a waiting writer in and, closed again,
  // leave it writing to no reader.
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0 && S_ISFIFO(info.st_mode)) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
    if (fd >= 0 && (::fstat(fd, &info) != 0 || !is_stream(info.st_mode))) {
      ::close(fd);
      errno = EINVAL;
      return -1;
    }
    return fd;
  }
  return open_of_type(path, is_stream);
}

std::FILE* open_named_input_file(const std::string& path) { return stream_of(open_named_input_fd(path)); }

int open_nonblocking_input_fd(const std::string& path) { return open_of_type(path, is_file_or_pipe, false); }

}  // namespace korvane
