// The directory functions: ALPHA becomes one of the five directories.
#pragma once

namespace korvane {

class Calculator;

void DIRCNV(Calculator& c);
void DIRPGM(Calculator& c);
void DIRMEM(Calculator& c);
void DIRPRT(Calculator& c);
void DIRUTL(Calculator& c);

}  // namespace korvane
