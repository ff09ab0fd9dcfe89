// The one version line of every program of the project, for --version:
// "NAME (korvane) VERSION", VERSION being the project's one version number.
#pragma once

#include <string>
#include <string_view>

namespace korvane {

inline constexpr std::string_view PROJECT_VERSION = KORVANE_VERSION;

inline std::string version_line(std::string_view program) {
  std::string line(program);
  line.append(" (korvane) ").append(PROJECT_VERSION).append("\n");
  return line;
}

}  // namespace korvane
