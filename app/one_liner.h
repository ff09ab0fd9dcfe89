// One-liners: korvane -e TEXT (repeatable) and -f FILE run a program in the
// listing language once, without a terminal, and print its answer: the
// display line, X with --raw, or the state dump with --state.
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "machine/settings.h"

namespace korvane {

// The scratch program's name: it has a blank, so no label of a program file
// is ever this, and it fits a return entry.
constexpr std::string_view SCRATCH_PROGRAM_NAME = "one liner";

struct OneLinerRequest {
  // A -e text, or the path of a -f file ("-": standard input), made absolute
  // so that it still names the file once the start directory is entered.
  struct Text {
    bool is_file = false;
    std::string value;
  };
  std::vector<Text> texts;
  bool raw = false;  // --raw: X as a number that reads back exactly
};

// Takes argv[i] when it is -e, -f or --raw, moving i past its value: 1 when
// taken, 0 when it is none of them, -1 (error set) when its value is missing.
int take_one_liner_option(int argc, char** argv, int& i, OneLinerRequest& request, std::string& error);

struct OneLinerSetup {
  Settings settings;
  bool state = false;            // --state: the JSON dump instead of the answer
  std::optional<std::tm> clock;  // --clock
  double timeout = 0;            // --timeout (0: none); covers the reading of the text too
};

// Reads and translates the texts, then runs them in the start directory
// (already entered) and prints the answer on standard output. Returns the
// exit status: 0 answered, 1 a message stopped the run or the program does
// not fit, 2 a text refused before anything ran, 3 the time limit, 130 an
// interrupt.
int run_one_liner(const OneLinerRequest& request, const OneLinerSetup& setup);

}  // namespace korvane
