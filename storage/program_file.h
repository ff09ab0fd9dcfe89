// Program files: reading a .PGM text file into program memory and writing
// program memory back, byte for byte (code page 437, CR LF line ends).
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "text/regular_file.h"

#include "text/piece_reader.h"

namespace korvane {

class Host;
struct Machine;

// The longest instruction part of a line (kind character included).
constexpr size_t INSTRUCTION_CHARS = 26;

// Opens directory + name + extension for reading (the name found without
// regard to case); only a regular file opens. A file that cannot be opened
// shows "NONEXISTENT! " when report_missing is set, except in program entry
// mode.
std::FILE* open_program_file(Machine& c, Host& host, std::string_view extension, const std::string& directory,
                             std::string_view name, bool report_missing = true);
// Reads the file into program memory after the current line and closes it;
// on failure program memory is left empty.
bool load_program_file(Machine& c, Host& host, std::FILE* f);
// Appends the END line that a program file may leave out, after the last
// line, when the program does not end in END; false when memory is full.
bool end_program(Machine& c);
// Writes program memory to its file in the program directory. The new file
// is written beside the old one and renamed over it, so a failed save leaves
// the old file whole. False when the save failed.
bool save_program_file(Machine& c, Host& host);

// True when NAME.PGM is in the program directory, readable or not (a
// dangling link counts).
bool program_file_exists(Machine& c, const std::string& name);
// Loads NAME.PGM of the program directory into empty program memory; false
// (program memory empty) when it cannot be read.
bool load_program_by_file_name(Machine& c, Host& host, const std::string& name);
// CLP: asks to save a modified program, then empties program memory.
void clear_program_memory(Machine& c, Host& host);
// Loads the program file that holds the global label and goes to the label
// (asking first to save a modified program).
bool load_program_by_label(Machine& c, Host& host, std::string_view label);

}  // namespace korvane
