// Tests of whole runs: messages, files, exit statuses, in-process and through
// the built program.
#include "tools/tallygrid/tallygrid.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/tools/tallygrid/test_support.h"
#include "tools/tallygrid/command_line.h"

namespace tallygrid {
namespace {

using testing::data_path;
using testing::read_file;

struct RunResult {
  int status;
  std::string out;
  std::string err;
};

RunResult run_with(const std::vector<std::string>& arguments) {
  std::ostringstream out, err;
  const int status = run(arguments, out, err);
  return RunResult{status, out.str(), err.str()};
}

class RunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the six X in place, so it needs a string it may change.
    // directory_ is set only after it succeeded, because a failed ASSERT leaves SetUp.
    std::string pattern = ::testing::TempDir() + "tallygrid_XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    directory_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(directory_); }

  std::string path(std::string_view name) const { return directory_ + "/" + std::string(name); }

  std::string write(std::string_view name, std::string_view text) const {
    // Binary mode keeps the "\r\n" of the texts as given. The stream is a temporary, closed at the
    // end of this statement, so the file is whole when its path is returned.
    std::ofstream(path(name), std::ios::binary) << text;
    return path(name);
  }

  std::string directory_;
};

std::string input_line(const std::string& input, const std::string& output) {
  return "Input File: " + input + "          Output File: " + output + "\n\n";
}

TEST_F(RunTest, WithoutAFileShowsTheUsage) {
  const RunResult result = run_with({});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out,
            "                   TALLYGRID, Version 2.0\n"
            "             KORVANE Cross reference utility\n"
            "             Written by the korvane developers\n"
            "\n"
            "\nInvalid command line arguments!!!\n"
            "Usage: TALLYGRID.EXE {/l /d} infile.PGM [outfile.ext]\n"
            "Where infile.PGM  = KORVANE Program file\n"
            "      outfile.ext = output file\n"
            "Options:       /l = Eliminates Program Listing\n"
            "               /d = Lists the Labels in order in which they were referenced\n\n");
  EXPECT_EQ(run_with({"/ld"}).out, result.out);
}

TEST_F(RunTest, FilesThatCannotBeOpened) {
  const std::string missing = path("MISSING.PGM");
  RunResult result = run_with({missing});
  EXPECT_EQ(result.status, 1);
  // An input is refused with "Cannot Open:", an output without the colon. In both cases nothing
  // but the banner comes before the message, so both files are checked before the "Input File"
  // line is printed.
  EXPECT_EQ(result.out, std::string(BANNER) + "Cannot Open: \n" + missing + "\n\n");

  // On Linux a directory can be opened for reading and fails only when it is read, so a successful
  // open is not enough to accept an input.
  result = run_with({directory_});
  EXPECT_EQ(result.out, std::string(BANNER) + "Cannot Open: \n" + directory_ + "\n\n");

  const std::string no_directory = path("NO/REPORT.TXT");
  result = run_with({data_path("DEMO.PGM"), no_directory});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, std::string(BANNER) + "Cannot Open \n" + no_directory + "\n\n");

  // A FIFO without a reader is no report file (the open would wait).
  const std::string fifo = path("FIFO.PGM");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  result = run_with({data_path("DEMO.PGM"), fifo});
  EXPECT_EQ(result.out, std::string(BANNER) + "Cannot Open \n" + fifo + "\n\n");
}

TEST_F(RunTest, AProgramFromAPipeOrADevice) {
  // A FIFO whose writer comes later, as the shell's <(...) hands it over.
  const std::string fifo = path("FIFO.PGM");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // The & matters: opening a FIFO for writing waits for a reader, which is the run below, so
  // without it system() would not return. The 0 says only that the shell started the job.
  ASSERT_EQ(std::system(("cat '" + data_path("DEMO.PGM") + "' >'" + fifo + "' &").c_str()), 0);
  const std::string output = path("DEMO.RPT");
  RunResult result = run_with({fifo, output});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(read_file(output), read_file(data_path("DEMO.RPT")));
  // An endless device: read until the program is seen not to be one.
  result = run_with({"/dev/zero"});
  EXPECT_EQ(result.status, 1);
  // The run fails because of what it read, not because the device was refused, which the missing
  // message shows.
  EXPECT_EQ(result.out.find("Cannot Open"), std::string::npos);
}

TEST_F(RunTest, NeverWritesTheReportOverItsInput) {
  const std::string program = read_file(data_path("DEMO.PGM"));
  const std::string copy = write("DEMO.PGM", program);
  // The same file under another spelling: comparing the two path strings would not show that they
  // are one file.
  const RunResult result = run_with({copy, directory_ + "/./DEMO.PGM"});
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.out.find("Cannot Open \n"), std::string::npos);
  EXPECT_EQ(read_file(copy), program);
}

TEST_F(RunTest, AnOldReportStaysUntilTheNewOneIsWhole) {
  const std::string input = data_path("DEMO.PGM");
  // A program that fails to read: the old report is kept, whole.
  const std::string report = write("REP.TXT", "precious\n");
  const std::string bad = write("BAD.PGM", "SSIN\r\nLMAIN\r\n");
  EXPECT_EQ(run_with({bad, report}).status, 1);
  EXPECT_EQ(read_file(report), "precious\n");
  // A report the user may not write stays too.
  ASSERT_EQ(chmod(report.c_str(), 0444), 0);
  if (access(report.c_str(), W_OK) != 0) {  // root writes anything
    // The directory is writable, so renaming a new file over the report would succeed in spite of
    // mode 0444. The run has to look at the permission of the file itself.
    const RunResult refused = run_with({input, report});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, std::string(BANNER) + "Cannot Open \n" + report + "\n\n");
    EXPECT_EQ(read_file(report), "precious\n");
  }
  // A whole report replaces it, keeping its permissions; no temporary stays.
  ASSERT_EQ(chmod(report.c_str(), 0640), 0);
  EXPECT_EQ(run_with({input, report}).status, 0);
  EXPECT_EQ(read_file(report), read_file(data_path("DEMO.RPT")));
  // The word struct is needed, since the function stat hides the type of the same name.
  struct stat status {};
  ASSERT_EQ(stat(report.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0640u);
  // REP.TXT and BAD.PGM are the two; a temporary left in the directory would make three.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory_), {}), 2);
  // A device is written as a stream.
  EXPECT_EQ(run_with({input, "/dev/null"}).status, 0);
}

TEST_F(RunTest, NamedOutputGetsTheUnpagedReport) {
  const std::string input = data_path("DEMO.PGM");
  const std::string output = path("DEMO.RPT");
  const RunResult result = run_with({input, output});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, std::string(BANNER) + input_line(input, output));
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(read_file(output), read_file(data_path("DEMO.RPT")));
}

TEST_F(RunTest, StandardOutputReportStartsWithThePageHeader) {
  // A copy in the scratch directory, so that its modification time can be set without touching the
  // test data. The page header takes its date from that time.
  const std::string input = write("DEMO.PGM", read_file(data_path("DEMO.PGM")));
  std::tm stamp{};
  stamp.tm_year = 124;
  stamp.tm_mon = 2;
  stamp.tm_mday = 7;
  stamp.tm_hour = 9;
  stamp.tm_min = 5;
  stamp.tm_sec = 3;
  // Lets mktime find out whether daylight saving time applies, so that the header shows 9:05:03 in
  // the zone the test runs in.
  stamp.tm_isdst = -1;
  const utimbuf times{std::mktime(&stamp), std::mktime(&stamp)};
  ASSERT_EQ(utime(input.c_str(), &times), 0);

  const RunResult result = run_with({input});
  EXPECT_EQ(result.status, 0);
  const std::string start = std::string(BANNER) + input_line(input, "") + "\fFILE: " + input +
                            "    3-7-24,  9:05:03,   PAGE: 1\n\nLine  Type";
  EXPECT_EQ(result.out.substr(0, start.size()), start);
}

TEST_F(RunTest, FirstLineThatIsNoLabelGivesNoReport) {
  const std::string output = path("OUT.TXT");
  const RunResult result = run_with({data_path("NOTLABEL.PGM"), output});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, std::string(BANNER) + input_line(data_path("NOTLABEL.PGM"), output));
  // read_file gives "" for a missing file too, so this accepts both an empty report and one that
  // was not created.
  EXPECT_EQ(read_file(output), "");
}

TEST_F(RunTest, FileWithoutProgramLinesGivesAnEmptyReport) {
  const std::string output = path("OUT.TXT");
  const RunResult result = run_with({"/l", data_path("COMMENTS.PGM"), output});
  // Unlike a first line that is no label, this failure status goes with a written report.
  EXPECT_EQ(result.status, 1);
  const std::string report = read_file(output);
  EXPECT_TRUE(
      report.starts_with("+--------------------------------------+---------------------------------------+\n"
                         "|  PROGRAM NAME:                       |                                       |\n"
                         "|  NUMBER OF LINES:          0         |"));
  // Without rows the border under the title and the one that closes the table follow each other
  // directly.
  EXPECT_TRUE(report.ends_with("|   Flags used:" + std::string(64, ' ') + "|\n" + "+" + std::string(78, '-') + "+\n" +
                               "+" + std::string(78, '-') + "+\n"));
}

TEST_F(RunTest, FullTableIsReportedAndTheReportFollows) {
  std::string program = "LMAIN\r\n";
  for (int label = 1; label <= 150; ++label) program += "XL" + std::to_string(label) + "\r\n";
  const std::string input = write("MANY.PGM", program);
  const std::string output = path("OUT.TXT");
  const RunResult result = run_with({input, output});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err,
            "Attempt to add past end of table.\n"
            "Check number of Labels or registers accessed in program.\n"
            "    Break up program into smaller sections if possible.\n");
  const std::string report = read_file(output);
  EXPECT_NE(report.find("|  NUMBER OF LABELS:         99 "), std::string::npos);
  EXPECT_NE(report.find("|  L98      99 XEQ"), std::string::npos);
  // The search covers the listing as well as the tables, so the line that calls L99 must not be
  // listed either.
  EXPECT_EQ(report.find("L99 "), std::string::npos);
}

TEST_F(RunTest, MalformedFilesGiveAReportOrAClearFailure) {
  std::string every_byte = "L";
  for (int round = 0; round < 4; ++round) {
    for (int byte = 0; byte < 256; ++byte) every_byte += static_cast<char>(byte);
  }
  std::string many_lines = "LMAIN\r\n";
  for (int line = 0; line < 100000; ++line) many_lines += line % 2 ? "SSIN\r\n" : "TSTO 01\r\n";
  // An empty lines member skips the check of the count, for inputs whose number of lines is not
  // fixed here.
  struct Case {
    std::string name;
    std::string text;
    int status;
    std::string lines;  // the summary's line count
  };
  const Case cases[] = {
      {"MANY.PGM", many_lines, 0, "100001"},
      // 10,000 characters without a line end read as 127 pieces.
      {"LONG.PGM", "LMAIN\n" + std::string(10000, 'A'), 0, "128"},
      {"BYTES.PGM", every_byte, 0, ""},
      {"BINARY.PGM", std::string("\0\x7f\xff\x1a", 4), 1, ""},
      {"EMPTY.PGM", "", 1, "0"},
  };
  for (const Case& c : cases) {
    const std::string output = path(c.name + ".RPT");
    const RunResult result = run_with({write(c.name, c.text), output});
    EXPECT_EQ(result.status, c.status) << c.name;
    const std::string report = read_file(output);
    if (!c.lines.empty()) {
      // The blank after the count keeps 128 from matching a longer number such as 1280.
      EXPECT_NE(report.find("|  NUMBER OF LINES:          " + c.lines + " "), std::string::npos) << c.name;
    }
    // Every table row keeps its bars in columns 0 and 79.
    const std::size_t tables = report.find("+" + std::string(78, '-') + "+");
    // The box's border has a '+' in its middle, so the first run of 78 dashes belongs to a table;
    // the listing and the box, whose rows may have other widths, are skipped. Without tables the
    // loop does not run. A last row without '\n' makes end npos, and the ASSERT then leaves the
    // test.
    for (std::size_t start = tables; start != std::string::npos && start < report.size();) {
      const std::size_t end = report.find('\n', start);
      ASSERT_EQ(end - start, 80u) << c.name;
      start = end + 1;
    }
  }
}

TEST_F(RunTest, HelpAndVersionNeedNoFile) {
  RunResult result = run_with({"--help"});
  EXPECT_EQ(result.status, 0);
  EXPECT_TRUE(result.out.starts_with("Usage: tallygrid [OPTION] INFILE [OUTFILE]\n"));
  result = run_with({"--version"});
  EXPECT_EQ(result.status, 0);
  EXPECT_TRUE(result.out.starts_with("tallygrid (korvane) " KORVANE_VERSION "\n")) << result.out;
}

// Runs the built program with its output in files; returns the exit status.
int run_binary(const std::string& arguments, const std::string& out, const std::string& err) {
  // The arguments reach the shell as they are, so callers quote their paths themselves.
  const std::string command = std::string(TALLYGRID_BINARY) + " " + arguments + " >'" + out + "' 2>'" + err + "'";
  const int status = std::system(command.c_str());
  // system() returns a wait status, which has to be unpacked. The -1 stands for an end other than
  // a normal exit and matches none of the statuses the tests expect.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(RunTest, BuiltProgramGivesTheExitStatuses) {
  const std::string out = path("stdout");
  const std::string err = path("stderr");
  EXPECT_EQ(run_binary("", out, err), 1);
  // The redirections empty both files at the next run, so the output of a run has to be checked
  // before that.
  EXPECT_NE(read_file(out).find("Invalid command line arguments!!!"), std::string::npos);

  EXPECT_EQ(run_binary("'" + data_path("DEMO.PGM") + "'", out, err), 0);
  EXPECT_NE(read_file(out).find("\fFILE: " + data_path("DEMO.PGM") + "    "), std::string::npos);
  EXPECT_EQ(read_file(err), "");

  EXPECT_EQ(run_binary("/L '" + data_path("NOTLABEL.PGM") + "'", out, err), 1);
  EXPECT_EQ(run_binary("'" + path("NONE.PGM") + "'", out, err), 1);
  EXPECT_EQ(run_binary("--version", out, err), 0);
}

}  // namespace
}  // namespace tallygrid
