// Tones as sound: the WAV file a run writes, measured against the tone table;
// the KORVANE_SOUND values; the bell where no sound server answers.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "console/sound.h"
#include "console/wav_file.h"
#include "support/file_size_limit.h"
#include "support/headless.h"
#include "support/tone_analysis.h"

namespace korvane {
namespace {

using testing::read_wav;
using Tones = std::vector<std::pair<int, int>>;

std::string xeq(std::string_view name) { return "k{F9}" + std::string(name) + "{Enter}"; }

// A calculator whose console writes its tones into path, then runs keys.
testing::Run run_into_wav(const std::string& path, const std::string& keys) {
  testing::Run run = testing::run_keys("");
  std::string error;
  std::unique_ptr<Sound> sound = Sound::from_setting(("wav:" + path).c_str(), "", &error);
  EXPECT_TRUE(sound) << error;
  run.console->set_sound(std::move(sound));
  run.keys(keys);
  return run;
}

std::string scratch(const char* name) { return (std::filesystem::current_path() / name).string(); }

TEST(SoundWav, EachToneAtItsFrequencyForItsTicks) {
  // BEEP, TONE 0 to 9, TONE IND 05 (R05 holds 7, R07 holds 3: entry 3), then
  // a 27th digit, which the error tone refuses.
  std::string keys = "3l07 7l05{F10}4";
  for (char digit = '0'; digit <= '9'; ++digit) keys += xeq("TONE") + digit;
  keys += xeq("TONE") + "{F10}05" + std::string(27, '1');
  const Tones expected = {{525, 6}, {394, 6}, {788, 6}, {629, 6}, {175, 6}, {197, 6},  {225, 6}, {263, 6},
                          {315, 6}, {394, 6}, {525, 6}, {629, 6}, {788, 6}, {1051, 6}, {263, 6}, {475, 4}};
  std::string path = scratch("tones.wav");
  testing::Run run = run_into_wav(path, keys);
  EXPECT_EQ(run.console->tones(), expected);
  EXPECT_EQ(run.console->sound().wav_error(), "");

  auto wav = read_wav(path);
  ASSERT_TRUE(wav);
  EXPECT_EQ(wav->rate, 44100);
  EXPECT_EQ(wav->channels, 1);
  EXPECT_EQ(wav->bits, 16);
  EXPECT_EQ(wav->data_size, std::filesystem::file_size(path) - 44);
  EXPECT_EQ(wav->riff_size, wav->data_size + 36);

  // The tones follow each other with nothing between them.
  std::vector<testing::MeasuredTone> heard = testing::measure_tones(wav->samples, wav->rate);
  ASSERT_EQ(heard.size(), expected.size());
  EXPECT_NEAR(heard.front().start, 0, 0.001);
  EXPECT_NEAR(heard.back().end, wav->samples.size() / 44100.0, 0.001);
  for (size_t i = 0; i < expected.size(); ++i) {
    auto [frequency, ticks] = expected[i];
    EXPECT_NEAR(heard[i].frequency, frequency, frequency * 0.01) << "tone " << i;
    EXPECT_NEAR(heard[i].seconds(), ticks / 18.2, 0.005) << "tone " << i;
  }
}

TEST(SoundWav, SilentRunsWriteNoSamples) {
  // Flag 26 clear: BEEP and TONE sound nothing.
  std::string quiet = scratch("quiet.wav");
  testing::Run run = run_into_wav(quiet, xeq("CF") + "26{F10}4" + xeq("TONE") + "5");
  EXPECT_TRUE(run.console->tones().empty());
  auto wav = read_wav(quiet);
  ASSERT_TRUE(wav);
  EXPECT_EQ(wav->data_size, 0u);
  EXPECT_EQ(std::filesystem::file_size(quiet), 44u);

  // A tone of no ticks (or fewer) writes nothing and lets no time pass.
  std::string none = scratch("none.wav");
  testing::Run direct = run_into_wav(none, "");
  uint32_t before = direct.console->ticks();
  direct.console->tone(525, 0);
  direct.console->tone(525, -3);
  EXPECT_EQ(direct.console->ticks(), before);
  EXPECT_EQ(std::filesystem::file_size(none), 44u);
}

TEST(SoundWav, TheHeaderCountsEveryToneWrittenSoFar) {
  // A run killed after any tone leaves a file whose header says how much it holds.
  std::string path = scratch("growing.wav");
  std::string error;
  std::unique_ptr<WavFile> file = WavFile::create(path, path, &error);
  ASSERT_TRUE(file) << error;
  const Tones tones = {{475, 4}, {1051, 6}, {175, 1}};
  size_t samples = 0;
  for (auto [frequency, ticks] : tones) {
    file->append_tone(frequency, ticks);
    auto wav = read_wav(path);
    ASSERT_TRUE(wav);
    samples = wav->samples.size();
    EXPECT_EQ(wav->data_size, std::filesystem::file_size(path) - 44);
    EXPECT_NEAR(testing::measure_tones(wav->samples, wav->rate).back().frequency, frequency, frequency * 0.01);
  }
  EXPECT_NEAR(samples / 44100.0, (4 + 6 + 1) / 18.2, 0.005);
}

TEST(SoundWav, AWriteThatFailsStopsTheFileAtItsLastWholeTone) {
  std::string path = scratch("full.wav");
  std::string error;
  std::unique_ptr<Sound> sound = Sound::from_setting(("wav:" + path).c_str(), "", &error);
  ASSERT_TRUE(sound) << error;
  {
    // Room for the header and one tone of six ticks, not for a second.
    testing::FileSizeLimit disk(44 + 2 * 14533 + 1000);
    for (int i = 0; i < 3; ++i) sound->record(525, 6);
  }
  sound->record(394, 6);  // after a failure nothing more is written
  EXPECT_NE(sound->wav_error().find("stops short of the run's tones: File too large"), std::string::npos)
      << sound->wav_error();
  auto wav = read_wav(path);
  ASSERT_TRUE(wav);
  std::vector<testing::MeasuredTone> heard = testing::measure_tones(wav->samples, wav->rate);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_NEAR(heard[0].seconds(), 6 / 18.2, 0.005);
}

TEST(SoundSetting, Values) {
  std::filesystem::create_directory("a-directory");
  mkfifo("a-fifo", 0600);
  struct Case {
    const char* value;
    SoundMode mode;
    const char* error;  // empty: accepted
  } cases[] = {
      {nullptr, SoundMode::Server, ""},
      {"", SoundMode::Server, ""},
      {"server", SoundMode::Server, ""},
      {"bell", SoundMode::Bell, ""},
      {"off", SoundMode::Off, ""},
      {"wav:setting.wav", SoundMode::Wav, ""},
      {"loud", {}, "KORVANE_SOUND=loud is none of server, bell, off or wav:FILE"},
      {"Bell", {}, "is none of"},
      {"wav:", {}, "cannot write the WAV file : no file named"},
      {"wav:a-directory", {}, "cannot write the WAV file a-directory: Is a directory"},
      {"wav:no-such-folder/x.wav", {}, "no-such-folder/x.wav: No such file or directory"},
      // Neither waits for a reader nor writes into a device.
      {"wav:a-fifo", {}, "a-fifo: not a regular file"},
      {"wav:/dev/null", {}, "/dev/null: not a regular file"},
  };
  for (const Case& c : cases) {
    std::string error;
    std::unique_ptr<Sound> sound = Sound::from_setting(c.value, "", &error);
    std::string label = c.value ? c.value : "(unset)";
    if (*c.error == 0) {
      ASSERT_TRUE(sound) << label << ": " << error;
      EXPECT_EQ(sound->mode(), c.mode) << label;
    } else {
      EXPECT_FALSE(sound) << label;
      EXPECT_NE(error.find(c.error), std::string::npos) << label << ": " << error;
    }
  }
  EXPECT_EQ(std::filesystem::file_size("setting.wav"), 44u);

  // A relative path is taken from the directory korvane started in, and
  // messages name it as it was written.
  // (PGM is a folder here, not in a-directory.)
  std::string error;
  EXPECT_TRUE(Sound::from_setting("wav:PGM", "a-directory", &error)) << error;
  EXPECT_EQ(std::filesystem::file_size("a-directory/PGM"), 44u);
  EXPECT_FALSE(Sound::from_setting("wav:missing/x.wav", "a-directory", &error));
  EXPECT_EQ(error, "KORVANE_SOUND: cannot write the WAV file missing/x.wav: No such file or directory");
}

TEST(SoundSetting, WhereNoServerAnswersTheBellRings) {
  // A server address with nobody behind it: the tone asks for the bell, and
  // so does the next one, without trying again.
  setenv("PULSE_SERVER", "unix:/nonexistent/korvane-test/native", 1);
  Sound server(SoundMode::Server, nullptr);
  EXPECT_TRUE(server.play(525, 1));
  EXPECT_TRUE(server.play(394, 1));
  unsetenv("PULSE_SERVER");
  // Bell always rings; off and a WAV file never do.
  EXPECT_TRUE(Sound(SoundMode::Bell, nullptr).play(525, 1));
  EXPECT_FALSE(Sound(SoundMode::Off, nullptr).play(525, 1));
  std::string error;
  std::unique_ptr<Sound> wav = Sound::from_setting(("wav:" + scratch("played.wav")).c_str(), "", &error);
  ASSERT_TRUE(wav) << error;
  EXPECT_FALSE(wav->play(525, 1));
  EXPECT_GT(std::filesystem::file_size(scratch("played.wav")), 44u);
}

}  // namespace
}  // namespace korvane
