// A bracketed paste gathered into one event, and what makes it refused.
#include "console/paste_collector.h"

#include <gtest/gtest.h>

#include <string>

namespace korvane {
namespace {

using namespace std::chrono_literals;
using Clock = PasteCollector::Clock;

// Ends the paste at t and hands out its event once the tail has been quiet.
InputEvent end_quietly(PasteCollector& p, Clock::time_point t) {
  p.end(t);
  EXPECT_FALSE(p.expire(t + PasteCollector::TAIL_LIMIT - 1ms));
  std::optional<InputEvent> e = p.expire(t + PasteCollector::TAIL_LIMIT);
  EXPECT_TRUE(e);
  return e.value_or(InputEvent::paste("", true));
}

TEST(PasteCollectorTest, TextBetweenTheMarkersIsOneEventInUtf8) {
  PasteCollector p;
  auto t = Clock::now();
  p.begin(t);
  for (char32_t ch : std::u32string(U"1,5 é€\r\n")) p.add_char(ch, t);
  InputEvent e = end_quietly(p, t);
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
  InputEvent big = end_quietly(p, t);
  EXPECT_TRUE(big.refused);
  EXPECT_EQ(big.text, "");
  p.begin(t);
  for (size_t i = 0; i < PASTE_LIMIT; ++i) p.add_char('7', t);
  EXPECT_FALSE(end_quietly(p, t).refused);  // exactly the limit is taken

  p.begin(t);
  p.add_char('1', t);
  p.add_char(0x1B, t);  // an escape sequence smuggled in
  p.add_char('[', t);
  EXPECT_TRUE(end_quietly(p, t).refused);
  p.begin(t);
  p.add_key(t);  // something the terminal decoded as a key
  EXPECT_TRUE(end_quietly(p, t).refused);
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

// A pasted text holding a copy of the end marker: what follows it comes on
// the heels of the marker and must not arrive as keys. The paste is refused
// and everything up to a quiet tail is swallowed, markers included.
TEST(PasteCollectorTest, InputOnTheHeelsOfTheEndMarkerIsSwallowedWithThePaste) {
  auto t = Clock::now();
  PasteCollector p;
  p.begin(t);
  p.add_char('7', t);
  p.end(t);
  p.add_char('9', t + 1ms);
  p.add_key(t + 2ms);
  p.begin(t + 3ms);  // a start marker inside the tail starts nothing new
  p.add_char('8', t + 3ms);
  p.end(t + 4ms);
  p.end(t + 5ms);
  EXPECT_TRUE(p.active());
  EXPECT_FALSE(p.expire(t + 5ms + PasteCollector::TAIL_LIMIT - 1ms));
  auto e = p.expire(t + 5ms + PasteCollector::TAIL_LIMIT);
  ASSERT_TRUE(e);
  EXPECT_TRUE(e->refused);
  EXPECT_EQ(e->text, "");
  EXPECT_FALSE(p.active());
  // The next paste, after the quiet tail, is a paste of its own.
  p.begin(t + 1s);
  p.add_char('3', t + 1s);
  EXPECT_EQ(end_quietly(p, t + 1s).text, "3");
}

}  // namespace
}  // namespace korvane
