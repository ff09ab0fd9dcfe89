// POSIX access to the target executable.
#include "tools/keyinstall/target_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace korvane::keyinstall {
namespace {

// Wraps a POSIX descriptor of a regular file. Both ways of opening check the file type on the
// descriptor itself and hand it to a TargetFile, which owns it until close or destruction. Reads
// and writes carry their own offset, so no file position is shared between calls. Failures come
// back as errno values or message text; open gives a whole sentence, open_read_only just the
// reason.
std::string open_error_text(const std::string& name, int error) {
  if (error == ENOENT || error == ENOTDIR) return "Executable file " + name + " not found";
  if (error == EISDIR) return "Executable file " + name + " is not a regular file";
  return "Executable file " + name + " cannot be opened for reading and writing (" + std::strerror(error) + ")";
}

}  // namespace

std::unique_ptr<TargetFile> TargetFile::open(const std::string& name, std::string* error) {
  // Look before opening: opening a device or a pipe can already have effects.
  struct stat info {};
  // stat follows symbolic links, so a link to a regular file is accepted.
  if (::stat(name.c_str(), &info) != 0) {
    *error = open_error_text(name, errno);
    return nullptr;
  }
  if (!S_ISREG(info.st_mode)) {
    *error = open_error_text(name, EISDIR);
    return nullptr;
  }
  // A file nobody may write is left alone, also by a user whom the system would let write it.
  if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
    *error = "Executable file " + name + " is read-only";
    return nullptr;
  }
  // O_NONBLOCK keeps a file swapped for a pipe in between from blocking the open.
  int fd = ::open(name.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    *error = open_error_text(name, errno);
    return nullptr;
  }
  // The object owns the descriptor from here on, so the early return below closes it too.
  std::unique_ptr<TargetFile> file(new TargetFile(fd));
  // The name may lead to another file by now, so the type is checked again on what was really
  // opened.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    *error = open_error_text(name, EISDIR);
    return nullptr;
  }
  return file;
}

std::unique_ptr<TargetFile> TargetFile::open_read_only(const std::string& name, std::string* error) {
  // With O_NONBLOCK a pipe opens without waiting for a writer, and the check below then turns it
  // away.
  int fd = ::open(name.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    *error = std::strerror(errno);
    return nullptr;
  }
  std::unique_ptr<TargetFile> file(new TargetFile(fd));
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    *error = "not a regular file";
    return nullptr;
  }
  return file;
}

TargetFile::~TargetFile() { close(); }

IoResult TargetFile::read_at(uint64_t offset, std::span<uint8_t> out) {
  IoResult result;
  while (result.count < out.size()) {
    ssize_t got =
        ::pread(fd_, out.data() + result.count, out.size() - result.count, static_cast<off_t>(offset + result.count));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      result.error = errno;
      break;
    }
    if (got == 0) break;
    result.count += static_cast<size_t>(got);
  }
  return result;
}

IoResult TargetFile::write_at(uint64_t offset, std::span<const uint8_t> bytes) {
  for (;;) {
    ssize_t put = ::pwrite(fd_, bytes.data(), bytes.size(), static_cast<off_t>(offset));
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) return {0, errno};
    return {static_cast<size_t>(put), 0};
  }
}

int TargetFile::sync() {
  while (::fsync(fd_) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

mode_t TargetFile::permissions() const {
  struct stat info {};
  return ::fstat(fd_, &info) == 0 ? info.st_mode & 0777 : 0755;
}

int TargetFile::close() {
  if (fd_ < 0) return 0;
  // A failed close is not repeated, and fd_ is cleared either way, so the destructor cannot close
  // a descriptor number that has since been reused.
  int result = ::close(fd_) == 0 ? 0 : errno;
  fd_ = -1;
  return result;
}

}  // namespace korvane::keyinstall
