// The global label catalog: file, label and line of every global label in the
// program files of the program directory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace korvane {

struct LabelEntry {
  std::string file;  // the file name with its extension
  std::string label;
  int16_t line = 0;  // counted from 1

  bool operator==(const LabelEntry&) const = default;
};

struct LabelCatalog {
  std::vector<LabelEntry> entries;  // in file order, then line order

  bool operator==(const LabelCatalog&) const = default;
};

}  // namespace korvane
