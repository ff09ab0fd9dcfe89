// Any bytes as a conversion table: read on its own, where a refused table
// must leave the old one exactly as it was and an accepted one must hold
// only finite factors and short names; then loaded by a calculator from its
// conversion directory and used by the C, F and D program lines.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "app/calculator.h"
#include "catalogs/conversion.h"
#include "console/headless_console.h"
#include "fuzz/scratch_directory.h"
#include "machine/faults.h"
#include "machine/program_memory.h"
#include "storage/conversion_table.h"

namespace {

const std::string& scratch_dir() {
  static const std::string dir = korvane::fuzzing::scratch_directory("cnv").string() + "/";
  return dir;
}

korvane::ConversionTable known_table() {
  korvane::ConversionTable t;
  t.count = 2;
  t.names[0] = "M";
  t.names[1] = "FT";
  t.factors[0] = {1, 3.2808};
  t.factors[1] = {0.3048, 1};
  return t;
}

bool same(const korvane::ConversionTable& a, const korvane::ConversionTable& b) {
  return a.count == b.count && a.names == b.names && a.factors == b.factors;
}

void check_table(const korvane::ConversionTable& t) {
  if (t.count < 1 || t.count > korvane::ConversionTable::MAX_UNITS) std::abort();
  for (int i = 0; i < t.count; ++i) {
    const std::string& name = t.names[static_cast<size_t>(i)];
    if (name.size() > korvane::ConversionTable::NAME_CHARS || name.find_first_of(" \t\r\n;") != std::string::npos) {
      std::abort();
    }
    for (int j = 1; j <= t.count; ++j) {
      if (!std::isfinite(t.factor(i + 1, j))) std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  std::FILE* f = fmemopen(bytes.data(), bytes.size() ? bytes.size() : 1, "rb");
  if (!f) return 0;
  if (size == 0) std::fgetc(f);  // an empty file: step past the stand-in byte
  korvane::ConversionTable table = known_table();
  bool read = korvane::read_conversion_table(f, table);
  std::fclose(f);
  if (read) check_table(table);
  else if (!same(table, known_table())) std::abort();

  // The same bytes through a calculator's program lines: every unit pair.
  std::ofstream(scratch_dir() + "T.CNV", std::ios::binary) << bytes;
  korvane::HeadlessConsole console(korvane::parse_key_script(std::string(256, 'n')).items);
  korvane::Settings settings;
  settings.no_banner = true;
  korvane::Calculator c(console, settings);
  c.dirs.edit().conversion = scratch_dir();
  c.st.flags[korvane::flag::RUNNING] = 1;
  try {
    korvane::run_conversion_line(c, c, korvane::line_kind::CONVERSION, "T");
    if (c.conversion->count != (read ? table.count : 0)) std::abort();
    for (int from = 0; from <= 10 && read; ++from) {
      korvane::run_conversion_line(c, c, korvane::line_kind::CONVERT_FROM, std::to_string(from));
      for (int to = 0; to <= 10; ++to) {
        c.st.x = korvane::ValueCell::number(1.5);
        try {
          korvane::run_conversion_line(c, c, korvane::line_kind::CONVERT_TO, std::to_string(to));
        } catch (const korvane::FloatingPointFault&) {
        }
      }
    }
  } catch (const korvane::ScriptFinished&) {
  }
  return 0;
}
