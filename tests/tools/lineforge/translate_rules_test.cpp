// The translation rules, as listing lines and the program lines they give.
#include <gtest/gtest.h>

#include <cstdio>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/lineforge/translate.h"

namespace lineforge {
namespace {

// Runs listing lines through a Translator and compares the program lines it gives. The rule tests
// pass single lines to translate_line by way of expect_translations, using either a default
// Translator or one with a table built by table_of. The listing tests pass a whole text, or a
// reader over a file, to translate_listing, which also settles where lines begin and end. The last
// test asks translate for the outcome, which tells an untranslatable line from a real program
// line, since both carry text.
struct RuleCase {
  std::string_view listing_line;
  std::optional<std::string_view> program_line;  // none: no output line
};

void expect_translations(const Translator& translator, const std::vector<RuleCase>& cases) {
  for (const RuleCase& c : cases) {
    std::optional<std::string> got = translator.translate_line(c.listing_line);
    // No output line is a different result from an empty one: a translator that returned an empty
    // string where none is expected would fail here.
    if (c.program_line) {
      EXPECT_EQ(got, std::string(*c.program_line)) << "listing line: " << c.listing_line;
    } else {
      EXPECT_EQ(got, std::nullopt) << "listing line: " << c.listing_line;
    }
  }
}

TEST(TranslateRules, CommentsAlphaSignsAndNumbers) {
  // A sign is a function only when it stands alone or a space follows it, so "- 5" gives "S- 5"
  // but "-5" gives "N-5". Alpha text loses its inner quotes too, and text with nothing left gives
  // no line. The byte 0xC3 means append only directly after the opening quote. Its literal is
  // split before DEF because those letters are hex digits and would otherwise join the escape.
  expect_translations(Translator(), {
                                        {";note", ";note"},
                                        {"; up ^ arrow", "; up \x18 arrow"},
                                        {"\"ABC\"", "AABC"},
                                        {"\"HI  \"", "AHI  "},
                                        {"\"A\"B\"", "AAB"},
                                        {"\"^^\"", "A\x18^"},
                                        {"\"\xC3"
                                         "DEF\"",
                                         "@DEF"},
                                        {"\"\xC3\"", "@"},
                                        {"\"X\xC3\"", "AX\xC3"},
                                        {"\"\"", std::nullopt},
                                        {"\"\"\"", std::nullopt},
                                        {"-", "S-"},
                                        {"+", "S+"},
                                        {"- 5", "S- 5"},
                                        {"+ more", "S+ more"},
                                        {"-5", "N-5"},
                                        {"1.5", "N1.5"},
                                        {"1.5E-3", "N1.5E-3"},
                                        {"2e10", "N2e10"},
                                        {"+-", "N+-"},
                                        {"", std::nullopt},
                                    });
}

TEST(TranslateRules, LabelsGotoAndXeq) {
  // The quote decides between L and M only when one space separates it from LBL: without the
  // space, LBL"X" gives "MX", the quotes still being removed. Just that one space is dropped, so
  // "LBL  7" keeps its second one as "M 7". GTO and XEQ give the same letter with or without
  // quotes.
  expect_translations(Translator(), {
                                        {"LBL \"MAIN\"", "LMAIN"},
                                        {"LBL \"A B\"", "LA B"},
                                        {"LBL 01", "M01"},
                                        {"LBL A", "MA"},
                                        {"LBL\"X\"", "MX"},
                                        {"LBL", "M"},
                                        {"LBL  7", "M 7"},
                                        {"GTO \"LOOP\"", "GLOOP"},
                                        {"GTO 01", "G01"},
                                        {"GTO IND 05", "GIND 05"},
                                        {"GTO", "G"},
                                        {"XEQ 05", "X05"},
                                        {"XEQ \"SIN\"", "XSIN"},
                                        {"XEQ\"PF\"", "XPF"},
                                    });
}

TEST(TranslateRules, FunctionsWithArguments) {
  // A stack register gets STK before it, also after IND, but only in upper case: "STO x" stays
  // "TSTO x". Extra spaces and a trailing comment are dropped from the argument. With no argument
  // the space after the name remains, as in "TSTO ".
  expect_translations(Translator(),
                      {
                          {"STO 05", "TSTO 05"},
                          {"STO X", "TSTO STK X"},
                          {"RCL L", "TRCL STK L"},
                          {"VIEW Z", "TVIEW STK Z"},
                          {"STO x", "TSTO x"},
                          {"STO  05", "TSTO 05"},
                          {"STO 05 ;kept out", "TSTO 05"},
                          {"STO", "TSTO "},
                          {"FIX 4", "TFIX 4"},
                          {"ST+ 02", "TST+ 02"},
                          {"\xE4REG 11", "T\xE4REG 11"},
                          {"TONE 5", "TTONE 5"},
                          // IND and STK keep the word after them, so the calculator gets the whole argument.
                          {"STO IND 05", "TSTO IND 05"},
                          {"RCL IND X", "TRCL IND STK X"},
                          {"STO STK Y", "TSTO STK Y"},
                          {"RCL IND STK Z", "TRCL IND STK Z"},
                          {"STO IND", "TSTO IND"},
                      });
}

TEST(TranslateRules, FunctionsWithoutArguments) {
  // The caret is replaced before the name is looked up, which is how "ENTER^" meets the table's
  // spelling with 0x18. Whatever follows the name after a space is kept, even a comment, unlike
  // for functions with arguments. INA and PRP are not in the first table and are found through the
  // second.
  expect_translations(Translator(), {
                                        {"SIN", "SSIN"},
                                        {"ENTER^", "SENTER\x18"},
                                        {"Y^X", "SY\x18X"},
                                        {"CLX ;note", "SCLX ;note"},
                                        {"1/X", "S1/X"},
                                        {"X<>Y", "SX<>Y"},
                                        {"END", "SEND"},
                                        {"\x7F", "S\x7F"},
                                        {"ACA", "SACA"},
                                        {"INA", "SINA"},
                                        {"PRP", "SPRP"},
                                        {"PR\xE4", "SPR\xE4"},
                                        {"WSTS 3", "SWSTS 3"},
                                    });
}

TEST(TranslateRules, UntranslatableLinesAreMarked) {
  expect_translations(Translator(),
                      {
                          {"Y^X^2", "Unable to translate: Y\x18X^2"},
                          {"sin", "Unable to translate: sin"},
                          {"SINX", "Unable to translate: SINX"},
                          {" SIN", "Unable to translate:  SIN"},
                          {"ASN", "Unable to translate: ASN"},
                          {"MAN", "Unable to translate: MAN"},
                          {"XTOAL", "Unable to translate: XTOAL"},
                          {std::string_view("A\0B", 3), std::string_view("Unable to translate: A\0B", 24)},
                      });
}

// Records are added in the order given, and that order matters because the first matching prefix
// wins.
TranslateTable table_of(const std::vector<TranslateRecord>& records) {
  TranslateTable table;
  for (const TranslateRecord& record : records) table.add(record.prefix, record.replacement);
  return table;
}

TEST(TranslateRules, TranslatePrefixesComeAfterTheNameTables) {
  // "EXT 20,01" has to come before "EXT", which would otherwise match first and give "SX 20,01".
  // The replacement stands in for the prefix alone and the rest of the line follows it, so ADROFF
  // becomes "SADR_" and "OFF". The SIN record is never reached because the name tables already
  // know SIN.
  Translator translator(table_of({
      {"EXT 20,01", "SMYFUNC"},
      {"EXT", "SX"},
      {"SIN", "SNEVER"},
      {"ADR", "SADR_"},
      {"LONG PREFIX OF MORE THAN 24 CHARACTERS", "SA REPLACEMENT LONGER THAN 24"},
  }));
  expect_translations(translator, {
                                      {"EXT 20,01", "SMYFUNC"},
                                      {"EXT 20,01 ;c", "SMYFUNC ;c"},
                                      {"EXT 21,00", "SX 21,00"},
                                      {"SIN", "SSIN"},
                                      {"ADROFF", "SADR_OFF"},
                                      {"LONG PREFIX OF MORE THAN 24 CHARACTERS!", "SA REPLACEMENT LONGER THAN 24!"},
                                      {"XRO", "Unable to translate: XRO"},
                                  });
}

TEST(TranslateRules, AnEmptyPrefixBeginsEveryLine) {
  // An empty prefix takes nothing from the line, so its replacement goes before the whole of it.
  // Such a record catches what the name tables do not know, and any record after it would be out
  // of reach.
  expect_translations(Translator(table_of({{"", "S"}})), {
                                                             {"ADROFF", "SADROFF"},
                                                             {"SIN", "SSIN"},
                                                         });
}

TEST(TranslateListing, WritesCrLfLinesAndSkipsEmptyOnes) {
  Translator translator;
  std::string program;
  // Input lines may end in CR LF, in LF alone or, for the last, in nothing; each output line ends
  // in CR LF regardless.
  translator.translate_listing("SIN\r\n\r\nCOS\n\n\"\"\nTAN", program);
  EXPECT_EQ(program, "SSIN\r\nSCOS\r\nSTAN\r\n");
}

TEST(TranslateListing, EndsAtCtrlZ) {
  Translator translator;
  std::string program;
  translator.translate_listing(
      "SIN\r\nCOS\r\n\x1A"
      "TAN\r\n",
      program);
  EXPECT_EQ(program, "SSIN\r\nSCOS\r\n");
}

TEST(TranslateListing, ReplacesOnlyTheFirstCaretOfEachLine) {
  Translator translator;
  std::string program;
  translator.translate_listing("ENTER^\n\"^^\"\nR^\n", program);
  EXPECT_EQ(program, "SENTER\x18\r\nA\x18^\r\nSR\x18\r\n");
}

TEST(TranslateListing, ReadsALongLineAsLinesOf79Characters) {
  // A line is taken in reads of 79 characters, its line end included: what
  // is past them is read as the next line, so no line is ever held whole.
  Translator translator;
  // The semicolon and 78 letters fill one read exactly, so SIN starts the next. Further on, 78
  // letters and the CR fill another, and the LF left over must not produce a line.
  std::string comment = ";" + std::string(78, 'c');
  std::string program;
  translator.translate_listing(comment + "SIN\n" + std::string(78, 'x') + "\r\nCOS", program);
  EXPECT_EQ(program, comment + "\r\nSSIN\r\n" + *translator.translate_line(std::string(78, 'x')) + "\r\nSCOS\r\n");
}

TEST(TranslateListing, AFileIsReadAsAStreamWithTheSameLines) {
  Translator translator;
  // The 200 digits take more than two reads of 79, and the 0x1A comes in the middle of a line, so
  // both ways of reading must split and stop at the same places.
  std::string listing = "SIN\r\n\r\n\"AB\"\n" + std::string(200, '1') +
                        "\x1A"
                        "TAN\n";
  std::string from_text;
  translator.translate_listing(listing, from_text);
  // The stream reads straight from the string's own buffer, so listing must stay alive and
  // unchanged until the file is closed.
  std::FILE* file = fmemopen(listing.data(), listing.size(), "rb");
  ASSERT_NE(file, nullptr);
  korvane::LineReader reader(file);
  std::string from_file;
  // Each piece handed to the callback already carries its line end, which is why plain appending
  // rebuilds the same text.
  translator.translate_listing(reader, [&](std::string_view line) { from_file += line; });
  std::fclose(file);
  EXPECT_FALSE(reader.failed());
  EXPECT_EQ(from_file, from_text);
  // The comparison above would still hold if both readers ran past the 0x1A, so the end itself is
  // checked separately.
  EXPECT_EQ(from_text.find("TAN"), std::string::npos);
}

// What a line becomes, told apart without reading the text of its line.
TEST(TranslateRules, TheOutcomeOfALine) {
  using enum Translation::Outcome;
  // The last case is a listing line that itself reads like the error message. It shows why callers
  // need the outcome and cannot go by the text.
  struct Case {
    std::string_view listing_line;
    Translation::Outcome outcome;
  } cases[] = {
      {"", NO_LINE},       {"\"\"", NO_LINE},       {"SIN", PROGRAM_LINE},
      {";", PROGRAM_LINE}, {"sin", UNTRANSLATABLE}, {"Unable to translate: SIN", UNTRANSLATABLE},
  };
  Translator translator;
  for (const Case& c : cases) {
    EXPECT_EQ(translator.translate(c.listing_line).outcome, c.outcome) << c.listing_line;
  }
  // An untranslatable line still has the line lineforge writes for it.
  EXPECT_EQ(translator.translate("sin").line, "Unable to translate: sin");
}

}  // namespace
}  // namespace lineforge
