// The fixture generator.
#include "fixture.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "tools/keyinstall/key_lists.h"

namespace korvane::keyinstall::testing {
namespace {

// Builds the test data in layers: standard_keys gives a sequence per command slot, make_area packs
// them into an installation area, and make_executable places that area behind the marker among
// repeatable filler bytes. with_area replaces the area in a copy of such a file, which gives the
// contents expected after a write. ScratchDir holds the files on disk and removes them again, and
// read_file loads one back for comparison.
constexpr uint8_t CTRL_K = 11, CTRL_O = 15, CTRL_Q = 17;

KeySequence ext(uint8_t scan) { return {0, scan}; }

void put_list(InstallArea& area, size_t offset, const std::array<KeySequence, STORED_COMMANDS>& list) {
  size_t pos = offset;
  for (const KeySequence& keys : list) {
    // An empty slot still needs an entry, or the commands after it would shift by one; it is
    // stored as length 1 and NO_KEYS, while {17, 'S'} is stored as 2, 17, 83.
    KeySequence entry = keys.empty() ? KeySequence{NO_KEYS} : keys;
    // Tested before the entry is written: its length byte and keys must fit in what is left of
    // LIST_SIZE, or they would run into the bytes behind the list.
    if (pos + 1 + entry.size() > offset + LIST_SIZE) throw std::length_error("fixture list too long");
    area[pos++] = static_cast<uint8_t>(entry.size());
    for (uint8_t byte : entry) area[pos++] = byte;
  }
}

}  // namespace

FixtureKeys standard_keys() {
  FixtureKeys k;
  auto set = [&k](int code, KeySequence primary, KeySequence secondary = {}) {
    k.primary[code] = std::move(primary);
    k.secondary[code] = std::move(secondary);
  };
  set(0, {13});
  set(1, {19}, ext(75));
  set(2, {4}, ext(77));
  set(3, {1}, ext(115));
  set(4, {6}, ext(116));
  set(5, {5}, ext(72));
  set(6, {24}, ext(80));
  set(7, {23});
  set(8, {26});
  set(9, {18}, ext(73));
  set(10, {3}, ext(81));
  set(11, {CTRL_Q, 'S'}, ext(71));
  set(12, {CTRL_Q, 'D'}, ext(79));
  set(13, {CTRL_Q, 'E'}, ext(119));
  set(14, {CTRL_Q, 'X'}, ext(117));
  set(15, {CTRL_Q, 'R'}, ext(132));
  set(16, {CTRL_Q, 'C'}, ext(118));
  set(17, {CTRL_Q, 'I'});
  set(18, {CTRL_Q, 'J'});
  set(19, {});
  set(20, ext(59));
  set(21, {CTRL_Q, 'B'});
  set(22, {CTRL_Q, 'K'});
  set(23, {CTRL_Q, 'P'});
  // Codes 24 to 27 get ^Q 0 to ^Q 3.
  for (int i = 0; i < 4; ++i) set(24 + i, {CTRL_Q, static_cast<uint8_t>('0' + i)});
  set(28, {22}, ext(82));
  set(29, {14});
  set(30, {25});
  set(31, {CTRL_Q, 'Y'});
  set(32, {20});
  set(33, {7}, ext(83));
  set(34, {8}, {127});
  set(35, {CTRL_K, 'B'});
  set(36, {CTRL_K, 'K'});
  set(37, {CTRL_K, 'T'});
  set(38, {CTRL_K, 'H'});
  for (int i = 0; i < 4; ++i) set(39 + i, {CTRL_K, static_cast<uint8_t>('0' + i)});
  set(43, {CTRL_K, 'C'});
  set(44, {CTRL_K, 'V'});
  set(45, {CTRL_K, 'Y'});
  set(46, {CTRL_K, 'R'});
  set(47, {CTRL_K, 'W'});
  set(48, {CTRL_K, 'N'});
  set(49, {CTRL_K, 'P'});
  set(50, {CTRL_K, 'D'}, {CTRL_K, 'Q'});
  set(51, {9});
  set(52, {CTRL_O, 'I'});
  set(53, {CTRL_O, 'T'});
  set(54, {CTRL_O, 'F'});
  set(55, {});
  set(56, ext(104));
  set(57, {});
  set(58, {CTRL_Q, 'L'});
  set(59, {CTRL_Q, 'F'});
  set(60, {CTRL_Q, 'A'});
  set(61, {12});
  set(62, {16});
  return k;
}

InstallArea make_area(const FixtureKeys& keys, uint16_t size_word) {
  InstallArea area{};
  // Low byte first: 299 is 0x012B, so area[0] is 0x2B and area[1] is 0x01.
  area[0] = static_cast<uint8_t>(size_word & 0xFF);
  area[1] = static_cast<uint8_t>(size_word >> 8);
  put_list(area, SECONDARY_OFFSET, keys.secondary);
  for (size_t i = 0; i < PRIMARY_OFFSET - RESERVED_OFFSET; ++i) {
    area[RESERVED_OFFSET + i] = static_cast<uint8_t>(0xA0 + i);
  }
  put_list(area, PRIMARY_OFFSET, keys.primary);
  return area;
}

std::vector<uint8_t> make_executable(const InstallArea& area, size_t marker_offset, size_t total_size) {
  std::vector<uint8_t> file(total_size);
  // The fixed seed gives the same filler on each call, so files built with equal offsets and sizes
  // differ just where their areas do.
  uint32_t state = 12345;
  for (uint8_t& byte : file) {
    state = state * 1103515245u + 12345u;
    byte = static_cast<uint8_t>(state >> 16);
  }
  std::string_view decoy = INSTALL_MARKER.substr(0, INSTALL_MARKER.size() - 1);
  // An offset above 200 keeps the decoy, which starts at byte 100, clear of the real marker and
  // its length byte.
  if (marker_offset > 200 && total_size > 100 + decoy.size()) {
    std::copy(decoy.begin(), decoy.end(), file.begin() + 100);
  }
  // A marker at offset 0 has no byte in front of it, so the length byte is left out.
  if (marker_offset > 0 && marker_offset - 1 < total_size) {
    file[marker_offset - 1] = static_cast<uint8_t>(INSTALL_MARKER.size());
  }
  for (size_t i = 0; i < INSTALL_MARKER.size() && marker_offset + i < total_size; ++i) {
    file[marker_offset + i] = static_cast<uint8_t>(INSTALL_MARKER[i]);
  }
  size_t area_start = marker_offset + INSTALL_MARKER.size();
  // Bytes past total_size are dropped; a size of marker_offset + 31 + 600 leaves 600 bytes of the
  // area.
  for (size_t i = 0; i < AREA_SIZE && area_start + i < total_size; ++i) file[area_start + i] = area[i];
  return file;
}

std::vector<uint8_t> with_area(std::vector<uint8_t> file, size_t marker_offset, const InstallArea& area) {
  // The file must be long enough for the whole area, as the copy below has no bound of its own.
  auto area_start = file.begin() + static_cast<std::ptrdiff_t>(marker_offset + INSTALL_MARKER.size());
  std::copy(area.begin(), area.end(), area_start);
  return file;
}

ScratchDir::ScratchDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "keyinstall-test-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

ScratchDir::~ScratchDir() {
  std::error_code ignored;
  // Owner access is given back first, since a directory without it cannot be listed or emptied;
  // errors go to the code instead of being thrown from a destructor.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
  std::filesystem::remove_all(path_, ignored);
}

std::string ScratchDir::write(const std::string& name, const std::vector<uint8_t>& bytes) const {
  std::string file_path = (path_ / name).string();
  std::ofstream out(file_path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return file_path;
}

std::vector<uint8_t> read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace korvane::keyinstall::testing
