// Where printed bytes go on a POSIX system: a printer port (a path opened for
// appending, or |command fed on its standard input) whose state reads as the
// status byte of a PC printer port, and the print file, a text file with
// CR LF line ends.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <cstdio>
#include <functional>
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

// Time-out, I/O error or out of paper, or neither not-busy nor selected.
bool status_is_error(uint8_t status);
// Not-busy clear.
bool status_is_busy(uint8_t status);

class PrinterPort {
 public:
  enum class State : uint8_t { Closed, Open, Failed };

  PrinterPort() = default;
  PrinterPort(const PrinterPort&) = delete;
  PrinterPort& operator=(const PrinterPort&) = delete;
  ~PrinterPort() { close(); }

  // The port value of a printer that prints onto the paper alone.
  static constexpr std::string_view PAPER_ONLY = "paper";

  // Closes what was open, then opens the port that spec names: "" is no
  // printer, "paper" the paper alone (always ready), "|command" starts the
  // command with /bin/sh -c, anything else is a path opened for appending
  // and created when missing. False (and the
  // state Failed) when it cannot be opened.
  bool open(std::string_view spec);
  // Ends the output: the command sees the end of its input and is waited
  // for (two seconds at most: one that never ends is left to finish alone).
  void close();

  State state() const { return state_; }
  const std::string& spec() const { return spec_; }
  bool paper_only() const { return spec_ == PAPER_ONLY; }
  // The status byte now, without waiting. A port that has failed (the
  // command exited, a write error) reads as ABSENT until it is opened again.
  uint8_t status();
  // Sends one byte, waiting for as long as the printer is busy; while_busy is
  // called between waits of a few milliseconds (it may throw to give up).
  // False, and the port failed, when the byte cannot be sent.
  bool send(uint8_t byte, const std::function<void()>& while_busy);

 private:
  bool start_command(const std::string& command);
  void fail();
  void reap_strays();

  State state_ = State::Closed;
  std::string spec_;
  int fd_ = -1;
  pid_t child_ = -1;
  std::vector<pid_t> strays_;  // commands that outlived their close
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
