// korvane: the calculator's program.
#include "app/command_line.h"
#include "text/file_size_limit.h"

int main(int argc, char** argv) {
  korvane::ignore_file_size_signal();
  return korvane::run_app(argc, argv);
}
