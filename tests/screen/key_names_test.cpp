// The key names of the script notation both ways: every name reads as its key
// and the key writes back as the name (an alias writes as the name listed
// first), and --help lists every fixed name.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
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

TEST(KeyScriptItems, EveryStepReadsBackAsParsedAlsoAfterAnAppend) {
  using Kind = ScriptItem::Kind;
  ScriptItem paste(Kind::Paste);
  paste.text = "1,234.5";
  ScriptItem later(Kind::Paste);
  later.text = "";
  const std::vector<ScriptItem> expected = {
      {Kind::Key, {'a', 30}}, {Kind::Click, {}, 24, 79}, paste, {Kind::Wait, {}, 2000000000, 0},
      {Kind::Interrupt},      {Kind::ToggleScrollLock},  later, {Kind::Key, {0, scan::F1}},
  };
  KeyScript first = parse_key_script("a{click 24 79}{paste 1,234.5}{wait 2000000000}");
  KeyScript second = parse_key_script("{C-c}{ScrollLock}{paste }{F1}");
  ASSERT_TRUE(first.error.empty() && second.error.empty());
  // The pastes of an appended script keep their own texts.
  first.items.append(second.items);
  ASSERT_EQ(first.items.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(first.items[i], expected[i]) << i;
  std::vector<ScriptItem> iterated;
  for (const ScriptItem& item : first.items) iterated.push_back(item);
  EXPECT_EQ(iterated, expected);
  EXPECT_THROW(first.items.at(expected.size()), std::out_of_range);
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
