// The options that survive between sessions: the five directories, three file
// names and the colour roles, kept in KORVANE.OPT in the start directory as a
// raw 396-byte image, and how the colour roles become screen attributes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "machine/working_options.h"
#include "storage/directories.h"

namespace korvane {

class Host;
struct Machine;

// The file names of the working options.
// The options file image, byte for byte: NUL-terminated text fields and the
// attribute bytes (role k at 2k: monochrome, then colour).
constexpr const char* OPTIONS_FILE_NAME = "KORVANE.OPT";

// The working options as a file image, each text written with its NUL over
// what the image held. A directory inside the start directory
// is stored relative to it ("CNV/", "./" for the start directory itself), so
// that the file holds deep start directories and keeps working when the start
// directory moves. False, with the image unchanged, when a directory or a
// name does not fit its field.
bool encode_options(const Directories& dirs, const FileNames& names, const RoleValues& attributes,
                    const std::string& start_dir, OptionsBlock& image);
// The working options from a file image, whatever its bytes: a text field
// without a NUL ends at its last byte, a relative directory is read against
// the start directory, every directory gets its trailing '/'.
void decode_options(const OptionsBlock& image, const std::string& start_dir, Directories& dirs, FileNames& names,
                    RoleValues& attributes);

// Reads KORVANE.OPT from the start directory into the file image; true only
// when the file held a whole image. A shorter file has still replaced the
// leading bytes of the image it holds.
bool read_options(Machine& c);
// Writes the file image as KORVANE.OPT, replacing the old file only once the
// new one is whole.
bool write_options(Machine& c);

// "Load Options From Disk": the file's options become the working options;
// "Option File Read Error" and nothing changed when the file is missing or short.
bool load_options(Machine& c, Host& host);
// "Save Options To Disk": the working options become the file image and the
// file; "Option File Write Error" when they do not fit or cannot be written,
// and then the old file stays as it was.
bool save_options(Machine& c, Host& host);

// Start-up: the defaults, as much of KORVANE.OPT as there is (silently), the
// working options made from them, and the screen attributes.
void load_start_options(Machine& c, Host& host);

// Recomputes the screen attributes from the working colour roles.
void apply_colours(Machine& c, Host& host);

}  // namespace korvane
