// The working options every part reads and changes: the five directories, the
// three file names, and the image of the options file they are read from and
// saved through (raw 396 bytes with the colour roles).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "machine/colour_roles.h"

namespace korvane {

struct Directories {
  std::string utility;     // working directory for EXEC
  std::string conversion;  // conversion tables .CNV
  std::string program;     // program files .PGM
  std::string memory;      // memory and data files
  std::string print;       // the print file

  bool operator==(const Directories&) const = default;
};

struct FileNames {
  std::string program;                 // stored and saved, no other use
  std::string print = "KORVANE.PRT";   // the print file in the print directory
  std::string memory = "KORVANE.MEM";  // the memory set last used

  bool operator==(const FileNames&) const = default;
};

struct OptionsBlock {
  static constexpr size_t DIR_BYTES = 65, NAME_BYTES = 13;
  std::array<char, DIR_BYTES> conversion_dir;
  std::array<char, DIR_BYTES> program_dir;
  std::array<char, NAME_BYTES> program_file;
  std::array<char, DIR_BYTES> print_dir;
  std::array<char, NAME_BYTES> print_file;
  std::array<char, DIR_BYTES> memory_dir;
  std::array<char, NAME_BYTES> memory_file;
  std::array<char, DIR_BYTES> utility_dir;
  RoleValues attributes;

  bool operator==(const OptionsBlock&) const = default;
};

constexpr size_t OPTIONS_FILE_BYTES = 396;
static_assert(sizeof(OptionsBlock) == OPTIONS_FILE_BYTES);
static_assert(offsetof(OptionsBlock, print_dir) == 143 && offsetof(OptionsBlock, memory_file) == 286 &&
              offsetof(OptionsBlock, attributes) == 364);

}  // namespace korvane
