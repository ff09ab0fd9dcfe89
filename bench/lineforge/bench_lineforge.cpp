// Times the translation of a 100,000-line listing, in memory and as a whole run of the program.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tools/lineforge/run.h"
#include "tools/lineforge/translate.h"
#include "tools/lineforge/translate_table.h"

namespace {

// A multiple of the 20 entries in LINE_MIX, so each kind of line occurs exactly 5,000 times. It is
// also the item count both benchmarks report for one iteration.
constexpr int LISTING_LINES = 100'000;
constexpr int TRANSLATE_RECORDS = 500;

// Lines that reach every rule, the late ones (second table, translate prefixes,
// untranslatable) as often as the early ones.
constexpr std::array<std::string_view, 20> LINE_MIX{
    "; a comment line",
    "\"HELLO\"",
    "-",
    "1.5E-3",
    "LBL \"MAIN\"",
    "LBL 01",
    "GTO \"LOOP\"",
    "XEQ 05",
    "STO X",
    "RCL IND 05",
    "ENTER^",
    "SIN",
    "X<=Y?",
    "CLX ;note",
    "PRA",
    "WSTS",
    "EXT 20,17",
    "EXT 09,499",
    "NOT A NAME 7",
    "RSXON",
};

std::string make_listing() {
  std::string listing;
  for (int i = 0; i < LISTING_LINES; ++i) {
    listing += LINE_MIX[i % LINE_MIX.size()];
    listing += "\r\n";
  }
  return listing;
}

std::string make_translate_file() {
  std::string text;
  for (int i = 0; i < TRANSLATE_RECORDS; ++i) {
    // Quotient and remainder by 64 give each record a pair of its own: record 130 becomes "EXT
    // 2,2=SXFN130", and the last, 499, "EXT 7,51=SXFN499".
    text += "EXT " + std::to_string(i / 64) + "," + std::to_string(i % 64) + "=SXFN" + std::to_string(i) + "\n";
  }
  return text;
}

void BM_TranslateListing(benchmark::State& state) {
  lineforge::TranslateTable table;
  lineforge::load_translations(make_translate_file(), table);
  // The table is filled first, then moved into the translator, so it must not be used afterwards.
  // All this stays outside the timed loop, which measures translation alone.
  lineforge::Translator translator(std::move(table));
  std::string listing = make_listing();
  for (auto _ : state) {
    // A new string each time keeps one iteration's output from piling onto the last, and puts the
    // growth of its buffer into the time.
    std::string program;
    translator.translate_listing(listing, program);
    benchmark::DoNotOptimize(program.data());
  }
  state.SetItemsProcessed(state.iterations() * LISTING_LINES);
}
BENCHMARK(BM_TranslateListing)->Unit(benchmark::kMillisecond);

void write_file(const std::filesystem::path& path, const std::string& content) {
  // Binary mode keeps the listing's CR LF as built, and "w" replaces a file left by an earlier
  // run.
  std::FILE* file = std::fopen(path.c_str(), "wb");
  std::fwrite(content.data(), 1, content.size(), file);
  std::fclose(file);
}

// The whole program: building the name tables, reading both files, writing the program.
void BM_RunLineforge(benchmark::State& state) {
  std::filesystem::path dir = std::filesystem::temp_directory_path();
  std::filesystem::path listing = dir / "bench_lineforge.lst";
  std::filesystem::path translations = dir / "bench_lineforge.trn";
  write_file(listing, make_listing());
  write_file(translations, make_translate_file());
  // The translation file's path is joined to /f as one argument, with no space between; the
  // listing follows as an argument of its own.
  std::vector<std::string> arguments{"/f" + translations.string(), listing.string()};
  // Both streams handed to the program end in /dev/null, so showing its messages costs no terminal
  // time.
  std::FILE* sink = std::fopen("/dev/null", "wb");
  for (auto _ : state) {
    if (lineforge::run_lineforge("lineforge", arguments, sink, sink) != 0) state.SkipWithError("lineforge failed");
  }
  std::fclose(sink);
  std::filesystem::remove(listing);
  std::filesystem::remove(translations);
  state.SetItemsProcessed(state.iterations() * LISTING_LINES);
}
BENCHMARK(BM_RunLineforge)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
