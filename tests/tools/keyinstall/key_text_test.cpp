// The readable form of key sequences and the extended key names.
#include "tools/keyinstall/key_text.h"

#include <gtest/gtest.h>

namespace korvane::keyinstall {
namespace {

// Checks how key bytes turn into readable text, using a table of sequences, and then samples the
// names of extended keys by code. A zero byte followed by another forms an extended key whose
// second byte indexes KEY_NAMES; a zero at the end stands alone as <Null>.
struct KeyTextCase {
  KeySequence keys;
  std::string text;
};

class KeyTextTest : public ::testing::TestWithParam<KeyTextCase> {};

TEST_P(KeyTextTest, ShowsSequence) { EXPECT_EQ(key_text(GetParam().keys), GetParam().text); }

INSTANTIATE_TEST_SUITE_P(
    Sequences, KeyTextTest,
    ::testing::Values(KeyTextCase{{}, ""}, KeyTextCase{{0, 59}, "<F1>"}, KeyTextCase{{11, 66}, "<CtrlK>B"},
                      KeyTextCase{{65, 0}, "A<Null>"}, KeyTextCase{{0}, "<Null>"}, KeyTextCase{{27}, "<Esc>"},
                      KeyTextCase{{127}, "<CtrlBks>"}, KeyTextCase{{1, 26, 31}, "<CtrlA><CtrlZ><Ctrl_>"},
                      KeyTextCase{{0, 0, 0, 3}, "<?><Ctrl@>"},
                      KeyTextCase{{0, 41, 0, 179, 0, 120}, "<Alt`><Ctrl`><Alt1>"}, KeyTextCase{{0, 200}, "<?>"},
                      KeyTextCase{{'1', ' ', 0xB0}, "1 \xB0"}, KeyTextCase{{0, 59, 0}, "<F1><Null>"}));

TEST(KeyNamesTest, NamesEveryGroupAndMarksTheGaps) {
  EXPECT_EQ(KEY_NAMES[1], "AltEsc");
  EXPECT_EQ(KEY_NAMES[16], "AltQ");
  EXPECT_EQ(KEY_NAMES[25], "AltP");
  EXPECT_EQ(KEY_NAMES[40], "Alt'");
  EXPECT_EQ(KEY_NAMES[52], "Alt.");
  EXPECT_EQ(KEY_NAMES[68], "F10");
  EXPECT_EQ(KEY_NAMES[93], "ShiftF10");
  EXPECT_EQ(KEY_NAMES[103], "CtrlF10");
  EXPECT_EQ(KEY_NAMES[113], "AltF10");
  EXPECT_EQ(KEY_NAMES[129], "Alt0");
  EXPECT_EQ(KEY_NAMES[193], "Ctrl9");
  // Codes without a name still need an entry, up to 255, because the second byte of a pair can
  // have any value.
  for (int gap : {0, 2, 27, 29, 42, 43, 53, 58, 133, 140, 149, 150, 154, 158, 164, 166, 176, 182, 183, 194, 255}) {
    EXPECT_EQ(KEY_NAMES[gap], "?") << gap;
  }
}

}  // namespace
}  // namespace korvane::keyinstall
