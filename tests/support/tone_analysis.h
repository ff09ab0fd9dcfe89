// Finds the tones in a recording: where each starts and ends and at what
// frequency it sounds, from the rising zero crossings. A tone is a run of at
// least a few periods of one length; a change of period starts the next.
// Tones that follow each other at once are told apart to within a period of
// the later one (when the last part-period of a tone is about as long as the
// next tone's period, it counts as the next tone's first); two tones of one
// frequency in a row are one.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace korvane::testing {

struct MeasuredTone {
  double frequency = 0;  // Hz
  double start = 0;      // seconds from the first sample
  double end = 0;
  double seconds() const { return end - start; }
};

std::vector<MeasuredTone> measure_tones(std::span<const int16_t> samples, int rate);

struct WavSamples {
  int rate = 0;
  int channels = 0;
  int bits = 0;
  uint32_t riff_size = 0;  // as the header says
  uint32_t data_size = 0;
  std::vector<int16_t> samples;
};
// The PCM WAV at path (the canonical 44-byte header); nullopt when it is
// missing or is no such file.
std::optional<WavSamples> read_wav(const std::string& path);

}  // namespace korvane::testing
