// What a function family hands the function table: its names and handlers.
// Every family file ends with its own rows and keeps its handlers to itself.
#pragma once

#include <string_view>

namespace korvane {

class Host;
struct Machine;
// A function changes the machine and asks the host for any I/O.
using Handler = void (*)(Machine&, Host&);

struct FunctionBinding {
  std::string_view name;  // code page 437 bytes, as in the names table
  Handler handler;
};

}  // namespace korvane
