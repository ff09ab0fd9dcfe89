// The rows whose subsystem has not landed yet: each shows message 13. A family
// that lands takes its names from here into its own rows.
#include <span>

#include "calc/calculator.h"
#include "calc/function_binding.h"
#include "calc/messages.h"

namespace korvane {
namespace {

void NOT_IMPLEMENTED(Calculator& c) { show_message(c, MSG_NOT_IMPLEMENTED); }

constexpr FunctionBinding ROWS[] = {
    // Printing
    {"ACA", NOT_IMPLEMENTED},
    {"ACCHR", NOT_IMPLEMENTED},
    {"ACX", NOT_IMPLEMENTED},
    {"ADV", NOT_IMPLEMENTED},
    {"LPT#", NOT_IMPLEMENTED},
    {"MAN", NOT_IMPLEMENTED},
    {"NORM", NOT_IMPLEMENTED},
    {"TRACE", NOT_IMPLEMENTED},
    {"PRA", NOT_IMPLEMENTED},
    {"PRBUF", NOT_IMPLEMENTED},
    {"PRFLAG", NOT_IMPLEMENTED},
    {"PRP", NOT_IMPLEMENTED},
    {"PRREG", NOT_IMPLEMENTED},
    {"PRREGX", NOT_IMPLEMENTED},
    {"PRSTK", NOT_IMPLEMENTED},
    {"PRX", NOT_IMPLEMENTED},
    {"SKPCHR", NOT_IMPLEMENTED},

    // Outside programs
    {"EXEC", NOT_IMPLEMENTED},
    {"READSUB", NOT_IMPLEMENTED},
    {"ZENTO", NOT_IMPLEMENTED},
};

}  // namespace

Handler not_implemented_handler() { return NOT_IMPLEMENTED; }

std::span<const FunctionBinding> not_implemented_functions() { return ROWS; }

}  // namespace korvane
