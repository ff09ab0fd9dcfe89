// Memory sets: the set name, the status, key and register files, WRTA and
// READA, the register count, and the Memory menu's actions.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "app/function_table.h"
#include "calc/display.h"
#include "machine/stack.h"
#include "memory/memory_sets.h"
#include "support/memory_files.h"

namespace korvane {
namespace {

using testing::dos_lines;
using testing::file_bytes;
using testing::file_exists;
using testing::file_lines;
using testing::put_file;
using testing::Run;
using testing::run_keys;
using testing::run_on_set;
using testing::xeq;

// Runs a function's handler at once, outside the keyboard loop.
void call(Run& run, std::string_view name) {
  const FunctionEntry* f = find_function(name);
  // A failed ASSERT returns from this helper only; the test that called it goes on.
  ASSERT_NE(f, nullptr) << name;
  f->handler(*run.calc, *run.calc);
}

// Reads a cell straight from its file image: 8 data bytes, the type letter and the spare byte.
// memcpy is used because cells start at offsets such as 54, which need not suit a ValueCell's
// alignment. The caller must leave a whole cell after the offset, as nothing here checks it.
ValueCell cell_at(const std::string& bytes, size_t at) {
  ValueCell c;
  std::memcpy(&c, bytes.data() + at, sizeof c);
  return c;
}

// Words are stored low byte first and read as signed, so 34 12 gives 0x1234 and FD FF gives -3.
// The casts to uint8_t matter where char is signed: a low byte such as 0xEF would otherwise be
// extended with ones and overwrite the high byte.
int16_t word_at(const std::string& bytes, size_t at) {
  return static_cast<int16_t>(static_cast<uint8_t>(bytes[at]) | (static_cast<uint8_t>(bytes[at + 1]) << 8));
}

// Overwrites the cell in place, type and spare byte included. The string must already reach past
// it.
void put_cell(std::string& bytes, size_t at, const ValueCell& c) { std::memcpy(bytes.data() + at, &c, sizeof c); }

// The counterpart of word_at. Only the low 16 bits are kept, so 0xBEEF becomes EF BE and -3
// becomes FD FF.
void put_word(std::string& bytes, size_t at, int v) {
  bytes[at] = static_cast<char>(v & 0xFF);
  bytes[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

TEST(SetName, TakenFromAlpha) {
  struct Case {
    const char* alpha;
    // The name ends at the first dot, is cut to seven characters and loses its trailing blanks,
    // while a blank inside it stays.
    const char* name;
  } cases[] = {{"FOO.BAR", "FOO"}, {"ABCDEFGHIJ", "ABCDEFG"}, {"AB   ", "AB"}, {"XY Z.Q", "XY Z"}};
  for (const auto& c : cases) {
    auto run = run_on_set(c.alpha, xeq("WRTS"));
    EXPECT_EQ(run.calc->file_names->memory, c.name) << c.alpha;
    EXPECT_TRUE(file_exists(std::string(c.name) + ".MST")) << c.alpha;
    EXPECT_EQ(run.st().message_text, "") << c.alpha;
  }
}

TEST(SetName, AnAlphaThatNamesNoSetShowsNonexistentAndOpensNothing) {
  // Counts the entries of MEM, so an equal count at the end shows that no refused call left a file
  // behind. The iterator throws if MEM is missing, which is one reason the test that removes the
  // directory makes it again.
  auto files = [] { return std::distance(std::filesystem::directory_iterator("MEM"), {}); };
  auto before = files();
  for (const char* alpha : {"", "   ", ".MST"}) {
    for (const char* function : {"WRTS", "READA", "CREATE", "SEEKR", "WRTRX"}) {
      auto run = run_on_set(alpha, xeq(function) + "{BSpace}");
      EXPECT_EQ(run.st().message_text, "NONEXISTENT! ") << alpha << " " << function;
      // The refused name does not replace the one held before.
      EXPECT_EQ(run.calc->file_names->memory, "KORVANE.MEM");
    }
  }
  EXPECT_EQ(files(), before);
}

// The layout these tests rely on: 44 flag bytes, then the cells X, Y, Z, T and LAST X of 10 bytes
// each from 44, ALPHA in 28 bytes from 94, the words for the sigma base, SIZE, digits and format
// at 122, 124, 126 and 128, the printer port byte at 130 and the reserved word at 131. That makes
// 133 bytes in all.
TEST(StatusFile, IsWrittenFieldByField) {
  // A SIZE other than the starting 500, so that the word at 124 shows the current value was
  // written.
  auto run = run_keys("40" + xeq("PSIZE"));
  CalcState& s = run.st();
  s.flags.fill(0);
  s.flags[0] = s.flags[17] = s.flags[flag::RAD] = 1;
  // Written by mistake, flag 44 would land on the first byte of the X cell.
  s.flags[44] = s.flags[60] = 1;  // not saved
  s.x = ValueCell::number(1.5);
  s.y = ValueCell::alpha("ABC");
  s.y.spare = 7;
  s.z = ValueCell::number(-2);
  s.t = ValueCell::number(1e300);
  s.last_x = ValueCell::number(0.25);
  s.sigma_base = 20;
  s.display_digits = 4;
  s.display_format = 2;
  // Digits and format were set directly above, so the flags that mirror them must be brought into
  // line before the file is written; the check of flag 37 below depends on it.
  sync_display_flags(run.calc->st);
  run.calc->data_file.edit().reserved_word = 0x1234;
  // ALPHA is both the set's name and part of what is saved: it selects STAT.MST and also fills the
  // field at 94. It has to be set before the call.
  s.alpha = "STAT";
  call(run, "WRTS");

  std::string b = file_bytes("STAT.MST");
  ASSERT_EQ(b.size(), 133u);
  for (int n = 0; n < 44; ++n) EXPECT_EQ(b[n], s.flags[n]) << "flag " << n;
  EXPECT_EQ(b[0], 1);
  EXPECT_EQ(b[43], 1);
  EXPECT_EQ(b[37], 1);  // digits 4: the bit of value 4 is flag 37
  // Y, at 54, is left out because it holds text and is checked on its own below.
  struct CellCase {
    size_t at;
    double value;
  } numbers[] = {{44, 1.5}, {64, -2}, {74, 1e300}, {84, 0.25}};
  for (const auto& n : numbers) {
    EXPECT_EQ(cell_at(b, n.at).value(), n.value) << n.at;
    EXPECT_EQ(b[n.at + 8], 'n') << n.at;
    EXPECT_EQ(b[n.at + 9], 0) << n.at;
  }
  // The length is given so that the NUL after the text is compared too; a plain literal would stop
  // before it.
  EXPECT_EQ(std::string(b.data() + 54, 4), std::string("ABC\0", 4));
  EXPECT_EQ(b[62], 'a');
  EXPECT_EQ(b[63], 7);  // the spare byte as it was
  EXPECT_EQ(std::string(b.data() + 94, 28), std::string("STAT") + std::string(24, '\0'));
  EXPECT_EQ(word_at(b, 122), 20);
  EXPECT_EQ(word_at(b, 124), 40);
  EXPECT_EQ(word_at(b, 126), 4);
  EXPECT_EQ(word_at(b, 128), 2);
  EXPECT_EQ(b[130], 0);  // LPT1
  EXPECT_EQ(word_at(b, 131), 0x1234);
}

// A status file as another calculator may have left it.
std::string crafted_status() {
  // Starting from 133 zero bytes, whatever is not set below is already NUL or zero, such as the 24
  // bytes after BACK in the ALPHA field.
  std::string b(133, '\0');
  // The flags must agree with the digits and format words further down, since the file is expected
  // back byte for byte after being read and written.
  for (int f : {5, 27, 28, 29, 38, 39, 43}) b[f] = 1;  // digits 3 (flags 38, 39), SCI, RAD, USER
  ValueCell x = ValueCell::number(3.25);
  x.spare = 0x55;
  put_cell(b, 44, x);
  ValueCell y = ValueCell::alpha("HELLO");
  y.data[7] = 'Q';  // after the NUL: kept as it is
  put_cell(b, 54, y);
  put_cell(b, 64, ValueCell::number(-1e-300));
  put_cell(b, 74, ValueCell::number(0));
  // Seven characters are the longest text a cell holds, as the eighth data byte is the closing
  // NUL.
  put_cell(b, 84, ValueCell::alpha("SEVENCH"));
  std::memcpy(b.data() + 94, "BACK", 4);
  put_word(b, 122, 15);
  put_word(b, 124, 40);
  put_word(b, 126, 3);
  put_word(b, 128, 2);
  // Ports count from 0, so 2 is LPT3.
  b[130] = 2;
  put_word(b, 131, 0xBEEF);
  return b;
}

TEST(StatusFile, ReadsEveryFieldAndWritesItBackAsRead) {
  put_file("CRAFT.MST", crafted_status());
  auto run = run_on_set("CRAFT", "");
  call(run, "READS");
  const CalcState& s = run.st();
  EXPECT_EQ(s.x.value(), 3.25);
  EXPECT_EQ(s.y.text(), "HELLO");
  EXPECT_EQ(s.z.value(), -1e-300);
  EXPECT_EQ(s.last_x.text(), "SEVENCH");
  EXPECT_EQ(s.alpha, "BACK");
  EXPECT_EQ(s.sigma_base, 15);
  EXPECT_EQ(s.size, 40);
  EXPECT_EQ(run.calc->registers.size(), 40u);
  // Reading a new SIZE leaves the index on the last register, 40 - 1.
  EXPECT_EQ(s.register_index, 39);
  EXPECT_EQ(s.display_digits, 3);
  EXPECT_EQ(s.display_format, 2);
  EXPECT_EQ(run.calc->print_state.port, 2);
  EXPECT_EQ(run.calc->print_state.device_name, "LPT3");
  EXPECT_EQ(run.calc->data_file->reserved_word, 0xBEEF);
  EXPECT_EQ(s.keyboard_mode, KeyboardMode::User);  // flag 27: the USER keyboard
  EXPECT_NE(run.text(23, 51, 4), "File");          // the annunciator is off again
  call(run, "WRTS");                               // ALPHA is BACK now
  // Comparing every byte also covers what the fields above do not show: the spare byte 0x55, the Q
  // behind the NUL in Y and the flags. A cell tidied up on reading would fail here.
  EXPECT_EQ(file_bytes("BACK.MST"), crafted_status());
}

TEST(StatusFile, OnlyWholeFieldsOfAShortOrStrangeFileAreApplied) {
  // All 44 saved flags set but one, so the case shows that complete flags are applied even when
  // the file ends soon after.
  std::string all_flags(44, '\1');
  all_flags[25] = 0;  // the error-ignore flag would take the message
  std::string strange = crafted_status();
  double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  put_cell(strange, 44, ValueCell::number(nan));
  put_cell(strange, 54, ValueCell::number(-inf));
  ValueCell odd = ValueCell::number(5);
  odd.type = 'q';
  put_cell(strange, 64, odd);
  // Nine bytes replace the eight data bytes and the type letter of T; the next statement sets its
  // spare byte.
  std::memcpy(strange.data() + 74, "ABCDEFGHa", 9);  // alpha with no NUL in its 8 bytes
  strange[83] = 0;
  put_word(strange, 124, 10);  // 20 or less: SIZE stays
  put_word(strange, 126, 99);  // no such digit count
  put_word(strange, 128, 7);   // no such format
  strange[130] = 9;            // no such port
  std::string sized = crafted_status();
  // 32767 is the largest value a signed 16-bit word holds, and it is accepted as a SIZE.
  put_word(sized, 124, 32767);
  std::string negative = crafted_status();
  // A negative word counts as 20 or less, so SIZE stays at 500.
  put_word(negative, 124, -3);

  struct Case {
    const char* what;
    std::string bytes;
    const char* message;
    // A plain function pointer, which a lambda converts to only while it captures nothing. A check
    // therefore works from the run it is handed.
    void (*check)(testing::Run&);
  } cases[] = {
      {"flags only", all_flags + "\xFF\xFF\xFF\xFF\xFF\xFF", "DISK ERROR! ",
       [](testing::Run& r) {
         for (int n = 0; n < 44; ++n) EXPECT_EQ(r.calc->flag(n), n != 25) << n;
         // Six of the X cell's ten bytes are in the file, and a cell is applied whole or not at
         // all.
         EXPECT_EQ(r.st().x.value(), 7);  // the X cell was cut short
         EXPECT_EQ(r.st().alpha, "CASE");
         EXPECT_EQ(r.st().display_digits, 9);
       }},
      {"up to LAST X", crafted_status().substr(0, 100), "DISK ERROR! ",
       [](testing::Run& r) {
         EXPECT_EQ(r.st().last_x.text(), "SEVENCH");
         // The file ends six bytes into the ALPHA field. BACK is complete in those six, yet ALPHA
         // stays as it was because the 28-byte field is not.
         EXPECT_EQ(r.st().alpha, "CASE");
         EXPECT_EQ(r.st().size, 500);
       }},
      {"strange values", strange, "",
       [](testing::Run& r) {
         // A NaN, an infinity and an unknown type letter all become the number 0.
         for (const ValueCell* c : {&r.st().x, &r.st().y, &r.st().z}) {
           EXPECT_TRUE(c->is_number());
           EXPECT_EQ(c->value(), 0);
         }
         // Without a NUL the text would run on into the type letter, so it is cut to seven
         // characters and the H is lost.
         EXPECT_EQ(r.st().t.text(), "ABCDEFG");
         EXPECT_EQ(r.st().size, 500);
         EXPECT_EQ(r.st().display_digits, 9);
         EXPECT_EQ(r.st().display_format, 1);
         EXPECT_EQ(r.calc->print_state.port, 0);
       }},
      {"largest SIZE", sized, "", [](testing::Run& r) { EXPECT_EQ(r.calc->registers.size(), 32767u); }},
      {"negative SIZE", negative, "", [](testing::Run& r) { EXPECT_EQ(r.calc->registers.size(), 500u); }},
      {"empty", "", "DISK ERROR! ", [](testing::Run& r) { EXPECT_EQ(r.st().x.value(), 7); }},
      {"longer than the layout", crafted_status() + std::string(900, '\x7F'), "",
       [](testing::Run& r) { EXPECT_EQ(r.st().alpha, "BACK"); }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    put_file("CASE.MST", c.bytes);
    // X starts at 7, which shows in the short cases that the cell was left alone.
    auto run = run_keys("7");
    // Set after the first keys and before READS, which takes the file name from it.
    run.st().alpha = "CASE";
    // The backspace dismisses a message box, so it is sent only where one is expected; otherwise
    // it would act as an ordinary key. message_text still holds the text afterwards.
    run.keys(xeq("READS") + (*c.message ? "{BSpace}" : ""));
    EXPECT_EQ(run.st().message_text, c.message);
    c.check(run);
  }
}

TEST(StatusFile, MissingFileOrDirectory) {
  auto missing = run_on_set("NONE", "5" + xeq("READS") + "{BSpace}");
  EXPECT_EQ(missing.st().message_text, "DISK ERROR! ");
  // Nothing was read, so the 5 typed before READS is still in X.
  EXPECT_EQ(missing.x(), 5);
  // From here on the directory itself is missing, which is a different failure from a missing file
  // and brings a box of its own.
  std::filesystem::remove_all("MEM");
  // The box of the directory check, then the function's own message, once for a WRTA.
  for (const char* function : {"WRTS", "READS", "WRTA", "READA"}) {
    // One backspace for each box: the directory check first, then the function's message.
    auto run = run_on_set("GONE", xeq(function) + "{BSpace}{BSpace}");
    EXPECT_EQ(run.st().message_text, "DISK ERROR! ") << function;
    EXPECT_TRUE(run.console->script_done()) << function;
  }
  auto registers = run_on_set("GONE", xeq("READR") + "{BSpace}{BSpace}");
  EXPECT_EQ(registers.st().message_text, "MEM FILE DOESNOT EXIST!");
  auto keys = run_on_set("GONE", xeq("WRTK") + "{BSpace}");
  EXPECT_EQ(keys.st().message_text, "");  // the box only
  // None of the functions makes the directory by itself, not even those that write.
  EXPECT_FALSE(std::filesystem::exists("MEM"));
  std::filesystem::create_directory("MEM");  // for the tests that follow in this process
}

TEST(KeyFile, HoldsTheCurrentNamesOfTheThirtyFourKeys) {
  auto run = run_keys("");
  run.calc->user_keys[0].name = "FOO";
  // An empty name still gets a line. Without it the names after it would move up by one and belong
  // to the wrong keys when read back.
  run.calc->user_keys[33].shifted_name = "";
  run.st().alpha = "KEYS";
  run.keys(xeq("WRTK"));
  std::vector<std::string> lines = file_lines("KEYS.MKY");
  ASSERT_EQ(lines.size(), 68u);
  EXPECT_EQ(lines[0], "FOO");
  EXPECT_EQ(lines[1], "\xE4-");
  EXPECT_EQ(lines[2], "1/X");
  EXPECT_EQ(lines[3], "Y\x18X");
  EXPECT_EQ(lines[28], "ENTER\x18");
  EXPECT_EQ(lines[38], "");  // key 52 has no unshifted default
  EXPECT_EQ(lines[39], "SF");
  EXPECT_EQ(lines[66], "R/S");
  EXPECT_EQ(lines[67], "");
  // The raw bytes show the empty last line as a line end of its own after the one that closes R/S.
  EXPECT_TRUE(file_bytes("KEYS.MKY").ends_with("R/S\r\n\r\n"));
}

TEST(KeyFile, ReadsBackLineByLine) {
  auto defaults = run_keys("");
  std::vector<std::string> lines;
  for (const auto& k : defaults.calc->user_keys) lines.insert(lines.end(), {k.name, k.shifted_name});
  // Returns the default file with line n replaced. It works on a copy, so the cases do not affect
  // each other.
  auto with = [&](size_t n, std::string text) {
    auto copy = lines;
    copy[n] = std::move(text);
    return dos_lines(copy);
  };
  std::string lf_only;
  for (const auto& l : lines) lf_only += l + "\n";
  // Ten lines make five whole records. The sixth finds the end of the file, which gives the
  // message, and the keys from there on keep their names.
  std::string first_ten = dos_lines({"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"});

  struct Case {
    const char* what;
    std::string file;
    const char* message;
    // Two cases use the same ten-line file: index 4 is the last record read and index 5 the first
    // one kept.
    size_t index;  // a record and its expected names
    const char* name;
    const char* shifted;
  } cases[] = {
      {"first line empty", with(0, ""), "", 0, "", "\xE4-"},
      {"a long name is cut to 8", with(2, "ABCDEFGHIJKL"), "", 1, "ABCDEFGH", "Y\x18X"},
      {"a NUL ends a name", with(3, std::string("AB\0CD", 5)), "", 1, "1/X", "AB"},
      {"line feeds alone", lf_only, "", 33, "R/S", "VIEW"},
      {"ten lines: five records read", first_ten, "DISK ERROR! ", 4, "I", "J"},
      {"ten lines: the rest kept", first_ten, "DISK ERROR! ", 5, "X<>Y", "CL\xE4"},
      {"binary without line ends", std::string(2000, '\x01'), "", 33, "\x01\x01\x01\x01\x01\x01\x01\x01",
       "\x01\x01\x01\x01\x01\x01\x01\x01"},
  };
  // The binary case shows that one read takes a limited number of bytes: with no line end
  // anywhere, 2000 bytes still fill both names of the last record and raise no message. A long
  // name that has a line end loses only its own tail, and the next name starts on the next line.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    put_file("K.MKY", c.file);
    auto run = run_on_set("K", xeq("READK") + (*c.message ? "{BSpace}" : ""));
    EXPECT_EQ(run.st().message_text, c.message);
    EXPECT_EQ(run.calc->user_keys[c.index].name, c.name);
    EXPECT_EQ(run.calc->user_keys[c.index].shifted_name, c.shifted);
  }
  // No key file: nothing read and no message.
  auto none = run_on_set("NOKEYS", xeq("READK"));
  // READS reports a missing file as a disk error, but READK stays quiet and leaves the names as
  // they are.
  EXPECT_EQ(none.st().message_text, "");
  EXPECT_EQ(none.calc->user_keys[0].name, "\xE4+");
}

// Numbers get up to 15 decimals with trailing zeros dropped, though one digit always follows the
// point, as in 0.0. Values such as 1e-20 and -4e15 are written with an exponent and all 15
// decimals instead. The quotes let a reader tell text from numbers, even when the text is empty.
TEST(RegisterFile, NumbersAreWrittenAsFix15AndAlphaInQuotes) {
  struct Case {
    ValueCell cell;
    const char* line;
  } cases[] = {
      {ValueCell::number(0), "0.0"},
      {ValueCell::number(1.5), "1.5"},
      {ValueCell::number(-2.25), "-2.25"},
      {ValueCell::number(1.0 / 3), "0.333333333333333"},
      {ValueCell::number(123456789012.0), "123456789012.0"},
      {ValueCell::number(1e-20), "1.000000000000000E-20"},
      {ValueCell::number(-4e15), "-4.000000000000000E+15"},
      {ValueCell::alpha("ABCDEFG"), "\"ABCDEFG\""},
      {ValueCell::alpha(""), "\"\""},
  };
  auto run = run_keys("");
  // Register i goes to line i, and the file has no heading.
  for (size_t i = 0; i < std::size(cases); ++i) run.calc->registers[i] = cases[i].cell;
  run.st().alpha = "REGS";
  run.keys(xeq("WRTR"));
  std::vector<std::string> lines = file_lines("REGS.MRG");
  ASSERT_EQ(lines.size(), 500u);
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(lines[i], cases[i].line) << i;
  EXPECT_EQ(lines[499], "0.0");
  // The pointer ends up behind the last line written, at 500 for registers 0 to 499.
  EXPECT_EQ(run.calc->data_file->record_pointer, 500);
}

TEST(RegisterFile, LinesReadBackAsTheyStand) {
  struct Case {
    std::string line;
    ValueCell cell;
  } cases[] = {
      {"1.5", ValueCell::number(1.5)},
      {"  12.5xyz", ValueCell::number(12.5)},
      {"1,5", ValueCell::number(1.5)},  // written so with flag 28 clear
      {"-3E2", ValueCell::number(-300)},
      {"1.5E", ValueCell::number(1.5)},
      {"+7", ValueCell::number(7)},
      {".5", ValueCell::number(0.5)},
      {"1.000000000000000E-20", ValueCell::number(1e-20)},
      {"abc", ValueCell::number(0)},
      {"", ValueCell::number(0)},
      {"1E999", ValueCell::number(0)},
      {"-", ValueCell::number(0)},
      {std::string("\x01\xFF\0\x7F", 4), ValueCell::number(0)},
      {"\"ABCDEFGHIJ\"", ValueCell::alpha("ABCDEFG")},
      {"\"AB", ValueCell::alpha("AB")},
      {"\"\"", ValueCell::alpha("")},
      {"\"A\"B\"", ValueCell::alpha("A")},
  };
  std::vector<std::string> lines;
  for (const auto& c : cases) lines.push_back(c.line);
  put_file("LINES.MRG", dos_lines(lines));
  auto run = run_keys("");
  // No line below stands for 9, so a register that was read as 0 can be told from one that was not
  // reached.
  for (auto& r : run.calc->registers) r = ValueCell::number(9);
  run.st().alpha = "LINES";
  run.keys(xeq("READR"));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const ValueCell& got = run.calc->registers[i];
    // The type is compared first because it decides whether the text or the value is meaningful.
    EXPECT_EQ(got.type, cases[i].cell.type) << i;
    if (got.is_alpha()) EXPECT_EQ(got.text(), cases[i].cell.text()) << i;
    else EXPECT_EQ(got.value(), cases[i].cell.value()) << i;
  }
  // The file ended: the registers after its lines keep their values, quietly.
  EXPECT_EQ(run.calc->registers[std::size(cases)].value(), 9);
  EXPECT_EQ(run.calc->data_file->record_pointer, static_cast<int>(std::size(cases)));
  EXPECT_EQ(run.st().message_text, "");
}

TEST(RegisterFile, WrittenWithACommaRadixReadsBackAsTheSameNumber) {
  auto run = run_keys("");
  run.calc->registers[0] = ValueCell::number(1.5);
  run.calc->registers[1] = ValueCell::number(-1234.0625);
  run.st().alpha = "COMMA";
  // Clearing flag 28 makes the comma the radix, and it is still clear when READR runs below.
  run.keys(xeq("CF") + "28" + xeq("WRTR"));
  EXPECT_EQ(file_lines("COMMA.MRG")[1], "-1234,0625");
  // Both registers are emptied so that the values checked at the end can only come from the file.
  run.calc->registers[0] = run.calc->registers[1] = ValueCell::number(0);
  run.keys(xeq("READR"));
  EXPECT_EQ(run.calc->registers[0].value(), 1.5);
  EXPECT_EQ(run.calc->registers[1].value(), -1234.0625);
}

TEST(RegisterFile, ARewriteKeepsTheLinesBeyondSize) {
  std::vector<std::string> old;
  for (int i = 1; i <= 40; ++i) old.push_back("\"OLD" + std::to_string(i) + "\"");
  old.back() = "last line without its end";
  // Cutting the final two characters removes the last line's CR and LF, so the file ends in the
  // middle of a line.
  put_file("KEEP.MRG", dos_lines(old).substr(0, dos_lines(old).size() - 2));
  auto run = run_keys("30" + xeq("PSIZE"));
  run.calc->registers[29] = ValueCell::number(29);
  run.st().alpha = "KEEP";
  run.keys(xeq("WRTR"));
  std::string bytes = file_bytes("KEEP.MRG");
  // Checked on the raw bytes, which show that the kept part was copied as it stood and no line end
  // was added to the last line.
  EXPECT_TRUE(bytes.ends_with("\"OLD39\"\r\nlast line without its end"));
  std::vector<std::string> lines = file_lines("KEEP.MRG");
  ASSERT_EQ(lines.size(), 40u);
  EXPECT_EQ(lines[29], "29.0");
  EXPECT_EQ(lines[30], "\"OLD31\"");
  EXPECT_EQ(run.calc->data_file->record_pointer, 30);
  // No temporary file of the set's name is left beside the finished one.
  EXPECT_FALSE(file_exists("KEEP.TMP"));
}

TEST(RegisterFile, AMillionLinesAndAMissingFile) {
  std::string big;
  for (int i = 0; i < 1000000; ++i) big += "1\n";
  put_file("BIG.MRG", big);
  // The file is far longer than SIZE: READR fills the 500 registers and ignores the rest of the
  // lines.
  auto run = run_on_set("BIG", xeq("READR"));
  EXPECT_EQ(run.calc->registers[499].value(), 1);
  run.keys(xeq("WRTR"));
  // 500 lines were rewritten and the 999500 behind them kept.
  EXPECT_EQ(file_lines("BIG.MRG").size(), 1000000u);
  auto missing = run_on_set("NOREGS", xeq("READR") + "{BSpace}");
  EXPECT_EQ(missing.st().message_text, "MEM FILE DOESNOT EXIST!");
}

TEST(WholeSet, WrtaThenReadaBringsEverythingBack) {
  // Leaves 42 in Y and 7 in X, two values that cannot be confused if the cells are read in the
  // wrong order.
  auto run = run_keys("42{Enter}7");
  run.calc->registers[3] = ValueCell::alpha("TEXT");
  run.calc->registers[499] = ValueCell::number(-0.5);
  run.calc->user_keys[7].name = "COS";
  run.keys(xeq("SF") + "05" + xeq("SF") + "27");
  run.st().alpha = "ALL";
  run.keys(xeq("WRTA"));
  for (const char* file : {"ALL.MST", "ALL.MKY", "ALL.MRG"}) EXPECT_TRUE(file_exists(file)) << file;

  // Everything that was saved is changed first, here and in the key name below, so that a READA
  // that skipped one of the three files would be noticed.
  run.keys(xeq("CLST") + xeq("CLRG") + xeq("CF") + "05" + xeq("CF") + "27");
  run.calc->user_keys[7].name = "SIN";
  run.st().alpha = "ALL";
  run.keys(xeq("READA"));
  EXPECT_EQ(run.x(), 7);
  EXPECT_EQ(run.st().y.value(), 42);
  EXPECT_EQ(run.st().alpha, "ALL");
  EXPECT_EQ(run.calc->registers[3].text(), "TEXT");
  EXPECT_EQ(run.calc->registers[499].value(), -0.5);
  EXPECT_EQ(run.calc->user_keys[7].name, "COS");
  EXPECT_TRUE(run.calc->flag(5));
  // Flag 27 was cleared above. Reading it back must also switch the keyboard, not just set the
  // flag.
  EXPECT_EQ(run.st().keyboard_mode, KeyboardMode::User);
  EXPECT_EQ(run.st().message_text, "");
}

// The fraction is dropped before the limit is tested: 20.9 counts as 20, which is too small and
// changes nothing, while 21.9 gives 21. Anything above 32767 is cut to that, as 1E9 shows.
TEST(RegisterCount, PsizeAndSizeQuery) {
  struct Case {
    const char* keys;
    int size;
  } cases[] = {
      {"15", 500}, {"21", 21}, {"50", 50}, {"-7", 500}, {"1p9", 32767}, {"20.9", 500}, {"21.9", 21},
  };
  for (const auto& c : cases) {
    auto run = run_keys(std::string(c.keys) + xeq("PSIZE"));
    EXPECT_EQ(run.st().size, c.size) << c.keys;
    EXPECT_EQ(run.calc->registers.size(), static_cast<size_t>(c.size)) << c.keys;
    // A refused size leaves the register index alone, so the index is checked only where SIZE
    // changed.
    if (c.size != 500) {
      EXPECT_EQ(run.st().register_index, c.size - 1) << c.keys;
    }
  }
  // PSIZE 50 after SIZE 30 keeps registers 0-29 and zeroes 30-49.
  auto run = run_keys("30" + xeq("PSIZE"));
  // Register r holds r + 1, so none of them is 0 and a cleared register would show.
  for (int r = 0; r < 30; ++r) run.calc->registers[static_cast<size_t>(r)] = ValueCell::number(r + 1);
  run.keys("50" + xeq("PSIZE"));
  EXPECT_EQ(run.calc->registers[29].value(), 30);
  EXPECT_EQ(run.calc->registers[30].value(), 0);
  run.keys("8" + xeq("SIZE?"));
  EXPECT_EQ(run.x(), 50);
  // The count replaces X, and the 8 that was there goes to LAST X.
  EXPECT_EQ(run.st().last_x.value(), 8);
  // The keys store the ALPHA text AB in X, so PSIZE finds text where it needs a number and leaves
  // SIZE alone.
  auto alpha = run_keys("{F9}AB{F10}l.x{F9}" + xeq("PSIZE") + "{BSpace}");
  EXPECT_EQ(alpha.st().message_text, "ALPHA DATA! ");
  EXPECT_EQ(alpha.st().size, 500);
}

TEST(MemoryMenu, DumpRestoreAndInitialize) {
  auto run = run_keys("");
  run.st().x = ValueCell::number(4);
  run.st().y = ValueCell::number(3);
  run.calc->registers[10] = ValueCell::number(10);
  run.st().alpha = "MINE";
  run.st().flags[7] = 1;
  dump_memory_to_file(*run.calc, *run.calc);
  // The dump puts its own set name into ALPHA, so MINE is lost. The name is in place before the
  // status is written, as the file itself carries KORVANE in its ALPHA field.
  EXPECT_EQ(run.st().alpha, "KORVANE");
  EXPECT_EQ(std::string(file_bytes("KORVANE.MST").data() + 94, 8), std::string("KORVANE\0", 8));
  EXPECT_EQ(file_lines("KORVANE.MRG")[10], "10.0");

  // Changes the calculator only. The files just dumped stay on disk, which is what the restore
  // below needs.
  initialize_memory(*run.calc, *run.calc);
  EXPECT_EQ(run.calc->registers[10].value(), 0);
  EXPECT_EQ(run.st().alpha, "");
  EXPECT_EQ(run.x(), 0);
  EXPECT_EQ(run.st().y.value(), 0);
  EXPECT_TRUE(run.calc->flag(7));  // flags stay

  restore_memory_from_file(*run.calc, *run.calc);
  EXPECT_EQ(run.x(), 4);
  EXPECT_EQ(run.st().y.value(), 3);
  EXPECT_EQ(run.calc->registers[10].value(), 10);
  EXPECT_EQ(run.calc->file_names->memory, "KORVANE");
}

TEST(MemoryMenu, TheSystemMenuItemsAct) {
  // Enter copies 42 into Y as well and leaves it in X, where the dump picks it up.
  auto run = run_keys("42{Enter}{F5}mdf");  // Memory, Dump, File
  EXPECT_TRUE(file_exists("KORVANE.MST"));
  EXPECT_EQ(file_lines("KORVANE.MRG").size(), 500u);
  auto initialized = run_keys("5{Enter}{F5}miy");  // Initialize, Yes
  EXPECT_EQ(initialized.x(), 0);
  EXPECT_EQ(initialized.st().y.value(), 0);
  // A new calculator, so the 42 can only come from the files the first run dumped; the Initialize
  // in between did not touch them.
  auto restored = run_keys("{F5}mry");  // Restore, Yes
  EXPECT_EQ(restored.x(), 42);
  EXPECT_EQ(restored.st().alpha, "KORVANE");
}

}  // namespace
}  // namespace korvane
