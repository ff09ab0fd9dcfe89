// Reading the command line: the translate option, the listing file, --help and --version.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tools/lineforge/command_line.h"

namespace lineforge {
namespace {

// Feeds argument lists to parse_command_line and checks the request, the translate file and the
// listing file it returns. Options count only ahead of the listing name, except for --help and
// --version, which are found after it too. An absent optional means the name was not given,
// whereas a bare /f gives an empty name.
struct CommandCase {
  std::vector<std::string> arguments;
  std::optional<std::string> translate_file;
  std::optional<std::string> listing_file;
};

TEST(CommandLine, FindsTranslateAndListingFiles) {
  const std::string existing_absolute = LINEFORGE_TEST_DATA "/primes.lst";
  // A later /f replaces an earlier one. The first argument that is no option becomes the listing
  // file and the rest are ignored, so /ftrans.trn after prog.lst has no effect. /x and /F are
  // skipped, but a path such as /no/such/dir/prog.lst is taken as the listing even though it
  // begins with a slash and does not exist.
  const std::vector<CommandCase> cases{
      {{}, std::nullopt, std::nullopt},
      {{"prog.lst"}, std::nullopt, "prog.lst"},
      {{"/ftrans.trn", "prog.lst"}, "trans.trn", "prog.lst"},
      {{"/f/abs/trans.trn", "prog.lst"}, "/abs/trans.trn", "prog.lst"},
      {{"/f", "prog.lst"}, "", "prog.lst"},
      {{"/fone", "/ftwo", "prog.lst"}, "two", "prog.lst"},
      {{"/x", "/F", "prog.lst", "other.lst"}, std::nullopt, "prog.lst"},
      {{"prog.lst", "/ftrans.trn"}, std::nullopt, "prog.lst"},
      {{"/ftrans.trn"}, "trans.trn", std::nullopt},
      {{"dir/prog.lst"}, std::nullopt, "dir/prog.lst"},
      {{"/no/such/dir/prog.lst"}, std::nullopt, "/no/such/dir/prog.lst"},
      {{existing_absolute}, std::nullopt, existing_absolute},
  };
  for (const CommandCase& c : cases) {
    std::string shown;
    for (const std::string& argument : c.arguments) shown += " " + argument;
    CommandLine command_line = parse_command_line(c.arguments);
    EXPECT_EQ(command_line.request, CommandLine::Request::TRANSLATE) << shown;
    EXPECT_EQ(command_line.translate_file, c.translate_file) << shown;
    EXPECT_EQ(command_line.listing_file, c.listing_file) << shown;
  }
}

TEST(CommandLine, HelpAndVersionWinAnywhere) {
  EXPECT_EQ(parse_command_line(std::vector<std::string>{"prog.lst", "--help"}).request, CommandLine::Request::HELP);
  // Of the two, the one that comes first decides.
  EXPECT_EQ(parse_command_line(std::vector<std::string>{"--version", "--help"}).request, CommandLine::Request::VERSION);
  // A single dash marks no option, so the word is taken as a file name.
  EXPECT_EQ(parse_command_line(std::vector<std::string>{"-help"}).listing_file, "-help");
}

}  // namespace
}  // namespace lineforge
