// The printer ports and the print file: paths, commands, absent and failed
// printers, the status bits, CR LF in the print file.
#include "storage/printer_ports.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace korvane {
namespace {

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::string temp_path(const std::string& name) { return (std::filesystem::current_path() / name).string(); }

bool send_text(PrinterPort& port, std::string_view text) {
  for (char ch : text) {
    if (!port.send(static_cast<uint8_t>(ch), nullptr)) return false;
  }
  return true;
}

TEST(PrinterStatus, ErrorAndBusyBits) {
  struct Case {
    uint8_t status;
    bool error, busy;
  } cases[] = {
      {0x90, false, false},  // not busy, selected
      {0x10, false, true},   // busy, selected
      {0x80, false, false},  // not busy
      {0x00, true, true},    // neither not-busy nor selected
      {0x91, true, false},   // time-out
      {0x98, true, false},   // I/O error
      {0xB0, true, false},   // out of paper
  };
  for (const Case& k : cases) {
    EXPECT_EQ(status_is_error(k.status), k.error) << int(k.status);
    EXPECT_EQ(status_is_busy(k.status), k.busy) << int(k.status);
  }
  EXPECT_FALSE(status_is_error(printer_status::READY));
  EXPECT_TRUE(status_is_busy(printer_status::BUSY));
  EXPECT_TRUE(status_is_error(printer_status::ABSENT));
}

TEST(PrinterPort, PathIsAppendedToAndCreated) {
  std::string path = temp_path("paper.txt");
  { std::ofstream(path, std::ios::binary) << "old\n"; }
  PrinterPort port;
  ASSERT_TRUE(port.open(path));
  EXPECT_EQ(port.status(), printer_status::READY);
  EXPECT_TRUE(send_text(port, "new\r\n"));
  port.close();
  EXPECT_EQ(port.state(), PrinterPort::State::Closed);
  EXPECT_EQ(read_file(path), "old\nnew\r\n");

  std::string fresh = temp_path("fresh.txt");
  ASSERT_TRUE(port.open(fresh));
  EXPECT_TRUE(send_text(port, std::string_view("\x00\xFF", 2)));
  port.close();
  EXPECT_EQ(read_file(fresh), std::string("\x00\xFF", 2));
}

TEST(PrinterPort, WhatCannotBeOpenedIsAnAbsentPrinter) {
  std::string fifo = temp_path("nobody_reads");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (std::string spec : {std::string(), std::string("|"), std::string("|   "),
                           std::filesystem::current_path().string(), temp_path("no/such/dir/paper.txt"), fifo}) {
    PrinterPort port;
    EXPECT_FALSE(port.open(spec)) << spec;
    EXPECT_EQ(port.state(), PrinterPort::State::Failed) << spec;
    EXPECT_TRUE(status_is_error(port.status())) << spec;
    EXPECT_FALSE(port.send('A', nullptr)) << spec;
  }
}

TEST(PrinterPort, CommandGetsTheBytesAndIsWaitedForAtClose) {
  std::string tape = temp_path("tape.txt");
  PrinterPort port;
  ASSERT_TRUE(port.open("|cat >> '" + tape + "'"));
  EXPECT_FALSE(status_is_error(port.status()));
  EXPECT_TRUE(send_text(port, "one\r\ntwo\r\n"));
  port.close();  // cat has written everything once close returns
  EXPECT_EQ(read_file(tape), "one\r\ntwo\r\n");
}

// A command that exits at once: the writes fail (no SIGPIPE kills the test)
// and the port reads as absent until it is opened again.
TEST(PrinterPort, CommandThatExitsEarlyIsAFailedPrinter) {
  PrinterPort port;
  ASSERT_TRUE(port.open("|exit 0"));
  bool failed = false;
  for (int i = 0; i < 200000 && !failed; ++i) failed = !port.send('x', nullptr);
  EXPECT_TRUE(failed);
  EXPECT_EQ(port.state(), PrinterPort::State::Failed);
  EXPECT_TRUE(status_is_error(port.status()));
  EXPECT_FALSE(port.send('y', nullptr));
}

// A command that never reads: once the pipe is full the printer is busy, and
// the wait ends when the caller gives up (Ctrl+C throws out of it).
TEST(PrinterPort, BusyPrinterIsWaitedForUntilTheCallerGivesUp) {
  PrinterPort port;
  ASSERT_TRUE(port.open("|sleep 3"));
  struct GiveUp {};
  int waits = 0;
  bool gave_up = false;
  try {
    for (int i = 0; i < 1 << 22; ++i) {
      port.send('x', [&](int) {
        if (++waits == 3) throw GiveUp{};
      });
    }
  } catch (const GiveUp&) {
    gave_up = true;
  }
  EXPECT_TRUE(gave_up);
  EXPECT_EQ(port.status(), printer_status::BUSY);
}

// The command runs for a job: it starts with the first byte, and a form
// feed ends the job (the command has printed everything once it is sent).
// A form feed that would begin a job is not sent.
TEST(PrinterPort, CommandRunsForEachJobThatAFormFeedEnds) {
  std::string tape = temp_path("jobs.txt"), starts = temp_path("starts.txt");
  std::filesystem::remove(tape);
  std::filesystem::remove(starts);
  PrinterPort port;
  ASSERT_TRUE(port.open("|echo job >> '" + starts + "'; cat >> '" + tape + "'"));
  EXPECT_EQ(port.status(), printer_status::READY);
  EXPECT_TRUE(send_text(port, "\f"));
  EXPECT_FALSE(std::filesystem::exists(starts));  // nothing printed yet, nothing started
  EXPECT_TRUE(send_text(port, "one\f"));
  EXPECT_EQ(read_file(tape), "one\f");
  EXPECT_TRUE(send_text(port, "\ftwo"));  // the form feed begins no job; "two" starts the second
  port.close();
  EXPECT_EQ(read_file(tape), "one\ftwo");
  EXPECT_EQ(read_file(starts), "job\njob\n");
  EXPECT_FALSE(port.take_failed_exit());
}

// A command that ends with a status other than 0 says so once; the port
// then reads as absent.
TEST(PrinterPort, FailingCommandGivesItsExitStatusOnce) {
  PrinterPort port;
  ASSERT_TRUE(port.open("|cat > /dev/null; exit 7"));
  EXPECT_TRUE(send_text(port, "page\f"));
  EXPECT_EQ(port.take_failed_exit(), 7);
  EXPECT_FALSE(port.take_failed_exit());
  EXPECT_EQ(port.state(), PrinterPort::State::Failed);
  EXPECT_TRUE(status_is_error(port.status()));
}

// At exit a command that outlives its input by two seconds is ended with
// its whole process group: SIGTERM first, SIGKILL for one that ignores it.
TEST(PrinterPort, ShutDownEndsTheProcessGroupOfACommandThatNeverEnds) {
  std::string said = temp_path("port_term.txt"), pid_file = temp_path("port_pid.txt");
  const struct {
    std::string command;
    bool says_term;
  } cases[] = {
      {"|trap 'echo TERM > \"" + said + "\"; exit 0' TERM; echo $$ > '" + pid_file + "'; while :; do sleep 1; done",
       true},
      {"|trap '' TERM; echo $$ > '" + pid_file + "'; while :; do sleep 1; done", false},
  };
  for (const auto& [command, says_term] : cases) {
    std::filesystem::remove(said);
    std::filesystem::remove(pid_file);
    {
      PrinterPort port;
      ASSERT_TRUE(port.open(command));
      EXPECT_TRUE(send_text(port, "x"));
      for (int i = 0; i < 500 && read_file(pid_file).empty(); ++i) usleep(10 * 1000);
      port.shut_down();
    }
    pid_t pid = std::stoi(read_file(pid_file));
    EXPECT_NE(kill(pid, 0), 0) << command;  // ended and waited for
    EXPECT_EQ(std::filesystem::exists(said), says_term) << command;
  }
  std::filesystem::remove(said);
  std::filesystem::remove(pid_file);
}

TEST(PrintFile, LineEndsAreCrLfAndCarriageReturnsAreDropped) {
  std::string path = temp_path("KORVANE.PRT");
  { std::ofstream(path, std::ios::binary) << "before"; }
  PrintFile file;
  ASSERT_TRUE(file.open(path, false));
  for (char ch : std::string("A\r\nB\f")) EXPECT_TRUE(file.put(static_cast<uint8_t>(ch)));
  file.close();
  EXPECT_EQ(read_file(path), "A\r\nB\f");
  ASSERT_TRUE(file.open(path, true));
  EXPECT_TRUE(file.put('C'));
  file.close();
  EXPECT_EQ(read_file(path), "A\r\nB\fC");
  EXPECT_FALSE(file.put('D'));
  EXPECT_FALSE(file.open(temp_path("no/such/dir/KORVANE.PRT"), false));
  // A FIFO without a reader under the file's name: refused, not waited on.
  std::string fifo = temp_path("FIFO.PRT");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_FALSE(file.open(fifo, false));
  EXPECT_FALSE(file.open(fifo, true));
  std::remove(fifo.c_str());
}

}  // namespace
}  // namespace korvane
