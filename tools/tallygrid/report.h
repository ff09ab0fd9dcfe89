// Writes the cross-reference report: the listing, the summary box and the
// label, register and flag tables.
#pragma once

#include <string>

#include "tools/tallygrid/cross_reference.h"
#include "tools/tallygrid/pager.h"

namespace tallygrid {

struct ReportOptions {
  bool listing = true;           // cleared by the option letter l
  bool definition_order = true;  // cleared by the option letter d
};

inline constexpr std::string_view REGISTER_TITLE = "Registers used:  ";
inline constexpr std::string_view FLAG_TITLE = "Flags used:  ";

// Appends the whole report to OUT. Sorts the tables of XREF on the way.
void write_report(CrossReference& xref, const ReportOptions& options, const PageSetup& page, std::string& out);

// The pieces of the report, each appended to OUT.
void write_listing(const CrossReference& xref, Pager& pager, std::string& out);
void write_summary(const CrossReference& xref, Pager& pager, std::string& out);
void write_table(const Table& table, std::string_view title, Pager& pager, std::string& out);

}  // namespace tallygrid
