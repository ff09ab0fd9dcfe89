// CAT and the F6 key: a catalog on the face, and what a choice does.
#include <span>

#include "calc/arguments.h"
#include "catalogs/catalogs.h"
#include "catalogs/conversion.h"
#include "machine/function_binding.h"
#include "machine/host.h"
#include "machine/machine.h"
#include "machine/messages.h"
#include "machine/run_state.h"
#include "machine/stack.h"
#include "program/run_named.h"
#include "program/runner.h"

namespace korvane {
namespace {

enum class Choice { Run, ListOnly, Convert };

struct CatalogRow {
  int number;
  CatalogMode mode;
  Choice choice;
};

constexpr CatalogRow CATALOGS[] = {
    {1, CatalogMode::ProgramLabels, Choice::Run},
    {2, CatalogMode::AllLabels, Choice::Run},
    {3, CatalogMode::Functions, Choice::Run},
    {4, CatalogMode::MemoryFiles, Choice::ListOnly},
    {5, CatalogMode::ConversionTables, Choice::Convert},
    {6, CatalogMode::Interface, Choice::Run},
};

// The conversion catalog, then the dialog with the chosen table; flag 74
// stands while both run (a fault on the way clears it at the recovery point).
void convert_with_chosen_table(Machine& c, Host& host) {
  c.st.flags[flag::WINDOW_OPEN] = 1;
  if (show_catalog(c, host, CatalogMode::ConversionTables, CatalogView::Chooser) >= 0) run_conversion_dialog(c, host);
  c.st.flags[flag::WINDOW_OPEN] = 0;
}

// The catalog number: the digit keyed, or with IND the integer part of the
// register (or stack cell) named. -1 after a message.
int catalog_number(Machine& c, Host& host) {
  if (!c.st.indirect) return c.st.stack_argument ? 0 : c.st.argument;
  const ValueCell* cell = argument_direct_cell(c, host);
  if (!cell) return -1;
  if (!cell->is_number()) {
    show_message(c, host, MSG_ALPHA_DATA);
    return -1;
  }
  double v = integer_part(cell->value());
  return v >= 1 && v <= 9 ? static_cast<int>(v) : 0;
}

void show_and_act(Machine& c, Host& host, int number) {
  for (const CatalogRow& row : CATALOGS) {
    if (row.number != number) continue;
    if (row.choice == Choice::Convert) return convert_with_chosen_table(c, host);
    if (show_catalog(c, host, row.mode, CatalogView::Chooser) >= 0 && row.choice == Choice::Run) run_named(c, host);
    return;
  }
  show_message(c, host, MSG_NONEXISTENT);
  c.st.flags[run_flag::ENDED] = 1;
}

void CAT(Machine& c, Host& host) {
  const bool program = c.flag(flag::PRGM);
  c.st.flags[flag::CATALOG_SHOWN] = 1;
  if (!program) reset_to_top(c, host);
  int number = catalog_number(c, host);
  finish_argument(c.st);
  if (number >= 0) show_and_act(c, host, number);
  c.st.flags[flag::CATALOG_SHOWN] = 0;
  if (program) host.set_lock_byte(0);  // Num Lock off
}

constexpr FunctionBinding ROWS[] = {
    {"CAT", CAT},
};

}  // namespace

void conversion_key(Machine& c, Host& host) { convert_with_chosen_table(c, host); }

std::span<const FunctionBinding> catalog_functions() { return ROWS; }

}  // namespace korvane
