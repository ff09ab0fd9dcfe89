// The translate table: listing prefixes and their program-file replacements, from a translate file.
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "text/piece_reader.h"

namespace lineforge {

struct TranslateRecord {
  std::string prefix;
  std::string replacement;
};

// Records in file order, without a limit on their number or length. Finding the first
// record whose prefix begins a line costs one hash lookup per distinct prefix length,
// not a pass over all records.
class TranslateTable {
 public:
  // Makes room for ten records at once; throws std::bad_alloc when even that fails.
  TranslateTable();

  void add(std::string prefix, std::string replacement);
  // The first record in file order whose prefix begins the line, or null.
  const TranslateRecord* first_prefix_of(std::string_view line) const;
  std::span<const TranslateRecord> records() const { return records_; }

 private:
  struct PrefixHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };

  std::vector<TranslateRecord> records_;
  std::unordered_map<std::string, std::size_t, PrefixHash, std::equal_to<>> first_record_of_prefix_;
  std::vector<std::size_t> prefix_lengths_;  // distinct, ascending
};

// Appends the records of a translate file's text: each line is split at its first '='
// into the prefix and, up to the next '=' or the line's end, the replacement. Returns the
// numbers (from 1) of the lines that hold no '=' and were skipped; empty lines are
// passed over silently.
std::vector<std::size_t> load_translations(korvane::LineReader& reader, TranslateTable& table);
// The same for a translate file's text in memory.
std::vector<std::size_t> load_translations(std::string_view text, TranslateTable& table);

}  // namespace lineforge
