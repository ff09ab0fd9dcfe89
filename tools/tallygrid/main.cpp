// Entry point of tallygrid, the cross-reference report of a korvane program file.
#include <iostream>
#include <string>
#include <vector>

#include "text/file_size_limit.h"
#include "tools/tallygrid/tallygrid.h"

int main(int argc, char** argv) {
  korvane::ignore_file_size_signal();
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  return tallygrid::run(arguments, std::cout, std::cerr);
}
