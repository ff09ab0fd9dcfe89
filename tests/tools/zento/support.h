// Running zento in-process on a key script over a file in a scratch folder.
#pragma once

#include <string>
#include <vector>

#include "keyinstall/fixture.h"

namespace korvane::zento::testing {

using keyinstall::testing::ScratchDir;

// Key script pieces for the default keys.
inline const std::string SAVE_AND_EXIT = "{0x0b}dy";  // ^K D, then Y to "Save changes? (Y/N)"

struct Outcome {
  int status = 0;
  std::string out;
  std::string err;
};

// zento with these arguments; its keys come from the area of executable (the
// built zento unless told otherwise).
Outcome run_zento(const std::vector<std::string>& args, const std::string& executable = ZENTO_BINARY);

// Writes initial to NAME in a scratch folder, edits it with the script and
// returns the file's bytes afterwards.
std::string edited(const std::string& initial, const std::string& script, const std::string& name = "T.TXT");

std::string file_bytes(const std::string& path);
void write_bytes(const std::string& path, const std::string& bytes);

// The final screen of a scripted run, one line per row.
std::vector<std::string> screen_of(const Outcome& run);

}  // namespace korvane::zento::testing
