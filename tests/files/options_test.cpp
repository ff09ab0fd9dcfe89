// The options file: its 396-byte image written byte for byte, the start-up
// rule for short and malformed files, Load and Save with their errors, the
// relative directories, and the screen attributes of the colour roles.
#include "storage/options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/calculator.h"
#include "tests/files/start_dir_fixture.h"

namespace korvane {
namespace {

using testing::Session;
using testing::StartDirTest;

// The default colour roles as the file holds them: mono, colour for A to P.
constexpr uint8_t DEFAULT_ATTRIBUTES[32] = {0x00, 0x00, 0x07, 0x0B, 0x70, 0x4E, 0x0F, 0x02, 0x70, 0x4E, 0x0F,
                                            0x0C, 0x07, 0x0F, 0x07, 0x0F, 0x0F, 0x0A, 0x70, 0x05, 0x07, 0x0E,
                                            0x0F, 0x0F, 0x0F, 0x04, 0x0F, 0x0C, 0x00, 0x04, 0x70, 0x0E};

// A text field of the image: the text, then NULs to its size.
std::string field(std::string_view text, size_t size) {
  std::string f(text);
  f.resize(size, '\0');
  return f;
}

std::string default_image() {
  std::string image = field("CNV/", 65) + field("PGM/", 65) + field("", 13) + field("./", 65) +
                      field("KORVANE.PRT", 13) + field("MEM/", 65) + field("KORVANE.MEM", 13) + field("./", 65);
  image.append(reinterpret_cast<const char*>(DEFAULT_ATTRIBUTES), 32);
  return image;
}

constexpr const char* SAVE_KEYS = "{F5}osy";
constexpr const char* LOAD_KEYS = "{F5}oly";

class OptionsFile : public StartDirTest {};

TEST_F(OptionsFile, SaveWritesTheImageByteForByte) {
  Session run = start(SAVE_KEYS);
  std::string bytes = read_bytes(options_file());
  ASSERT_EQ(bytes.size(), 396u);
  EXPECT_EQ(bytes, default_image());
  // Back in the main menu, nothing left beside the file.
  EXPECT_EQ(run.text(2, 1, 37), "Catalog  Print  Memory  Options  Quit");
  int entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir_)) ++entries;
  EXPECT_EQ(entries, 4);  // PGM, CNV, MEM and KORVANE.OPT
}

// The bytes after each text's NUL are kept as the file held them: the file
// saved again is the same, and a shorter text leaves the old tail after it.
TEST_F(OptionsFile, SaveKeepsTheBytesAfterEachNul) {
  const size_t sizes[] = {65, 65, 13, 65, 13, 65, 13, 65};
  const char* texts[] = {"CNV/", "PGM/", "", "./", "KORVANE.PRT", "MEM/", "KORVANE.MEM", "./"};
  std::string image;
  for (size_t i = 0; i < 8; ++i) {
    std::string f = std::string(texts[i]) + '\0';
    for (size_t at = f.size(); at < sizes[i]; ++at) f += static_cast<char>(at % 3 == 0 ? 0 : 0x80 + at);
    image += f;
  }
  image.append(reinterpret_cast<const char*>(DEFAULT_ATTRIBUTES), 32);
  write_bytes(options_file(), image);
  start(SAVE_KEYS);
  EXPECT_EQ(read_bytes(options_file()), image);

  Session run = start("");
  run.calc->dirs.edit().memory = dir_ + "M/";
  run.keys(SAVE_KEYS);
  std::string expected = image;
  expected.replace(221, 3, std::string("M/\0", 3));
  EXPECT_EQ(read_bytes(options_file()), expected);
}

TEST_F(OptionsFile, ASavedFileRestoresEverythingAtTheNextStart) {
  std::string elsewhere = make_start_dir("elsewhere");
  Session first = start("");
  Calculator& c = *first.calc;
  c.dirs = {elsewhere, dir_ + "CNV/MORE/", elsewhere + "PGM/", dir_ + "DATA/", dir_};
  c.file_names = {"PROG.PGM", "OUT.PRT", "SET1.MEM"};
  c.role_values[1] = 0x01;   // Background: blue
  c.role_values[30] = 0x0F;  // Highattr Foreground, mono: bright
  first.keys(SAVE_KEYS);

  std::string bytes = read_bytes(options_file());
  ASSERT_EQ(bytes.size(), 396u);
  // Inside the start directory a directory is stored relative to it.
  EXPECT_EQ(bytes.substr(0, 65), field("CNV/MORE/", 65));
  EXPECT_EQ(bytes.substr(221, 65), field("DATA/", 65));
  EXPECT_EQ(bytes.substr(299, 65), field(elsewhere, 65));

  Session second = start("");
  const Calculator& d = *second.calc;
  EXPECT_EQ(d.dirs->utility, elsewhere);
  EXPECT_EQ(d.dirs->conversion, dir_ + "CNV/MORE/");
  EXPECT_EQ(d.dirs->program, elsewhere + "PGM/");
  EXPECT_EQ(d.dirs->memory, dir_ + "DATA/");
  EXPECT_EQ(d.dirs->print, dir_);
  EXPECT_EQ(d.file_names->program, "PROG.PGM");
  EXPECT_EQ(d.file_names->print, "OUT.PRT");
  EXPECT_EQ(d.file_names->memory, "SET1.MEM");
  EXPECT_EQ(d.role_values, c.role_values);
  EXPECT_EQ(d.colours[Role::Background], 0x10);
}

TEST_F(OptionsFile, RelativeDirectoriesFollowAMovedOrDeepStartDirectory) {
  start(SAVE_KEYS);
  // A start directory deeper than a 65-byte field can hold.
  std::string deep = make_start_dir(std::string(40, 'd') + "/" + std::string(40, 'e'));
  ASSERT_GT(deep.size(), 64u);
  std::filesystem::copy_file(options_file(), options_file(deep));
  Session run = start("", {"/X"}, deep);
  EXPECT_EQ(run.calc->dirs->conversion, deep + "CNV/");
  EXPECT_EQ(run.calc->dirs->utility, deep);
  // And the deep directory's own options save and load again.
  std::filesystem::remove(options_file(deep));
  run.keys(std::string(SAVE_KEYS) + LOAD_KEYS);
  EXPECT_EQ(read_bytes(options_file(deep)), default_image());
  EXPECT_EQ(run.calc->dirs->program, deep + "PGM/");
}

// A headless run ends where its keys end: these tests give each run the
// keys up to the screen they look at.
TEST_F(OptionsFile, ADirectoryThatDoesNotFitWritesNothing) {
  write_bytes(options_file(), "old options");
  for (const char* after : {"", "{BSpace}"}) {
    Session run = start("");
    run.calc->dirs.edit().memory = "/" + std::string(64, 'm') + "/";
    run.keys(std::string(SAVE_KEYS) + after);
    if (*after == '\0') {
      EXPECT_EQ(run.text(3, 1, 23), "Option File Write Error");
      EXPECT_EQ(run.text(3, 51, 27), "Press Backspace To Continue");
    } else {
      EXPECT_EQ(run.text(2, 1, 37), "Catalog  Print  Memory  Options  Quit");
      EXPECT_EQ(run.text(3, 1, 23), "Catalog of Files       ");
    }
    EXPECT_EQ(read_bytes(options_file()), "old options");
  }
}

TEST_F(OptionsFile, AFailedWriteLeavesNoTemporaryBehind) {
  // A directory in the file's place: the rename over it fails, for root too.
  std::filesystem::create_directories(options_file() + "/inside");
  Session run = start(SAVE_KEYS);
  EXPECT_EQ(run.text(3, 1, 23), "Option File Write Error");
  EXPECT_TRUE(std::filesystem::is_directory(options_file()));
  for (const auto& e : std::filesystem::directory_iterator(dir_)) {
    EXPECT_EQ(e.path().filename().string().find("KORVANE.OPT."), std::string::npos) << e.path();
  }
}

TEST_F(OptionsFile, AShortFileReplacesOnlyItsLeadingBytesAtStartUp) {
  struct Case {
    std::string program_bytes;  // bytes 65 to 99 of the file
    std::string program_dir;    // relative to the start directory
  } cases[] = {
      {field("XYZ/", 35), "XYZ/"},
      // No NUL in the 35 bytes: the default image's bytes after them finish the field.
      {std::string(35, 'Q'), std::string(35, 'Q') + "/"},
  };
  for (const Case& k : cases) {
    write_bytes(options_file(), field("ABC/", 65) + k.program_bytes);
    Session run = start("");
    const Calculator& c = *run.calc;
    EXPECT_EQ(c.dirs->conversion, dir_ + "ABC/");
    EXPECT_EQ(c.dirs->program, dir_ + k.program_dir);
    EXPECT_EQ(c.dirs->memory, dir_ + "MEM/");
    EXPECT_EQ(c.dirs->print, dir_);
    EXPECT_EQ(c.file_names->memory, "KORVANE.MEM");
    EXPECT_EQ(c.role_values, default_role_values());
  }
}

TEST_F(OptionsFile, LoadNeedsAWholeFileAndKeepsTheWorkingOptionsOtherwise) {
  for (bool present : {false, true}) {
    if (present) write_bytes(options_file(), field("ABC/", 65) + field("XYZ/", 35));  // 100 bytes
    for (const char* after : {"", "{BSpace}"}) {
      Session run = start("");
      run.calc->dirs.edit().memory = dir_ + "KEPT/";
      run.keys(std::string(LOAD_KEYS) + after);
      if (*after == '\0') {
        EXPECT_EQ(run.text(3, 1, 22), "Option File Read Error") << present;
      } else {
        EXPECT_EQ(run.text(2, 1, 37), "Catalog  Print  Memory  Options  Quit");
      }
      EXPECT_EQ(run.calc->dirs->memory, dir_ + "KEPT/");
      EXPECT_EQ(run.calc->dirs->conversion, present ? dir_ + "ABC/" : dir_ + "CNV/");  // from the start-up
    }
  }
}

TEST_F(OptionsFile, LoadReplacesTheWorkingOptionsAndTheColoursFollowOnLeaving) {
  std::string image = default_image();
  image.replace(221, 65, field("/somewhere/else", 65));  // no trailing '/': one is added
  image.replace(286, 13, field("OTHER.MEM", 13));
  image[364 + 2 * 3 + 1] = 0x05;  // Calculator Keys: magenta
  for (const char* after : {"", "q"}) {
    std::filesystem::remove(options_file());
    Session run = start("");
    write_bytes(options_file(), image);
    run.keys(std::string(LOAD_KEYS) + after);
    const Calculator& c = *run.calc;
    EXPECT_EQ(c.dirs->memory, "/somewhere/else/");
    EXPECT_EQ(c.file_names->memory, "OTHER.MEM");
    if (*after == '\0') {
      // The menu still shows the colours it opened with.
      EXPECT_TRUE(c.menu_active);
      EXPECT_EQ(run.screen().at(2, 10).attr, 0x02);
    } else {
      EXPECT_FALSE(c.menu_active);
      EXPECT_EQ(c.colours.default_colour, 0x05);
      EXPECT_EQ(run.screen().at(6, 57).attr, 0x05);  // a key caption of the face
    }
  }
}

// Malformed files never crash: what they hold is taken as the rules say.
TEST_F(OptionsFile, AnyFileContentStartsTheCalculator) {
  struct Case {
    std::string bytes;
    std::string conversion;  // relative to the start directory
  } cases[] = {
      {"", "CNV/"},
      {std::string(396, '\xFF'), std::string(64, '\xFF') + "/"},
      {std::string(396, '\0'), ""},
      {default_image() + std::string(200, 'x'), "CNV/"},
  };
  for (const Case& k : cases) {
    write_bytes(options_file(), k.bytes);
    // 0xFF names a program directory that does not exist: its box comes first.
    Session run = start(k.bytes.starts_with('\xFF') ? "{BSpace}{F5}oc" : "{F5}oc");
    const Calculator& c = *run.calc;
    EXPECT_EQ(c.dirs->conversion, dir_ + k.conversion);
    if (k.bytes.size() == 396 && k.bytes[0] == '\xFF') {
      EXPECT_EQ(c.file_names->print, std::string(12, '\xFF'));
      // Every byte 0xFF: the status table names none of them.
      EXPECT_EQ(run.text(7, 21, 24), "NULL      ???           ");
      EXPECT_EQ(c.colours[Role::Background], 0xF0);
      EXPECT_EQ(c.colours.highattr, 0xEF);
    }
  }
}

TEST(OptionsImage, DirectoriesInsideTheStartDirectoryAreStoredRelativeToIt) {
  const std::string start = "/home/user/calc/";
  const struct {
    std::string working, stored;
  } cases[] = {
      {start, "./"},
      {start + "CNV/", "CNV/"},
      {start + "a/b/", "a/b/"},
      {"/elsewhere/", "/elsewhere/"},
      {"/home/user/calcx/", "/home/user/calcx/"},  // only a whole directory of the start
      {start + "./a/", "./a/"},
      {start + "./", start + "./"},  // "./" would read back as the start directory alone
  };
  for (const auto& k : cases) {
    Directories dirs{k.working, k.working, k.working, k.working, k.working};
    OptionsBlock image{};
    ASSERT_TRUE(encode_options(dirs, FileNames{}, default_role_values(), start, image)) << k.working;
    EXPECT_EQ(std::string(image.memory_dir.data()), k.stored);
    Directories back;
    FileNames names;
    RoleValues roles{};
    decode_options(image, start, back, names, roles);
    EXPECT_EQ(back.memory, k.working);
    EXPECT_EQ(back.utility, k.working);
  }
  // What a file may hold: no field, no trailing '/', an absolute path.
  const std::pair<std::string, std::string> stored[] = {
      {"", start}, {"./", start}, {"abc", start + "abc/"}, {"/abs", "/abs/"}, {"../up/", start + "../up/"}};
  for (const auto& [text, working] : stored) {
    OptionsBlock image{};
    std::copy(text.begin(), text.end(), image.print_dir.begin());
    Directories back;
    FileNames names;
    RoleValues roles{};
    decode_options(image, start, back, names, roles);
    EXPECT_EQ(back.print, working) << text;
  }
}

struct AttributeCase {
  const char* what;
  bool colour_column;
  bool fixed_mono;
  uint8_t background_value;  // the Background role in the column used
  Role role;
  uint8_t expected;
};

TEST(ApplyColours, BackgroundIsOrEdIntoEveryRoleButHighattr) {
  const AttributeCase cases[] = {
      {"colour defaults", true, false, 0x00, Role::CalculatorKeys, 0x02},
      {"blue background", true, false, 0x01, Role::CalculatorKeys, 0x12},
      {"blue background", true, false, 0x01, Role::Background, 0x10},
      {"blue background", true, false, 0x01, Role::Errors, 0x14},
      {"mono column", false, false, 0x00, Role::CalculatorKeys, 0x0F},
      {"mono column", false, false, 0x00, Role::Annunciators, 0x70},
      {"fixed /B set", true, true, 0x01, Role::CalculatorKeys, 0x0F},
      {"fixed /B set", true, true, 0x01, Role::Background, 0x00},
  };
  for (const AttributeCase& k : cases) {
    RoleValues v = default_role_values();
    v[k.colour_column ? 1 : 0] = k.background_value;
    ScreenColours s = apply_colours(v, k.colour_column, k.fixed_mono);
    EXPECT_EQ(s[k.role], k.expected) << k.what;
    if (k.fixed_mono) {
      EXPECT_EQ(s.highattr, 0x70);
      EXPECT_EQ(s.default_colour, 0x0F);
    } else {
      // Highattr is its two roles alone; the default colour is Calculator Keys.
      EXPECT_EQ(s.highattr, k.colour_column ? 0x4E : 0x70) << k.what;
      EXPECT_EQ(s.default_colour, s[Role::CalculatorKeys]) << k.what;
    }
  }
}

}  // namespace
}  // namespace korvane
