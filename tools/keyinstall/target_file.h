// The executable being installed, opened for reading and writing; only a
// regular file is accepted, so no device or pipe is ever read or written.
#pragma once

#include <sys/types.h>

#include <memory>
#include <span>
#include <string>

#include "tools/keyinstall/install_area.h"

namespace korvane::keyinstall {

class TargetFile : public ByteSource {
 public:
  // Opens the file; on failure nullptr and the fatal message in *error.
  static std::unique_ptr<TargetFile> open(const std::string& name, std::string* error);
  // Opens a regular file for reading only (an editor reading its own area);
  // on failure nullptr and the system's reason in *error.
  static std::unique_ptr<TargetFile> open_read_only(const std::string& name, std::string* error);
  ~TargetFile() override;
  TargetFile(const TargetFile&) = delete;
  TargetFile& operator=(const TargetFile&) = delete;

  IoResult read_at(uint64_t offset, std::span<uint8_t> out) override;
  // One positioned write of all the bytes; a short count means it failed.
  IoResult write_at(uint64_t offset, std::span<const uint8_t> bytes);
  // Flushes the written bytes to the disk; 0 or the errno.
  int sync();
  // Closes the file; 0 or the errno.
  int close();
  // The file's permission bits; 0755 when they cannot be read.
  mode_t permissions() const;

 private:
  explicit TargetFile(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace korvane::keyinstall
