// The program runner.
#include "program/runner.h"

#include "calc/calculator.h"

namespace korvane {

bool run_named_label(Calculator& c) {
  (void)c;
  return false;
}

}  // namespace korvane
