// Any bytes as a program file: read into program memory, written back, and
// scanned by the label catalog, without a crash or an overrun.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/calculator.h"
#include "console/headless_console.h"
#include "fuzz/scratch_directory.h"
#include "machine/program_memory.h"
#include "storage/label_catalog.h"
#include "storage/program_file.h"

namespace {

// One scratch directory for the run, holding the one file of an input.
const std::string& scratch_dir() {
  static const std::string dir = korvane::fuzzing::scratch_directory("program").string() + "/";
  return dir;
}

// The lines of program memory agree with its count and end with END.
void check_memory(const korvane::ProgramMemory& pm) {
  int n = 0;
  for (const korvane::ProgramLine* l = pm.first(); l != &pm.sentinel; l = l->next) {
    if (l->text_length > korvane::INSTRUCTION_CHARS) std::abort();
    ++n;
  }
  if (n != pm.count) std::abort();
  if (n > 0 && pm.last()->text_view() != "END") std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Enough answers for every "Line too long!" and message box of a load.
  korvane::HeadlessConsole console(korvane::parse_key_script(std::string(64, 'n')).items);
  korvane::Settings settings;
  settings.no_banner = true;
  korvane::Calculator c(console, settings);
  c.dirs.edit().program = scratch_dir();
  for (const auto& entry : std::filesystem::directory_iterator(scratch_dir())) std::filesystem::remove(entry);
  std::string bytes(reinterpret_cast<const char*>(data), size);
  try {
    std::FILE* f = fmemopen(bytes.data(), bytes.size() ? bytes.size() : 1, "rb");
    if (!f) return 0;
    if (size == 0) std::fgetc(f);  // an empty file: step past the stand-in byte
    if (korvane::load_program_file(c, c, f)) {
      check_memory(c.program);
      c.program.name = "F";
      korvane::save_program_file(c, c);
    }
    std::ofstream(scratch_dir() + "F.PGM", std::ios::binary) << bytes;
    korvane::build_label_catalog(c, c);
    for (const korvane::LabelEntry& e : c.label_catalog->entries) {
      if (e.line < 1) std::abort();
    }
  } catch (const korvane::ScriptFinished&) {
  }
  return 0;
}
