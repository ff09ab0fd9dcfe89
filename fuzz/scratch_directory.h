// The scratch directory a fuzz target writes its inputs in: made once per
// process as /tmp/korvane_fuzz_TAG_PID_XXXXXX and removed when the process
// ends. A run that ends on a crash cannot remove its own, so each new one
// first removes those of processes that are gone.
#pragma once

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace korvane::fuzzing {

inline constexpr std::string_view SCRATCH_PREFIX = "korvane_fuzz_";

// The folders of this user's runs whose process no longer exists.
inline void remove_abandoned_scratch_dirs(const std::filesystem::path& temp) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(temp, ec)) {
    std::string name = entry.path().filename().string();
    if (!name.starts_with(SCRATCH_PREFIX)) continue;
    // TAG_PID_XXXXXX: the pid is the field before the last.
    size_t last = name.rfind('_');
    size_t before = last == std::string::npos || last == 0 ? std::string::npos : name.rfind('_', last - 1);
    if (before == std::string::npos) continue;
    pid_t pid = static_cast<pid_t>(std::atol(name.substr(before + 1, last - before - 1).c_str()));
    if (pid <= 0 || pid == getpid() || kill(pid, 0) == 0 || errno != ESRCH) continue;
    std::filesystem::remove_all(entry.path(), ec);
  }
}

// The process's scratch directory, named by TAG on the first call; never
// destroyed, so the exit handler that removes it can still name it.
inline const std::filesystem::path& scratch_directory(std::string_view tag) {
  static const std::filesystem::path* const dir = [tag] {
    remove_abandoned_scratch_dirs("/tmp");
    std::string pattern =
        "/tmp/" + std::string(SCRATCH_PREFIX) + std::string(tag) + "_" + std::to_string(getpid()) + "_XXXXXX";
    if (!mkdtemp(pattern.data())) std::abort();
    return new std::filesystem::path(pattern);
  }();
  static const bool removed_at_exit = std::atexit([] {
                                        std::error_code ec;
                                        std::filesystem::remove_all(*dir, ec);
                                      }) == 0;
  (void)removed_at_exit;
  return *dir;
}

// Holds a directory as the current one, the one before current again after.
class CurrentDirectory {
 public:
  explicit CurrentDirectory(const std::filesystem::path& dir) : before_(std::filesystem::current_path()) {
    if (chdir(dir.c_str()) != 0) std::abort();
  }
  ~CurrentDirectory() {
    if (chdir(before_.c_str()) != 0) std::abort();
  }
  CurrentDirectory(const CurrentDirectory&) = delete;
  CurrentDirectory& operator=(const CurrentDirectory&) = delete;

 private:
  std::filesystem::path before_;
};

}  // namespace korvane::fuzzing
