// The samples of a tone: a sine at the tone's frequency for ticks / 18.2
// seconds, faded in and out over a few milliseconds so it starts and stops
// without a click. 16-bit mono at 44,100 samples a second, made a block at a
// time, so a long tone is never held whole.
#pragma once

#include <cstdint>
#include <span>

namespace korvane {

constexpr int TONE_SAMPLE_RATE = 44100;

// The samples a tone of that many ticks lasts (none for 0 or fewer).
int64_t tone_sample_count(int ticks);

class ToneWave {
 public:
  ToneWave(int frequency, int ticks);
  // Fills out from where the last block ended; the count filled, 0 at the end.
  size_t next(std::span<int16_t> out);

 private:
  double frequency_;
  int64_t count_;
  int64_t fade_;  // samples of the fade at each end
  int64_t done_ = 0;
};

}  // namespace korvane
