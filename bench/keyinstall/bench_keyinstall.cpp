// Finding the installation area near the end of a 64 MiB executable, read
// from the disk through the same file access the installer uses.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/keyinstall/install_area.h"
#include "tools/keyinstall/target_file.h"

using namespace korvane::keyinstall;

namespace {

constexpr size_t FILE_SIZE = 64u << 20;

// A temporary 64 MiB file of filler with the marker and an area 1000 bytes
// before its end; removed when the benchmark ends.
class BigExecutable {
 public:
  BigExecutable() {
    std::string pattern = (std::filesystem::temp_directory_path() / "bench-keyinstall-XXXXXX").string();
    int fd = ::mkstemp(pattern.data());
    if (fd < 0) std::abort();
    ::close(fd);
    path_ = pattern;
    std::vector<uint8_t> bytes(FILE_SIZE);
    uint32_t state = 1;
    for (uint8_t& byte : bytes) {
      state = state * 1103515245u + 12345u;
      byte = static_cast<uint8_t>(state >> 16);
    }
    size_t marker = FILE_SIZE - AREA_SIZE - 1000;
    std::copy(INSTALL_MARKER.begin(), INSTALL_MARKER.end(), bytes.begin() + static_cast<std::ptrdiff_t>(marker));
    bytes[marker + INSTALL_MARKER.size()] = EXPECTED_LIST_SIZE & 0xFF;
    bytes[marker + INSTALL_MARKER.size() + 1] = EXPECTED_LIST_SIZE >> 8;
    std::ofstream(path_, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), FILE_SIZE);
  }
  ~BigExecutable() { std::filesystem::remove(path_); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

void BM_LocateIn64MiB(benchmark::State& state) {
  static const BigExecutable file;
  for (auto _ : state) {
    std::string error;
    auto target = TargetFile::open(file.path(), &error);
    LocatedArea located = locate_install_area(*target, file.path());
    if (!located.found) state.SkipWithError(located.error.c_str());
    benchmark::DoNotOptimize(located.position);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(FILE_SIZE));
}
BENCHMARK(BM_LocateIn64MiB)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
