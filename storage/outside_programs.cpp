// Outside programs: found on PATH or beside korvane, started with posix_spawn
// (no shell of ours in between) and waited for.
#include "storage/outside_programs.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

extern char** environ;

namespace korvane {
namespace {

// The signals a child gets back at their default actions, whatever the
// calculator catches or ignores.
constexpr int CHILD_DEFAULT_SIGNALS[] = {SIGINT, SIGQUIT, SIGTSTP,  SIGTTIN, SIGTTOU, SIGPIPE, SIGCHLD,
                                         SIGHUP, SIGTERM, SIGWINCH, SIGCONT, SIGALRM, SIGXFSZ};

bool is_executable_file(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

// Waits for the child's end. With a deadline the wait blocks on a process
// descriptor until then; a child still running at the deadline is ended
// (SIGTERM, then SIGKILL after a second): false then.
bool wait_for_child(pid_t pid, std::optional<std::chrono::steady_clock::time_point> deadline) {
  using std::chrono::steady_clock;
  int pidfd = deadline ? static_cast<int>(syscall(SYS_pidfd_open, pid, 0)) : -1;
  bool timed_out = false;
  if (pidfd >= 0) {
    steady_clock::time_point until = *deadline;
    for (int signals_sent = 0;;) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - steady_clock::now()).count();
      pollfd fd{pidfd, POLLIN, 0};
      int ready = poll(&fd, 1, static_cast<int>(std::clamp<int64_t>(left, 0, 60000)));
      if (ready > 0 || (ready < 0 && errno != EINTR)) break;
      if (ready == 0 && left <= 0) {
        timed_out = true;
        kill(pid, signals_sent++ == 0 ? SIGTERM : SIGKILL);
        until = steady_clock::now() + std::chrono::seconds(1);
      }
    }
    close(pidfd);
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return !timed_out;
}

}  // namespace

SpawnResult spawn_and_wait(const std::string& path, const std::vector<std::string>& args,
                           std::optional<std::chrono::steady_clock::time_point> deadline) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  posix_spawnattr_t attr;
  if (posix_spawnattr_init(&attr) != 0) return SpawnResult::NotStarted;
  sigset_t defaults, empty;
  sigemptyset(&defaults);
  for (int sig : CHILD_DEFAULT_SIGNALS) sigaddset(&defaults, sig);
  sigemptyset(&empty);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setsigmask(&attr, &empty);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  pid_t pid = 0;
  std::fflush(nullptr);  // nothing of ours is written twice or after the child's
  int failed = posix_spawn(&pid, path.c_str(), nullptr, &attr, argv.data(), environ);
  posix_spawnattr_destroy(&attr);
  if (failed) return SpawnResult::NotStarted;
  return wait_for_child(pid, deadline) ? SpawnResult::Ended : SpawnResult::TimedOut;
}

std::vector<std::string> split_words(std::string_view text) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ') {
      ++i;
      continue;
    }
    size_t end = text.find(' ', i);
    if (end == std::string_view::npos) end = text.size();
    words.emplace_back(text.substr(i, end - i));
    i = end;
  }
  return words;
}

std::string find_program(std::string_view name) {
  std::string path_list;
  if (const char* p = std::getenv("PATH")) {
    path_list = p;
  } else {
    path_list.resize(confstr(_CS_PATH, nullptr, 0));
    confstr(_CS_PATH, path_list.data(), path_list.size());
    path_list.resize(path_list.find('\0'));
  }
  // As execvp searches: in order, an empty entry being the working directory.
  size_t start = 0;
  for (;;) {
    size_t colon = path_list.find(':', start);
    std::string dir = path_list.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
    std::string candidate = (dir.empty() ? "." : dir) + "/" + std::string(name);
    if (is_executable_file(candidate)) return candidate;
    if (colon == std::string::npos) break;
    start = colon + 1;
  }
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    std::string beside = (self.parent_path() / std::string(name)).string();
    if (is_executable_file(beside)) return beside;
  }
  return "";
}

}  // namespace korvane
