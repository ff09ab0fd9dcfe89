// A bracketed paste gathered into one event, and what makes it refused.
#include "screen/console/paste_collector.h"

#include <gtest/gtest.h>

#include <string>

namespace korvane {
namespace {

using namespace std::chrono_literals;
using Clock = PasteCollector::Clock;

TEST(PasteCollectorTest, TextBetweenTheMarkersIsOneEventInUtf8) {
  PasteCollector p;
  auto t = Clock::now();
  p.begin(t);
  for (char32_t ch : std::u32string(U"1,5 é€\r\n")) p.add_char(ch, t);
  InputEvent e = p.end();
  EXPECT_EQ(e.kind, InputEvent::Kind::Paste);
  EXPECT_FALSE(e.refused);
  EXPECT_EQ(e.text, "1,5 \xC3\xA9\xE2\x82\xAC\r\n");
  EXPECT_FALSE(p.active());
}

TEST(PasteCollectorTest, TooLongOrHoldingKeysOrEscapesIsRefusedWhole) {
  auto t = Clock::now();
  PasteCollector p;
  p.begin(t);
  for (size_t i = 0; i < 1'000'000; ++i) p.add_char('7', t);  // a megabyte: memory stays flat
  InputEvent big = p.end();
  EXPECT_TRUE(big.refused);
  EXPECT_EQ(big.text, "");
  p.begin(t);
  for (size_t i = 0; i < PASTE_LIMIT; ++i) p.add_char('7', t);
  EXPECT_FALSE(p.end().refused);  // exactly the limit is taken

  p.begin(t);
  p.add_char('1', t);
  p.add_char(0x1B, t);  // an escape sequence smuggled in
  p.add_char('[', t);
  EXPECT_TRUE(p.end().refused);
  p.begin(t);
  p.add_key(t);  // something the terminal decoded as a key
  EXPECT_TRUE(p.end().refused);
}

TEST(PasteCollectorTest, APasteWhoseEndNeverComesEndsRefusedAfterAQuietSecond) {
  auto t = Clock::now();
  PasteCollector p;
  p.begin(t);
  p.add_char('4', t + 500ms);
  EXPECT_EQ(p.deadline(), t + 500ms + PasteCollector::QUIET_LIMIT);
  EXPECT_FALSE(p.expire(t + 1400ms));
  auto e = p.expire(t + 1600ms);
  ASSERT_TRUE(e);
  EXPECT_TRUE(e->refused);
  EXPECT_FALSE(p.active());
  EXPECT_FALSE(p.deadline());
}

}  // namespace
}  // namespace korvane
