// A faded sine, sample by sample.
#include "console/tone_wave.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "console/console.h"

namespace korvane {
namespace {

constexpr double FADE_SECONDS = 0.003;
// Well below full scale: a tone is a signal, not an alarm.
constexpr double AMPLITUDE = 0.4 * 32767;

}  // namespace

int64_t tone_sample_count(int ticks) {
  if (ticks <= 0) return 0;
  return std::llround(ticks / Console::TICKS_PER_SECOND * TONE_SAMPLE_RATE);
}

ToneWave::ToneWave(int frequency, int ticks)
    : frequency_(frequency > 0 ? frequency : 0),
      count_(tone_sample_count(ticks)),
      fade_(std::min<int64_t>(std::llround(FADE_SECONDS * TONE_SAMPLE_RATE), count_ / 2)) {}

size_t ToneWave::next(std::span<int16_t> out) {
  size_t n = static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(out.size()), count_ - done_));
  for (size_t i = 0; i < n; ++i, ++done_) {
    // Raised-cosine ramps at both ends; 1 in between.
    int64_t from_edge = std::min(done_, count_ - 1 - done_);
    double gain =
        from_edge >= fade_
            ? 1.0
            : 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(from_edge) / static_cast<double>(fade_));
    double phase = 2 * std::numbers::pi * frequency_ * static_cast<double>(done_) / TONE_SAMPLE_RATE;
    out[i] = static_cast<int16_t>(std::lround(AMPLITUDE * gain * std::sin(phase)));
  }
  return n;
}

}  // namespace korvane
