// XEQ by name: runs the function, key assignment or program label whose name
// is in the label text.
#pragma once

namespace korvane {

class Host;
struct Machine;

void run_named(Machine& c, Host& host);
// XEQ: the label prompt has filled the label text.
void XEQ(Machine& c, Host& host);

}  // namespace korvane
