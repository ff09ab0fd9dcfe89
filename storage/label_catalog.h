// The global label catalog: file, label and line of every global label in the
// program files of the program directory, through which programs in other
// files are found.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "machine/label_catalog.h"

namespace korvane {

class Host;
struct Machine;

// Rebuilds the catalog from the program directory; "CAT2 CREATE ERROR!" and
// an empty catalog when a file cannot be read.
void build_label_catalog(Machine& c, Host& host);
void free_label_catalog(LabelCatalog& catalog);
// The first entry whose label equals the name exactly, or nullptr.
const LabelEntry* find_catalog_label(const LabelCatalog& catalog, std::string_view label);
// The labels grouped by file, with "********" before the labels of each
// further file, as the program catalog lists them.
std::vector<std::string> program_catalog_entries(const LabelCatalog& catalog);

}  // namespace korvane
