// The key file of a memory set: the current unshifted and shifted names of
// the 34 USER keys in table order, one line each (68 lines, CR LF ends).
#pragma once

#include <cstdio>
#include <string>

#include "machine/user_keys.h"

namespace korvane {

constexpr size_t KEY_FILE_LINES = 68;
// The longest piece of a key-file line read at a time, its line end included.
constexpr size_t KEY_LINE_CHARS = 27;

std::string key_file_text(const UserKeyTable& keys);

// Reads the current names from an open key file in table order, each line cut
// at its line end and then to 8 characters. Returns false when a line is
// missing; the records before it keep what was read.
bool read_key_file(UserKeyTable& keys, std::FILE* f);

}  // namespace korvane
