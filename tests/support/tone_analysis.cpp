// Zero-crossing tone finder and WAV reader of the sound tests.
#include "support/tone_analysis.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace korvane::testing {
namespace {

// Periods this close to a run's mean period belong to it (the first of a
// tone comes out a little short: its fade starts below one step of 16 bits).
constexpr double SAME_PERIOD = 0.03;
// A run shorter than this many periods is a transition, not a tone.
constexpr int MIN_PERIODS = 4;

// The rising zero crossings, in samples, placed between samples by straight
// interpolation.
std::vector<double> rising_crossings(std::span<const int16_t> s) {
  std::vector<double> out;
  for (size_t i = 1; i < s.size(); ++i) {
    if (s[i - 1] <= 0 && s[i] > 0) out.push_back(static_cast<double>(i - 1) + -s[i - 1] / double(s[i] - s[i - 1]));
  }
  return out;
}

uint32_t le32(const char* p) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(p[i]);
  return v;
}
uint16_t le16(const char* p) {
  return static_cast<uint16_t>(static_cast<uint8_t>(p[0]) | static_cast<uint8_t>(p[1]) << 8);
}

}  // namespace

std::vector<MeasuredTone> measure_tones(std::span<const int16_t> samples, int rate) {
  std::vector<double> x = rising_crossings(samples);
  auto mean_period = [&](size_t a, size_t b) { return (x[b] - x[a]) / static_cast<double>(b - a); };
  // Runs of periods of one length, as their first and last crossing.
  std::vector<std::pair<size_t, size_t>> runs;
  size_t first = 0;
  for (size_t i = 1; i <= x.size(); ++i) {
    if (i < x.size()) {
      if (i - 1 == first) continue;  // a run's first period
      double mean = mean_period(first, i - 1);
      if (std::abs(x[i] - x[i - 1] - mean) <= SAME_PERIOD * mean) continue;
    }
    if (i - 1 - first >= MIN_PERIODS) runs.emplace_back(first, i - 1);
    // The period that broke the run may be the next tone's first.
    first = i - 1;
  }
  std::vector<MeasuredTone> tones;
  double total = static_cast<double>(samples.size());
  for (size_t k = 0; k < runs.size(); ++k) {
    auto [a, b] = runs[k];
    double period = mean_period(a, b);
    // A tone ends where the next begins, or a period after its last
    // crossing when silence follows it.
    double next = k + 1 < runs.size() ? x[runs[k + 1].first] : total;
    double end = std::min(next, x[b] + period);
    tones.push_back({rate / period, x[a] / rate, end / rate});
  }
  return tones;
}

std::optional<WavSamples> read_wav(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 8, "WAVEfmt ") != 0 ||
      bytes.compare(36, 4, "data") != 0 || le16(&bytes[20]) != 1) {
    return std::nullopt;
  }
  WavSamples wav;
  wav.riff_size = le32(&bytes[4]);
  wav.channels = le16(&bytes[22]);
  wav.rate = static_cast<int>(le32(&bytes[24]));
  wav.bits = le16(&bytes[34]);
  wav.data_size = le32(&bytes[40]);
  size_t count = std::min<size_t>(wav.data_size, bytes.size() - 44) / 2;
  for (size_t i = 0; i < count; ++i) wav.samples.push_back(static_cast<int16_t>(le16(&bytes[44 + 2 * i])));
  return wav;
}

}  // namespace korvane::testing
