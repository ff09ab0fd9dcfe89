// The 133-byte status file of a memory set: flags 0-43, the stack and LAST X
// as ValueCells, the ALPHA buffer and the status words, little-endian.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace korvane {

class Host;
struct Machine;

constexpr size_t STATUS_FILE_BYTES = 133;
using StatusBytes = std::array<uint8_t, STATUS_FILE_BYTES>;

// The status file of the calculator as it stands.
StatusBytes status_bytes(const Machine& c);

// What a status file read brought.
struct StatusRead {
  bool complete = false;        // all 133 bytes were there
  std::optional<int16_t> size;  // the SIZE field, when it was read whole
};

// Applies the fields of a status file that bytes hold whole, in file order,
// straight into the machine (flags 36 to 41 as the file has them); a field
// cut short by the end of the bytes is not applied. A cell that is
// neither a finite number nor an alpha text becomes number 0; values no
// field can hold (digits, format, printer port) leave the field as it was.
// SIZE is only returned: the caller applies it by the register-count rule.
StatusRead apply_status_bytes(Machine& c, std::span<const uint8_t> bytes);

}  // namespace korvane
