// The directory functions: ALPHA becomes one of the five directories.
#pragma once

namespace korvane {

class Host;
struct Machine;

void DIRCNV(Machine& c, Host& host);
void DIRPGM(Machine& c, Host& host);
void DIRMEM(Machine& c, Host& host);
void DIRPRT(Machine& c, Host& host);
void DIRUTL(Machine& c, Host& host);

}  // namespace korvane
