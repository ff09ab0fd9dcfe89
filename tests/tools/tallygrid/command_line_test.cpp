// Tests of the command line: option letters, file names, help and version.
#include "tools/tallygrid/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tallygrid {
namespace {

using Action = CommandLine::Action;

// Parses argument lists with parse_command_line and compares the result with a table of expected
// values. Each row gives the arguments, the action they lead to and, for a report, the two option
// flags and the file names. An absent output name is kept apart from an empty one by the optional.
struct CommandCase {
  std::vector<std::string> arguments;
  Action action;
  bool listing;
  bool definition_order;
  std::string input;
  std::optional<std::string> output;
};

class CommandLineTest : public ::testing::TestWithParam<CommandCase> {};

TEST_P(CommandLineTest, ParsesArguments) {
  const CommandCase& expected = GetParam();
  const CommandLine line = parse_command_line(expected.arguments);
  EXPECT_EQ(line.action, expected.action);
  // Only a report goes on to use the options and file names, so the remaining fields of the other
  // rows are not compared.
  if (line.action != Action::REPORT) return;
  EXPECT_EQ(line.options.listing, expected.listing);
  EXPECT_EQ(line.options.definition_order, expected.definition_order);
  EXPECT_EQ(line.input, expected.input);
  EXPECT_EQ(line.output, expected.output);
}

// Both flags start true, and a letter in either case clears its flag. Repeating it does not set
// the flag again: "/llddd" leaves both false. Unknown letters are ignored, so "/xyz" changes
// nothing but is still no file name, whereas "/a/b" with its second slash is one. Options without
// an input file lead to the usage text, and --version counts even after a file name.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineTest,
    ::testing::Values(CommandCase{{}, Action::USAGE, true, true, "", std::nullopt},
                      CommandCase{{"/l"}, Action::USAGE, false, true, "", std::nullopt},
                      CommandCase{{"P.PGM"}, Action::REPORT, true, true, "P.PGM", std::nullopt},
                      CommandCase{{"P.PGM", "R.TXT"}, Action::REPORT, true, true, "P.PGM", "R.TXT"},
                      CommandCase{{"/ld", "P.PGM", "R.TXT"}, Action::REPORT, false, false, "P.PGM", "R.TXT"},
                      CommandCase{{"-DL", "P.PGM"}, Action::REPORT, false, false, "P.PGM", std::nullopt},
                      CommandCase{{"/d", "P.PGM"}, Action::REPORT, true, false, "P.PGM", std::nullopt},
                      // Only the first argument holds options: /d becomes the input file.
                      CommandCase{{"/l", "/d"}, Action::REPORT, false, true, "/d", std::nullopt},
                      CommandCase{{"/xyz", "P.PGM"}, Action::REPORT, true, true, "P.PGM", std::nullopt},
                      // Absolute paths and arguments longer than an option are file names.
                      CommandCase{{"/tmp/P.PGM"}, Action::REPORT, true, true, "/tmp/P.PGM", std::nullopt},
                      CommandCase{{"/a/b"}, Action::REPORT, true, true, "/a/b", std::nullopt},
                      CommandCase{{"/lldddll", "P"}, Action::REPORT, true, true, "/lldddll", "P"},
                      CommandCase{{"/llddd", "P"}, Action::REPORT, false, false, "P", std::nullopt},
                      CommandCase{{"--help"}, Action::HELP, true, true, "", std::nullopt},
                      CommandCase{{"P.PGM", "--version"}, Action::VERSION, true, true, "", std::nullopt}));

}  // namespace
}  // namespace tallygrid
