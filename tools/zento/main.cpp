// zento: the program editor; its keys live in the installation area of this executable.
#include <iostream>
#include <string>
#include <vector>

#include "text/file_size_limit.h"
#include "tools/zento/command_line.h"

int main(int argc, char** argv) {
  korvane::ignore_file_size_signal();
  std::vector<std::string> args(argv + 1, argv + argc);
  return korvane::zento::run_command_line(args, std::cin, std::cout, std::cerr);
}
