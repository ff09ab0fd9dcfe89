// The interface-loop, IEEE-488 and RS-232 function families: every name of the
// table's interface group, each doing nothing but enable stack lift. The
// family's rows are its whole interface.
#pragma once
