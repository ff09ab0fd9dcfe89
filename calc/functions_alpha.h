// The ALPHA functions, VIEW and AVIEW with their common display path, and the
// sound functions BEEP and TONE.
#pragma once

#include <string_view>

namespace korvane {

class Host;
struct Machine;

// Appends text to ALPHA, keeping its last 24 characters with the error tone
// when it runs over (ARCL and a paste).
void append_to_alpha(Machine& c, Host& host, std::string_view text);

}  // namespace korvane
