// The conditional functions (comparisons, flag tests, ISG, DSE) and SF, CF.
#pragma once

namespace korvane {

class Calculator;

void FS_C(Calculator& c); // FS?C
void CF(Calculator& c);
void ISG(Calculator& c);
void DSE(Calculator& c);

}  // namespace korvane
