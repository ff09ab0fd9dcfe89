// Running a one-liner: reading its text, the start-up without a terminal,
// the scratch program run as the R/S key runs it, and the answer.
#include "app/one_liner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <climits>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>

#include "app/calculator.h"
#include "app/keyboard.h"
#include "app/one_liner_text.h"
#include "app/state_dump.h"
#include "calc/display.h"
#include "console/headless_console.h"
#include "machine/faults.h"
#include "machine/memory_file_state.h"
#include "machine/messages.h"
#include "memory/memory_sets.h"
#include "printing/printer.h"
#include "program/runner.h"
#include "storage/label_catalog.h"
#include "storage/options.h"
#include "storage/program_file.h"
#include "text/cp437.h"
#include "text/regular_file.h"

namespace korvane {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int ANSWERED = 0, STOPPED_BY_MESSAGE = 1, REFUSED = 2, TIMED_OUT = 3, HUNG_UP = 1, INTERRUPTED = 130;
constexpr size_t READ_CHUNK = 1 << 16;

// The headless console with no keys: any wait for a key ends the run,
// a timed wait (GETKEY) times out at once. It notes an interrupt it hands
// out, since the recovery that takes it leaves no other trace.
class OneLinerConsole : public HeadlessConsole {
 public:
  explicit OneLinerConsole(std::tm start) : HeadlessConsole({}, start) {}

  std::optional<InputEvent> wait_event(int timeout_ticks = -1) override {
    return noted(HeadlessConsole::wait_event(timeout_ticks));
  }
  std::optional<InputEvent> poll_event() override { return noted(HeadlessConsole::poll_event()); }
  bool interrupt_pending() override {
    bool pending = HeadlessConsole::interrupt_pending();
    interrupted_ = interrupted_ || pending;
    return pending;
  }
  bool interrupted() const { return interrupted_; }

 private:
  std::optional<InputEvent> noted(std::optional<InputEvent> event) {
    if (event && event->kind == InputEvent::Kind::Interrupt) interrupted_ = true;
    return event;
  }
  bool interrupted_ = false;
};

// ---- Reading the text

enum class ReadEnd { DONE, REFUSED, FAILED, TIMED_OUT };

// Opens a -f file: a regular file, a pipe or a FIFO, never a directory or a
// device; the open of a FIFO does not wait for its writer (the reads do).
int open_text_file(const std::string& path) {
  if (path == "-") return STDIN_FILENO;
  return open_nonblocking_input_fd(path);
}

// Streams a descriptor into the builder in pieces, waiting (without
// spinning) until each is there or the deadline passes.
ReadEnd read_text(int fd, ScratchProgramBuilder& builder, std::optional<Clock::time_point> deadline) {
  std::unique_ptr<char[]> buffer(new char[READ_CHUNK]);
  for (;;) {
    int wait_ms = -1;
    if (deadline) {
      auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - Clock::now()).count();
      if (left <= 0) return ReadEnd::TIMED_OUT;
      wait_ms = static_cast<int>(std::min<decltype(left)>(left, INT_MAX));
    }
    pollfd ready{fd, POLLIN, 0};
    int polled = ::poll(&ready, 1, wait_ms);
    if (polled < 0 && errno != EINTR) return ReadEnd::FAILED;
    if (polled <= 0) continue;
    // Only after the poll: a FIFO whose writer has not come yet reads as its end.
    ssize_t count = ::read(fd, buffer.get(), READ_CHUNK);
    if (count < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (count < 0) return ReadEnd::FAILED;
    if (count == 0) return ReadEnd::DONE;
    if (!builder.feed({buffer.get(), static_cast<size_t>(count)})) return ReadEnd::REFUSED;
  }
}

// Builds the scratch program from every text in order; the status to exit
// with when it cannot be built (the message written), else nothing.
std::optional<int> build_texts(const OneLinerRequest& request, ScratchProgramBuilder& builder,
                               std::optional<Clock::time_point> deadline) {
  for (const OneLinerRequest::Text& text : request.texts) {
    ReadEnd end = ReadEnd::DONE;
    if (!text.is_file) {
      end = builder.feed(text.value) ? ReadEnd::DONE : ReadEnd::REFUSED;
    } else {
      int fd = open_text_file(text.value);
      if (fd < 0) {
        std::cerr << "korvane: cannot read " << text.value << ": "
                  << (errno == EINVAL ? "not a file, a pipe or a FIFO" : std::strerror(errno)) << "\n";
        return REFUSED;
      }
      end = read_text(fd, builder, deadline);
      int error = errno;
      if (fd != STDIN_FILENO) ::close(fd);
      if (end == ReadEnd::FAILED) {
        std::cerr << "korvane: cannot read " << text.value << ": " << std::strerror(error) << "\n";
        return REFUSED;
      }
      if (end == ReadEnd::TIMED_OUT) {
        std::cerr << "korvane: the time limit ran out while reading " << text.value << "\n";
        return TIMED_OUT;
      }
    }
    if (end == ReadEnd::DONE) builder.end_text();
    if (const std::optional<TextRefusal>& refusal = builder.refusal()) {
      std::cerr << "korvane: line " << refusal->instruction << ": " << refusal->message << "\n";
      return refusal->status;
    }
  }
  return std::nullopt;
}

// ---- The run

// A message's text without the line a run adds to it, as UTF-8.
std::string message_without_line(const std::string& message) {
  std::string text = message.substr(0, message.find(LINE_NUMBER_MARK));
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return cp437_to_utf8(text);
}

// The start-up of a run without a terminal: start_calculator's steps less
// the title screen, the lock keys, the face and AUTORUN (the one-liner is
// the program that runs).
void start_one_liner(Calculator& c) {
  load_start_options(c, c);
  try {
    build_label_catalog(c, c);
  } catch (const ScriptFinished&) {
    // A file it cannot read shows a message, which waits for a key: the run
    // goes on without the catalog, as it would once the key came.
    free_label_catalog(c.label_catalog.edit());
    std::cerr << "korvane: " << message_without_line(c.st.message_text) << "\n";
    c.st.message_text.clear();
  }
  if (c.settings.continuous) read_memory_set(c, c, SESSION_SET);
  select_printer(c, c);
  show_x(c, c);
}

// Puts the scratch program into program memory and keeps a copy for the
// returns from the programs it calls; false when it does not fit.
bool load_scratch_program(Calculator& c, const std::vector<ScratchLine>& lines) {
  reset_program_memory(c.program, c.st);
  for (const ScratchLine& line : lines) {
    if (!append_program_line(c.program, c.st, line.text, line.kind)) return false;
  }
  if (!end_program(c)) return false;
  c.program.name = c.program.shown_label = SCRATCH_PROGRAM_NAME;
  go_to_line(c.program, c.st, 1);
  c.scratch_program = std::make_shared<const ProgramMemory>(c.program);
  return true;
}

// The R/S key on the scratch program, with the redraw and the trace line
// that follow a key in the keyboard loop.
void press_run_stop(Calculator& c) {
  reset_to_top(c, c);
  c.print_state.trace_function = "R/S";
  run_or_stop(c, c);
  redraw_after_key(c);
  print_trace_line(c, c);
}

// The line the run stopped on: the one a message names, else the pointer's.
int stopped_line(const Calculator& c) {
  std::string_view message = c.st.message_text;
  size_t mark = message.find(LINE_NUMBER_MARK);
  if (mark == std::string_view::npos) return c.st.current_line;
  return std::atoi(std::string(message.substr(mark + LINE_NUMBER_MARK.size())).c_str());
}

// The instruction a line of the scratch program came from; the END added
// after the last instruction counts as one more.
int instruction_of_line(const ScratchProgramBuilder& builder, int line) {
  const std::vector<ScratchLine>& lines = builder.lines();
  if (line >= 1 && static_cast<size_t>(line) <= lines.size()) return lines[static_cast<size_t>(line) - 1].instruction;
  return builder.instructions() + 1;
}

// Why and where the run stopped, in the user's instruction numbers:
// "line N: WHAT", with the program and its line after it when the run
// stopped in a program it called.
std::string stop_report(const Calculator& c, const ScratchProgramBuilder& builder, const std::string& what) {
  int line = stopped_line(c);
  if (c.program.name == SCRATCH_PROGRAM_NAME) {
    return "line " + std::to_string(instruction_of_line(builder, line)) + ": " + what;
  }
  std::string there = cp437_to_utf8(c.program.name) + " line " + std::to_string(line);
  const ReturnEntry& outermost = (*c.run_state.returns)[0];
  if (c.run_state.top > 0 && std::string_view(outermost.program.data()) == SCRATCH_PROGRAM_NAME) {
    return "line " + std::to_string(instruction_of_line(builder, outermost.line - 1)) + ": " + what + " (" + there +
           ")";
  }
  return there + ": " + what;
}

// X as a number that reads back exactly (the shortest such digits), or its ALPHA text.
std::string raw_x(const CalcState& st) {
  if (st.x.is_alpha()) return cp437_to_utf8(st.x.text());
  char digits[32];
  auto [end, error] = std::to_chars(digits, digits + sizeof digits, st.x.value());
  return error == std::errc() ? std::string(digits, end) : std::string();
}

// Writes the answer; a reader that has gone away is no failure of the run.
int write_answer(const std::string& text, int status) {
  ::signal(SIGPIPE, SIG_IGN);
  std::cout << text;
  std::cout.flush();
  if (std::cout || errno == EPIPE) return status;
  std::cerr << "korvane: cannot write the answer: " << std::strerror(errno) << "\n";
  return status == ANSWERED ? 1 : status;
}

}  // namespace

int take_one_liner_option(int argc, char** argv, int& i, OneLinerRequest& request, std::string& error) {
  std::string_view option = argv[i];
  if (option == "--raw") {
    request.raw = true;
    return 1;
  }
  if (option != "-e" && option != "-f") return 0;
  if (i + 1 >= argc) {
    error = option == "-e" ? "-e needs a text" : "-f needs a file";
    return -1;
  }
  OneLinerRequest::Text text{option == "-f", argv[++i]};
  if (text.is_file && text.value != "-") {
    std::error_code ignored;
    std::filesystem::path absolute = std::filesystem::absolute(text.value, ignored);
    if (!absolute.empty()) text.value = absolute.string();
  }
  request.texts.push_back(std::move(text));
  return 1;
}

int run_one_liner(const OneLinerRequest& request, const OneLinerSetup& setup) {
  OneLinerConsole console(setup.clock.value_or(HeadlessConsole::default_start()));
  if (setup.timeout > 0) console.set_timeout(setup.timeout);
  // Everything is read and translated before anything runs; until the run,
  // an interrupt ends the process as it ends any reader.
  ScratchProgramBuilder builder;
  if (std::optional<int> refused = build_texts(request, builder, console.deadline())) return *refused;

  HeadlessConsole::catch_interrupt_signal();
  // There is no title screen to say it on.
  if (!setup.settings.start_notice.empty()) std::cerr << "korvane: " << setup.settings.start_notice << "\n";
  Settings settings = setup.settings;
  settings.no_banner = true;
  auto calculator = std::make_unique<Calculator>(console, settings);
  Calculator& c = *calculator;
  start_one_liner(c);
  if (!load_scratch_program(c, builder.lines())) {
    std::cerr << "korvane: line " << instruction_of_line(builder, c.program.count + 1) << ": "
              << message_without_line(std::string(MESSAGE_TABLE[MSG_NO_MORE_MEMORY])) << "\n";
    return STOPPED_BY_MESSAGE;
  }

  int status = ANSWERED;
  c.st.message_text.clear();
  try {
    run_with_recovery(c, press_run_stop);
  } catch (const ScriptFinished&) {
    // A message box, a question or a dialog waits for a key: the run is over.
  } catch (const ScriptTimedOut&) {
    status = TIMED_OUT;
  } catch (const ConsoleHangup&) {
    status = HUNG_UP;
  } catch (const ExitRequest& e) {
    status = e.status;  // OFF
  }
  if (console.interrupted()) {
    status = INTERRUPTED;
  } else if (status == TIMED_OUT) {
    std::cerr << "korvane: " << stop_report(c, builder, "the time limit ran out") << "\n";
  } else if (status == ANSWERED && !c.st.message_text.empty()) {
    std::cerr << "korvane: " << stop_report(c, builder, message_without_line(c.st.message_text)) << "\n";
    status = STOPPED_BY_MESSAGE;
  }
  // Every ending above is orderly: the session is kept for the next call.
  if (c.settings.continuous && !write_memory_set(c, c, SESSION_SET)) {
    std::cerr << "korvane: the session could not be saved in " << c.dirs->memory << "\n";
    if (status == ANSWERED) status = 1;
  }
  close_printer(c, c);

  if (setup.state) return write_answer(state_json(c) + "\n", status);
  if (status != ANSWERED) return status;
  return write_answer((request.raw ? raw_x(c.st) : cp437_to_utf8(display_line(c))) + "\n", status);
}

}  // namespace korvane
