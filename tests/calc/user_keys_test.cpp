// ASN and the USER keyboard: assignments, defaults, and running them.
#include <gtest/gtest.h>

#include <fstream>

#include "machine/user_keys.h"
#include "support/headless.h"

namespace korvane {
namespace {

using testing::run_keys;

TEST(Asn, AssignsTheUnshiftedPosition) {
  auto run = run_keys("{F10}k{F9}SIN{Enter}c");
  const UserKeyRecord& key = run.calc->user_keys[2];  // the C key
  EXPECT_EQ(key.name, "SIN");
  EXPECT_EQ(key.shifted_name,
            "X\x18"
            "2");
  EXPECT_EQ(run.st().keyboard_mode, KeyboardMode::Calc);  // the keyboard returns to its mode
}

TEST(Asn, ShiftFirstAssignsTheShiftedPosition) {
  auto run = run_keys("{F10}k{F9}COS{Enter}{F10}a");
  EXPECT_EQ(run.calc->user_keys[0].shifted_name, "COS");
  EXPECT_EQ(run.calc->user_keys[0].name, "\xE4+");
}

TEST(Asn, AnEmptyNameRestoresTheDefault) {
  auto run = run_keys("{F10}k{F9}SIN{Enter}c{F10}k{F9}{Enter}c");
  EXPECT_EQ(run.calc->user_keys[2].name, "SQRT");
}

TEST(Asn, AnUnknownKeyIsNonexistent) {
  auto run = run_keys("{F10}k{F9}SIN{Enter}!{BSpace}");
  EXPECT_EQ(run.st().message_text, "NONEXISTENT! ");
}

TEST(UserKeys, AnEmptyAssignmentIsNonexistent) {
  auto run = run_keys("{F8}r{BSpace}");
  EXPECT_EQ(run.st().message_text, "NONEXISTENT! ");
}

TEST(Asn, TheUserFaceShowsTheNewName) {
  auto run = run_keys("{F10}k{F9}SIN{Enter}c{F8}");
  EXPECT_EQ(run.text(8, 51, 12), "c = SIN     ");
}

// The program directory of the test's start directory gets a program with
// the local labels A and b.
void write_user_labels_program() {
  std::ofstream("PGM/USRLBL.PGM", std::ios::binary)
      << "LUSRLBL\r\nN1\r\nSRTN\r\nMA\r\nN7\r\nSRTN\r\nMb\r\nN8\r\nSEND\r\n";
}

TEST(UserKeys, TopKeysRunTheProgramsLocalLabels) {
  write_user_labels_program();
  struct Case {
    const char* keys;
    double x;
  } cases[] = {
      {"k{F9}USRLBL{Enter}{F8}a", 7},       // A
      {"k{F9}USRLBL{Enter}{F8}{F10}b", 8},  // shifted: b
      {"k{F9}USRLBL{Enter}{F8}c", 1},       // no label C: the key's own SQRT
  };
  for (const auto& c : cases) {
    auto run = run_keys(c.keys);
    EXPECT_EQ(run.x(), c.x) << c.keys;
    EXPECT_EQ(run.st().keyboard_mode, KeyboardMode::User) << c.keys;
  }
}

}  // namespace
}  // namespace korvane
