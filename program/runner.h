// The program runner: runs program lines from program memory.
#pragma once

namespace korvane {

class Calculator;

// Runs the local or global program label named by the label text (XEQ by
// name after the function table found nothing). False when no such label
// exists; the caller shows the message.
bool run_named_label(Calculator& c);

}  // namespace korvane
