// Helpers shared by the tallygrid tests: collecting program lines and reading files.
#pragma once

#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>

#include "tools/tallygrid/collector.h"

namespace tallygrid::testing {

// Collects program lines (kind character first) as a file would give them.
inline CrossReference collect(std::initializer_list<std::string_view> lines) {
  Collector collector;
  for (std::string_view line : lines) collector.add_line(line);
  return collector.result();
}

inline std::string read_file(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

inline std::string data_path(std::string_view name) {
  return std::string(TALLYGRID_TEST_DATA) + "/" + std::string(name);
}

}  // namespace tallygrid::testing
