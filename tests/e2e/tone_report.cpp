// tone_report FILE: the tones found in a recording, one line each:
// "FREQUENCY START SECONDS" (Hz, seconds from the start, seconds long).
// FILE is a WAV file, or raw 16-bit little-endian mono samples at 44,100 Hz
// as parec records them. For the end-to-end tests of the sound server.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/tone_analysis.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tone_report FILE\n");
    return 2;
  }
  using namespace korvane::testing;
  std::vector<int16_t> samples;
  int rate = 44100;
  if (auto wav = read_wav(argv[1])) {
    samples = std::move(wav->samples);
    rate = wav->rate;
  } else {
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "tone_report: cannot read %s\n", argv[1]);
      return 2;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
      samples.push_back(static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) | static_cast<uint8_t>(bytes[i + 1]) << 8));
    }
  }
  for (const MeasuredTone& tone : measure_tones(samples, rate)) {
    std::printf("%.1f %.4f %.4f\n", tone.frequency, tone.start, tone.seconds());
  }
  return 0;
}
