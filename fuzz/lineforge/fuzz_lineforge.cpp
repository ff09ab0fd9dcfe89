// Feeds arbitrary bytes to lineforge as a translate file and a listing, and checks the output's shape.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <fuzzer/FuzzedDataProvider.h>

#include "tools/lineforge/translate.h"
#include "tools/lineforge/translate_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider provider(data, size);
  std::string translate_text = provider.ConsumeRandomLengthString();
  std::string listing = provider.ConsumeRemainingBytesAsString();

  lineforge::TranslateTable table;
  lineforge::load_translations(translate_text, table);
  lineforge::Translator translator(std::move(table));
  std::string program;
  translator.translate_listing(listing, program);

  // Every program line is ended by CR LF, so the output can only end with one.
  if (!program.empty() && !std::string_view(program).ends_with("\r\n")) std::abort();
  return 0;
}
