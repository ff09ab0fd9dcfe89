// The HP-IL, IEEE-488 and RS-232 function families: named functions that open
// no port, loop or bus and do nothing.
#pragma once

namespace korvane {

class Calculator;

// The one handler of every interface function and of the two separator rows.
void INTERFACE_FUNCTION(Calculator& c);

}  // namespace korvane
