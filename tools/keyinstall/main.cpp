// keyinstall: rewrites the key commands in the installation area of an editor's executable.
#include <iostream>
#include <string>
#include <vector>

#include "text/file_size_limit.h"
#include "tools/keyinstall/command_line.h"

int main(int argc, char** argv) {
  korvane::ignore_file_size_signal();
  std::vector<std::string> args(argv + 1, argv + argc);
  return korvane::keyinstall::run_command_line(args, std::cin, std::cout, std::cerr);
}
