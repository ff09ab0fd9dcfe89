// KORVANE_SOUND read, and each tone sent where it chose.
#include "console/sound.h"

#include <string_view>

namespace korvane {
namespace {

// Turns the setting's text into a Sound whose mode stays fixed, then routes each tone by that
// mode. The result of play tells the caller whether to ring the bell itself. In server mode the
// first tone opens the connection, later tones reuse it, and one failure moves the rest of the run
// to the bell.
constexpr std::string_view WAV_PREFIX = "wav:";

struct NamedMode {
  std::string_view name;
  SoundMode mode;
};
constexpr NamedMode NAMED_MODES[] = {
    {"server", SoundMode::Server},
    {"bell", SoundMode::Bell},
    {"off", SoundMode::Off},
};

// Where a path named from directory lies.
std::string relative_to(const std::string& directory, const std::string& path) {
  // An empty path stays empty, so the directory itself is not taken for the file.
  if (directory.empty() || path.empty() || path.front() == '/') return path;
  // Both "out" and "out/" with "a.wav" give "out/a.wav".
  return directory.back() == '/' ? directory + path : directory + "/" + path;
}

}  // namespace

std::unique_ptr<Sound> Sound::from_setting(const char* value, const std::string& directory, std::string* error) {
  std::string_view text = value ? value : "";
  if (text.empty()) return std::make_unique<Sound>(SoundMode::Server, nullptr);
  for (const NamedMode& named : NAMED_MODES) {
    if (text == named.name) return std::make_unique<Sound>(named.mode, nullptr);
  }
  // Names must match whole, but this matches a prefix: "wav:" alone passes an empty path on to
  // WavFile::create.
  if (text.starts_with(WAV_PREFIX)) {
    std::string path(text.substr(WAV_PREFIX.size()));
    std::string why;
    std::unique_ptr<WavFile> wav = WavFile::create(path, relative_to(directory, path), &why);
    if (!wav) {
      *error = "KORVANE_SOUND: " + why;
      return nullptr;
    }
    return std::make_unique<Sound>(SoundMode::Wav, std::move(wav));
  }
  *error = "KORVANE_SOUND=" + std::string(text) + " is none of server, bell, off or wav:FILE";
  return nullptr;
}

bool Sound::play(int frequency, int ticks) {
  switch (mode_) {
    case SoundMode::Bell: return true;
    case SoundMode::Off: return false;
    // False although nothing sounds: the tone goes to the file, and the bell must stay quiet.
    case SoundMode::Wav: record(frequency, ticks); return false;
    case SoundMode::Server: break;
  }
  if (server_failed_) return true;
  std::string why;
  if (!server_) server_ = PulseStream::connect(&why);
  if (server_ && server_->play(frequency, ticks)) return false;
  // Once the server is unreachable every later tone rings the bell at once,
  // instead of waiting for a server that has gone away.
  server_failed_ = true;
  // Runs the stream's destructor now if a connected stream failed; does nothing if connecting
  // failed.
  server_.reset();
  return true;
}

void Sound::record(int frequency, int ticks) {
  if (wav_) wav_->append_tone(frequency, ticks);
}

// Also empty when the mode has no WAV file.
std::string Sound::wav_error() const {
  if (!wav_ || wav_->error().empty()) return {};
  return "the WAV file " + wav_->path() + " stops short of the run's tones: " + wav_->error();
}

}  // namespace korvane
