// Signal handlers of the terminal console: each sets a bit and writes a byte to
// a pipe, nothing more, so all the real work happens between keys.
#include "console/terminal_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <iterator>

namespace korvane {
namespace {

// The one piece of process-wide mutable state: a signal handler can reach
// nothing else. Set by the handlers, read by the one installed instance.
std::atomic<unsigned> pending_bits{0};
std::atomic<int> wake_write_fd{-1};

static_assert(std::atomic<unsigned>::is_always_lock_free, "signal handlers need lock-free atomics");

unsigned bit_of_signal(int sig) {
  switch (sig) {
    case SIGWINCH: return TerminalSignals::RESIZE;
    case SIGTSTP: return TerminalSignals::STOP;
    case SIGCONT: return TerminalSignals::CONTINUE;
    case SIGHUP:
    case SIGTERM: return TerminalSignals::HANGUP;
    case SIGINT: return TerminalSignals::INTERRUPT;
    default: return 0;
  }
}

extern "C" void on_signal(int sig) {
  int saved_errno = errno;
  pending_bits.fetch_or(bit_of_signal(sig));
  int fd = wake_write_fd.load();
  if (fd >= 0) {
    char byte = 1;
    ssize_t ignored = write(fd, &byte, 1);  // a full pipe already wakes the poll
    (void)ignored;
  }
  errno = saved_errno;
}

bool make_pipe(int fds[2]) {
  if (pipe(fds) != 0) return false;
  for (int i = 0; i < 2; ++i) {
    fcntl(fds[i], F_SETFL, fcntl(fds[i], F_GETFL) | O_NONBLOCK);
    fcntl(fds[i], F_SETFD, FD_CLOEXEC);
  }
  return true;
}

void set_handler(int sig, struct sigaction* previous) {
  struct sigaction action = {};
  action.sa_handler = on_signal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(sig, &action, previous);
}

}  // namespace

bool TerminalSignals::install() {
  if (installed_) return true;
  if (wake_write_fd.load() >= 0) return false;  // another console owns the signals
  int fds[2];
  if (!make_pipe(fds)) return false;
  read_fd_ = fds[0];
  write_fd_ = fds[1];
  pending_bits.store(0);
  wake_write_fd.store(write_fd_);
  for (size_t i = 0; i < std::size(SIGNALS); ++i) set_handler(SIGNALS[i], &previous_[i]);
  installed_ = true;
  return true;
}

void TerminalSignals::reinstall() {
  if (!installed_) return;
  for (int sig : SIGNALS) set_handler(sig, nullptr);
}

void TerminalSignals::restore() {
  if (!installed_) return;
  for (size_t i = 0; i < std::size(SIGNALS); ++i) sigaction(SIGNALS[i], &previous_[i], nullptr);
  wake_write_fd.store(-1);
  close(read_fd_);
  close(write_fd_);
  read_fd_ = write_fd_ = -1;
  installed_ = false;
}

bool TerminalSignals::pending() { return pending_bits.load(std::memory_order_relaxed) != 0; }

unsigned TerminalSignals::take() {
  char buffer[64];
  while (read_fd_ >= 0 && read(read_fd_, buffer, sizeof buffer) > 0) {
  }
  return pending_bits.exchange(0);
}

void TerminalSignals::stop_process() {
  set_stop_default(true);
  sigset_t only_tstp, old_mask;
  sigemptyset(&only_tstp);
  sigaddset(&only_tstp, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &only_tstp, &old_mask);
  raise(SIGTSTP);  // stops here until SIGCONT
  sigprocmask(SIG_SETMASK, &old_mask, nullptr);
  set_stop_default(false);
}

void TerminalSignals::set_stop_default(bool on) {
  if (!installed_) return;
  if (on) {
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTSTP, &action, nullptr);
  } else {
    set_handler(SIGTSTP, nullptr);
  }
}

}  // namespace korvane
