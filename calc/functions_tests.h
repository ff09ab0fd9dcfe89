// The conditional functions (comparisons, flag tests, ISG, DSE) and SF, CF.
#pragma once

namespace korvane {

class Host;
struct Machine;

void FS_C(Machine& c, Host& host);  // FS?C
void CF(Machine& c, Host& host);
void ISG(Machine& c, Host& host);
void DSE(Machine& c, Host& host);

}  // namespace korvane
