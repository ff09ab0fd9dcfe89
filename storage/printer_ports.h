// Where printed bytes go on a POSIX system: a printer port (a path opened for
// appending, or |command fed on its standard input) whose state reads as the
// status byte of a PC printer port, and the print file, a text file with
// CR LF line ends.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "machine/paper.h"

namespace korvane {

// The bits of a PC printer status byte.
namespace printer_status {
constexpr uint8_t TIME_OUT = 0x01, IO_ERROR = 0x08, SELECTED = 0x10, OUT_OF_PAPER = 0x20, NOT_BUSY = 0x80;
constexpr uint8_t READY = SELECTED | NOT_BUSY;
constexpr uint8_t BUSY = SELECTED;
constexpr uint8_t ABSENT = IO_ERROR;
}  // namespace printer_status

// Ends a page: after the banner line and after a program listing; on a
// command port it ends the job.
constexpr uint8_t FORM_FEED = 12;

// Time-out, I/O error or out of paper, or neither not-busy nor selected.
bool status_is_error(uint8_t status);
// Not-busy clear.
bool status_is_busy(uint8_t status);

// A command port prints in jobs: the command starts with the first byte of a
// job and its input is closed (the job ends, the command is waited for) after
// a form feed and at close; a form feed that would begin a job is not sent.
class PrinterPort {
 public:
  enum class State : uint8_t { Closed, Open, Failed };

  PrinterPort() = default;
  PrinterPort(const PrinterPort&) = delete;
  PrinterPort& operator=(const PrinterPort&) = delete;
  ~PrinterPort() { shut_down(); }

  // The port value of a printer that prints onto the paper alone.
  static constexpr std::string_view PAPER_ONLY = "paper";

  // Closes what was open, then opens the port that spec names: "" is no
  // printer, "paper" the paper alone (always ready), "|command" a command
  // run with /bin/sh -c for each job, anything else a path opened for
  // appending and created when missing. False (and the state Failed) when it
  // cannot be opened.
  bool open(std::string_view spec);
  // Ends the output: a command's job ends, and the command is waited for
  // (two seconds at most: one still running then is ended at shut_down).
  void close();
  // At exit: closes, then ends every command still running two seconds on,
  // its whole process group, with SIGTERM and then SIGKILL.
  void shut_down();

  State state() const { return state_; }
  const std::string& spec() const { return spec_; }
  bool paper_only() const { return spec_ == PAPER_ONLY; }
  // The status byte now, without waiting. A port that has failed (the
  // command exited, a write error) reads as ABSENT until it is opened again.
  uint8_t status();
  // Sends one byte, waiting for as long as the printer is busy; while_busy is
  // called between waits of a few milliseconds with the milliseconds waited
  // for this byte (it may throw to give up). False, and the port failed,
  // when the byte cannot be sent.
  bool send(uint8_t byte, const std::function<void(int waited_ms)>& while_busy);
  // The exit status of a command that ended with one other than 0 (128 plus
  // the signal for one a signal ended), given once.
  std::optional<int> take_failed_exit();

 private:
  bool is_command() const { return spec_.starts_with('|'); }
  bool start_command(const std::string& command);
  void end_job();
  void fail();
  void reap_strays();
  void note_exit(int wait_status, bool current_job);

  State state_ = State::Closed;
  std::string spec_;
  int fd_ = -1;
  pid_t child_ = -1;           // the command of the job being printed
  std::vector<pid_t> strays_;  // commands that outlived their job's end
  std::optional<int> failed_exit_;
};

class PrintFile {
 public:
  PrintFile() = default;
  PrintFile(const PrintFile&) = delete;
  PrintFile& operator=(const PrintFile&) = delete;
  ~PrintFile() { close(); }

  // Creates the file anew ("w") or, with append, keeps what it holds.
  bool open(const std::string& path, bool append);
  void close();
  bool is_open() const { return file_ != nullptr; }
  const std::string& path() const { return path_; }
  // A carriage return is dropped and a line feed written as CR LF, as a DOS
  // text file has it. False when the file's error state is set.
  bool put(uint8_t byte);

 private:
  std::FILE* file_ = nullptr;
  std::string path_;
};

// The devices printing writes to: the printer port chosen and the print file
// (open while flag 86 is set), and the paper, which keeps all they printed.
struct PrinterDevices {
  PrinterPort printer;
  PrintFile file;
  Paper paper;
};

}  // namespace korvane
