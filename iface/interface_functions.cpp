// The shared handler of the interface families.
#include "iface/interface_functions.h"

#include "calc/calculator.h"

namespace korvane {

// Nothing happens beyond the end of every function: stack lift enabled.
void INTERFACE_FUNCTION(Calculator& c) { c.st.stack_lift = true; }

}  // namespace korvane
