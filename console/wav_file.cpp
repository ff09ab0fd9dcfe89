// The WAV container: the RIFF header, then the samples as they come.
#include "console/wav_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <limits>

#include "console/tone_wave.h"

namespace korvane {
namespace {

constexpr size_t HEADER_BYTES = 44;
constexpr int BYTES_PER_SAMPLE = 2;
// The RIFF sizes are 32 bits wide; a file stops growing before they overflow.
constexpr uint64_t MAX_DATA_BYTES = std::numeric_limits<uint32_t>::max() - HEADER_BYTES;

void put16(uint8_t* at, uint16_t v) { at[0] = v & 0xFF, at[1] = v >> 8; }
void put32(uint8_t* at, uint32_t v) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(v >> (8 * i));
}

std::array<uint8_t, HEADER_BYTES> header(uint32_t data_bytes) {
  std::array<uint8_t, HEADER_BYTES> h{};
  std::memcpy(&h[0], "RIFF", 4);
  put32(&h[4], static_cast<uint32_t>(HEADER_BYTES - 8 + data_bytes));
  std::memcpy(&h[8], "WAVEfmt ", 8);
  put32(&h[16], 16);  // the size of the format chunk
  put16(&h[20], 1);   // PCM
  put16(&h[22], 1);   // mono
  put32(&h[24], TONE_SAMPLE_RATE);
  put32(&h[28], TONE_SAMPLE_RATE * BYTES_PER_SAMPLE);
  put16(&h[32], BYTES_PER_SAMPLE);
  put16(&h[34], 16);
  std::memcpy(&h[36], "data", 4);
  put32(&h[40], data_bytes);
  return h;
}

}  // namespace

std::unique_ptr<WavFile> WavFile::create(const std::string& name, const std::string& location, std::string* error) {
  auto refuse = [&](const std::string& why) {
    *error = "cannot write the WAV file " + name + ": " + why;
    return nullptr;
  };
  if (location.empty()) return refuse("no file named");
  // Not truncated on open, and no wait for a FIFO's reader: only a regular
  // file is emptied and written.
  int fd = ::open(location.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
  // ENXIO: a FIFO that no program reads.
  if (fd < 0) return refuse(errno == ENXIO ? "not a regular file" : std::strerror(errno));
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return refuse("not a regular file");
  }
  if (ftruncate(fd, 0) != 0 || fcntl(fd, F_SETFL, 0) != 0) {
    int e = errno;
    ::close(fd);
    return refuse(std::strerror(e));
  }
  std::unique_ptr<WavFile> wav(new WavFile(fd, name));
  if (!wav->write_header()) return refuse(wav->error_);
  return wav;
}

WavFile::~WavFile() { ::close(fd_); }

bool WavFile::fail(const std::string& why) {
  if (error_.empty()) error_ = why;
  return false;
}

bool WavFile::write_all(const void* bytes, size_t size) {
  const auto* at = static_cast<const uint8_t*>(bytes);
  while (size > 0) {
    ssize_t n = ::write(fd_, at, size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail(std::strerror(errno));
    if (n == 0) return fail("nothing written");
    at += n, size -= static_cast<size_t>(n);
  }
  return true;
}

bool WavFile::write_header() {
  auto h = header(data_bytes_);
  if (::pwrite(fd_, h.data(), h.size(), 0) == static_cast<ssize_t>(h.size())) {
    // pwrite leaves the offset alone: the first tone goes after the header.
    if (data_bytes_ == 0 && ::lseek(fd_, HEADER_BYTES, SEEK_SET) < 0) return fail(std::strerror(errno));
    return true;
  }
  return fail(std::strerror(errno));
}

void WavFile::append_tone(int frequency, int ticks) {
  if (!error_.empty()) return;
  uint64_t bytes = static_cast<uint64_t>(tone_sample_count(ticks)) * BYTES_PER_SAMPLE;
  if (bytes == 0) return;
  if (data_bytes_ + bytes > MAX_DATA_BYTES) {
    fail("the file has reached the 4 GiB a WAV file can hold");
    return;
  }
  ToneWave wave(frequency, ticks);
  std::array<int16_t, 4096> block;
  std::array<uint8_t, sizeof(block)> little_endian;
  while (size_t n = wave.next(block)) {
    for (size_t i = 0; i < n; ++i) put16(&little_endian[2 * i], static_cast<uint16_t>(block[i]));
    if (!write_all(little_endian.data(), 2 * n)) return;
    data_bytes_ += static_cast<uint32_t>(2 * n);
  }
  write_header();
}

}  // namespace korvane
