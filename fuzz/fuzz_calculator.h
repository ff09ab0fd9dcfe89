// What the calculator fuzz targets share: a scratch start directory, a
// headless console that ends a run after a fixed number of steps, and one
// run of the calculator from start-up to the last key.
#pragma once

#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/calculator.h"
#include "app/keyboard.h"
#include "console/headless_console.h"
#include "fuzz/scratch_directory.h"
#include "machine/faults.h"

namespace korvane::fuzzing {

// Thrown by the console once a run has taken its steps.
struct StepLimitReached {};

// A headless console that counts the program's polls and waits: a run that
// never ends (a GTO loop, a PSE loop) is cut off instead of timing out.
class StepLimitedConsole : public HeadlessConsole {
 public:
  StepLimitedConsole(ScriptItems script, unsigned steps) : HeadlessConsole(std::move(script)), steps_left_(steps) {}
  std::optional<InputEvent> poll_event() override { return step(), HeadlessConsole::poll_event(); }
  std::optional<InputEvent> wait_event(int timeout_ticks = -1) override {
    return step(), HeadlessConsole::wait_event(timeout_ticks);
  }
  void wait_ticks(int n) override { step(), HeadlessConsole::wait_ticks(n); }

 private:
  void step() {
    if (steps_left_ == 0) throw StepLimitReached{};
    --steps_left_;
  }
  unsigned steps_left_;
};

// Fuzzed keys and programs can reach EXEC, ZENTO and a print command, which
// would run whatever ALPHA says: this process and its children may start no
// program at all (execve fails), so those functions fail as for a missing one.
inline void deny_program_starts() {
  struct sock_filter filter[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, arch)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 1, 0),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_execve, 2, 0),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_execveat, 1, 0),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (EPERM & SECCOMP_RET_DATA)),
  };
  struct sock_fprog program = {static_cast<unsigned short>(sizeof filter / sizeof filter[0]), filter};
  if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0) {
    std::abort();  // never fuzz without the guard
  }
}

// The scratch start directory of the fuzzing process, emptied before every
// input; the calculator runs there, libFuzzer's own files stay where it was
// started.
inline const std::filesystem::path& scratch_start_dir() {
  static const std::filesystem::path& dir = []() -> const std::filesystem::path& {
    const std::filesystem::path& made = scratch_directory("run");
    setenv("PATH", "", 1);
    deny_program_starts();
    return made;
  }();
  return dir;
}

inline void empty_scratch_start_dir() {
  for (const auto& entry : std::filesystem::directory_iterator(scratch_start_dir())) {
    std::filesystem::remove_all(entry);
  }
  for (const char* folder : {"PGM", "CNV", "MEM"}) std::filesystem::create_directory(scratch_start_dir() / folder);
}

// Starts the calculator in the scratch directory and takes the keys until the
// script is used up, the steps are taken or the calculator exits. Any other
// way out (an exception nothing caught) is a fault the fuzzer reports.
inline void run_calculator_on(ScriptItems keys, unsigned steps) {
  // The calculator takes the current directory as its start directory (and
  // its exit makes it current again): it is the scratch one for the run.
  CurrentDirectory in_scratch(scratch_start_dir());
  StepLimitedConsole console(std::move(keys), steps);
  Settings settings;
  settings.no_banner = true;
  Calculator c(console, settings);
  try {
    start_calculator(c);
    keyboard_loop(c);
  } catch (const ScriptFinished&) {
  } catch (const StepLimitReached&) {
  } catch (const ExitRequest&) {
  }
}

}  // namespace korvane::fuzzing
