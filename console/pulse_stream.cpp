// libpulse-simple through dlopen: the library's own header gives the types
// and the functions' signatures; the addresses come from dlsym.
#include "console/pulse_stream.h"

#include <dlfcn.h>
#include <pulse/error.h>
#include <pulse/simple.h>

#include <array>

#include "console/tone_wave.h"

namespace korvane {

struct PulseLibrary {
  decltype(&pa_simple_new) simple_new = nullptr;
  decltype(&pa_simple_write) simple_write = nullptr;
  decltype(&pa_simple_drain) simple_drain = nullptr;
  decltype(&pa_simple_free) simple_free = nullptr;
  decltype(&pa_strerror) strerror = nullptr;
};

namespace {

// The run-time library's name (the unversioned .so comes with the headers'
// package, which a user's machine need not have).
constexpr const char* PULSE_SIMPLE_LIBRARY = "libpulse-simple.so.0";

// The server starts playing once this much is queued and keeps at most
// about this much ahead of what sounds, so a tone is heard when it is asked
// for; the shortest tone (one tick, 55 ms) is longer than either.
constexpr uint32_t AHEAD_BYTES = TONE_SAMPLE_RATE * sizeof(int16_t) * 30 / 1000;
constexpr uint32_t START_BYTES = TONE_SAMPLE_RATE * sizeof(int16_t) * 10 / 1000;

template <typename F>
bool bind(void* handle, const char* name, F& out) {
  out = reinterpret_cast<F>(dlsym(handle, name));
  return out != nullptr;
}

// Loaded at the first connection and kept for the rest of the process;
// nullptr, with the reason in *why, when it cannot be.
const PulseLibrary* pulse_library(std::string* why) {
  static PulseLibrary library;
  static bool loaded = false;
  static std::string failure;
  if (!loaded && failure.empty()) {
    void* handle = dlopen(PULSE_SIMPLE_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      const char* reason = dlerror();
      failure = reason ? reason : PULSE_SIMPLE_LIBRARY;
    } else if (bind(handle, "pa_simple_new", library.simple_new) &&
               bind(handle, "pa_simple_write", library.simple_write) &&
               bind(handle, "pa_simple_drain", library.simple_drain) &&
               bind(handle, "pa_simple_free", library.simple_free) && bind(handle, "pa_strerror", library.strerror)) {
      loaded = true;
    } else {
      failure = std::string(PULSE_SIMPLE_LIBRARY) + " lacks the functions of its interface";
      dlclose(handle);
    }
  }
  if (!loaded) *why = failure;
  return loaded ? &library : nullptr;
}

}  // namespace

std::unique_ptr<PulseStream> PulseStream::connect(std::string* why) {
  const PulseLibrary* pulse = pulse_library(why);
  if (!pulse) return nullptr;
  pa_sample_spec spec{};
  spec.format = PA_SAMPLE_S16NE;
  spec.rate = TONE_SAMPLE_RATE;
  spec.channels = 1;
  pa_buffer_attr buffer{};
  buffer.maxlength = static_cast<uint32_t>(-1);
  buffer.tlength = AHEAD_BYTES;
  buffer.prebuf = START_BYTES;
  buffer.minreq = static_cast<uint32_t>(-1);
  buffer.fragsize = static_cast<uint32_t>(-1);
  int error = 0;
  pa_simple* stream =
      pulse->simple_new(nullptr, "korvane", PA_STREAM_PLAYBACK, nullptr, "tones", &spec, nullptr, &buffer, &error);
  if (!stream) {
    *why = pulse->strerror(error);
    return nullptr;
  }
  return std::unique_ptr<PulseStream>(new PulseStream(*pulse, stream));
}

PulseStream::~PulseStream() {
  auto* stream = static_cast<pa_simple*>(stream_);
  int error = 0;
  pulse_.simple_drain(stream, &error);
  pulse_.simple_free(stream);
}

bool PulseStream::play(int frequency, int ticks) {
  auto* stream = static_cast<pa_simple*>(stream_);
  ToneWave wave(frequency, ticks);
  std::array<int16_t, 2048> block;
  int error = 0;
  while (size_t n = wave.next(block)) {
    if (pulse_.simple_write(stream, block.data(), n * sizeof(int16_t), &error) < 0) return false;
  }
  return true;
}

}  // namespace korvane
