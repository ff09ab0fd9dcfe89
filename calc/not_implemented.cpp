// The rows whose subsystem has not landed yet: each shows message 13. A family
// that lands takes its names from here into its own rows.
#include <span>

#include "machine/function_binding.h"
#include "machine/host.h"
#include "machine/machine.h"
#include "machine/messages.h"
#include "machine/stack.h"

namespace korvane {
namespace {

void NOT_IMPLEMENTED(Machine& c, Host& host) { show_message(c, host, MSG_NOT_IMPLEMENTED); }

}  // namespace

Handler not_implemented_handler() { return NOT_IMPLEMENTED; }

// Every subsystem has landed: no row waits now.
std::span<const FunctionBinding> not_implemented_functions() { return {}; }

}  // namespace korvane
