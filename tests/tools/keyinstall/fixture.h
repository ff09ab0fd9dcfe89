// Builds fixture executables for the keyinstall tests: filler bytes around a
// length-prefixed marker and an installation area made from chosen key lists.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/keyinstall/editor_commands.h"
#include "tools/keyinstall/install_area.h"

namespace korvane::keyinstall::testing {

// The sequences of commands 0-62 as the fixture stores them.
struct FixtureKeys {
  std::array<KeySequence, STORED_COMMANDS> primary;
  std::array<KeySequence, STORED_COMMANDS> secondary;
};

// A WordStar-like layout without conflicts, some slots empty, the unnamed
// commands holding keys too.
FixtureKeys standard_keys();

// The area for keys: size word, packed lists (empty slots as 0xFF, rest zero),
// reserved bytes 0xA0, 0xA1, ... so a changed one shows.
InstallArea make_area(const FixtureKeys& keys, uint16_t size_word = EXPECTED_LIST_SIZE);

// Filler, the length byte 31, the marker at marker_offset, the area, filler up
// to total_size (which may cut the area short). The filler carries decoys: the
// marker without its last letter, once near the start.
std::vector<uint8_t> make_executable(const InstallArea& area, size_t marker_offset, size_t total_size);

// The same file with the area replaced, as the installer must leave it.
std::vector<uint8_t> with_area(std::vector<uint8_t> file, size_t marker_offset, const InstallArea& area);

// A scratch directory removed with its files at the end of the test.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::string write(const std::string& name, const std::vector<uint8_t>& bytes) const;

 private:
  std::filesystem::path path_;
};

std::vector<uint8_t> read_file(const std::string& path);

}  // namespace korvane::keyinstall::testing
