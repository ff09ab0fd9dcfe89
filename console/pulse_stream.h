// A playback stream to the desktop's sound server (PulseAudio, or PipeWire's
// PulseAudio service) through libpulse-simple. The library is loaded when the
// first tone asks for it, never linked, so the calculator starts and runs
// where there is no such library or no server.
#pragma once

#include <memory>
#include <string>

namespace korvane {

struct PulseLibrary;  // the library's functions, once loaded

class PulseStream {
 public:
  // Loads the library and connects; nullptr, with the reason in *why, when
  // there is no library or no server answers.
  static std::unique_ptr<PulseStream> connect(std::string* why);
  // Lets what is still queued play out, then disconnects.
  ~PulseStream();
  PulseStream(const PulseStream&) = delete;
  PulseStream& operator=(const PulseStream&) = delete;

  // Hands the tone's samples to the server; returns once all but the last
  // few milliseconds of it have been taken, so the caller's own wait for the
  // tone's length ends about when it stops sounding, and the next tone
  // follows without a gap. False when the server has gone away.
  bool play(int frequency, int ticks);

 private:
  PulseStream(const PulseLibrary& pulse, void* stream) : pulse_(pulse), stream_(stream) {}

  const PulseLibrary& pulse_;
  void* stream_;  // the pa_simple
};

}  // namespace korvane
