// The terminal console's pure parts: what the terminal sends decoded into PC
// keys (with the Esc twins), and how an attribute byte looks on a terminal.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "console/key_script.h"
#include "console/terminal_cells.h"
#include "console/terminal_keys.h"

// Both macros must come before curses.h, which reads them as it is included. NCURSES_WIDECHAR
// turns on the wide-character declarations. NCURSES_NOMACROS keeps curses from defining
// function-like macros with names such as erase, clear and move, which would otherwise rewrite
// ordinary C++ calls of the same name.
#define NCURSES_WIDECHAR 1
#define NCURSES_NOMACROS 1
#include <ncursesw/curses.h>

namespace korvane {

// Readable failures: a key as the key script would name it.
void PrintTo(const DecodedKey& k, std::ostream* os) {
  // gtest finds PrintTo by argument-dependent lookup, so it has to stay in korvane beside
  // DecodedKey. Moved into the unnamed namespace below, it would no longer be found and failures
  // would fall back to a generic dump.
  switch (k.kind) {
    case DecodedKey::Kind::Interrupt: *os << "Interrupt"; break;
    case DecodedKey::Kind::ToggleScrollLock: *os << "ToggleScrollLock"; break;
    case DecodedKey::Kind::Key:
      *os << script_text_of_key(k.key);
      // Only keys that change with Num Lock carry this optional second key, so a keypad 1 prints
      // both of its meanings and an ordinary key prints one.
      if (k.num_lock_key) *os << " (Num Lock: " << script_text_of_key(*k.num_lock_key) << ")";
      break;
  }
}

namespace {

using namespace std::chrono_literals;
using Clock = KeyDecoder::Clock;

// Characters and curses key codes share the same number range: KEY_BACKSPACE is 263, which is also
// the character U+0107. The two helpers keep the kind of input explicit, since a bare int could
// mean either.
TerminalInput ch(int c) { return TerminalInput::character(c); }
TerminalInput code(int c) { return TerminalInput::key_code(c); }
// Takes the character and scan code as a pair, so key({'a', 30}) pins both. ext gives a scan code
// alone, for keys that have no character.
DecodedKey key(PcKey k) { return DecodedKey::pc(k); }
DecodedKey ext(uint8_t scan_code) { return DecodedKey::pc(extended_key(scan_code)); }
const DecodedKey INTERRUPT = DecodedKey::interrupt();
const DecodedKey SCROLL_LOCK = DecodedKey::scroll_lock();
const DecodedKey ESC_KEY = DecodedKey::pc(char_key(0x1B));

// An empty expected list is a real expectation: the input is consumed and gives no key.
struct SingleCase {
  const char* what;
  TerminalInput input;
  std::vector<DecodedKey> expected;
};

// Without this gtest would show a parameter it cannot print as raw bytes.
void PrintTo(const SingleCase& c, std::ostream* os) { *os << c.what; }

class SingleInputTest : public testing::TestWithParam<SingleCase> {};

// A new decoder for each case means that no pending Esc can leak from one row to the next, so the
// time passed in has no influence here.
TEST_P(SingleInputTest, DecodesToPcKey) {
  KeyDecoder decoder;
  EXPECT_EQ(decoder.feed(GetParam().input, Clock::now()), GetParam().expected) << GetParam().what;
}

// Function key codes come in blocks of twelve: 1 plain, 13 Shift, 25 Ctrl, 37 Ctrl+Shift, 49 Alt.
// Inside a block the scan codes are consecutive, so Shift+F10 is code 13 + 9 = 22 and scan code
// 93, nine above SHIFT_F1. The eleventh Shift key and the first Ctrl+Shift key give nothing.
// Characters beyond ASCII become their code page byte with scan code 0, or nothing when the page
// has no such character.
INSTANTIATE_TEST_SUITE_P(
    Keys, SingleInputTest,
    testing::Values(
        SingleCase{"letter", ch('a'), {key({'a', 30})}},
        SingleCase{"upper-case letter keeps its scan code", ch('Q'), {key({'Q', 16})}},
        SingleCase{"Enter", ch(0x0D), {key({0x0D, scan::ENTER})}},
        SingleCase{"Tab", ch(0x09), {key({0x09, scan::TAB})}},
        SingleCase{"DEL byte is Backspace", ch(0x7F), {key({0x08, scan::BACKSPACE})}},
        SingleCase{"Ctrl+H is Backspace", ch(0x08), {key({0x08, scan::BACKSPACE})}},
        SingleCase{"KEY_BACKSPACE", code(KEY_BACKSPACE), {key({0x08, scan::BACKSPACE})}},
        SingleCase{"keypad Enter", code(KEY_ENTER), {key({0x0D, scan::ENTER})}},
        SingleCase{"Ctrl+Space", ch(0x00), {ext(3)}}, SingleCase{"Ctrl+C interrupts", ch(0x03), {INTERRUPT}},
        SingleCase{"Unicode e acute typed as its code page byte", ch(0xE9), {key({0x82, 0})}},
        SingleCase{"Sigma", ch(0x03A3), {key({0xE4, 0})}},
        SingleCase{"character outside the code page", ch(0x4E2D), {}},
        SingleCase{"F1", code(KEY_F(1)), {ext(scan::F1)}}, SingleCase{"F10", code(KEY_F(10)), {ext(68)}},
        SingleCase{"F11", code(KEY_F(11)), {ext(scan::F11)}},
        SingleCase{"F12 toggles Scroll Lock", code(KEY_F(12)), {SCROLL_LOCK}},
        SingleCase{"Shift+F1 (kf13)", code(KEY_F(13)), {ext(scan::SHIFT_F1)}},
        SingleCase{"Shift+F10 (kf22)", code(KEY_F(22)), {ext(93)}},
        SingleCase{"Shift+F11 has no PC key here", code(KEY_F(23)), {}},
        SingleCase{"Ctrl+F1 (kf25)", code(KEY_F(25)), {ext(scan::CTRL_F1)}},
        SingleCase{"Ctrl+F10 (kf34)", code(KEY_F(34)), {ext(103)}},
        SingleCase{"Ctrl+Shift+F1 (kf37)", code(KEY_F(37)), {}},
        SingleCase{"Alt+F1 (kf49)", code(KEY_F(49)), {ext(scan::ALT_F1)}},
        SingleCase{"Alt+F10 (kf58)", code(KEY_F(58)), {ext(113)}}, SingleCase{"Up", code(KEY_UP), {ext(scan::UP)}},
        SingleCase{"Down", code(KEY_DOWN), {ext(scan::DOWN)}}, SingleCase{"Left", code(KEY_LEFT), {ext(scan::LEFT)}},
        SingleCase{"Right", code(KEY_RIGHT), {ext(scan::RIGHT)}}, SingleCase{"Home", code(KEY_HOME), {ext(scan::HOME)}},
        SingleCase{"End", code(KEY_END), {ext(scan::END)}}, SingleCase{"PgUp", code(KEY_PPAGE), {ext(scan::PGUP)}},
        SingleCase{"PgDn", code(KEY_NPAGE), {ext(scan::PGDN)}}, SingleCase{"Ins", code(KEY_IC), {ext(scan::INS)}},
        SingleCase{"Del", code(KEY_DC), {ext(scan::DEL)}},
        SingleCase{"Shift+Tab", code(KEY_BTAB), {ext(scan::SHIFT_TAB)}},
        SingleCase{"Shift+Left is Left", code(KEY_SLEFT), {ext(scan::LEFT)}},
        SingleCase{"keypad 1 (kc1)", code(KEY_C1), {DecodedKey::keypad(extended_key(scan::END), char_key('1'))}},
        SingleCase{"keypad 5 (kb2)", code(KEY_B2), {DecodedKey::keypad(extended_key(76), char_key('5'))}},
        SingleCase{"mouse code is not a key", code(KEY_MOUSE), {}}));

// The input that follows an Esc and what the pair gives. The flag goes to the decoder's
// constructor and switches Esc plus a digit from function keys to Alt+digit. It defaults to false,
// so only the keyinstall rows set it.
struct EscapeCase {
  const char* what;
  TerminalInput second;
  std::vector<DecodedKey> expected;
  bool esc_digit_is_alt = false;
};

void PrintTo(const EscapeCase& c, std::ostream* os) { *os << c.what; }

class EscapePairTest : public testing::TestWithParam<EscapeCase> {};

// A person types Esc, then the key a moment later.
TEST_P(EscapePairTest, EscThenKey) {
  const EscapeCase& c = GetParam();
  KeyDecoder decoder(c.esc_digit_is_alt);
  auto t0 = Clock::now();
  // The first Esc gives nothing yet, because the decoder cannot know whether it stands alone or
  // starts a pair.
  EXPECT_TRUE(decoder.feed(ch(0x1B), t0).empty());
  // 100 ms is well inside the half second in which an Esc still pairs with the next key.
  EXPECT_EQ(decoder.feed(c.second, t0 + 100ms), c.expected) << c.what;
  // The Esc is used up whatever the second input was, even where the pair has no twin. A deadline
  // left behind would later produce a stray Esc.
  EXPECT_FALSE(decoder.esc_deadline()) << c.what;
}

// Digits count from F1, so '9' is F1 + 8, while '0' comes last as F1 + 9. With the flag set they
// count from ALT_1 in the same order, and letters are not affected. A key without a twin comes out
// as itself and the Esc is dropped, so these rows expect one key and not two. '[' counts as typed
// here because it arrives 100 ms after the Esc. At the same instant as the Esc it would open a
// control sequence.
INSTANTIATE_TEST_SUITE_P(
    Twins, EscapePairTest,
    testing::Values(EscapeCase{"Esc 1 is F1", ch('1'), {ext(scan::F1)}},
                    EscapeCase{"Esc 9 is F9", ch('9'), {ext(scan::F1 + 8)}},
                    EscapeCase{"Esc 0 is F10", ch('0'), {ext(scan::F1 + 9)}},
                    EscapeCase{"keyinstall: Esc 1 is Alt+1", ch('1'), {ext(scan::ALT_1)}, true},
                    EscapeCase{"keyinstall: Esc 0 is Alt+0", ch('0'), {ext(scan::ALT_1 + 9)}, true},
                    EscapeCase{"keyinstall: Esc x is still Alt+x", ch('x'), {ext(45)}, true},
                    EscapeCase{"Esc x is Alt+x", ch('x'), {ext(45)}}, EscapeCase{"Esc X is Alt+x", ch('X'), {ext(45)}},
                    EscapeCase{"Esc minus is Alt+minus", ch('-'), {ext(scan::ALT_MINUS)}},
                    EscapeCase{"Esc equals is Alt+equals", ch('='), {ext(scan::ALT_EQUALS)}},
                    EscapeCase{"Esc F1 is Alt+F1", code(KEY_F(1)), {ext(scan::ALT_F1)}},
                    EscapeCase{"Esc F10 is Alt+F10", code(KEY_F(10)), {ext(scan::ALT_F1 + 9)}},
                    EscapeCase{"Esc Shift+F1 has no Alt twin", code(KEY_F(13)), {ext(scan::SHIFT_F1)}},
                    EscapeCase{"Esc F12 still toggles Scroll Lock", code(KEY_F(12)), {SCROLL_LOCK}},
                    EscapeCase{"Esc Up is Up", code(KEY_UP), {ext(scan::UP)}},
                    EscapeCase{"Esc Ins is Ctrl+Ins (copy)", code(KEY_IC), {ext(scan::CTRL_INS)}},
                    EscapeCase{"Esc point is the point", ch('.'), {key({'.', 52})}},
                    EscapeCase{"Esc Enter is Enter", ch(0x0D), {key({0x0D, scan::ENTER})}},
                    EscapeCase{"Esc [ typed by hand is [", ch('['), {key({'[', 26})}},
                    EscapeCase{"Esc Esc is one Esc at once", ch(0x1B), {ESC_KEY}},
                    EscapeCase{"Esc Ctrl+C interrupts", ch(0x03), {INTERRUPT}}));

TEST(KeyDecoderTest, LoneEscAfterHalfASecond) {
  KeyDecoder decoder;
  auto t0 = Clock::now();
  EXPECT_TRUE(decoder.feed(ch(0x1B), t0).empty());
  ASSERT_TRUE(decoder.esc_deadline());
  // The deadline is counted from the time given to feed, not from the clock, so the test needs no
  // sleeping.
  EXPECT_EQ(*decoder.esc_deadline(), t0 + KeyDecoder::LONE_ESC_DELAY);
  // The limit is inclusive: nothing at 499 ms, the Esc at exactly 500 ms.
  EXPECT_TRUE(decoder.expire(t0 + 499ms).empty());
  EXPECT_EQ(decoder.expire(t0 + 500ms), std::vector<DecodedKey>{ESC_KEY});
  EXPECT_FALSE(decoder.esc_deadline());
  // The Esc is spent: the next digit is a digit.
  EXPECT_EQ(decoder.feed(ch('1'), t0 + 600ms), std::vector<DecodedKey>{key({'1', 2})});
}

TEST(KeyDecoderTest, KeyLongAfterEscIsNotItsTwin) {
  // Nobody asked for the lone Esc in time; the late key still does not pair with it.
  KeyDecoder decoder;
  auto t0 = Clock::now();
  decoder.feed(ch(0x1B), t0);
  // feed checks the deadline itself, so a caller that never called expire still gets the right
  // keys. The overdue Esc comes first, then the digit with its plain meaning, in the order they
  // were typed.
  EXPECT_EQ(decoder.feed(ch('1'), t0 + 600ms), (std::vector<DecodedKey>{ESC_KEY, key({'1', 2})}));
}

// flush does not wait for the deadline. It hands over a pending Esc at once and forgets it, so the
// x one millisecond later is a plain x and not Alt+x.
TEST(KeyDecoderTest, FlushGivesThePendingEscOnce) {
  KeyDecoder decoder;
  auto t0 = Clock::now();
  EXPECT_TRUE(decoder.flush().empty());
  decoder.feed(ch(0x1B), t0);
  EXPECT_EQ(decoder.flush(), std::vector<DecodedKey>{ESC_KEY});
  EXPECT_TRUE(decoder.flush().empty());
  EXPECT_EQ(decoder.feed(ch('x'), t0 + 1ms), std::vector<DecodedKey>{key({'x', 45})});
}

TEST(KeyDecoderTest, UnknownControlSequenceIsSwallowed) {
  // ncurses hands back a sequence it does not know byte by byte.
  KeyDecoder decoder;
  auto t0 = Clock::now();
  std::vector<DecodedKey> out;
  // All six bytes carry the same time, as they would when a terminal sends them in one burst. The
  // '[' straight after the Esc opens the sequence, the parameter bytes 1;9 are skipped, and the X
  // closes it.
  for (int c : std::string("\033[1;9X")) {
    auto keys = decoder.feed(ch(c), t0);
    out.insert(out.end(), keys.begin(), keys.end());
  }
  EXPECT_TRUE(out.empty());
  // Shows that the decoder has left the sequence: still inside it, it would swallow this letter
  // too.
  EXPECT_EQ(decoder.feed(ch('a'), t0), std::vector<DecodedKey>{key({'a', 30})});
}

TEST(KeyDecoderTest, ControlByteEndsABrokenSequence) {
  KeyDecoder decoder;
  auto t0 = Clock::now();
  decoder.feed(ch(0x1B), t0);
  decoder.feed(ch('['), t0);
  decoder.feed(ch('1'), t0);
  // The carriage return cuts the unfinished sequence short and is itself kept. The Esc, '[' and
  // '1' before it are lost and do not come out as typed keys.
  EXPECT_EQ(decoder.feed(ch(0x0D), t0), std::vector<DecodedKey>{key({0x0D, scan::ENTER})});
}

TEST(KeyDecoderTest, KeyCodesBoundAtRunTime) {
  // Both values lie above KEY_MAX, so they cannot collide with the codes curses defines itself.
  constexpr int CTRL_LEFT_CODE = 0x7001, UNBOUND_CODE = 0x7000;
  KeyDecoder decoder;
  decoder.bind_key_code(CTRL_LEFT_CODE, ext(scan::CTRL_LEFT));
  auto t0 = Clock::now();
  EXPECT_EQ(decoder.feed(code(CTRL_LEFT_CODE), t0), std::vector<DecodedKey>{ext(scan::CTRL_LEFT)});
  EXPECT_TRUE(decoder.feed(code(UNBOUND_CODE), t0).empty());
  // With an Esc before it a bound key is itself (it has no Alt twin).
  decoder.feed(ch(0x1B), t0);
  EXPECT_EQ(decoder.feed(code(CTRL_LEFT_CODE), t0 + 1ms), std::vector<DecodedKey>{ext(scan::CTRL_LEFT)});
}

// Only the LOCK_NUM bit picks between the two meanings. Caps Lock and Scroll Lock may be set
// alongside it or alone and change nothing.
TEST(KeypadTest, DigitsFollowNumLock) {
  DecodedKey seven = DecodedKey::keypad(extended_key(scan::HOME), char_key('7'));
  EXPECT_EQ(seven.key_with_locks(LOCK_NUM), char_key('7'));
  EXPECT_EQ(seven.key_with_locks(LOCK_NUM | LOCK_CAPS), char_key('7'));
  EXPECT_EQ(seven.key_with_locks(0), extended_key(scan::HOME));
  EXPECT_EQ(seven.key_with_locks(LOCK_CAPS | LOCK_SCROLL), extended_key(scan::HOME));
  // Keys off the keypad ignore Num Lock.
  EXPECT_EQ(DecodedKey::pc(extended_key(scan::HOME)).key_with_locks(LOCK_NUM), extended_key(scan::HOME));
}

TEST(KeypadTest, ApplicationModeKeypadTable) {
  // The table is keyed by the last byte of the sequence a keypad sends in application mode. A byte
  // that is not listed gives nullopt.
  auto find = [](char final) -> std::optional<DecodedKey> {
    for (const KeypadKey& k : keypad_keys()) {
      if (k.ss3_final == final) return k.key;
    }
    return std::nullopt;
  };
  // The digits run on from 'p' for 0, so 'r' is 2 and 'x', used below, is 8.
  EXPECT_EQ(find('r'), DecodedKey::keypad(extended_key(scan::DOWN), char_key('2')));
  EXPECT_EQ(find('p'), DecodedKey::keypad(extended_key(scan::INS), char_key('0')));
  EXPECT_EQ(find('n'), DecodedKey::keypad(extended_key(scan::DEL), char_key('.')));
  // Plus and Enter are plain keys without a second meaning, so Num Lock has no effect on them.
  EXPECT_EQ(find('k'), DecodedKey::pc(char_key('+')));
  EXPECT_EQ(find('M'), DecodedKey::pc(char_key(0x0D)));
  EXPECT_EQ(find('a'), std::nullopt);
  // The console binds each to a code of its own; the decoder gives it back whole.
  KeyDecoder decoder;
  decoder.bind_key_code(0x7010, *find('x'));
  EXPECT_EQ(decoder.feed(code(0x7010), Clock::now()),
            std::vector<DecodedKey>{DecodedKey::keypad(extended_key(scan::UP), char_key('8'))});
}

struct LookCase {
  uint8_t attr;
  ColourDepth depth;
  CellLook expected;
};

// The cast to int makes the attribute print as a number. A uint8_t would go out as a character.
void PrintTo(const LookCase& c, std::ostream* os) { *os << "attribute " << int(c.attr); }

class CellLookTest : public testing::TestWithParam<LookCase> {};

TEST_P(CellLookTest, AttributeLooksRight) {
  // The high four bits are the background and the low four the foreground. In 0x1E they are 1 and
  // 14, blue and yellow, but curses numbers its colours differently, hence the COLOR_ names. With
  // sixteen colours a bright one is its base plus 8. With eight, a bright foreground becomes bold
  // and a bright background loses its brightness, so 0x9F sits on plain blue. Mono has only bold,
  // reverse and blank left: 0x1E is bold and reversed, and 0x00 is blank.
  const LookCase& c = GetParam();
  EXPECT_EQ(cell_look(c.attr, c.depth), c.expected) << std::hex << int(c.attr);
}

// CellLook fields: fg, bg, bold, reverse, blank.
INSTANTIATE_TEST_SUITE_P(
    Attributes, CellLookTest,
    testing::Values(LookCase{0x07, ColourDepth::Mono, {7, 0, false, false, false}},
                    LookCase{0x0F, ColourDepth::Mono, {7, 0, true, false, false}},
                    LookCase{0x70, ColourDepth::Mono, {7, 0, false, true, false}},
                    LookCase{0x00, ColourDepth::Mono, {7, 0, false, false, true}},
                    LookCase{0x1E, ColourDepth::Mono, {7, 0, true, true, false}},
                    // Yellow on blue: curses yellow + 8 on curses blue.
                    LookCase{0x1E, ColourDepth::Sixteen, {COLOR_YELLOW + 8, COLOR_BLUE, false, false, false}},
                    LookCase{0x4F, ColourDepth::Sixteen, {COLOR_WHITE + 8, COLOR_RED, false, false, false}},
                    LookCase{0x36, ColourDepth::Sixteen, {COLOR_YELLOW, COLOR_CYAN, false, false, false}},
                    LookCase{0x90, ColourDepth::Sixteen, {COLOR_BLACK, COLOR_BLUE + 8, false, false, false}},
                    LookCase{0x1E, ColourDepth::Eight, {COLOR_YELLOW, COLOR_BLUE, true, false, false}},
                    LookCase{0x9F, ColourDepth::Eight, {COLOR_WHITE, COLOR_BLUE, true, false, false}},
                    LookCase{0x00, ColourDepth::Eight, {COLOR_BLACK, COLOR_BLACK, false, false, false}}));

TEST(LineGlyphTest, BoxDrawingHasLineStandIns) {
  // Several code page bytes share one glyph, so the mapping cannot be turned back into the
  // original byte.
  EXPECT_EQ(line_glyph(0xC9), LineGlyph::ULCorner);  // double lines become single ones
  EXPECT_EQ(line_glyph(0xDA), LineGlyph::ULCorner);
  EXPECT_EQ(line_glyph(0xCD), LineGlyph::HLine);
  EXPECT_EQ(line_glyph(0xBA), LineGlyph::VLine);
  EXPECT_EQ(line_glyph(0xBC), LineGlyph::LRCorner);
  EXPECT_EQ(line_glyph(0xCE), LineGlyph::Plus);
  // None tells the caller that the byte is not a line-drawing one.
  EXPECT_EQ(line_glyph('A'), LineGlyph::None);
  EXPECT_EQ(line_glyph(0xE4), LineGlyph::None);  // Sigma: an ASCII stand-in instead
}

}  // namespace
}  // namespace korvane
