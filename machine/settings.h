// The start-up switches (/N /X /B /A /R /Sn).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace korvane {

struct Settings {
  bool keep_lock_byte = false;  // /N: Num Lock is never switched on nor restored
  bool no_banner = false;       // /X
  bool fixed_mono = false;      // /B: the fixed monochrome attribute set
  bool append_after = false;    // /A: a keyed program line goes after the current one
  bool reverse_stack = false;   // /R: T at the top of the stack window and printouts
  uint8_t rs_key = '\\';        // /Sn: the character of the R/S key
  std::string start_notice;     // a line for the title screen (a start directory just made)
  bool continuous = false;      // --continuous: the memory set SESSION read at start, written at exit

  bool operator==(const Settings&) const = default;
};

// Reads the switches: each argument that begins with '/' or '\'; the letter
// after it in either case; only the first matching letter of an argument
// counts. Other arguments are ignored.
Settings parse_switches(const std::vector<std::string>& args);

}  // namespace korvane
