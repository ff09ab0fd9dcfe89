// lineforge: translates an ASCII program listing into a korvane program file on standard output.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "text/file_size_limit.h"
#include "tools/lineforge/run.h"

int main(int argc, char** argv) {
  korvane::ignore_file_size_signal();
  std::string_view invoked = argc > 0 && argv[0] != nullptr ? argv[0] : "lineforge";
  std::string_view program_name = invoked.substr(invoked.find_last_of('/') + 1);
  std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  return lineforge::run_lineforge(program_name, arguments, stdout, stderr);
}
