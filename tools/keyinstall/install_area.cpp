// Finding the installation area: a buffered search for the marker text.
#include "tools/keyinstall/install_area.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <vector>

namespace korvane::keyinstall {

// Searches a byte source piece by piece for a marker text, takes the fixed-size area right behind
// it and accepts that area only if its size word matches. Failures are returned as text in the
// result with found left false, so callers must test found before using the bytes. The error
// classification here only chooses between the seek and the I/O wording. The memory source serves
// the same search from a span and reports no errors, just short counts.
bool is_position_error(int error) { return error == EINVAL || error == ESPIPE || error == EOVERFLOW; }

IoResult MemorySource::read_at(uint64_t offset, std::span<uint8_t> out) {
  // At or past the end the count is 0 without an error, which the search takes as the end of the
  // data. The test also keeps the subtraction below from wrapping around.
  if (offset >= data_.size()) return {};
  size_t count = std::min<uint64_t>(out.size(), data_.size() - offset);
  std::memcpy(out.data(), data_.data() + offset, count);
  return {count, 0};
}

namespace {

std::string read_error_text(const IoResult& result, std::string_view file_name) {
  if (is_position_error(result.error)) return "Seek error while reading from " + std::string(file_name);
  return "I/O error reading from" + std::string(file_name);
}

}  // namespace

LocatedArea locate_marked_area(ByteSource& source, std::string_view file_name, std::string_view marker_text) {
  LocatedArea located;
  const std::boyer_moore_horspool_searcher marker(marker_text.begin(), marker_text.end());
  std::vector<uint8_t> buffer(SEARCH_BUFFER_SIZE);
  uint64_t buffer_offset = 0;  // file offset of buffer[0]
  size_t held = 0;

  IoResult first = source.read_at(0, buffer);
  if (first.error != 0) {
    located.error = read_error_text(first, file_name);
    return located;
  }
  held = first.count;
  for (;;) {
    auto begin = reinterpret_cast<const char*>(buffer.data());
    auto match = std::search(begin, begin + held, marker);
    if (match != begin + held) {
      size_t area_start = static_cast<size_t>(match - begin) + marker_text.size();
      located.position = buffer_offset + area_start;
      // The area may reach beyond the bytes held; then it is read again whole from its file
      // offset, and a short read counts as a failure even when errno is 0.
      if (area_start + AREA_SIZE <= held) {
        std::copy_n(buffer.begin() + static_cast<std::ptrdiff_t>(area_start), AREA_SIZE, located.bytes.begin());
      } else {
        IoResult area = source.read_at(located.position, located.bytes);
        if (area.count < AREA_SIZE) {
          located.error = read_error_text(area, file_name);
          return located;
        }
      }
      break;
    }
    // Only the first read can leave fewer than 32 bytes, because later rounds start with 32 kept
    // ones.
    if (held < SEARCH_KEPT_BYTES) {
      located.error = "Unable to locate keyboard installation area";
      return located;
    }
    std::copy(buffer.begin() + static_cast<std::ptrdiff_t>(held - SEARCH_KEPT_BYTES),
              buffer.begin() + static_cast<std::ptrdiff_t>(held), buffer.begin());
    // After a full first piece the offset becomes 65519 - 32 = 65487, and the next read starts at
    // 65487 + 32 = 65519, so no byte is skipped. Keeping 32 bytes is enough for markers of up to
    // 33 characters.
    buffer_offset += held - SEARCH_KEPT_BYTES;
    held = SEARCH_KEPT_BYTES;
    IoResult more = source.read_at(buffer_offset + held, std::span(buffer).subspan(held));
    if (more.error != 0) {
      located.error = read_error_text(more, file_name);
      return located;
    }
    if (more.count == 0) {
      located.error = "Unable to locate keyboard installation area";
      return located;
    }
    held += more.count;
  }

  // The word is stored low byte first: 0x2C, 0x01 gives 44 + 256 = 300.
  uint16_t list_size = static_cast<uint16_t>(located.bytes[0] | located.bytes[1] << 8);
  if (list_size != EXPECTED_LIST_SIZE) {
    located.error = "Command list is wrong size. " + std::string(EDITOR_NAME) + " may be corrupted.";
    return located;
  }
  located.found = true;
  return located;
}

}  // namespace korvane::keyinstall
