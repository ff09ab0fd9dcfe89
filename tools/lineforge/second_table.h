// The second name table: further names, all of kind S, searched after the first table.
#pragma once

#include "tools/lineforge/name_table.h"

namespace lineforge {

// The 72 names (print, card reader, mass storage and interface functions of listings)
// that become function lines; names also in the first table are found there first.
const NameTable& second_table();  // built once

}  // namespace lineforge
