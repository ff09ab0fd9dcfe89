// Classifies program lines one by one into the tables and the listing blocks.
#pragma once

#include <string_view>

#include "tools/tallygrid/cross_reference.h"

namespace tallygrid {

enum class LineResult {
  ADDED,        // the line is in the tables and the listing
  NOT_A_LABEL,  // line 1 is not a label line: no report
  TABLE_FULL,   // a table would exceed TABLE_LIMIT entries: stop reading
};

class Collector {
 public:
  // LINE is one program line: its kind character first, the line end and the
  // comment already removed. Lines after a NOT_A_LABEL or TABLE_FULL result
  // must not be given.
  LineResult add_line(std::string_view line);

  CrossReference& result() { return xref_; }
  const CrossReference& result() const { return xref_; }

 private:
  LineResult add_label_line(char kind, std::string_view text);
  LineResult add_argument_line(std::string_view text);
  LineResult add_flag_line(std::string_view text);
  LineResult add_register_line(std::string_view text);
  LineResult add_ordinary_line(char kind, std::string_view text);

  // Puts the line into the listing; true when it became a conditional alternative.
  bool link(ListedLine listed);
  // Ends the current block unless the line just linked is conditional.
  void end_block_unless(bool conditional);

  CrossReference xref_;
  bool block_open_ = false;
  bool next_is_conditional_ = false;     // set by a test line for the line after it
  bool makes_next_conditional_ = false;  // the line being added is a test
};

}  // namespace tallygrid
