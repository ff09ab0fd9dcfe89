// The main sequence of tallygrid: command line, files, reading, report, exit status.
#include "tools/tallygrid/tallygrid.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <fstream>
#include <new>
#include <optional>
#include <utility>

#include "text/regular_file.h"
#include "text/replace_file.h"
#include "text/version.h"
#include "tools/tallygrid/collector.h"
#include "tools/tallygrid/command_line.h"
#include "tools/tallygrid/pager.h"
#include "tools/tallygrid/program_reader.h"
#include "tools/tallygrid/report.h"

namespace tallygrid {

namespace {

// Turns one program file into a cross-reference report and an exit status. A run parses the
// arguments, opens the input, opens the output if one is named, feeds the lines to a collector,
// builds the report in memory and then writes it. The input must be opened first, because its
// status supplies the report's date and guards against writing over the program. The two file
// classes own their descriptors, with -1 meaning closed, and running out of memory is caught
// around the whole run.
constexpr std::string_view TABLE_FULL_TEXT =
    "Attempt to add past end of table.\n"
    "Check number of Labels or registers accessed in program.\n"
    "    Break up program into smaller sections if possible.\n";

// An open input file, closed when it goes out of scope.
class InputFile {
 public:
  // A regular file, or a pipe or device read as a stream.
  explicit InputFile(const std::string& name) : descriptor_(korvane::open_named_input_fd(name)) {
    if (descriptor_ >= 0 && ::fstat(descriptor_, &status_) != 0) close();
  }
  ~InputFile() { close(); }
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  bool is_open() const { return descriptor_ >= 0; }
  const struct stat& status() const { return status_; }

  PieceReader reader() const { return PieceReader::over_descriptor(descriptor_); }

 private:
  void close() {
    if (descriptor_ >= 0) ::close(descriptor_);
    descriptor_ = -1;
  }

  int descriptor_;
  struct stat status_ {};
};

// The named report file. A file (or a name not yet taken) gets the report
// only when it is whole, through the crash-safe rewrite: a program that
// fails to read, a kill or a full disk leave the old file as it was. A FIFO
// or a device is written as a stream; its open does not wait for a reader
// (it fails instead).
class OutputFile {
 public:
  explicit OutputFile(std::string name) : name_(std::move(name)) {
    struct stat status {};
    bool exists = ::stat(name_.c_str(), &status) == 0;
    if (!exists && errno != ENOENT) return;
    if (!exists || S_ISREG(status.st_mode)) {
      // The temporary goes beside it; a file the user may not write stays.
      rewritten_ = true;
      open_ = writable_directory() && (!exists || ::access(name_.c_str(), W_OK) == 0);
      return;
    }
    descriptor_ = ::open(name_.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    int flags = descriptor_ < 0 ? -1 : ::fcntl(descriptor_, F_GETFL);
    open_ = flags >= 0 && ::fcntl(descriptor_, F_SETFL, flags & ~O_NONBLOCK) == 0;
  }
  ~OutputFile() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  bool is_open() const { return open_; }
  // Writes the whole report; false when it could not be.
  bool write(std::string_view text) {
    if (rewritten_) return korvane::replace_file(name_, text) == korvane::ReplaceResult::Replaced;
    while (!text.empty()) {
      ssize_t count = ::write(descriptor_, text.data(), text.size());
      if (count < 0 && errno == EINTR) continue;
      if (count <= 0) return false;
      text.remove_prefix(static_cast<size_t>(count));
    }
    int descriptor = std::exchange(descriptor_, -1);
    return ::close(descriptor) == 0;
  }

 private:
  bool writable_directory() const {
    size_t slash = name_.rfind('/');
    std::string directory = slash == std::string::npos ? "." : name_.substr(0, slash + 1);
    return ::access(directory.c_str(), W_OK | X_OK) == 0;
  }

  std::string name_;
  int descriptor_ = -1;
  bool rewritten_ = false;
  bool open_ = false;
};

std::string stamp_text(const struct stat& status) {
  std::tm stamp{};
  localtime_r(&status.st_mtime, &stamp);
  return date_text(stamp);
}

// True when NAME is the file INPUT already is: opening it for writing would
// empty the program before it is read.
bool is_same_file(const std::string& name, const struct stat& input) {
  struct stat status {};
  return ::stat(name.c_str(), &status) == 0 && status.st_dev == input.st_dev && status.st_ino == input.st_ino;
}

void cannot_open(std::ostream& out, std::string_view heading, std::string_view name) {
  out << heading << '\n' << name << "\n\n";
}

int report(const CommandLine& line, std::ostream& out, std::ostream& err) {
  const InputFile input(line.input);
  if (!input.is_open()) {
    cannot_open(out, "Cannot Open: ", line.input);
    return EXIT_FAILED;
  }
  std::optional<OutputFile> file;
  if (line.output) {
    if (!is_same_file(*line.output, input.status())) file.emplace(*line.output);
    if (!file || !file->is_open()) {
      cannot_open(out, "Cannot Open ", *line.output);
      return EXIT_FAILED;
    }
  }
  const PageSetup page{!line.output, line.input, stamp_text(input.status())};
  out << "Input File: " << line.input << "          Output File: " << line.output.value_or("") << "\n\n";

  Collector collector;
  PieceReader reader = input.reader();
  switch (read_program(reader, collector)) {
    case ReadStatus::COMPLETE: break;
    case ReadStatus::NOT_A_LABEL: return EXIT_FAILED;
    case ReadStatus::TABLE_FULL: err << TABLE_FULL_TEXT; break;
    case ReadStatus::READ_ERROR:
      out.flush();
      err << "Cannot Read: " << line.input << '\n';
      return EXIT_FAILED;
  }

  std::string text;
  write_report(collector.result(), line.options, page, text);
  bool written = true;
  if (file) {
    written = file->write(text);
  } else {
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    written = static_cast<bool>(out.flush());
  }
  if (!written) {
    err << "Cannot Write: " << line.output.value_or("standard output") << '\n';
    return EXIT_FAILED;
  }
  return collector.result().line_count == 0 ? EXIT_FAILED : EXIT_REPORTED;
}

}  // namespace

int run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  try {
    const CommandLine line = parse_command_line(arguments);
    switch (line.action) {
      case CommandLine::Action::HELP: out << HELP; return EXIT_REPORTED;
      case CommandLine::Action::VERSION:
        out << korvane::version_line("tallygrid") << VERSION_NOTE;
        return EXIT_REPORTED;
      case CommandLine::Action::USAGE: out << BANNER << USAGE; return EXIT_FAILED;
      case CommandLine::Action::REPORT: out << BANNER; return report(line, out, err);
    }
  } catch (const std::bad_alloc&) {
    out.flush();
    err << "Out of memory";
  }
  return EXIT_OUT_OF_MEMORY;
}

}  // namespace tallygrid
