// The global label catalog: file, label and line of every global label in the
// program files of the program directory, through which programs in other
// files are found; and the directory listing it is built from.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korvane {

class Calculator;

struct LabelEntry {
  std::string file;   // the file name with its extension
  std::string label;
  int16_t line = 0;   // counted from 1
};

struct LabelCatalog {
  std::vector<LabelEntry> entries;  // in file order, then line order
};

// The names of the directory's files that match the pattern without regard
// to case, sorted; -1 when the directory cannot be read (a message has then
// been shown), else the count.
int list_files(Calculator& c, std::string_view pattern, std::string directory, bool include_directories,
               std::vector<std::string>& names);
// Rebuilds the catalog from the program directory; "CAT2 CREATE ERROR!" and
// an empty catalog when a file cannot be read.
void build_label_catalog(Calculator& c);
void free_label_catalog(Calculator& c);
// The first entry whose label equals the name exactly, or nullptr.
const LabelEntry* find_catalog_label(const LabelCatalog& catalog, std::string_view label);

}  // namespace korvane
