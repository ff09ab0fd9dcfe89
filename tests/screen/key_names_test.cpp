// The key names of the script notation both ways: every name reads as its key
// and the key writes back as the name (an alias writes as the name listed
// first), and --help lists every fixed name.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "console/key_script.h"

namespace korvane {
namespace {

std::string braced(std::string_view name) { return "{" + std::string(name) + "}"; }

TEST(KeyNames, EveryFixedNameReadsAsItsKeyAndWritesBack) {
  std::vector<PcKey> seen;
  for (const NamedKey& k : named_keys()) {
    std::optional<PcKey> read = key_of_name(k.name);
    ASSERT_TRUE(read) << k.name;
    EXPECT_EQ(*read, k.key) << k.name;
    std::string written = script_text_of_key(k.key);
    bool alias = std::find(seen.begin(), seen.end(), k.key) != seen.end();
    if (!alias) {
      EXPECT_EQ(written, braced(k.name));
    }
    // Whatever the key writes as reads back as the same key.
    KeyScript again = parse_key_script(written);
    ASSERT_EQ(again.items.size(), 1u) << written;
    EXPECT_EQ(again.items[0].key, k.key) << written;
    seen.push_back(k.key);
  }
}

TEST(KeyNames, BuiltNamesRoundTrip) {
  std::vector<std::string> names = {"F11", "F12"};
  for (const char* prefix : {"", "S-", "C-", "M-"}) {
    for (int n = 1; n <= 10; ++n) names.push_back(prefix + ("F" + std::to_string(n)));
  }
  for (char c = 'a'; c <= 'z'; ++c) names.push_back(std::string("M-") + c);
  for (char c = '0'; c <= '9'; ++c) names.push_back(std::string("M-") + c);
  for (const std::string& name : names) {
    std::optional<PcKey> key = key_of_name(name);
    ASSERT_TRUE(key) << name;
    EXPECT_EQ(script_text_of_key(*key), braced(name));
  }
  // A character without a name is written in hex and read back from it.
  std::optional<PcKey> control = key_of_name("0x01");
  ASSERT_TRUE(control);
  EXPECT_EQ(script_text_of_key(*control), "{0x01}");
}

TEST(KeyNames, HelpListsEveryFixedNameWithinItsWidth) {
  std::string help = key_names_help(79);
  for (const NamedKey& k : named_keys()) {
    bool listed = help.find(" " + braced(k.name)) != std::string::npos;
    EXPECT_EQ(listed, script_text_of_key(k.key) == braced(k.name)) << k.name;  // aliases are not listed
  }
  size_t start = 0;
  for (size_t end = help.find('\n'); end != std::string::npos; end = help.find('\n', start = end + 1)) {
    EXPECT_LE(end - start, 79u) << help.substr(start, end - start);
  }
}

}  // namespace
}  // namespace korvane
