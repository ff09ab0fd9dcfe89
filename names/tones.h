// The two tones the calculator sounds: the low error tone (a key that does
// nothing here, a wrong entry) and the high refusal tone (an edit that is not
// allowed, a question answered with another key, the end of a run). A message
// sounds both, high then low. Whatever can sound a tone (a console, the Host)
// sounds them.
#pragma once

namespace korvane {

template <class Sounder>
void error_tone(Sounder& s) {
  s.tone(475, 4);
}
template <class Sounder>
void refusal_tone(Sounder& s) {
  s.tone(725, 4);
}

}  // namespace korvane
