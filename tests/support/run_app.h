// Runs the calculator's command line in the test process, with standard
// output and standard error caught.
#pragma once

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"

namespace korvane::testing {

struct AppRun {
  int status;
  std::string out, err;
};

// args are what follows the program name.
inline AppRun run_app_with(std::vector<std::string> args) {
  args.insert(args.begin(), "korvane");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  std::ostringstream out, err;
  auto* old_out = std::cout.rdbuf(out.rdbuf());
  auto* old_err = std::cerr.rdbuf(err.rdbuf());
  int status = run_app(static_cast<int>(argv.size()), argv.data());
  std::cout.rdbuf(old_out);
  std::cerr.rdbuf(old_err);
  return {status, out.str(), err.str()};
}

}  // namespace korvane::testing
