// The signals a full-screen terminal program must answer (resize, stop and
// continue, hang-up, terminate, interrupt), turned into bits that the terminal
// console reads between keys, with a pipe that wakes its poll.
#pragma once

#include <signal.h>

namespace korvane {

class TerminalSignals {
 public:
  enum Bit : unsigned {
    RESIZE = 1,      // SIGWINCH
    STOP = 2,        // SIGTSTP
    CONTINUE = 4,    // SIGCONT
    HANGUP = 8,      // SIGHUP, SIGTERM
    INTERRUPT = 16,  // SIGINT
  };

  TerminalSignals() = default;
  TerminalSignals(const TerminalSignals&) = delete;
  TerminalSignals& operator=(const TerminalSignals&) = delete;
  ~TerminalSignals() { restore(); }

  // Installs the handlers, keeping the ones they replace. Only one instance can
  // be installed at a time (a signal reaches the process, not an object); false
  // when another is, or when the wake-up pipe cannot be made.
  bool install();
  // Sets the handlers again (after a library that installs its own).
  void reinstall();
  // Puts back the handlers that were there before install().
  void restore();

  // Readable when a signal has arrived since the last take().
  int wake_fd() const { return read_fd_; }
  // True when bits are waiting; cheap enough to ask on every poll.
  static bool pending();
  // The bits that arrived since the last take(); empties the pipe.
  unsigned take();

  // Stops the process as SIGTSTP's default action would; returns once it is
  // continued.
  void stop_process();
  // While another program has the terminal, SIGTSTP stops this process too
  // (its default), so Ctrl+Z in that program stops both together.
  void set_stop_default(bool on);

 private:
  bool installed_ = false;
  int read_fd_ = -1;
  int write_fd_ = -1;
  static constexpr int SIGNALS[] = {SIGWINCH, SIGTSTP, SIGCONT, SIGHUP, SIGTERM, SIGINT};
  struct sigaction previous_[sizeof SIGNALS / sizeof SIGNALS[0]] = {};
};

}  // namespace korvane
