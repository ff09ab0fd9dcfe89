// Catalogs: the lists of names CAT, F6 and the system menu show (the labels
// of the program in memory, the global labels of all program files, the
// function names, memory sets, conversion tables, all files).
#pragma once

#include <string>
#include <vector>

#include "machine/host.h"

namespace korvane {

struct Machine;

// The names of a catalog. -1 when a directory cannot be read (its message
// has been shown), else the count.
int build_catalog_list(Machine& c, Host& host, CatalogMode mode, std::vector<std::string>& entries);

// Builds a catalog and shows it. In the chooser on the face the answer is
// the chosen index, whose name up to its first '.' is then the label text,
// or -1; in pages (the system menu) the answer is 0. "No Files!" and -1 when
// there is nothing to show.
int show_catalog(Machine& c, Host& host, CatalogMode mode, CatalogView view);

// The end of a catalog shown with the arrows box: flag 30 cleared, the left
// part of the screen blanked and everything drawn again.
void close_catalog_screen(Machine& c, Host& host);

// An empty program name: the user picks a global label from the program
// catalog. False when nothing was chosen.
bool choose_program_label(Machine& c, Host& host, std::string& name);

// F6: the conversion catalog, then the conversion with the chosen table.
void conversion_key(Machine& c, Host& host);

}  // namespace korvane
