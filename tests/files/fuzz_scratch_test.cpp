// The memory-set fuzz targets run from whatever directory libFuzzer was
// started in: the input they write must reach READK, READR and READS there.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "fuzz/memory_set_fuzz.h"
#include "storage/status_file.h"
#include "support/memory_files.h"

namespace korvane::testing {
namespace {

// Runs in a child (the fuzz guard forbids starting programs for good): from
// a directory without MEM/, writes the input, reads it with FUNCTION and
// exits 0 when the calculator holds what the input says.
void read_in_child(std::string_view extension, std::string_view input, std::string_view function,
                   const std::function<bool(const Calculator&)>& holds) {
  std::string bare = (std::filesystem::temp_directory_path() / "korvane-fuzz-cwd-XXXXXX").string();
  if (!mkdtemp(bare.data()) || chdir(bare.c_str()) != 0) std::_Exit(2);
  fuzzing::put_set_file(extension, reinterpret_cast<const uint8_t*>(input.data()), input.size());
  fuzzing::SetCalculator reader;
  reader.call(function);
  bool held = holds(*reader.calc);
  std::filesystem::remove(bare);
  std::exit(held ? 0 : 1);  // exit handlers remove the scratch directory
}

TEST(FuzzScratch, AMemorySetInputReachesItsReader) {
  std::string keys = dos_lines({"ABC", "DEF"});
  std::string registers = dos_lines({"42", "\"TEXT\""});
  auto source = run_keys("");
  source.st().x = ValueCell::number(3.25);
  StatusBytes status = status_bytes(*source.calc);
  std::string status_file(status.begin(), status.end());

  EXPECT_EXIT(read_in_child(".MKY", keys, "READK",
                            [](const Calculator& c) {
                              return c.user_keys[0].name == "ABC" && c.user_keys[0].shifted_name == "DEF";
                            }),
              ::testing::ExitedWithCode(0), "");
  EXPECT_EXIT(read_in_child(
                  ".MRG", registers, "READR",
                  [](const Calculator& c) { return c.registers[0].value() == 42 && c.registers[1].text() == "TEXT"; }),
              ::testing::ExitedWithCode(0), "");
  EXPECT_EXIT(read_in_child(".MST", status_file, "READS", [](const Calculator& c) { return c.st.x.value() == 3.25; }),
              ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace korvane::testing
