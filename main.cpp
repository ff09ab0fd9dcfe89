// korvane: the calculator's program.
#include "calc/app.h"

int main(int argc, char** argv) { return korvane::run_app(argc, argv); }
