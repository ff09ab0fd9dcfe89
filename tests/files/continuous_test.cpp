// korvane --continuous: the memory set SESSION read at start and written at
// every orderly exit, across runs of the real command line.
#include <gtest/gtest.h>
#include <signal.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/command_line.h"
#include "support/memory_files.h"

namespace korvane {
namespace {

using testing::file_exists;
using testing::file_lines;
using testing::put_file;
using testing::xeq;

// One headless run of the command line; what it printed.
std::string korvane(std::vector<std::string> args) {
  args.insert(args.begin(), {"korvane", "/X"});
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  std::ostringstream out;
  auto* old_out = std::cout.rdbuf(out.rdbuf());
  run_app(static_cast<int>(argv.size()), argv.data());
  std::cout.rdbuf(old_out);
  return out.str();
}

bool has(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

TEST(Continuous, TheMemoryOfOneRunIsThereInTheNext) {
  std::string first = "42{Enter}7{F9}NOTE{F9}" + xeq("SF") + "05" + "3{Enter}" + xeq("STO") + "12";
  korvane({"--continuous", "--keys", first + "{F9}MINE{F9}" + xeq("SEEKR"), "--state"});
  for (const char* file : {"SESSION.MST", "SESSION.MKY", "SESSION.MRG"}) EXPECT_TRUE(file_exists(file)) << file;
  EXPECT_EQ(file_lines("SESSION.MRG")[12], "3.0");

  std::string second = korvane({"--continuous", "--keys", "", "--state"});
  EXPECT_TRUE(has(second, R"("z":{"type":"n","value":7},"t":{"type":"n","value":42})")) << second;
  EXPECT_TRUE(has(second, R"("alpha":"MINE")")) << second;  // ALPHA as it was, not the set name
  EXPECT_TRUE(has(second, R"("12":{"type":"n","value":3})")) << second;
  EXPECT_TRUE(has(second, R"("flags":[5,)")) << second;

  // Without the option nothing is read, and nothing written.
  std::string plain = korvane({"--keys", "9{Enter}", "--state"});
  EXPECT_TRUE(has(plain, R"("alpha":"")")) << plain;
  EXPECT_EQ(file_lines("SESSION.MRG")[12], "3.0");
  EXPECT_FALSE(file_exists("KORVANE.MST"));
}

TEST(Continuous, OffAndAFullKeyboardAreKept) {
  korvane({"--continuous", "--keys", "5{Enter}" + xeq("PSIZE") + "25" + xeq("PSIZE") + xeq("OFF")});
  std::string second = korvane({"--continuous", "--keys", "", "--state"});
  EXPECT_TRUE(has(second, R"("size":25)")) << second;
  put_file("SESSION.MKY", "");  // a file that is there but short: read quietly, no box awaits a key
  std::string third = korvane({"--continuous", "--keys", "", "--state"});
  EXPECT_TRUE(has(third, R"("message":"")")) << third;
  EXPECT_EQ(file_lines("SESSION.MKY").size(), 68u);  // written whole again at the end
}

TEST(Continuous, ANumberOrAlphaStillBeingKeyedIsKept) {
  // The stack has lifted for the keyed 12 already: the session must not keep
  // the old X twice in its place, whether Alt+F1 or the end of the script ends
  // the run.
  const struct {
    const char* keys;
    const char* kept;
  } cases[] = {
      {"8{Enter}3+12{M-F1}", R"("x":{"type":"n","value":12},"y":{"type":"n","value":11})"},
      {"8{Enter}3+12", R"("x":{"type":"n","value":12},"y":{"type":"n","value":11})"},
      {"{F9}HELLO{M-F1}", R"("alpha":"HELLO")"},
      {"{F9}HELLO", R"("alpha":"HELLO")"},
  };
  for (const auto& c : cases) {
    korvane({"--continuous", "--keys", c.keys});
    std::string next = korvane({"--continuous", "--keys", "", "--state"});
    EXPECT_TRUE(has(next, c.kept)) << c.keys << "\n" << next;
  }
}

TEST(Continuous, SigtermEndsARunInOrder) {
  // AUTORUN counts in register 01 for ever, until SIGTERM comes from outside.
  put_file("../AUTORUN.PGM", "LAUTORUN\r\nM01\r\nTSTO 01\r\nN1\r\nS+\r\nG01\r\nSEND\r\n");
  std::thread stopper([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ::kill(::getpid(), SIGTERM);
  });
  korvane({"--continuous", "--keys", "", "--timeout", "30"});
  stopper.join();
  std::filesystem::remove("AUTORUN.PGM");
  ASSERT_TRUE(file_exists("SESSION.MRG"));
  EXPECT_NE(file_lines("SESSION.MRG")[1], "0.0");
}

// The session keeps the machine, not the undo history: the next run starts
// with nothing to undo.
TEST(Continuous, TheUndoHistoryIsNotKept) {
  korvane({"--continuous", "--keys", "1{Enter}2+"});
  std::string second = korvane({"--continuous", "--keys", "{M-u}", "--state"});
  EXPECT_TRUE(has(second, R"("x":{"type":"n","value":3})")) << second;
  EXPECT_TRUE(has(second, R"("tones":[[475,4]])")) << second;
  EXPECT_TRUE(has(second, R"("undo":[0,0])")) << second;
}

}  // namespace
}  // namespace korvane
