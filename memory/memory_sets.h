// Memory sets (the status, key and register files NAME.MST, NAME.MKY and
// NAME.MRG in the memory directory), the data-file record pointer, the
// register count, the Memory menu's actions and the session set that
// --continuous keeps across runs.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "machine/function_binding.h"
#include "machine/memory_file_state.h"

namespace korvane {

class Host;
struct Machine;

// What the memory-set and data-file functions keep between calls (the set
// name last used is the options' memory file name).
// The set name a text gives: its first 7 characters, trailing blanks removed,
// cut before the first '.'.
std::string set_name_of(std::string_view text);

// The register-count rule of PSIZE and READS: a count of 20 or less changes
// nothing; otherwise registers 0 to min(old, new) - 1 keep their values, new
// ones are number 0, and the register window index becomes SIZE - 1.
void apply_register_count(Machine& c, Host& host, double count);

// The Memory menu: Dump (ALPHA := "KORVANE", then WRTA), Restore (ALPHA :=
// "KORVANE", then READA) and Initialize (registers, ALPHA and stack cleared).
void dump_memory_to_file(Machine& c, Host& host);
void restore_memory_from_file(Machine& c, Host& host);
void initialize_memory(Machine& c, Host& host);

// Write or read a whole set by its name, without ALPHA and without a message
// or a box (no key is awaited): for the session of --continuous. ALPHA and
// the set name last used stay as they were. Reading takes each file that
// exists. False when a file could not be written, or one that exists could
// not be read whole.
bool write_memory_set(Machine& c, Host& host, std::string_view name);
bool read_memory_set(Machine& c, Host& host, std::string_view name);

std::span<const FunctionBinding> memory_functions();

}  // namespace korvane
