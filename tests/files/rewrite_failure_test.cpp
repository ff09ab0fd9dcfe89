// A rewrite that fails half-way leaves the old file whole: writes are made to
// fail by a limit on the size of any file this process writes.
#include <gtest/gtest.h>

#include <string>

#include "support/file_size_limit.h"
#include "support/memory_files.h"

namespace korvane {
namespace {

using testing::dos_lines;
using testing::file_bytes;
using testing::file_exists;
using testing::FileSizeLimit;
using testing::put_file;
using testing::run_keys;
using testing::xeq;

// Every file of the memory directory whose name begins with prefix.
int files_beginning(std::string_view prefix) {
  int n = 0;
  for (const auto& e : std::filesystem::directory_iterator("MEM"))
    n += e.path().filename().string().starts_with(prefix);
  return n;
}

TEST(RewriteFailure, TheOldFilesStayWhole) {
  std::vector<std::string> old_registers(600, "\"OLD\"");
  const std::string old_status(133, '\0'), old_keys = dos_lines(std::vector<std::string>(68, "OLD"));
  struct Case {
    const char* function;
    const char* file;
    std::string old;
    rlim_t limit;
    const char* left;  // the temporary file that stays, if any
  } cases[] = {
      {"WRTS", "SET.MST", old_status, 100, nullptr},
      {"WRTK", "SET.MKY", old_keys, 100, nullptr},
      {"WRTR", "SET.MRG", dos_lines(old_registers), 2000, "SET.TMP"},
      {"WRTRX", "SET.MRG", dos_lines(old_registers), 2000, "SET.TMP"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.function);
    std::filesystem::remove_all("MEM");
    std::filesystem::create_directory("MEM");
    put_file(c.file, c.old);
    auto run = run_keys("");
    for (auto& r : run.calc->registers) r = ValueCell::number(1.0 / 3);
    run.st().alpha = "SET";
    {
      FileSizeLimit limit(c.limit);
      run.keys("0.499" + xeq(c.function) + "{BSpace}");
    }
    EXPECT_EQ(run.st().message_text, "DISK ERROR! ");
    EXPECT_EQ(file_bytes(c.file), c.old);
    EXPECT_EQ(files_beginning("SET."), c.left ? 2 : 1);
    if (c.left) {
      EXPECT_TRUE(file_exists(c.left));
    }
    // Without the limit the same function succeeds and replaces the file.
    run.keys(xeq(c.function));
    EXPECT_NE(file_bytes(c.file), c.old);
    EXPECT_EQ(files_beginning("SET."), 1);
  }
}

}  // namespace
}  // namespace korvane
