// Any bytes as a key file: READK gives every USER key names of at most 8
// characters without a line end or a NUL, and what WRTK then writes reads
// back to the same names.
#include <cstdint>
#include <cstdlib>

#include "fuzz/memory_set_fuzz.h"

namespace {

void check_name(const std::string& name) {
  if (name.size() > 8 || name.find_first_of(std::string_view("\n\0", 2)) != std::string::npos) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace korvane;
  fuzzing::put_set_file(".MKY", data, size);
  fuzzing::SetCalculator first;
  first.call("READK");
  for (const UserKeyRecord& key : first.calc->user_keys) {
    check_name(key.name);
    check_name(key.shifted_name);
  }
  first.call("WRTK");
  fuzzing::SetCalculator second;
  second.call("READK");
  for (size_t i = 0; i < second.calc->user_keys.size(); ++i) {
    if (second.calc->user_keys[i].name != first.calc->user_keys[i].name ||
        second.calc->user_keys[i].shifted_name != first.calc->user_keys[i].shifted_name) {
      std::abort();
    }
  }
  return 0;
}
