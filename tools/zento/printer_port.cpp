// Printing to KORVANE_LPT1 without blocking on a FIFO nobody reads and
// without letting a printer command write over the screen.
#include "tools/zento/printer_port.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace korvane::zento {
namespace {

bool write_all(int fd, const std::string& bytes) {
  constexpr int MOST_WAITS = 500;  // 5 seconds for a full pipe or device buffer to drain
  size_t done = 0;
  int waits = 0;
  while (done < bytes.size()) {
    ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0 && errno == EAGAIN && ++waits < MOST_WAITS) {
      ::usleep(10000);
      continue;
    }
    if (put <= 0) return false;
    done += static_cast<size_t>(put);
  }
  return true;
}

// SIGPIPE ignored while a printer is written, so a reader that goes away is an error, not the end.
class IgnoredBrokenPipe {
 public:
  IgnoredBrokenPipe() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &saved_);
  }
  ~IgnoredBrokenPipe() { ::sigaction(SIGPIPE, &saved_, nullptr); }

 private:
  struct sigaction saved_ {};
};

std::string print_to_command(const std::string& command, const std::string& bytes) {
  int pipe_fds[2];
  if (::pipe2(pipe_fds, O_CLOEXEC) != 0) return "Printer not ready: " + std::string(std::strerror(errno));
  pid_t child = ::fork();
  if (child < 0) {
    ::close(pipe_fds[0]);
    ::close(pipe_fds[1]);
    return "Printer not ready: " + std::string(std::strerror(errno));
  }
  if (child == 0) {
    // A process group of its own, so that it can be ended with all it starts;
    // the broken-pipe and file-size signals and the signal mask back as a
    // command expects them.
    ::setpgid(0, 0);
    ::signal(SIGPIPE, SIG_DFL);
    ::signal(SIGXFSZ, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    int null = ::open("/dev/null", O_WRONLY);
    ::dup2(pipe_fds[0], 0);
    if (null >= 0) ::dup2(null, 1), ::dup2(null, 2);
    ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::setpgid(child, child);  // as the child does, whichever runs first
  ::close(pipe_fds[0]);
  // Non-blocking: a command that stops reading is a printer not ready after
  // write_all's waits, never an editor that hangs; it is then ended.
  ::fcntl(pipe_fds[1], F_SETFL, ::fcntl(pipe_fds[1], F_GETFL) | O_NONBLOCK);
  bool written = write_all(pipe_fds[1], bytes);
  ::close(pipe_fds[1]);
  if (!written) ::kill(-child, SIGTERM);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (!written || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return "Printer not ready: " + command;
  return {};
}

}  // namespace

std::string print_to_first_port(const std::string& bytes) {
  const char* port = std::getenv(FIRST_PORT_VARIABLE);
  if (port == nullptr || *port == '\0') return std::string("No printer: ") + FIRST_PORT_VARIABLE + " is not set";
  IgnoredBrokenPipe guard;
  std::string target = port;
  // The calculator's paper lives in the calculator: no file of that name is made.
  if (target == PAPER_PORT) return std::string("No printer: ") + FIRST_PORT_VARIABLE + " is the calculator's paper";
  if (target.front() == '|') return print_to_command(target.substr(1), bytes);
  // O_NONBLOCK: a FIFO without a reader is a printer that is not ready.
  int fd = ::open(target.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOCTTY | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) return "Printer not ready: " + target + ": " + std::strerror(errno);
  bool written = write_all(fd, bytes);
  ::close(fd);
  if (!written) return "Printer not ready: " + target;
  return {};
}

}  // namespace korvane::zento
