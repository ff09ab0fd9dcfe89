// Data files: CREATE, SEEKR, WRTRX and READRX over a register file used as
// records behind a pointer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/memory_files.h"

namespace korvane {
namespace {

using testing::dos_lines;
using testing::file_bytes;
using testing::file_exists;
using testing::file_lines;
using testing::put_file;
using testing::run_keys;
using testing::xeq;

// Records "R1" to "Rn" as quoted alpha lines.
std::vector<std::string> records(int n) {
  // The quotes mark a record as alpha data, so a record left alone is easily told from a written
  // number such as 10.0.
  std::vector<std::string> lines;
  for (int i = 1; i <= n; ++i) lines.push_back("\"R" + std::to_string(i) + "\"");
  return lines;
}

// ALPHA := name, X := x, then the function.
std::string on(std::string_view name, std::string_view x, std::string_view function) {
  // The first {F9} opens ALPHA for the name and the second closes it, so that x is keyed as a
  // number into X.
  return "{F9}" + std::string(name) + "{F9}" + std::string(x) + xeq(function);
}

// A calculator whose registers 0-29 hold their numbers.
testing::Run numbered_registers() {
  // Each register holds its own index, so a line in a file tells which register it came from: 10.0
  // can only be register 10. The cells are set directly, without keys.
  auto run = run_keys("");
  for (int r = 0; r < 30; ++r) run.calc->registers[static_cast<size_t>(r)] = ValueCell::number(r);
  return run;
}

TEST(DataFiles, CreateMakesRecordsOnce) {
  auto run = run_keys(on("DATA", "5", "CREATE"));
  EXPECT_EQ(file_bytes("DATA.MRG"), "0.0\r\n0.0\r\n0.0\r\n0.0\r\n0.0\r\n");
  EXPECT_EQ(run.calc->data_file->record_pointer, 0);
  // The pointer is moved off 0 so that the refused CREATE can be seen to reset it, even though the
  // file stays as it was.
  run.calc->data_file.edit().record_pointer = 4;
  run.keys(on("DATA", "2", "CREATE") + "{BSpace}");
  EXPECT_EQ(run.st().message_text, "FILE ALREADY EXISTS!");
  EXPECT_EQ(file_lines("DATA.MRG").size(), 5u);  // untouched
  EXPECT_EQ(run.calc->data_file->record_pointer, 0);
  // None for 0 or less; a count no pointer can reach is cut to 32767.
  run.keys(on("NONE", "0", "CREATE") + on("NEG", "3o", "CREATE") + on("HUGE", "1p9", "CREATE"));
  EXPECT_EQ(file_bytes("NONE.MRG"), "");
  EXPECT_EQ(file_bytes("NEG.MRG"), "");
  EXPECT_EQ(file_lines("HUGE.MRG").size(), 32767u);
}

// X is read as bbb.eee, so 10.012 means registers 10 to 12. They replace records 3 to 5, counted
// from 0, and the file keeps its 20 lines. The pointer ends at 13, one past the last register, not
// at record 6.
TEST(DataFiles, SeekrThenWrtrxReplacesTheRecordsAtThePointer) {
  put_file("DATA.MRG", dos_lines(records(20)));
  auto run = numbered_registers();
  run.keys(on("DATA", "3", "SEEKR"));
  EXPECT_EQ(run.calc->data_file->selected_data_file, "DATA");
  EXPECT_EQ(run.calc->data_file->record_pointer, 3);
  run.keys(on("DATA", "10.012", "WRTRX"));
  std::vector<std::string> lines = file_lines("DATA.MRG");
  ASSERT_EQ(lines.size(), 20u);
  EXPECT_EQ(lines[2], "\"R3\"");
  EXPECT_EQ(lines[3], "10.0");
  EXPECT_EQ(lines[4], "11.0");
  EXPECT_EQ(lines[5], "12.0");
  EXPECT_EQ(lines[6], "\"R7\"");
  EXPECT_EQ(run.calc->data_file->record_pointer, 13);
  EXPECT_FALSE(file_exists("DATA.TMP"));
}

// The pointer afterwards follows the register range, not the records written: 1.002 ends at
// register 2 and leaves 3. With 28.035 only registers 28 and 29 exist, so two records change and
// the pointer is 30. With 7 the range is empty and the pointer is 7.
TEST(DataFiles, WrtrxRangesAndPointers) {
  struct Case {
    const char* x;
    int pointer_before;
    std::vector<std::string> changed;  // the first five lines after
    int pointer_after;
  } cases[] = {
      {"7", 0, {"\"R1\"", "\"R2\"", "\"R3\"", "\"R4\"", "\"R5\""}, 7},    // eee 0 < bbb 7: nothing written
      {"0", 0, {"0.0", "\"R2\"", "\"R3\"", "\"R4\"", "\"R5\""}, 1},       // register 0 alone
      {"28.035", 2, {"\"R1\"", "\"R2\"", "28.0", "29.0", "\"R5\""}, 30},  // cut at SIZE 30
      {"1.002", 1, {"\"R1\"", "1.0", "2.0", "\"R4\"", "\"R5\""}, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    put_file("RANGE.MRG", dos_lines(records(10)));
    auto run = numbered_registers();
    // Sets SIZE to 30, the limit at which the 28.035 case is cut.
    run.keys("30" + xeq("PSIZE"));
    run.keys(on("RANGE", std::to_string(c.pointer_before), "SEEKR") + on("RANGE", c.x, "WRTRX"));
    std::vector<std::string> lines = file_lines("RANGE.MRG");
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 5), c.changed);
    EXPECT_EQ(run.calc->data_file->record_pointer, c.pointer_after);
  }
}

// SEEKR picked A at record 3, but that position does not carry over to B: register 4 lands in
// record 0 of B, and record 3 of A keeps its text.
TEST(DataFiles, WrtrxOnAnotherFileStartsAtRecordZero) {
  put_file("A.MRG", dos_lines(records(5)));
  put_file("B.MRG", dos_lines(records(5)));
  auto run = numbered_registers();
  run.keys(on("A", "3", "SEEKR") + on("B", "4.004", "WRTRX"));
  EXPECT_EQ(file_lines("B.MRG")[0], "4.0");
  EXPECT_EQ(file_lines("A.MRG")[3], "\"R4\"");
}

TEST(DataFiles, WrtrxFailures) {
  put_file("SHORT.MRG", dos_lines(records(3)));
  auto run = numbered_registers();
  // The pointer beyond the end of the file: message 17, the file unchanged.
  run.keys(on("SHORT", "5", "SEEKR") + on("SHORT", "1.002", "WRTRX") + "{BSpace}");
  // SEEKR accepts a pointer of 5 for a file of three records; the failure comes only when WRTRX
  // has to reach that place.
  EXPECT_EQ(run.st().message_text, "DISK ERROR! ");
  EXPECT_EQ(file_bytes("SHORT.MRG"), dos_lines(records(3)));
  EXPECT_TRUE(file_exists("SHORT.TMP"));
  // No file: message 23; an empty NAME.TMP is left.
  run.keys(on("NOFILE", "1", "WRTRX") + "{BSpace}");
  EXPECT_EQ(run.st().message_text, "MEM FILE DOESNOT EXIST!");
  EXPECT_FALSE(file_exists("NOFILE.MRG"));
  EXPECT_EQ(file_bytes("NOFILE.TMP"), "");
}

TEST(DataFiles, ReadrxReadsFromThePointerAndIgnoresAlpha) {
  put_file("DATA.MRG", dos_lines({"0.5", "1.5", "2.5", "3.5", "4.5", "5.5", "6.5", "\"SEVEN\"", "8.5"}));
  put_file("OTHER.MRG", dos_lines({"99", "99", "99"}));
  // ALPHA names OTHER when READRX runs, yet the values come from DATA, the file SEEKR selected.
  // Records 2 to 6 go to registers 0 to 4, hence r + 2.5; a read from OTHER would give 99.
  auto run = run_keys(on("DATA", "2", "SEEKR") + "{F9}OTHER{F9}0.004" + xeq("READRX"));
  for (int r = 0; r <= 4; ++r) EXPECT_EQ(run.calc->registers[static_cast<size_t>(r)].value(), r + 2.5) << r;
  EXPECT_EQ(run.calc->registers[5].value(), 0);
  EXPECT_EQ(run.calc->data_file->record_pointer, 2);  // a complete READRX leaves it
  // The file ends inside the range: the pointer names the first register not read.
  run.keys("3.012" + xeq("READRX"));
  EXPECT_EQ(run.calc->registers[3].value(), 2.5);
  EXPECT_EQ(run.calc->registers[8].text(), "SEVEN");
  EXPECT_EQ(run.calc->registers[9].value(), 8.5);
  EXPECT_EQ(run.calc->registers[10].value(), 0);
  EXPECT_EQ(run.calc->data_file->record_pointer, 10);
  EXPECT_EQ(run.st().message_text, "");
}

TEST(DataFiles, ReadrxPastTheEndAndWithoutAFile) {
  put_file("DATA.MRG", dos_lines({"1", "2", "3"}));
  // Record 8 lies past the three in the file, so no register is read and the pointer comes back to
  // 3, the number of records.
  auto run = run_keys(on("DATA", "8", "SEEKR") + "0.002" + xeq("READRX"));
  EXPECT_EQ(run.calc->data_file->record_pointer, 3);
  EXPECT_EQ(run.calc->registers[0].value(), 0);
  // A set other than the one SEEKR selected is read from record 0.
  put_file("OTHER.MRG", dos_lines({"99", "98", "97"}));
  // WRTS makes OTHER the current set after SEEKR had chosen DATA at record 2. READRX then reads
  // OTHER from its start, giving 99 and 98; keeping the old pointer would have put 97 in register
  // 0.
  run.keys(on("DATA", "2", "SEEKR") + on("OTHER", "0", "WRTS") + "0.001" + xeq("READRX"));
  EXPECT_EQ(run.calc->file_names->memory, "OTHER");
  EXPECT_EQ(run.calc->registers[0].value(), 99);
  EXPECT_EQ(run.calc->registers[1].value(), 98);
  auto missing = run_keys(on("NODATA", "1", "SEEKR") + "1" + xeq("READRX") + "{BSpace}");
  EXPECT_EQ(missing.st().message_text, "MEM FILE DOESNOT EXIST!");
}

// The whole-file functions move the pointer too. READR stops after the five records there are,
// leaving 5; WRTR writes all 30 registers of the SIZE set here, so the file grows to 30 lines and
// the pointer to 30.
TEST(DataFiles, ReadrAndWrtrMoveThePointer) {
  put_file("FIVE.MRG", dos_lines({"1", "2", "3", "4", "5"}));
  auto run = run_keys("30" + xeq("PSIZE") + on("FIVE", "0", "READR"));
  EXPECT_EQ(run.calc->registers[4].value(), 5);
  EXPECT_EQ(run.calc->data_file->record_pointer, 5);
  run.keys(xeq("WRTR"));
  EXPECT_EQ(run.calc->data_file->record_pointer, 30);
  EXPECT_EQ(file_lines("FIVE.MRG").size(), 30u);
}

}  // namespace
}  // namespace korvane
