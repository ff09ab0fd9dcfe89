// keyinstall: rewrites the key commands in the installation area of an editor's executable.
#include <iostream>
#include <string>
#include <vector>

#include "tools/keyinstall/command_line.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return korvane::keyinstall::run_command_line(args, std::cin, std::cout, std::cerr);
}
