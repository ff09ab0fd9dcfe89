// The catalog list shown as plain pages of names in six columns.
#pragma once

#include <string>
#include <vector>

#include "machine/host.h"

namespace korvane {

class Screen;

// Shows `entries` (catalog entries of up to 12 characters) in columns from
// 1, 14, 27, 40, 53 and 66, rows 7 to 24, 108 names a page. Between pages
// "<< Press Space Bar for more... >>" waits for any key and the list area is
// blanked, except with the mode 'c', where the pages follow at once.
void list_names(Screen& c, const std::vector<std::string>& entries, CatalogMode mode);

}  // namespace korvane
