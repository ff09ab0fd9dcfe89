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

extern char** environ;

namespace korvane {
namespace {

constexpr int BUSY_WAIT_MS = 50;          // between two looks for Ctrl+C while the printer is busy
constexpr int CLOSE_WAIT_MS = 2000;       // how long a closed command is waited for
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

// Waits for a child without blocking for ever; false when it still runs.
bool wait_for_child(pid_t pid, int limit_ms) {
  for (int waited = 0;; waited += CLOSE_POLL_MS) {
    int status = 0;
    pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid || (r < 0 && errno != EINTR)) return true;
    if (waited >= limit_ms) return false;
    sleep_ms(CLOSE_POLL_MS);
  }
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
  } else if (spec_[0] == '|') {
    if (spec_.find_first_not_of(" \t", 1) == std::string::npos) return false;
    if (!start_command(spec_.substr(1))) return false;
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

void PrinterPort::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (child_ > 0 && !wait_for_child(child_, CLOSE_WAIT_MS)) strays_.push_back(child_);
  child_ = -1;
  if (state_ != State::Failed) state_ = State::Closed;
}

void PrinterPort::fail() {
  // A command that has stopped reading is not waited for: it may never end.
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (child_ > 0 && !wait_for_child(child_, 0)) strays_.push_back(child_);
  child_ = -1;
  state_ = State::Failed;
}

void PrinterPort::reap_strays() {
  std::erase_if(strays_, [](pid_t pid) { return wait_for_child(pid, 0); });
}

uint8_t PrinterPort::status() {
  if (state_ != State::Open) return printer_status::ABSENT;
  if (paper_only()) return printer_status::READY;
  pollfd p{fd_, POLLOUT, 0};
  int rc = poll(&p, 1, 0);
  if (rc < 0) return errno == EINTR ? printer_status::BUSY : (fail(), printer_status::ABSENT);
  if (p.revents & (POLLERR | POLLHUP | POLLNVAL)) {
    fail();
    return printer_status::ABSENT;
  }
  return (p.revents & POLLOUT) ? printer_status::READY : printer_status::BUSY;
}

bool PrinterPort::send(uint8_t byte, const std::function<void()>& while_busy) {
  if (paper_only()) return state_ == State::Open;
  for (;;) {
    if (state_ != State::Open) return false;
    ssize_t n = write_without_sigpipe(fd_, &byte, 1);
    if (n == 1) return true;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // Busy: wait until it takes bytes again, looking for Ctrl+C between waits.
      pollfd p{fd_, POLLOUT, 0};
      if (poll(&p, 1, BUSY_WAIT_MS) > 0 && (p.revents & (POLLERR | POLLHUP | POLLNVAL))) {
        fail();
        return false;
      }
      if (while_busy) while_busy();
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
