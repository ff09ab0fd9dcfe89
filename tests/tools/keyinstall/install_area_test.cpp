// Finding the installation area: marker positions around the read seams,
// areas read from the buffer or the file, and the damaged files.
#include "tools/keyinstall/install_area.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "fixture.h"

namespace korvane::keyinstall {
namespace {

using testing::make_area;
using testing::make_executable;
using testing::standard_keys;

// Checks the search for the installation area, which reads a file buffer by buffer and keeps the
// last 32 bytes of one for the next. Fixture files put the marker at chosen offsets, and a
// ByteSource hands their bytes to locate_install_area. The tests then compare the position and
// bytes found, or the exact error text for damaged files and failing reads.
constexpr size_t MARKER = INSTALL_MARKER.size();
// The second read starts 32 bytes before the end of the first buffer.
constexpr size_t SECOND_BUFFER = SEARCH_BUFFER_SIZE - SEARCH_KEPT_BYTES;
// Each read keeps 32 bytes of the one before, so starts lie SECOND_BUFFER apart and the second
// buffer ends 32 bytes past THIRD_BUFFER.
constexpr size_t THIRD_BUFFER = SECOND_BUFFER + SECOND_BUFFER;

class LocateTest : public ::testing::TestWithParam<size_t> {};

TEST_P(LocateTest, FindsMarkerAndArea) {
  const size_t offset = GetParam();
  const InstallArea area = make_area(standard_keys());
  std::vector<uint8_t> file = make_executable(area, offset, offset + MARKER + AREA_SIZE + 5000);
  MemorySource source(file);
  LocatedArea located = locate_install_area(source, "ZENTO.EXE");
  ASSERT_TRUE(located.found) << located.error;
  // The position is that of the area, the first byte after the marker, not of the marker itself.
  EXPECT_EQ(located.position, offset + MARKER);
  EXPECT_EQ(located.bytes, area);
}

// The marker is 31 bytes, one less than the 32 kept, so one cut by a seam is whole in the next
// buffer: starting 30 bytes before the first buffer's end, it lies at index 2 of the second.
// THIRD_BUFFER + 32 - 10 leaves 10 bytes before the second seam and 21 after.
INSTANTIATE_TEST_SUITE_P(Offsets, LocateTest,
                         ::testing::Values(0, 1, 3000,
                                           SEARCH_BUFFER_SIZE - AREA_SIZE - MARKER,  // area ends with the first buffer
                                           SEARCH_BUFFER_SIZE - AREA_SIZE - MARKER + 1,  // area read from the file
                                           SEARCH_BUFFER_SIZE - MARKER,                  // marker ends the first buffer
                                           SEARCH_BUFFER_SIZE - MARKER + 1,        // straddles: 30 bytes in the first
                                           SEARCH_BUFFER_SIZE - 15,                // straddles in the middle
                                           SEARCH_BUFFER_SIZE - 1,                 // one byte in the first
                                           SEARCH_BUFFER_SIZE,                     // wholly in the second read
                                           THIRD_BUFFER + SEARCH_KEPT_BYTES - 10,  // straddles the second seam
                                           300000));

TEST(LocateAreaTest, TakesTheFirstMarker) {
  InstallArea first = make_area(standard_keys());
  testing::FixtureKeys other = standard_keys();
  other.primary[0] = {0, 59};
  std::vector<uint8_t> file = make_executable(first, 5000, 20000);
  std::vector<uint8_t> second = make_executable(make_area(other), 10000, 20000);
  // The copy starts at 9999 to take the length byte in front of the second marker along with the
  // marker and its area.
  std::copy(second.begin() + 9999, second.begin() + 10000 + MARKER + AREA_SIZE, file.begin() + 9999);
  MemorySource source(file);
  LocatedArea located = locate_install_area(source, "f");
  ASSERT_TRUE(located.found);
  EXPECT_EQ(located.position, 5000 + MARKER);
  EXPECT_EQ(located.bytes, first);
}

TEST(LocateAreaTest, AreaEndingWithTheFileIsRead) {
  InstallArea area = make_area(standard_keys());
  std::vector<uint8_t> file = make_executable(area, 70000, 70000 + MARKER + AREA_SIZE);
  MemorySource source(file);
  EXPECT_TRUE(locate_install_area(source, "f").found);
}

struct DamagedCase {
  const char* what;
  std::vector<uint8_t> file;
  std::string message;
};

std::vector<DamagedCase> damaged_cases() {
  InstallArea area = make_area(standard_keys());
  std::vector<uint8_t> no_marker = make_executable(area, 4000, 8000);
  // This breaks the only full marker. The filler's decoys, which lack the last letter, must not
  // match either.
  no_marker[4000 + 7] = 'X';
  std::vector<uint8_t> marker_only(INSTALL_MARKER.begin(), INSTALL_MARKER.end());
  // 0x2C01 is 0x012C, or 300, with its bytes exchanged, so that case fails if the size word is
  // read in the wrong byte order.
  return {
      {"empty file", {}, "Unable to locate keyboard installation area"},
      {"tiny file", {1, 2, 3}, "Unable to locate keyboard installation area"},
      {"no marker", no_marker, "Unable to locate keyboard installation area"},
      {"marker ends the file", marker_only, "I/O error reading fromZENTO.EXE"},
      {"area cut short in the buffer", make_executable(area, 100, 100 + MARKER + AREA_SIZE - 1),
       "I/O error reading fromZENTO.EXE"},
      {"area cut short after the buffer", make_executable(area, 65000, 65000 + MARKER + 633),
       "I/O error reading fromZENTO.EXE"},
      {"size word 299", make_executable(make_area(standard_keys(), 299), 10, 2000),
       "Command list is wrong size. Binary Editor may be corrupted."},
      {"size word swapped", make_executable(make_area(standard_keys(), 0x2C01), 10, 2000),
       "Command list is wrong size. Binary Editor may be corrupted."},
  };
}

TEST(LocateAreaTest, DamagedFilesGiveTheirMessage) {
  for (const DamagedCase& c : damaged_cases()) {
    MemorySource source(c.file);
    LocatedArea located = locate_install_area(source, "ZENTO.EXE");
    EXPECT_FALSE(located.found) << c.what;
    EXPECT_EQ(located.error, c.message) << c.what;
  }
}

// A source whose reads fail with a given error from some offset on.
class FailingSource : public ByteSource {
 public:
  FailingSource(std::vector<uint8_t> data, uint64_t fail_from, int error)
      : data_(std::move(data)), memory_(data_), fail_from_(fail_from), error_(error) {}
  IoResult read_at(uint64_t offset, std::span<uint8_t> out) override {
    // Only the start of a read counts: one that begins below fail_from_ succeeds even if it runs
    // past it.
    if (offset >= fail_from_) return {0, error_};
    return memory_.read_at(offset, out);
  }

 private:
  // data_ must stay declared before memory_, since members are initialized in declaration order
  // and memory_ is built from data_.
  std::vector<uint8_t> data_;
  MemorySource memory_;
  uint64_t fail_from_;
  int error_;
};

TEST(LocateAreaTest, ReadErrorsAreReported) {
  InstallArea area = make_area(standard_keys());
  // The read at 0 succeeds; the next starts exactly at SECOND_BUFFER and fails with EIO before the
  // marker at 200000 is reached.
  FailingSource search_fails(make_executable(area, 200000, 201000), SECOND_BUFFER, EIO);
  EXPECT_EQ(locate_install_area(search_fails, "Z").error, "I/O error reading fromZ");
  // The area lies beyond the buffer, so it is read on its own.
  size_t offset = SEARCH_BUFFER_SIZE - 100;
  // The marker ends 69 bytes before the buffer does (100 - 31), too few for the area. The search
  // itself succeeds, and the area's own read gets EINVAL, which is reported as a seek error,
  // unlike EIO above.
  FailingSource area_refused(make_executable(area, offset, offset + 2000), offset + MARKER, EINVAL);
  EXPECT_EQ(locate_install_area(area_refused, "Z").error, "Seek error while reading from Z");
}

}  // namespace
}  // namespace korvane::keyinstall
