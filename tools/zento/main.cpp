// zento: the program editor; its keys live in the installation area of this executable.
#include <iostream>
#include <string>
#include <vector>

#include "tools/zento/command_line.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return korvane::zento::run_command_line(args, std::cin, std::cout, std::cerr);
}
