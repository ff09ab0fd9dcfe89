// Entry point of tallygrid, the cross-reference report of a korvane program file.
#include <iostream>
#include <string>
#include <vector>

#include "tools/tallygrid/tallygrid.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  return tallygrid::run(arguments, std::cout, std::cerr);
}
