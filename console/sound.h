// Where the console's tones go, as KORVANE_SOUND chooses: "server" (the
// default: the desktop's sound server, the terminal bell where none answers),
// "bell", "off" (silence; the calculator still waits the tone's time) or
// "wav:FILE" (every tone of the run written into a WAV file).
#pragma once

#include <memory>
#include <string>

#include "console/pulse_stream.h"
#include "console/wav_file.h"

namespace korvane {

enum class SoundMode { Server, Bell, Off, Wav };

class Sound {
 public:
  // The terminal bell, for a console nobody has chosen a sound for.
  Sound() = default;
  Sound(SoundMode mode, std::unique_ptr<WavFile> wav) : mode_(mode), wav_(std::move(wav)) {}

  // From the value of KORVANE_SOUND (null or empty: the default); nullptr,
  // with the message in *error, for a value that means nothing or a WAV file
  // that cannot be written. The WAV file is created here, at the start; a
  // relative path is taken from directory (when not empty).
  static std::unique_ptr<Sound> from_setting(const char* value, const std::string& directory, std::string* error);

  SoundMode mode() const { return mode_; }
  // A tone in a terminal: through the server or into the WAV file, returning
  // once the tone is under way. True when the caller is to ring the terminal
  // bell instead (bell mode, no server, or a server that has gone away).
  bool play(int frequency, int ticks);
  // A tone of a headless run: only a WAV file takes it.
  void record(int frequency, int ticks);
  // Empty, or why the WAV file stopped short of the run's tones.
  std::string wav_error() const;

 private:
  SoundMode mode_ = SoundMode::Bell;
  std::unique_ptr<WavFile> wav_;
  std::unique_ptr<PulseStream> server_;
  bool server_failed_ = false;  // no server answered, or it went away: the bell from now on
};

}  // namespace korvane
