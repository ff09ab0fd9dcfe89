// Runs of the built lineforge binary: what goes to standard output and error, and the exit status.
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Starts the built program as a child process and judges it from outside, by exit status and by
// what it wrote to each stream. The fixture gives every test its own temporary directory, and
// run() sends both streams to files there, waits for the child and reads the files back. Expected
// programs come from the test data directory and are compared byte for byte.
extern char** environ;

namespace {

namespace fs = std::filesystem;

const std::string DATA = LINEFORGE_TEST_DATA;
// Expected on standard error, since standard output is redirected to become the program file and
// must hold nothing else.
const std::string BANNER =
    "                     LINEFORGE, Version 2.0\n"
    "  ASCII listing to KORVANE Program file Conversion utility\n";

// Binary mode keeps CR LF pairs intact for the comparisons. A file that cannot be opened reads as
// an empty string.
std::string read_all(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

struct RunResult {
  // Stays -1 when the child could not be started or was ended by a signal, so a check for 0 or for
  // 1 fails in both cases.
  int status = -1;
  std::string out;
  std::string err;
};

class LineforgeBinary : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X's in place, which is why it is given the string's own writable
    // buffer; the result is the directory's name.
    std::string pattern = (fs::temp_directory_path() / "lineforge_test_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs the binary with the arguments; standard output goes to `out_path` (a file of the
  // test's directory unless given).
  RunResult run(const std::vector<std::string>& arguments, std::string out_path = {}) {
    // Runs within one test share these two file names. Their contents are copied into the result
    // before returning, so an earlier RunResult stays valid.
    if (out_path.empty()) out_path = (dir_ / "out").string();
    std::string err_path = (dir_ / "err").string();
    std::vector<char*> argv{const_cast<char*>(LINEFORGE_BINARY)};
    // The pointers borrow from the arguments, which outlive the spawn. The cast only satisfies the
    // signature of posix_spawn; the child works on its own copy.
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // O_TRUNC clears what a previous run in the same test left behind; a shorter output would
    // otherwise keep the old tail.
    posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid;
    RunResult result;
    // posix_spawn returns an error number directly, 0 meaning success, and pid is set only then.
    if (posix_spawn(&pid, LINEFORGE_BINARY, &actions, nullptr, argv.data(), environ) == 0) {
      int wait_status = 0;
      // The files are complete only once the child has ended, so the wait has to come before they
      // are read.
      waitpid(pid, &wait_status, 0);
      if (WIFEXITED(wait_status)) result.status = WEXITSTATUS(wait_status);
    }
    posix_spawn_file_actions_destroy(&actions);
    // An output outside the directory is not read back: /dev/full delivers zero bytes without end,
    // and reading it would not finish.
    if (out_path.starts_with(dir_.string())) result.out = read_all(out_path);
    result.err = read_all(err_path);
    return result;
  }

  fs::path dir_;
};

TEST_F(LineforgeBinary, TranslatesAListingToTheProgramFile) {
  std::string listing = DATA + "/primes.lst";
  RunResult result = run({listing});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, read_all(DATA + "/primes.pgm"));
  EXPECT_TRUE(result.err.starts_with(BANNER)) << result.err;
  // Matching the end of the text also shows that no warning followed the announcement.
  EXPECT_TRUE(result.err.ends_with("\n\nTranslating program: " + listing + " \n")) << result.err;
}

TEST_F(LineforgeBinary, UsesTheTranslateFileAndWarnsOfLinesWithoutEqualsSign) {
  std::string translations = DATA + "/ext.trn";
  RunResult result = run({"/f" + translations, DATA + "/ext.lst"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, read_all(DATA + "/ext.pgm"));
  EXPECT_NE(result.err.find("lineforge: " + translations + ":1: no '=' in the line; line skipped\n"), std::string::npos)
      << result.err;
}

TEST_F(LineforgeBinary, WithoutArgumentsShowsTheUsage) {
  RunResult result = run({});
  EXPECT_EQ(result.status, 1);
  // The usage goes to standard output even though the status is 1, while the banner stays on
  // standard error.
  EXPECT_EQ(result.out, "Usage: lineforge [/ffilename] listfile >pgmname\n");
  EXPECT_TRUE(result.err.starts_with(BANNER)) << result.err;
}

TEST_F(LineforgeBinary, ReportsFilesThatCannotBeOpened) {
  std::string missing = (dir_ / "missing.lst").string();
  RunResult listing = run({missing});
  EXPECT_EQ(listing.status, 1);
  EXPECT_EQ(listing.out, "Unable to open listing file " + missing + "\n");
  EXPECT_EQ(listing.err.find("Translating program"), std::string::npos);

  RunResult translations = run({"/fmissing.trn", DATA + "/primes.lst"});
  EXPECT_EQ(translations.status, 1);
  EXPECT_EQ(translations.out, "Unable to open translate file missing.trn\n");

  RunResult directory = run({dir_.string()});
  EXPECT_EQ(directory.status, 1);
  EXPECT_EQ(directory.out, "Unable to open listing file " + dir_.string() + "\n");
}

TEST_F(LineforgeBinary, ReadsAListingAndATranslateFileFromPipes) {
  // As the shell's <(...) hands them over: FIFOs whose writers come later.
  std::string listing = (dir_ / "listing.fifo").string(), table = (dir_ / "table.fifo").string();
  ASSERT_EQ(mkfifo(listing.c_str(), 0600), 0);
  ASSERT_EQ(mkfifo(table.c_str(), 0600), 0);
  for (auto [from, to] : {std::pair{DATA + "/ext.lst", listing}, std::pair{DATA + "/ext.trn", table}}) {
    ASSERT_EQ(std::system(("cat '" + from + "' >'" + to + "' &").c_str()), 0);
  }
  RunResult piped = run({"/f" + table, listing});
  EXPECT_EQ(piped.status, 0) << piped.err;
  EXPECT_EQ(piped.out, read_all(DATA + "/ext.pgm"));
  RunResult device = run({"/dev/null"});
  EXPECT_EQ(device.out.find("Unable to open"), std::string::npos) << device.out;
}

TEST_F(LineforgeBinary, AFailedWriteOfTheProgramFails) {
  // Writes to /dev/full fail with "no space left". With buffered output that may surface only at
  // the final flush, so the result of the flush matters as well.
  RunResult result = run({DATA + "/primes.lst"}, "/dev/full");
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("lineforge: cannot write the program file"), std::string::npos) << result.err;
}

TEST_F(LineforgeBinary, HelpAndVersion) {
  RunResult help = run({"--help"});
  EXPECT_EQ(help.status, 0);
  // The same usage line as for a run without arguments, but here with status 0 and no banner.
  EXPECT_TRUE(help.out.starts_with("Usage: lineforge [/ffilename] listfile >pgmname\n")) << help.out;
  EXPECT_EQ(help.err, "");

  RunResult version = run({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_TRUE(version.out.starts_with("lineforge (korvane) " KORVANE_VERSION "\n")) << version.out;
  EXPECT_EQ(version.err, "");
}

}  // namespace
