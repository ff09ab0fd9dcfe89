// What a function family hands the function table: its names and handlers.
// Every family file ends with its own rows and keeps its handlers to itself.
#pragma once

#include <string_view>

namespace korvane {

class Calculator;
using Handler = void (*)(Calculator&);

struct FunctionBinding {
  std::string_view name;  // code page 437 bytes, as in the names table
  Handler handler;
};

}  // namespace korvane
