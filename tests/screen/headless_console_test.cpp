// How the headless console hands out its script: a blocking read takes every
// key, a poll or a timed wait only the keys a {wait N} placed in the meantime.
#include <gtest/gtest.h>

#include "console/headless_console.h"

namespace korvane {
namespace {

HeadlessConsole console_for(std::string_view script) { return HeadlessConsole(parse_key_script(script).items); }

TEST(HeadlessConsole, APollLeavesAPlainKeyForTheNextRead) {
  HeadlessConsole console = console_for("5");
  for (int i = 0; i < 100; ++i) EXPECT_FALSE(console.poll_event());
  auto e = console.wait_event();
  ASSERT_TRUE(e);
  EXPECT_EQ(e->key.ch, '5');
  EXPECT_THROW(console.wait_event(), ScriptFinished);
}

TEST(HeadlessConsole, PollsLetTheTicksOfAWaitPassThenTakeItsKey) {
  HeadlessConsole console = console_for("{wait 3}\\x");
  EXPECT_FALSE(console.poll_event());
  EXPECT_FALSE(console.poll_event());
  EXPECT_FALSE(console.poll_event());
  EXPECT_EQ(console.ticks(), 3u);
  auto e = console.poll_event();
  ASSERT_TRUE(e);
  EXPECT_EQ(e->key.scan, scan::BACKSLASH);
  EXPECT_FALSE(console.poll_event());  // x has no wait before it
  EXPECT_EQ(console.wait_event()->key.ch, 'x');
}

TEST(HeadlessConsole, AnInterruptReachesEveryRead) {
  HeadlessConsole console = console_for("{C-c}");
  auto e = console.poll_event();
  ASSERT_TRUE(e);
  EXPECT_EQ(e->kind, InputEvent::Kind::Interrupt);
}

TEST(HeadlessConsole, ATimedWaitUsesUpItsTimeAndTakesAKeyThatComesInIt) {
  HeadlessConsole console = console_for("{wait 30}a{wait 5}b");
  EXPECT_FALSE(console.wait_event(18));  // 18 of the 30 ticks pass
  EXPECT_EQ(console.ticks(), 18u);
  auto a = console.wait_event(18);  // the other 12 pass, then a is typed
  ASSERT_TRUE(a);
  EXPECT_EQ(a->key.ch, 'a');
  EXPECT_EQ(console.ticks(), 30u);
  auto b = console.wait_event(18);
  ASSERT_TRUE(b);
  EXPECT_EQ(console.ticks(), 35u);
  EXPECT_FALSE(console.wait_event(18));  // the script is over: the time passes
  EXPECT_EQ(console.ticks(), 53u);
}

TEST(HeadlessConsole, LockTogglesChangeTheLockByte) {
  HeadlessConsole console = console_for("{NumLock}{CapsLock}{ScrollLock}{NumLock}k");
  console.wait_event();
  EXPECT_EQ(console.lock_byte(), LOCK_CAPS | LOCK_SCROLL);
}

}  // namespace
}  // namespace korvane

namespace korvane {
namespace {

// Polls until the time-out fires; false when it did not within `polls`.
bool times_out_within(HeadlessConsole& console, int polls) {
  try {
    for (int i = 0; i < polls; ++i) console.poll_event();
  } catch (const ScriptTimedOut&) {
    return true;
  }
  return false;
}

TEST(HeadlessConsole, ATimeOutFiresOnlyWhenItsTimeHasCome) {
  // The clock is looked at on every read.
  for (double seconds : {1e10, 1e300, 3600.0}) {
    HeadlessConsole console({});
    console.set_timeout(seconds);
    EXPECT_FALSE(times_out_within(console, 4096)) << seconds;
  }
  HeadlessConsole console({});
  console.set_timeout(1e-9);
  EXPECT_TRUE(times_out_within(console, 4096));
  HeadlessConsole passed({});
  passed.set_deadline(std::chrono::steady_clock::now());
  EXPECT_TRUE(times_out_within(passed, 1));
}

TEST(HeadlessConsole, ATimeOutIsAFiniteNumberOfSecondsAboveZero) {
  for (const char* bad : {"nan", "NAN", "inf", "-inf", "0", "-1", "1e400", "", "5s", " 5"}) {
    EXPECT_FALSE(HeadlessConsole::parse_timeout(bad)) << bad;
  }
  EXPECT_EQ(HeadlessConsole::parse_timeout("2.5"), 2.5);
  EXPECT_EQ(HeadlessConsole::parse_timeout("1e10"), 1e10);
}

}  // namespace
}  // namespace korvane
