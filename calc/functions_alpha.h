// The ALPHA functions, VIEW and AVIEW with their common display path, and the
// sound functions BEEP and TONE.
#pragma once

#include <string_view>

namespace korvane {

class Calculator;

}  // namespace korvane
