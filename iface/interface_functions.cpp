// The interface-loop, IEEE-488 and RS-232 families: named functions that open
// no port, loop or bus and do nothing.
#include <array>
#include <iterator>
#include <span>

#include "machine/function_binding.h"
#include "machine/host.h"
#include "machine/machine.h"
#include "machine/messages.h"
#include "machine/stack.h"
#include "names/function_names.h"

namespace korvane {
namespace {

// Nothing happens beyond the end of every function: stack lift enabled.
void INTERFACE_FUNCTION(Machine& c, Host&) { c.st.stack_lift = true; }

constexpr size_t INTERFACE_GROUP_SIZE = FUNCTION_COUNT - MAIN_GROUP_SIZE;

// The names of the group that do what their main-group twins do (ALENG,
// X<>F): the extended functions bind them.
constexpr std::string_view BOUND_ELSEWHERE[] = {"ALENGIO", "X<>FIO"};

constexpr bool bound_elsewhere(std::string_view name) {
  for (std::string_view n : BOUND_ELSEWHERE) {
    if (n == name) return true;
  }
  return false;
}

// Every other name of the interface group, the separator once (its binding
// covers both separator rows).
constexpr auto ROWS = [] {
  std::array<FunctionBinding, INTERFACE_GROUP_SIZE - 1 - std::size(BOUND_ELSEWHERE)> rows{};
  size_t n = 0;
  bool separator_bound = false;
  for (size_t i = MAIN_GROUP_SIZE; i < FUNCTION_COUNT; ++i) {
    std::string_view name = FUNCTION_NAMES[i].name;
    if (bound_elsewhere(name)) continue;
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
