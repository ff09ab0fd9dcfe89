// Any bytes as an options file: read at start-up and by Load, turned into the
// working options and screen attributes, shown in the colour status table,
// and saved again, without a crash; what saves reads back the same.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "app/calculator.h"
#include "console/headless_console.h"
#include "console/terminal_cells.h"
#include "dialogs/colour_setup.h"
#include "fuzz/scratch_directory.h"
#include "storage/options.h"

namespace {

// One scratch start directory for the run, holding the one file of an input.
const std::string& scratch_dir() {
  static const std::string dir = korvane::fuzzing::scratch_directory("options").string() + "/";
  return dir;
}

void check_directory(const std::string& dir) {
  if (dir.empty() || dir.back() != '/' || dir.find('\0') != std::string::npos) std::abort();
}

void check_name(const std::string& name) {
  if (name.size() > 12 || name.find('\0') != std::string::npos) std::abort();
}

void check_working(const korvane::Calculator& c) {
  for (const std::string* d :
       {&c.dirs->utility, &c.dirs->conversion, &c.dirs->program, &c.dirs->memory, &c.dirs->print}) {
    check_directory(*d);
  }
  check_name(c.file_names->program);
  check_name(c.file_names->print);
  check_name(c.file_names->memory);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string path = scratch_dir() + korvane::OPTIONS_FILE_NAME;
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  // Enough answers for every message box on the way.
  korvane::HeadlessConsole console(korvane::parse_key_script(std::string(8, 'n')).items);
  korvane::Settings settings;
  settings.no_banner = true;
  korvane::Calculator c(console, settings);
  c.start_dir = scratch_dir();
  try {
    korvane::load_start_options(c, c);
    check_working(c);
    korvane::load_options(c, c);
    check_working(c);
    korvane::draw_colour_status(c);
    for (int depth = 0; depth < 3; ++depth) {
      for (uint8_t attr : c.colours.role) {
        korvane::CellLook look = korvane::cell_look(attr, static_cast<korvane::ColourDepth>(depth));
        if (look.fg < 0 || look.fg > 15 || look.bg < 0 || look.bg > 15) std::abort();
      }
    }
    // What the working options save as reads back as the same options.
    korvane::OptionsBlock image{};
    if (korvane::encode_options(c.dirs, c.file_names, c.role_values, c.start_dir, image)) {
      korvane::Directories dirs;
      korvane::FileNames names;
      korvane::RoleValues roles{};
      korvane::decode_options(image, c.start_dir, dirs, names, roles);
      if (dirs.utility != c.dirs->utility || dirs.conversion != c.dirs->conversion || dirs.program != c.dirs->program ||
          dirs.memory != c.dirs->memory || dirs.print != c.dirs->print || names.program != c.file_names->program ||
          names.print != c.file_names->print || names.memory != c.file_names->memory || roles != c.role_values) {
        std::abort();
      }
    }
  } catch (const korvane::ScriptFinished&) {
  }
  return 0;
}
