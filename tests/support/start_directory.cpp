// Every test program runs in a fresh start directory of its own, with the
// PGM, CNV and MEM folders the calculator looks for at start-up, whatever
// directory it was started from.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

class StartDirectory : public ::testing::Environment {
 public:
  void SetUp() override {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "korvane-tests-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return;
    dir_ = pattern;
    for (const char* sub : {"PGM", "CNV", "MEM"}) fs::create_directory(fs::path(dir_) / sub);
    if (chdir(dir_.c_str()) != 0) dir_.clear();
  }
  void TearDown() override {
    if (dir_.empty()) return;
    std::error_code ignored;
    std::filesystem::current_path(std::filesystem::temp_directory_path(), ignored);
    std::filesystem::remove_all(dir_, ignored);
  }

 private:
  std::string dir_;
};

const auto* const registered = ::testing::AddGlobalTestEnvironment(new StartDirectory);

}  // namespace
