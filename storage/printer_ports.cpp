// The printer ports and the print file.
#include "storage/printer_ports.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <utility>

extern char** environ;

namespace korvane {
namespace {

constexpr int BUSY_WAIT_MS = 50;     // between two looks for Ctrl+C while the printer is busy
constexpr int CLOSE_WAIT_MS = 2000;  // how long a command is waited for once its input is closed
constexpr int FAIL_WAIT_MS = 100;    // how long one that stopped reading is given to end
constexpr int TERM_WAIT_MS = 500;    // how long SIGTERM is given before SIGKILL
constexpr int CLOSE_POLL_MS = 10;

void sleep_ms(int ms) {
  timespec t{ms / 1000, static_cast<long>(ms % 1000) * 1000000L};
  while (nanosleep(&t, &t) != 0 && errno == EINTR) {
  }
}

// A write that cannot kill the calculator: SIGPIPE is held back while the
// byte goes out, and one it raised is taken before it is let through again.
// The caller sees EPIPE like any other write error.
ssize_t write_without_sigpipe(int fd, const void* data, size_t size) {
  sigset_t pipe_signal, previous;
  sigemptyset(&pipe_signal);
  sigaddset(&pipe_signal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe_signal, &previous);
  ssize_t n = ::write(fd, data, size);
  int saved = errno;
  if (n < 0 && saved == EPIPE) {
    timespec no_wait{0, 0};
    while (sigtimedwait(&pipe_signal, nullptr, &no_wait) < 0 && errno == EINTR) {
    }
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  errno = saved;
  return n;
}

// Waits for a child without blocking for ever: its wait status once it has
// ended (0 for one that is no child of ours), nothing while it still runs.
std::optional<int> wait_for_child(pid_t pid, int limit_ms) {
  for (int waited = 0;; waited += CLOSE_POLL_MS) {
    int status = 0;
    pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) return status;
    if (r < 0 && errno != EINTR) return 0;
    if (waited >= limit_ms) return std::nullopt;
    sleep_ms(CLOSE_POLL_MS);
  }
}

// As the shell gives it: the exit status, or 128 plus the ending signal.
int exit_code(int wait_status) {
  if (WIFEXITED(wait_status)) return WEXITSTATUS(wait_status);
  return WIFSIGNALED(wait_status) ? 128 + WTERMSIG(wait_status) : 0;
}

int milliseconds_since(std::chrono::steady_clock::time_point start) {
  using namespace std::chrono;
  return static_cast<int>(duration_cast<milliseconds>(steady_clock::now() - start).count());
}

}  // namespace

bool status_is_error(uint8_t s) {
  using namespace printer_status;
  if (s & (TIME_OUT | IO_ERROR | OUT_OF_PAPER)) return true;
  return !(s & (NOT_BUSY | SELECTED));
}

bool status_is_busy(uint8_t s) { return !(s & printer_status::NOT_BUSY); }

bool PrinterPort::open(std::string_view spec) {
  close();
  reap_strays();
  spec_ = std::string(spec);
  state_ = State::Failed;
  if (spec_.empty()) return false;
  if (paper_only()) {
    // Nothing to open: the bytes go onto the paper only.
  } else if (is_command()) {
    // The command starts with the first byte printed.
    if (spec_.find_first_not_of(" \t", 1) == std::string::npos) return false;
  } else {
    // Non-blocking, so that a FIFO nobody reads is an absent printer rather
    // than a hang, and a full device is a busy printer.
    fd_ = ::open(spec_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd_ < 0) return false;
  }
  state_ = State::Open;
  return true;
}

// The command runs in a process group of its own (the terminal's Ctrl+C is
// the calculator's), with the signals the calculator ignores or holds back
// set back to their defaults, its input the pipe and its output discarded,
// so that nothing it says lands on the calculator's screen.
bool PrinterPort::start_command(const std::string& command) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attributes);
  posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  sigset_t defaults, empty;
  sigfillset(&defaults);
  sigdelset(&defaults, SIGKILL);
  sigdelset(&defaults, SIGSTOP);
  sigemptyset(&empty);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setsigmask(&attributes, &empty);
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);
  std::string shell_command = command;
  char sh[] = "sh", dash_c[] = "-c";
  char* argv[] = {sh, dash_c, shell_command.data(), nullptr};
  pid_t pid = -1;
  int rc = posix_spawn(&pid, "/bin/sh", &actions, &attributes, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  ::close(fds[0]);
  if (rc != 0) {
    ::close(fds[1]);
    return false;
  }
  child_ = pid;
  fd_ = fds[1];
  fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) | O_NONBLOCK);
  return true;
}

// The command sees the end of its input and has a while to finish; one
// that runs on is ended at shut_down.
void PrinterPort::end_job() {
  if (child_ < 0) return;
  ::close(fd_);
  fd_ = -1;
  if (std::optional<int> status = wait_for_child(child_, CLOSE_WAIT_MS)) note_exit(*status, true);
  else strays_.push_back(child_);
  child_ = -1;
}

void PrinterPort::close() {
  end_job();
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (state_ != State::Failed) state_ = State::Closed;
}

void PrinterPort::shut_down() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (child_ > 0) strays_.push_back(child_);
  child_ = -1;
  if (state_ != State::Failed) state_ = State::Closed;
  auto started = std::chrono::steady_clock::now();
  for (reap_strays(); !strays_.empty() && milliseconds_since(started) < CLOSE_WAIT_MS; reap_strays()) {
    sleep_ms(CLOSE_POLL_MS);
  }
  // Each command leads a process group of its own: what it started ends too.
  for (int signal : {SIGTERM, SIGKILL}) {
    for (pid_t pid : strays_) killpg(pid, signal);
    std::erase_if(strays_, [](pid_t pid) { return wait_for_child(pid, TERM_WAIT_MS).has_value(); });
  }
  strays_.clear();
}

void PrinterPort::fail() {
  // A command that has stopped reading has mostly ended; one that has not
  // is not waited for longer, as it may never end.
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (child_ > 0) {
    if (std::optional<int> status = wait_for_child(child_, FAIL_WAIT_MS)) note_exit(*status, true);
    else strays_.push_back(child_);
  }
  child_ = -1;
  state_ = State::Failed;
}

void PrinterPort::note_exit(int wait_status, bool current_job) {
  int code = exit_code(wait_status);
  if (code == 0) return;
  failed_exit_ = code;
  if (current_job) state_ = State::Failed;
}

void PrinterPort::reap_strays() {
  std::erase_if(strays_, [this](pid_t pid) {
    std::optional<int> status = wait_for_child(pid, 0);
    // An earlier job's command says how it went; the port has moved on.
    if (status) note_exit(*status, false);
    return status.has_value();
  });
}

std::optional<int> PrinterPort::take_failed_exit() {
  reap_strays();
  return std::exchange(failed_exit_, std::nullopt);
}

uint8_t PrinterPort::status() {
  if (state_ != State::Open) return printer_status::ABSENT;
  if (paper_only()) return printer_status::READY;
  if (child_ < 0 && is_command()) return printer_status::READY;  // between jobs
  pollfd p{fd_, POLLOUT, 0};
  int rc = poll(&p, 1, 0);
  if (rc < 0) return errno == EINTR ? printer_status::BUSY : (fail(), printer_status::ABSENT);
  if (p.revents & (POLLERR | POLLHUP | POLLNVAL)) {
    fail();
    return printer_status::ABSENT;
  }
  return (p.revents & POLLOUT) ? printer_status::READY : printer_status::BUSY;
}

bool PrinterPort::send(uint8_t byte, const std::function<void(int waited_ms)>& while_busy) {
  if (state_ != State::Open) return false;
  if (paper_only()) return true;
  if (is_command() && child_ < 0) {
    if (byte == FORM_FEED) return true;  // a job never begins with a new page
    if (!start_command(spec_.substr(1))) {
      fail();
      return false;
    }
  }
  std::optional<std::chrono::steady_clock::time_point> busy_since;
  for (;;) {
    if (state_ != State::Open) return false;
    ssize_t n = write_without_sigpipe(fd_, &byte, 1);
    if (n == 1) {
      if (byte == FORM_FEED) end_job();  // the page is done: the command prints it now
      return true;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // Busy: wait until it takes bytes again, looking for Ctrl+C between waits.
      pollfd p{fd_, POLLOUT, 0};
      if (poll(&p, 1, BUSY_WAIT_MS) > 0 && (p.revents & (POLLERR | POLLHUP | POLLNVAL))) {
        fail();
        return false;
      }
      if (!busy_since) busy_since = std::chrono::steady_clock::now();
      if (while_busy) while_busy(milliseconds_since(*busy_since));
      continue;
    }
    fail();  // the command has exited (EPIPE), the device failed, the disk is full
    return false;
  }
}

bool PrintFile::open(const std::string& path, bool append) {
  close();
  // The open does not wait for the reader of a FIFO under the file's name
  // (it fails instead); a regular file is emptied only once it is open.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (append ? O_APPEND : 0), 0666);
  if (fd < 0) return false;
  struct stat info {};
  int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0 || ::fstat(fd, &info) != 0 ||
      (!append && S_ISREG(info.st_mode) && ::ftruncate(fd, 0) != 0) || !(file_ = ::fdopen(fd, append ? "ab" : "wb"))) {
    ::close(fd);
    return false;
  }
  path_ = path;
  return true;
}

void PrintFile::close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

bool PrintFile::put(uint8_t byte) {
  if (!file_) return false;
  if (byte == '\r') return !std::ferror(file_);
  if (byte == '\n') {
    std::fputc('\r', file_);
    std::fputc('\n', file_);
    std::fflush(file_);  // a line printed is a line on the disk
  } else {
    std::fputc(byte, file_);
  }
  return !std::ferror(file_);
}

}  // namespace korvane
