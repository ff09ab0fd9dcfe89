// Translates listing lines into program file lines.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "text/piece_reader.h"
#include "tools/lineforge/name_table.h"
#include "tools/lineforge/translate_table.h"

namespace lineforge {

// What one listing line becomes.
struct Translation {
  enum class Outcome { PROGRAM_LINE, NO_LINE, UNTRANSLATABLE };
  Outcome outcome = Outcome::NO_LINE;
  // The program line (kind character and text, no line end); for an
  // untranslatable line the "Unable to translate: " line written in its place.
  std::string line;
};

class Translator {
 public:
  // Uses the two built-in name tables (built at the first use) and the given translate records.
  explicit Translator(TranslateTable translations = {});

  // What one listing line, given without its line end, becomes.
  Translation translate(std::string_view listing_line) const;
  // The line written for one listing line given without its line end; nothing for a
  // line that writes no program line.
  std::optional<std::string> translate_line(std::string_view listing_line) const;

  // Writes the program line of every line the reader gives, each ended with CR LF as
  // the calculator writes its program files, one line at a time.
  void translate_listing(korvane::LineReader& reader, const std::function<void(std::string_view)>& write) const;
  // The same for a listing text in memory, appended to `program`.
  void translate_listing(std::string_view listing, std::string& program) const;

 private:
  const NameTable& first_names_;
  const NameTable& second_names_;
  TranslateTable translations_;
};

}  // namespace lineforge
