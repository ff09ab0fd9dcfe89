// Fuzz target: any bytes as a program file, through the reader, the classifier
// and the paged and unpaged reports; every table row must stay 80 columns wide.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tools/tallygrid/collector.h"
#include "tools/tallygrid/program_reader.h"
#include "tools/tallygrid/report.h"

namespace {

// From the first table's rule on, every line is a table row of 80 columns.
void check_table_rows(std::string_view report) {
  const std::string rule = "+" + std::string(78, '-') + "+\n";
  std::size_t start = report.find(rule);
  if (start == std::string_view::npos) std::abort();
  while (start < report.size()) {
    const std::size_t end = report.find('\n', start);
    if (end == std::string_view::npos || end - start != 80) std::abort();
    if (report[start] != '|' && report[start] != '+') std::abort();
    if (report[end - 1] != '|' && report[end - 1] != '+') std::abort();
    start = end + 1;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  tallygrid::PieceReader reader = tallygrid::PieceReader::over_text(text);
  tallygrid::Collector collector;
  if (tallygrid::read_program(reader, collector) == tallygrid::ReadStatus::NOT_A_LABEL) return 0;

  const bool listing = size % 2 == 0;
  const bool definition_order = size % 3 != 0;
  tallygrid::CrossReference unpaged_xref = collector.result();
  std::string unpaged;
  tallygrid::write_report(unpaged_xref, {listing, definition_order}, {}, unpaged);
  check_table_rows(unpaged);

  std::string paged;
  tallygrid::write_report(collector.result(), {!listing, !definition_order}, {true, "FUZZ.PGM", "1-1-24,  0:00:00"},
                          paged);
  return 0;
}
