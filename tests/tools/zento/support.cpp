// The in-process runs of zento's tests.
#include "support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "tools/zento/command_line.h"

namespace korvane::zento::testing {

// Input is an empty stream, so a key script has to come in through args, as edited() does with
// --keys.
Outcome run_zento(const std::vector<std::string>& args, const std::string& executable) {
  std::istringstream in;
  std::ostringstream out, err;
  Outcome run;
  run.status = run_command_line(args, in, out, err, executable);
  run.out = out.str();
  run.err = err.str();
  return run;
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The temporary stream closes at the end of the statement, so the bytes are in the file before a
// run opens it.
void write_bytes(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// The script must save by itself, for example by ending in SAVE_AND_EXIT, or the initial bytes
// come back.
std::string edited(const std::string& initial, const std::string& script, const std::string& name) {
  ScratchDir dir;
  std::string path = (dir.path() / name).string();
  write_bytes(path, initial);
  Outcome run = run_zento({path, "--keys", script});
  // A failed run is recorded but does not stop the helper, which still returns the bytes.
  EXPECT_EQ(run.status, 0) << run.err;
  return file_bytes(path);
}

std::vector<std::string> screen_of(const Outcome& run) {
  std::vector<std::string> rows;
  std::istringstream lines(run.out);
  // A final newline adds no empty row: "a\nb\n" gives two rows.
  for (std::string row; std::getline(lines, row);) rows.push_back(row);
  return rows;
}

}  // namespace korvane::zento::testing
