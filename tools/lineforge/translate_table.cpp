// Building and searching the translate table.
#include "tools/lineforge/translate_table.h"

#include <algorithm>

#include "text/piece_reader.h"

namespace lineforge {
namespace {

// Loads prefix and replacement pairs from text and finds the earliest record that begins a given
// line. Records stay in file order, a hash map leads from each distinct prefix to its first index,
// and a sorted list of prefix lengths tells the search which lookups to make. All three must grow
// together in add().
constexpr std::size_t INITIAL_RECORDS = 10;

}  // namespace

TranslateTable::TranslateTable() { records_.reserve(INITIAL_RECORDS); }

void TranslateTable::add(std::string prefix, std::string replacement) {
  std::size_t length = prefix.size();
  // A later record with the same prefix is kept but never chosen: the first one wins.
  if (first_record_of_prefix_.emplace(prefix, records_.size()).second) {
    auto place = std::lower_bound(prefix_lengths_.begin(), prefix_lengths_.end(), length);
    if (place == prefix_lengths_.end() || *place != length) prefix_lengths_.insert(place, length);
  }
  // Comes last because the map stored the size before this push as the record's index, and the
  // move empties the prefix.
  records_.push_back({std::move(prefix), std::move(replacement)});
}

const TranslateRecord* TranslateTable::first_prefix_of(std::string_view line) const {
  constexpr std::size_t NONE = static_cast<std::size_t>(-1);
  std::size_t first = NONE;
  // A longer prefix may have the earlier record, so the search goes on after a hit: with records
  // "AB", "A" and line "ABC", length 1 finds index 1, then length 2 finds index 0.
  for (std::size_t length : prefix_lengths_) {
    if (length > line.size()) break;
    auto found = first_record_of_prefix_.find(line.substr(0, length));
    if (found != first_record_of_prefix_.end()) first = std::min(first, found->second);
  }
  return first == NONE ? nullptr : &records_[first];
}

std::vector<std::size_t> load_translations(korvane::LineReader& reader, TranslateTable& table) {
  std::vector<std::size_t> skipped_lines;
  std::string line;
  for (std::size_t number = 1; reader.next(line); ++number) {
    std::size_t equals = line.find('=');
    if (equals == std::string::npos) {
      if (!line.empty()) skipped_lines.push_back(number);
      continue;
    }
    // "A=B=C" gives prefix "A" and replacement "B".
    std::string_view after = std::string_view(line).substr(equals + 1);
    table.add(line.substr(0, equals), std::string(after.substr(0, after.find('='))));
  }
  return skipped_lines;
}

std::vector<std::size_t> load_translations(std::string_view text, TranslateTable& table) {
  korvane::LineReader reader(text);
  return load_translations(reader, table);
}

}  // namespace lineforge
