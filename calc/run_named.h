// XEQ by name: runs the function, key assignment or program label whose name
// is in the label text.
#pragma once

namespace korvane {

class Calculator;

void run_named(Calculator& c);
// XEQ: the label prompt has filled the label text.
void XEQ(Calculator& c);

}  // namespace korvane
