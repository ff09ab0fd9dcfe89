// The calculator's command line: the switches, the headless options
// (--keys, --keys-file, --screen, --state, --clock, --timeout), --help and
// --version; runs the calculator in the terminal or headless.
#pragma once

namespace korvane {

int run_app(int argc, char** argv);

}  // namespace korvane
