// The interface-loop, IEEE-488 and RS-232 families: named functions that open
// no port, loop or bus and do nothing.
#include <array>
#include <span>

#include "calc/calculator.h"
#include "calc/function_binding.h"
#include "calc/function_names.h"

namespace korvane {
namespace {

// Nothing happens beyond the end of every function: stack lift enabled.
void INTERFACE_FUNCTION(Calculator& c) { c.st.stack_lift = true; }

constexpr size_t INTERFACE_GROUP_SIZE = FUNCTION_COUNT - MAIN_GROUP_SIZE;

// Every name of the interface group, the separator once (its binding covers
// both separator rows).
constexpr auto ROWS = [] {
  std::array<FunctionBinding, INTERFACE_GROUP_SIZE - 1> rows{};
  size_t n = 0;
  bool separator_bound = false;
  for (size_t i = MAIN_GROUP_SIZE; i < FUNCTION_COUNT; ++i) {
    std::string_view name = FUNCTION_NAMES[i].name;
    if (name == "*******") {
      if (separator_bound) continue;
      separator_bound = true;
    }
    rows[n++] = {name, INTERFACE_FUNCTION};
  }
  return rows;
}();

}  // namespace

std::span<const FunctionBinding> interface_functions() { return ROWS; }

}  // namespace korvane
