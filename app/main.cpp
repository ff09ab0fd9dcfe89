// korvane: the calculator's program.
#include "app/command_line.h"

int main(int argc, char** argv) { return korvane::run_app(argc, argv); }
