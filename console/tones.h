// The two tones the calculator sounds: the low error tone (a key that does
// nothing here, a wrong entry) and the high refusal tone (an edit that is not
// allowed, a question answered with another key, the end of a run). A message
// sounds both, high then low.
#pragma once

#include "console/console.h"

namespace korvane {

// 475 Hz and 725 Hz, each for four ticks.
inline void error_tone(Console& console) { console.tone(475, 4); }
inline void refusal_tone(Console& console) { console.tone(725, 4); }

}  // namespace korvane
