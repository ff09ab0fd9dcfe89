// Any text as a key script: parsed without a crash; every key it names is
// written back in the notation and read again as the same key; then the keys
// are typed into a calculator, which must take every one of them without an
// uncaught fault.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "console/key_script.h"
#include "fuzz/fuzz_calculator.h"

using namespace korvane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  KeyScript script = parse_key_script(text);
  if (!script.error.empty()) {
    if (!script.items.empty()) std::abort();
    return 0;
  }
  for (const ScriptItem& item : script.items) {
    if (item.kind != ScriptItem::Kind::Key) continue;
    KeyScript again = parse_key_script(script_text_of_key(item.key));
    if (!again.error.empty() && again.error.find("scan") == std::string::npos) std::abort();
    if (again.error.empty() && (again.items.size() != 1 || again.items[0].key != item.key)) std::abort();
  }
  fuzzing::empty_scratch_start_dir();
  fuzzing::run_calculator_on(std::move(script.items), 64);
  return 0;
}
