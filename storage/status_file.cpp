// The status file's layout, written and read field by field.
#include "storage/status_file.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "machine/host.h"
#include "machine/machine.h"
#include "machine/messages.h"
#include "machine/stack.h"

namespace korvane {
namespace {

// Turns the calculator's state into a fixed block of 133 bytes and back. status_bytes fills a
// zeroed array from the machine, and apply_status_bytes reads such bytes through FieldReader into
// the same members. Both directions share one table of offsets, so a field moved there changes the
// format of files already saved. Length is checked field by field: 100 bytes bring the flags and
// the five cells, while ALPHA, which needs 122, stays as it was.
constexpr int SAVED_FLAGS = 44;  // flags 0 to 43
constexpr size_t CELL_BYTES = sizeof(ValueCell);
constexpr size_t ALPHA_BUFFER = 28;
constexpr size_t ALPHA_LONGEST = CalcState::ALPHA_MAX + 1;  // keying can leave a 25th character

// The offsets of the fields, in file order.
constexpr size_t FLAGS_AT = 0, X_AT = 44, Y_AT = 54, Z_AT = 64, T_AT = 74, LAST_X_AT = 84, ALPHA_AT = 94,
                 SIGMA_AT = 122, SIZE_AT = 124, DIGITS_AT = 126, FORMAT_AT = 128, PORT_AT = 130, RESERVED_AT = 131;
constexpr int LONGEST_DIGITS = 15, LAST_FORMAT = 2, LAST_PORT = 2;

// The low byte goes first whatever the host's own order: 300 (0x012C) is stored as 2C 01.
void put_word(StatusBytes& b, size_t at, uint16_t v) {
  b[at] = static_cast<uint8_t>(v & 0xFF);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}

// The cell's memory is the file format, so sizeof(ValueCell) has to match the step of 10 between
// the offsets (44, 54, 64); a larger cell would run into the next field.
void put_cell(StatusBytes& b, size_t at, const ValueCell& cell) { std::memcpy(&b[at], &cell, CELL_BYTES); }

// Reads the fields in order; a field is there only when all its bytes are.
class FieldReader {
 public:
  explicit FieldReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  // word, byte and cell check no bounds themselves, so this must hold before they are called.
  bool has(size_t at, size_t count) const { return at + count <= bytes_.size(); }
  // The cast brings the sign back: FF FF is 65535 as an int and -1 as the word.
  int16_t word(size_t at) const { return static_cast<int16_t>(bytes_[at] | (bytes_[at + 1] << 8)); }
  uint8_t byte(size_t at) const { return bytes_[at]; }

  // A stored cell as it may enter the machine: a finite number or an alpha
  // text of at most 7 characters; anything else is number 0.
  ValueCell cell(size_t at) const {
    ValueCell c;
    std::memcpy(&c, &bytes_[at], CELL_BYTES);
    if (c.type == 'a') {
      // With no zero among the data bytes the text has no end, so one is put after the longest
      // text allowed.
      if (std::memchr(c.data, 0, sizeof c.data) == nullptr) c.data[ValueCell::MAX_TEXT] = 0;
      return c;
    }
    if (c.type == 'n' && std::isfinite(c.value())) return c;
    return ValueCell::number(0);
  }

 private:
  std::span<const uint8_t> bytes_;
};

}  // namespace

StatusBytes status_bytes(const Machine& c) {
  StatusBytes b{};
  const CalcState& s = c.st;
  for (int n = 0; n < SAVED_FLAGS; ++n) b[FLAGS_AT + n] = s.flags[n] ? 1 : 0;
  put_cell(b, X_AT, s.x);
  put_cell(b, Y_AT, s.y);
  put_cell(b, Z_AT, s.z);
  put_cell(b, T_AT, s.t);
  put_cell(b, LAST_X_AT, s.last_x);
  // At most 27 bytes go into the zeroed 28, so a zero is left to end the text.
  std::memcpy(&b[ALPHA_AT], s.alpha.data(), std::min(s.alpha.size(), ALPHA_BUFFER - 1));
  put_word(b, SIGMA_AT, static_cast<uint16_t>(s.sigma_base));
  put_word(b, SIZE_AT, static_cast<uint16_t>(s.size));
  put_word(b, DIGITS_AT, static_cast<uint16_t>(s.display_digits));
  put_word(b, FORMAT_AT, static_cast<uint16_t>(s.display_format));
  b[PORT_AT] = static_cast<uint8_t>(std::clamp(c.print_state.port, 0, LAST_PORT));
  put_word(b, RESERVED_AT, c.data_file->reserved_word);
  return b;
}

StatusRead apply_status_bytes(Machine& c, std::span<const uint8_t> bytes) {
  FieldReader in(bytes);
  CalcState& s = c.st;
  StatusRead read;
  if (in.has(FLAGS_AT, SAVED_FLAGS)) {
    for (int n = 0; n < SAVED_FLAGS; ++n) s.flags[n] = in.byte(FLAGS_AT + n) ? 1 : 0;
  }
  const std::pair<size_t, ValueCell*> cells[] = {
      {X_AT, &s.x}, {Y_AT, &s.y}, {Z_AT, &s.z}, {T_AT, &s.t}, {LAST_X_AT, &s.last_x}};
  for (auto [at, cell] : cells) {
    if (in.has(at, CELL_BYTES)) *cell = in.cell(at);
  }
  if (in.has(ALPHA_AT, ALPHA_BUFFER)) {
    const char* text = reinterpret_cast<const char*>(bytes.data() + ALPHA_AT);
    // The check above covers 28 bytes, so searching up to 25 of them for the zero stays inside the
    // input.
    s.alpha.assign(text, ::strnlen(text, ALPHA_LONGEST));
  }
  if (in.has(SIGMA_AT, 2)) s.sigma_base = in.word(SIGMA_AT);
  if (in.has(SIZE_AT, 2)) read.size = in.word(SIZE_AT);
  if (in.has(DIGITS_AT, 2)) {
    int16_t digits = in.word(DIGITS_AT);
    if (digits >= 0 && digits <= LONGEST_DIGITS) s.display_digits = digits;
  }
  if (in.has(FORMAT_AT, 2)) {
    int16_t format = in.word(FORMAT_AT);
    if (format >= 0 && format <= LAST_FORMAT) s.display_format = format;
  }
  if (in.has(PORT_AT, 1) && in.byte(PORT_AT) <= LAST_PORT) c.print_state.port = in.byte(PORT_AT);
  if (in.has(RESERVED_AT, 2)) c.data_file.edit().reserved_word = static_cast<uint16_t>(in.word(RESERVED_AT));
  // Bytes past the 133rd are ignored, and such a file still counts as complete.
  read.complete = bytes.size() >= STATUS_FILE_BYTES;
  return read;
}

}  // namespace korvane
