// A WAV file the tones of a run are written into as they sound: 16-bit mono
// PCM at 44,100 Hz, one tone after another with the silence between them left
// out. The header's sizes are brought up to date after every tone, so a run
// that is killed still leaves a file every player reads.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace korvane {

class WavFile {
 public:
  // Creates (or empties) the file at location and writes an empty WAV into
  // it; nullptr, with the reason in *error, for a directory, a device, a FIFO
  // or a place that cannot be written. Messages call it name, as the user
  // wrote it.
  static std::unique_ptr<WavFile> create(const std::string& name, const std::string& location, std::string* error);
  ~WavFile();
  WavFile(const WavFile&) = delete;
  WavFile& operator=(const WavFile&) = delete;

  // Appends a tone. Once a write has failed nothing more is written.
  void append_tone(int frequency, int ticks);
  const std::string& path() const { return path_; }
  // Empty, or why the file stopped short of the run's tones.
  const std::string& error() const { return error_; }

 private:
  WavFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  bool write_all(const void* bytes, size_t size);
  bool write_header();
  // Keeps the first failure's reason; false.
  bool fail(const std::string& why);

  int fd_;
  std::string path_;
  uint32_t data_bytes_ = 0;
  std::string error_;
};

}  // namespace korvane
