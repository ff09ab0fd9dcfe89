// The face in each keyboard mode against golden pictures: the frame, the key
// legends and the annunciators, cell for cell. Set KORVANE_REGEN_GOLDEN=1 to
// write the pictures anew from the current drawing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "screen/face.h"
#include "support/headless.h"
#include "text/cp437.h"

namespace korvane {
namespace {

// The face's 24 rows (columns 49 to 79) as UTF-8, and each cell's attribute as
// two hexadecimal digits.
std::string face_picture(const testing::Run& run) {
  std::string out;
  for (int r = 0; r < 24; ++r) {
    for (int col = 49; col < 80; ++col) append_utf8(out, cp437_to_unicode(run.screen().at(r, col).ch));
    out += '\n';
  }
  static constexpr char hex[] = "0123456789abcdef";
  for (int r = 0; r < 24; ++r) {
    for (int col = 49; col < 80; ++col) {
      uint8_t a = run.screen().at(r, col).attr;
      out += hex[a >> 4];
      out += hex[a & 15];
    }
    out += '\n';
  }
  return out;
}

struct FaceCase {
  const char* name;
  const char* keys;
};

TEST(FaceGolden, EachKeyboardModeMatchesItsPicture) {
  const FaceCase cases[] = {
      {"calc", ""}, {"calc_shifted", "{F10}"}, {"alpha", "{F9}"}, {"alpha_shifted", "{F9}{F10}"}, {"user", "{F8}"},
  };
  bool regen = std::getenv("KORVANE_REGEN_GOLDEN") != nullptr;
  for (const auto& c : cases) {
    auto run = testing::run_keys(c.keys);
    std::string picture = face_picture(run);
    std::string path = std::string(KORVANE_TEST_DATA) + "/face/" + c.name + ".txt";
    if (regen) {
      std::ofstream(path, std::ios::binary) << picture;
      continue;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "missing golden picture " << path;
    std::stringstream expected;
    expected << in.rdbuf();
    EXPECT_EQ(picture, expected.str()) << c.name;
  }
}

// Every legend row covers the 30 cells up to the right border once its key
// letter marks are taken out.
TEST(FaceLegends, EachTextCoversThirtyCells) {
  for (int row = 6; row <= 20; row += 2) {
    for (auto mode : {KeyboardMode::Calc, KeyboardMode::CalcShifted, KeyboardMode::Alpha, KeyboardMode::AlphaShifted}) {
      std::string_view text = key_legend(row, mode);
      size_t cells = 0;
      for (char ch : text) cells += ch == '\x01' ? 0 : 1;
      EXPECT_EQ(cells, 30u) << "row " << row << " mode " << static_cast<int>(mode);
    }
  }
}

TEST(FaceLegends, KeyLettersTakeTheCharacterColour) {
  auto run = testing::run_keys("");
  const auto& colours = run.calc->colours;
  EXPECT_EQ(run.screen().at(6, 49).ch, 'A');
  EXPECT_EQ(run.screen().at(6, 49).attr, colours[Role::CalculatorCharacters]);
  EXPECT_EQ(run.screen().at(6, 52).ch, 0xE4);  // the Sigma of Σ+
  EXPECT_EQ(run.screen().at(6, 52).attr, colours[Role::CalculatorKeys]);
  EXPECT_EQ(run.screen().at(14, 57).ch, 0xB3);  // a separator in the border colour
  EXPECT_EQ(run.screen().at(14, 57).attr, colours[Role::CalculatorBorder]);
}

TEST(FaceHighlight, APressedKeyStaysLitUntilTheNextPass) {
  auto run = testing::run_keys("o");  // CHS, key 42 at (12, 63)
  uint8_t high = run.calc->colours.highattr;
  EXPECT_EQ(run.screen().at(12, 63).attr, high);
  run.keys("{F9}");
  EXPECT_EQ(run.screen().at(12, 63).attr, run.calc->colours[Role::CalculatorKeys]);
}

TEST(FaceHighlight, KeysTakenByNumberEntryLightUp) {
  struct Case {
    const char* keys;
    int row, col;
  } cases[] = {{"7", 14, 59}, {"1.", 20, 66}, {"1p", 12, 69}, {"1o", 12, 63}, {"{F2}a", 6, 51}};
  for (const auto& c : cases) {
    auto run = testing::run_keys(c.keys);
    EXPECT_EQ(run.screen().at(c.row, c.col).attr, run.calc->colours.highattr) << c.keys;
  }
}

TEST(FaceHighlight, UserModeLeavesTheFaceColours) {
  auto run = testing::run_keys("{F8}o");
  EXPECT_NE(run.screen().at(12, 63).attr, run.calc->colours.highattr);
}

TEST(FaceAnnunciators, AngleAndBaseTexts) {
  struct Case {
    bool f42, f43;
    const char* text;
  } cases[] = {{false, false, " Deg  "}, {false, true, " Rad  "}, {true, false, "Grads "}, {true, true, "Grads "}};
  for (const auto& c : cases) {
    auto run = testing::run_keys("");
    run.calc->st.flags[flag::GRAD] = c.f42;
    run.calc->st.flags[flag::RAD] = c.f43;
    show_angle_annunciator(*run.calc);
    EXPECT_EQ(run.text(4, 66, 6), c.text);
  }
}

}  // namespace
}  // namespace korvane
