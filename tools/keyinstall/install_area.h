// The installation area inside the editor's executable: its layout, and the
// search that finds it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace korvane::keyinstall {

// The text that introduces the area; the area starts right after it.
inline constexpr std::string_view INSTALL_MARKER = "BINARY EDITOR INSTALLATION AREA";
constexpr std::string_view EDITOR_NAME = "Binary Editor";

// Layout of the 634 area bytes.
constexpr size_t AREA_SIZE = 634;
constexpr size_t LIST_SIZE = 300;        // each packed list
constexpr size_t SECONDARY_OFFSET = 2;   // after the 16-bit list size word
constexpr size_t RESERVED_OFFSET = 302;  // 32 bytes carried through unchanged
constexpr size_t PRIMARY_OFFSET = 334;
constexpr uint16_t EXPECTED_LIST_SIZE = 300;

// The search reads the file in pieces of this size, keeping the tail of one
// piece in front of the next so a marker across the seam is still found.
constexpr size_t SEARCH_BUFFER_SIZE = 65519;
constexpr size_t SEARCH_KEPT_BYTES = 32;

using InstallArea = std::array<uint8_t, AREA_SIZE>;

// The outcome of one positioned read or write.
struct IoResult {
  size_t count = 0;  // bytes moved
  int error = 0;     // errno of a failed call, 0 when it worked
};

// True for the errors a seek would have given (the offset itself was refused).
bool is_position_error(int error);

// Where the search reads from: the target file, or memory in tests.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Reads up to out.size() bytes at offset; fewer only at the end of the data
  // or on an error.
  virtual IoResult read_at(uint64_t offset, std::span<uint8_t> out) = 0;
};

struct LocatedArea {
  bool found = false;
  uint64_t position = 0;  // file offset of the area's first byte
  InstallArea bytes{};
  std::string error;  // the fatal message when not found
};

// Finds the first occurrence of marker, reads the 634 bytes after it and
// checks the list size word; file_name goes into the messages. The marker is
// a parameter so that the editor, which searches its own executable, keeps no
// second copy of the text beside the one that introduces its area.
LocatedArea locate_marked_area(ByteSource& source, std::string_view file_name, std::string_view marker);

inline LocatedArea locate_install_area(ByteSource& source, std::string_view file_name) {
  return locate_marked_area(source, file_name, INSTALL_MARKER);
}

// Reads the area from memory (tests, fuzzing).
class MemorySource : public ByteSource {
 public:
  explicit MemorySource(std::span<const uint8_t> data) : data_(data) {}
  IoResult read_at(uint64_t offset, std::span<uint8_t> out) override;

 private:
  std::span<const uint8_t> data_;
};

}  // namespace korvane::keyinstall
