// CAT and the F6 key: a catalog on the face, and what a choice does.
#include <span>

#include "calc/arguments.h"
#include "app/calculator.h"
#include "machine/function_binding.h"
#include "app/keyboard.h"
#include "machine/messages.h"
#include "calc/run_named.h"
#include "machine/stack.h"
#include "catalogs/catalogs.h"
#include "catalogs/conversion.h"
#include "machine/run_state.h"
#include "program/runner.h"

namespace korvane {
namespace {

enum class Choice { Run, ListOnly, Convert };

struct CatalogRow {
  int number;
  char mode;
  Choice choice;
};

constexpr CatalogRow CATALOGS[] = {
    {1, 'r', Choice::Run},      {2, 'p', Choice::Run},     {3, 'i', Choice::Run},
    {4, 'm', Choice::ListOnly}, {5, 'c', Choice::Convert}, {6, 'x', Choice::Run},
};

// The conversion catalog, then the dialog with the chosen table; flag 74
// stands while both run (a fault on the way clears it at the recovery point).
void convert_with_chosen_table(Calculator& c) {
  c.st.flags[flag::WINDOW_OPEN] = 1;
  if (show_catalog(c, 'c', 'c') >= 0) run_conversion_dialog(c);
  c.st.flags[flag::WINDOW_OPEN] = 0;
}

// The catalog number: the digit keyed, or with IND the integer part of the
// register (or stack cell) named. -1 after a message.
int catalog_number(Calculator& c) {
  if (!c.st.indirect) return c.st.stack_argument ? 0 : c.st.argument;
  const ValueCell* cell = argument_direct_cell(c);
  if (!cell) return -1;
  if (!cell->is_number()) {
    show_message(c, MSG_ALPHA_DATA);
    return -1;
  }
  double v = integer_part(cell->value());
  return v >= 1 && v <= 9 ? static_cast<int>(v) : 0;
}

void show_and_act(Calculator& c, int number) {
  for (const CatalogRow& row : CATALOGS) {
    if (row.number != number) continue;
    if (row.choice == Choice::Convert) return convert_with_chosen_table(c);
    if (show_catalog(c, row.mode, 'c') >= 0 && row.choice == Choice::Run) run_named(c);
    return;
  }
  show_message(c, MSG_NONEXISTENT);
  c.st.flags[run_flag::ENDED] = 1;
}

void CAT(Calculator& c) {
  const bool program = c.flag(flag::PRGM);
  c.st.flags[flag::CATALOG_SHOWN] = 1;
  if (!program) reset_to_top(c);
  int number = catalog_number(c);
  finish_argument(c.st);
  if (number >= 0) show_and_act(c, number);
  c.st.flags[flag::CATALOG_SHOWN] = 0;
  if (program) set_lock_byte(c, 0);  // Num Lock off
}

constexpr FunctionBinding ROWS[] = {
    {"CAT", CAT},
};

}  // namespace

void conversion_key(Calculator& c) { convert_with_chosen_table(c); }

std::span<const FunctionBinding> catalog_functions() { return ROWS; }

}  // namespace korvane
