// A byte array that copies share until one of them writes. The I/O port
// space is one: 64 KiB that OUTPORT seldom touches, so a copy of the Machine
// (an undo step among them) costs no copy of it until a port is written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace korvane {

class SharedBytes {
 public:
  explicit SharedBytes(size_t size) : bytes_(std::make_shared<std::vector<uint8_t>>(size)) {}

  uint8_t operator[](size_t i) const { return (*bytes_)[i]; }
  size_t size() const { return bytes_->size(); }

  // Writes one byte; a copy still shared is made this array's own first.
  void set(size_t i, uint8_t value) {
    if ((*bytes_)[i] == value) return;
    if (bytes_.use_count() > 1) bytes_ = std::make_shared<std::vector<uint8_t>>(*bytes_);
    (*bytes_)[i] = value;
  }

  // The same bytes, not merely equal ones: true costs no comparison.
  bool shares_with(const SharedBytes& other) const { return bytes_ == other.bytes_; }
  bool operator==(const SharedBytes& other) const { return shares_with(other) || *bytes_ == *other.bytes_; }

 private:
  std::shared_ptr<std::vector<uint8_t>> bytes_;
};

}  // namespace korvane
