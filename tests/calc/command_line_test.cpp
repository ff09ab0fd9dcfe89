// The command line: headless dumps, exit statuses, bad options and scripts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "support/run_app.h"
#include "support/tone_analysis.h"

namespace korvane {
namespace {

using Result = testing::AppRun;

// Runs the program with given command-line arguments and checks the exit status, the output and
// the error text that come back. The tests pass their arguments through run, which hands them to
// run_app_with and returns the result. Successful runs are checked by parts of their dumps,
// refused ones by status 2, their message and empty output. Environment variables and the working
// directory belong to the whole test process, so a test that changes them puts them back for the
// tests after it.
Result run(std::vector<std::string> args) { return testing::run_app_with(std::move(args)); }

TEST(CommandLine, StateDumpIsOneJsonObject) {
  // The letters are keyed in lower case and expected back as AB, so this also covers how ALPHA
  // mode takes them.
  Result r = run({"/X", "--keys", "42{F9}ab{F9}", "--state", "--clock", "2026-12-22T10:00:00"});
  EXPECT_EQ(r.status, 0);
  // The 32 characters reach through the key "y", which pins down that x comes first and that
  // nothing precedes the object.
  EXPECT_EQ(r.out.substr(0, 32), R"({"x":{"type":"n","value":42},"y")");
  EXPECT_NE(r.out.find(R"("alpha":"AB")"), std::string::npos);
  EXPECT_NE(r.out.find(R"("display":"42.0")"), std::string::npos);
  EXPECT_NE(r.out.find(R"("mode":3)"), std::string::npos);
  EXPECT_EQ(r.out.back(), '\n');
}

TEST(CommandLine, ScreenComesBeforeState) {
  Result r = run({"/X", "--keys", "", "--state", "--screen"});
  ASSERT_EQ(r.status, 0);
  // The corner character takes three bytes in UTF-8, hence a substr of 3 for one column.
  EXPECT_EQ(r.out.substr(0, 3), "┌");
  // This finds the line end before the JSON object. The count below includes that line end, so 25
  // rows give exactly 25.
  auto brace = r.out.find("\n{");
  EXPECT_NE(brace, std::string::npos);
  // 25 screen rows, then the JSON line.
  EXPECT_EQ(std::count(r.out.begin(), r.out.begin() + static_cast<long>(brace) + 1, '\n'), 25);
}

std::vector<std::string> rows_of(const std::string& text) {
  std::vector<std::string> rows;
  std::istringstream in(text);
  for (std::string row; std::getline(in, row);) rows.push_back(row);
  return rows;
}

// --size: the display's rows, the 80 x 25 screen unmoved at the top left and
// the paper right of it.
TEST(CommandLine, SizeWidensTheScreenDump) {
  setenv("KORVANE_LPT1", "paper", 1);
  const std::string keys = "{F10}r21{F9}HI{F9}k{F9}PRA{Enter}";
  Result narrow = run({"/X", "--keys", keys, "--screen"});
  Result wide = run({"/X", "--size", "140x30", "--keys", keys, "--screen"});
  Result same = run({"/X", "--size", "80x25", "--keys", keys, "--screen"});
  // Unset before the first ASSERT, which would leave the test at once and let the variable reach
  // later tests.
  unsetenv("KORVANE_LPT1");
  ASSERT_EQ(wide.status, 0) << wide.err;
  EXPECT_EQ(same.out, narrow.out);
  std::vector<std::string> face = rows_of(narrow.out), rows = rows_of(wide.out);
  ASSERT_EQ(face.size(), 25u);
  ASSERT_EQ(rows.size(), 30u);
  // Lengths are in bytes, since box characters take several each; every narrow row must be the
  // beginning of the wide row with the same index.
  for (size_t r = 0; r < face.size(); ++r) EXPECT_EQ(rows[r].substr(0, face[r].size()), face[r]) << r;
  EXPECT_NE(rows[0].find("│ Paper  LPT1 paper"), std::string::npos) << rows[0];
  // Row 29 is the last of 30 and lies below the 25-row screen, so its left part is 80 blanks and
  // only the paper has text there.
  EXPECT_EQ(rows[29], std::string(80, ' ') + "│HI");
}

TEST(CommandLine, Failures) {
  // err is a part of the expected message, not the whole of it. The --size rows sit just outside
  // the limits: 79x25 and 80x24 are refused, while the test above accepts 80x25.
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* err;
  } cases[] = {
      {{"--frobnicate"}, 2, "unknown option --frobnicate"},
      {{"--keys", "12{Bogus}3"}, 2, "{Bogus}"},
      {{"--keys", "{click 30 1}"}, 2, "bad click"},
      {{"--keys", "{Enter"}, 2, "unterminated"},
      {{"--clock", "yesterday", "--keys", ""}, 2, "--clock"},
      {{"--screen"}, 2, "need --keys"},
      {{"--dir", "/nonexistent/korvane", "--keys", ""}, 2, "--dir /nonexistent/korvane: no such directory"},
      {{"--dir"}, 2, "--dir needs a directory"},
      {{"--timeout", "nan", "--keys", ""}, 2, "bad --timeout"},
      {{"--timeout", "inf", "--keys", ""}, 2, "bad --timeout"},
      {{"--timeout", "0", "--keys", ""}, 2, "bad --timeout"},
      {{"--size", "79x25", "--keys", ""}, 2, "bad --size"},
      {{"--size", "80x24", "--keys", ""}, 2, "bad --size"},
      {{"--size", "140x30x", "--keys", ""}, 2, "bad --size"},
      {{"--size", "-140x30", "--keys", ""}, 2, "bad --size"},
      {{"--size", "1001x30", "--keys", ""}, 2, "bad --size"},
      {{"--size"}, 2, "--size needs COLSxROWS"},
      {{"--size", "140x30"}, 2, "need --keys"},
      {{"--keys-file", "/"}, 2, "cannot read key file /"},
      {{"--keys-file", "/dev/zero"}, 2, "key file /dev/zero is longer than 16 MiB of keys"},
      {{}, 2, "korvane needs a terminal; use --keys for headless use"},
  };
  for (const auto& c : cases) {
    // Without --keys the calculator would take over a terminal the tests run in.
    if (c.args.empty() && (isatty(0) || isatty(1))) continue;
    Result r = run(c.args);
    EXPECT_EQ(r.status, c.status) << c.err;
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    // A refused command line leaves the output empty, so a caller reading a dump never gets half
    // of one.
    EXPECT_TRUE(r.out.empty()) << c.err;
  }
}

// --dir makes DIR the start directory: its AUTORUN.PGM runs at start.
TEST(CommandLine, DirChoosesTheStartDirectory) {
  namespace fs = std::filesystem;
  // Kept so that the directory can be put back after a run with --dir; the next runs use relative
  // paths.
  fs::path before = fs::current_path();
  // The process id keeps test processes running at the same time out of each other's directory.
  fs::path dir = fs::temp_directory_path() / ("korvane-dir-" + std::to_string(getpid()));
  fs::create_directories(dir / "PGM");
  // The stream is a temporary, closed at the end of this statement, so the program is completely
  // written before the run starts.
  std::ofstream(dir / "AUTORUN.PGM", std::ios::binary) << "LAUTORUN\r\nN7\r\nSEND\r\n";
  Result r = run({"--dir", dir.string(), "/X", "--keys", "", "--state"});
  // Back to the old directory first, so the one about to be removed is not the current one.
  fs::current_path(before);
  fs::remove_all(dir);
  EXPECT_EQ(r.status, 0) << r.err;
  // Only the program's N7 line can have put 7 in X, because no keys are given.
  EXPECT_EQ(r.out.substr(0, 31), R"({"x":{"type":"n","value":7},"y")");
}

TEST(CommandLine, HelpAndVersion) {
  Result help = run({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("Esc then 1..9, 0"), std::string::npos);
  EXPECT_NE(help.out.find("/Sn"), std::string::npos);
  // Every line fits an 80-column terminal.
  std::istringstream lines(help.out);
  // size counts bytes, so a character of several bytes would count as more than one column; the
  // check can only be too strict.
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
  Result version = run({"--version"});
  EXPECT_EQ(version.out, "korvane (korvane) " KORVANE_VERSION "\n");
}

TEST(CommandLine, KorvaneSoundWavFile) {
  namespace fs = std::filesystem;
  // A headless run writes its tones into the WAV file the variable names,
  // relative to where korvane was started.
  fs::create_directory("sounds");
  setenv("KORVANE_SOUND", "wav:sounds/beep.wav", 1);
  Result beep = run({"/X", "--keys", "{F10}4"});
  EXPECT_EQ(beep.status, 0) << beep.err;
  auto wav = testing::read_wav("sounds/beep.wav");
  // The samples are read through wav next, so a file that could not be read has to end the test
  // here.
  ASSERT_TRUE(wav);
  std::vector<double> heard;
  // Measured frequencies are rounded to whole hertz, so small measuring errors do not fail the
  // exact comparison.
  for (const auto& tone : testing::measure_tones(wav->samples, wav->rate)) heard.push_back(std::round(tone.frequency));
  EXPECT_EQ(heard, (std::vector<double>{525, 394, 788, 629}));

  // A command line that stops the run before it starts leaves the file alone.
  auto size = fs::file_size("sounds/beep.wav");
  // KORVANE_SOUND still names beep.wav here, so a run that opened the file too early would change
  // its size.
  EXPECT_EQ(run({"/X", "--keys", "{Bogus}"}).status, 2);
  EXPECT_EQ(fs::file_size("sounds/beep.wav"), size);
  // Another start directory: the file still lies where korvane was started.
  fs::create_directories("elsewhere/PGM");
  setenv("KORVANE_SOUND", "wav:sounds/tone.wav", 1);
  fs::path before = fs::current_path();
  Result tone = run({"--dir", "elsewhere", "/X", "--keys", "k{F9}TONE{Enter}9"});
  // The WAV path checked below is relative, so the old directory must be back before the file is
  // looked up.
  fs::current_path(before);
  EXPECT_EQ(tone.status, 0) << tone.err;
  // The header of a plain PCM WAV file takes 44 bytes; anything longer holds samples.
  EXPECT_GT(fs::file_size("sounds/tone.wav"), 44u);
  fs::remove_all("elsewhere");

  // Bad values stop the run before it starts.
  struct Case {
    // The first case needs the sounds directory to exist still, and the second needs missing not
    // to exist, which is why sounds is removed only at the end.
    const char* value;
    const char* err;
  } cases[] = {
      {"wav:sounds", "korvane: KORVANE_SOUND: cannot write the WAV file sounds: Is a directory\n"},
      {"wav:missing/beep.wav",
       "korvane: KORVANE_SOUND: cannot write the WAV file missing/beep.wav: No such file or directory\n"},
      {"speaker", "korvane: KORVANE_SOUND=speaker is none of server, bell, off or wav:FILE\n"},
  };
  for (const Case& c : cases) {
    setenv("KORVANE_SOUND", c.value, 1);
    Result r = run({"/X", "--keys", "{F10}4", "--state"});
    EXPECT_EQ(r.status, 2) << c.value;
    // The whole error text is compared here, so a second message or a missing line end fails too.
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.out, "") << c.value;
  }
  unsetenv("KORVANE_SOUND");
  fs::remove_all("sounds");
}

// Leaving by key is an ordinary end of a headless run: the state asked for is still written.
TEST(CommandLine, AltF1ExitsWithStatusZero) {
  Result r = run({"/X", "--keys", "{M-F1}", "--state"});
  EXPECT_EQ(r.status, 0);
  EXPECT_FALSE(r.out.empty());
}

}  // namespace
}  // namespace korvane
