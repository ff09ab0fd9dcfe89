// Two short texts (a label, an assignment, a port name) compared character by
// character: for a few characters the loop is quicker than a call to memcmp,
// and the run loop and every undo step compare some.
#pragma once

#include <cstddef>
#include <string_view>

namespace korvane {

inline bool same_short_text(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

}  // namespace korvane
