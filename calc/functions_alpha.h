// The ALPHA functions, VIEW and AVIEW with their common display path, and the
// sound functions BEEP and TONE.
#pragma once

#include <string_view>

namespace korvane {

class Calculator;

// Shows a view (a register or ALPHA) in the display line until the next key;
// with printing enabled it is printed, or a running program halts without a printer.
void show_view(Calculator& c, std::string_view text);

void VIEW(Calculator& c);
void AVIEW(Calculator& c);
void ASTO(Calculator& c);
void ARCL(Calculator& c);
void CLA(Calculator& c);
void AON(Calculator& c);
void AOFF(Calculator& c);
void ASHF(Calculator& c);
void CLD(Calculator& c);
void BEEP(Calculator& c);
void TONE(Calculator& c);

}  // namespace korvane
