// What the memory-set and data-file tests share: the memory directory of the
// test's start directory, its files as bytes or lines, and functions keyed
// by name.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/headless.h"

namespace korvane::testing {

inline std::string memory_file(std::string_view name) { return "MEM/" + std::string(name); }

inline bool file_exists(std::string_view name) { return std::filesystem::exists(memory_file(name)); }

inline std::string file_bytes(std::string_view name) {
  std::ifstream in(memory_file(name), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void put_file(std::string_view name, std::string_view bytes) {
  std::ofstream(memory_file(name), std::ios::binary) << bytes;
}

// The lines of a text file, their CR LF ends taken off.
inline std::vector<std::string> file_lines(std::string_view name) {
  std::vector<std::string> lines;
  std::string bytes = file_bytes(name);
  size_t at = 0;
  while (at < bytes.size()) {
    size_t end = bytes.find("\r\n", at);
    if (end == std::string::npos) end = bytes.size();
    lines.push_back(bytes.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

// Lines joined with CR LF ends, as the calculator writes text files.
inline std::string dos_lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& l : lines) text += l + "\r\n";
  return text;
}

// XEQ by name, as keyed.
inline std::string xeq(std::string_view name) { return "k{F9}" + std::string(name) + "{Enter}"; }

// A calculator at rest whose ALPHA names a set, then the keys.
inline Run run_on_set(std::string_view set, std::string_view keys) {
  Run run = run_keys("");
  run.st().alpha = std::string(set);
  run.keys(keys);
  return run;
}

}  // namespace korvane::testing
