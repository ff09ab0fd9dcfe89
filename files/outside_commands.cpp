// Outside programs: found on PATH or beside korvane, started with posix_spawn
// (no shell of ours in between), waited for with the terminal handed over;
// and the two functions that start them, EXEC and ZENTO.
#include "files/outside_commands.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <utility>

#include "calc/calculator.h"
#include "calc/display.h"
#include "calc/faults.h"
#include "calc/function_binding.h"
#include "calc/keyboard.h"
#include "calc/messages.h"
#include "print/printer.h"
#include "screen/console/console.h"

extern char** environ;

namespace korvane {
namespace {

constexpr std::string_view CONTINUE_NOTICE = "Press the <\\> key to continue";
constexpr int NOTICE_ROW = 24, NOTICE_COL = 25;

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
// (SIGTERM, then SIGKILL after a second) and the run times out.
void wait_for_child(pid_t pid, std::optional<std::chrono::steady_clock::time_point> deadline) {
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
  if (timed_out) throw ScriptTimedOut();
}

// Starts the child and waits for its end; false when it could not be started.
bool spawn_and_wait(const std::string& path, const std::vector<std::string>& args,
                    std::optional<std::chrono::steady_clock::time_point> deadline) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  posix_spawnattr_t attr;
  if (posix_spawnattr_init(&attr) != 0) return false;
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
  if (failed) return false;
  wait_for_child(pid, deadline);
  return true;
}

// The notice on the calculator's own screen (a console with no terminal to
// hand over), until the backslash key.
void pause_on_screen(Calculator& c) {
  c.screen.write_text(NOTICE_ROW, NOTICE_COL, CONTINUE_NOTICE);
  for (;;) {
    auto e = c.console.wait_event();
    if (!e || e->kind == InputEvent::Kind::Click) continue;
    if (e->kind == InputEvent::Kind::Interrupt || e->key.ch == 0x03) throw Interrupted();
    if (e->key.scan == scan::BACKSLASH) return;
  }
}

}  // namespace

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

bool run_outside_program(Calculator& c, const std::string& path, const std::vector<std::string>& args, bool pause) {
  c.console.suspend();
  bool started = false;
  try {
    started = spawn_and_wait(path, args, c.console.deadline());
  } catch (const ScriptTimedOut&) {
    c.console.resume();
    throw;
  }
  bool paused = started && pause && c.console.pause_after_child(CONTINUE_NOTICE, '\\');
  c.console.resume();
  if (started && pause && !paused) pause_on_screen(c);
  return started;
}

namespace {

constexpr std::string_view EDITOR_NAME = "zento.exe";

// Clears the screen in the Background colour.
void clear_to_background(Calculator& c) {
  c.screen.clear_screen();
  for (int row = 0; row < TextScreen::ROWS; ++row)
    c.screen.fill_attr(row, 0, TextScreen::COLS, c.colours[Role::Background]);
}

// Around an outside program: the lock byte of the start given back and the
// screen cleared; afterwards (however the run ends) the screen cleared, Num
// Lock on again, the face redrawn and, for EXEC, the working directory back.
class HandOver {
 public:
  explicit HandOver(Calculator& c, std::string return_dir = {}) : c_(c), return_dir_(std::move(return_dir)) {
    set_lock_byte(c_, c_.saved_lock_byte);
    clear_to_background(c_);
  }
  HandOver(const HandOver&) = delete;
  HandOver& operator=(const HandOver&) = delete;
  ~HandOver() {
    clear_to_background(c_);
    set_lock_byte(c_, LOCK_NUM);
    redraw_screen(c_);
    // A directory gone by now leaves the calculator where it is.
    if (!return_dir_.empty() && chdir(return_dir_.c_str()) != 0) return;
  }

 private:
  Calculator& c_;
  std::string return_dir_;
};

std::string working_directory() {
  std::error_code ec;
  std::string dir = std::filesystem::current_path(ec).string();
  return ec ? std::string() : dir;
}

// ALPHA is a command line for /bin/sh, run in the utility directory; running
// it is the job, so ALPHA reaches the shell as it is.
void EXEC(Calculator& c) {
  c.st.stack_lift = true;
  std::string command = c.st.alpha;
  close_print_file(c);  // print-to-file ends before the command runs
  std::string return_dir = working_directory();
  // A command meant for the utility directory never runs anywhere else.
  if (c.dirs.utility.empty() || chdir(c.dirs.utility.c_str()) != 0) return show_message(c, MSG_NONEXISTENT);
  bool started;
  {
    HandOver hand_over(c, return_dir);
    started = run_outside_program(c, "/bin/sh", {"sh", "-c", command}, true);
  }
  if (!started) show_message(c, MSG_NONEXISTENT);
}

// The editor zento.exe with the words of ALPHA as its arguments, started
// without a shell: no character of ALPHA is interpreted.
void ZENTO(Calculator& c) {
  c.st.stack_lift = true;
  if (c.st.alpha.empty()) return show_message(c, MSG_WRONG_PARAMETERS);
  std::string editor = find_program(EDITOR_NAME);
  bool started = false;
  if (!editor.empty()) {
    std::vector<std::string> args = split_words(c.st.alpha);
    args.insert(args.begin(), std::string(EDITOR_NAME));
    // The print file is closed while the editor runs (it may open it) and
    // taken up again afterwards in the same print mode.
    suspend_print_file(c);
    {
      HandOver hand_over(c);
      started = run_outside_program(c, editor, args, false);
    }
    resume_print_file(c);
  }
  if (!started) show_message(c, MSG_NONEXISTENT);
}

}  // namespace

// This family's rows of the function table.
namespace {
constexpr FunctionBinding ROWS[] = {
    {"EXEC", EXEC},
    {"ZENTO", ZENTO},
};
}  // namespace

std::span<const FunctionBinding> outside_command_functions() { return ROWS; }

}  // namespace korvane
