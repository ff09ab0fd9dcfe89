// The XEQ-by-name dispatcher.
#include "calc/run_named.h"

#include "calc/calculator.h"
#include "calc/function_table.h"
#include "calc/messages.h"
#include "program/runner.h"

namespace korvane {

// Runs what the label text names: a function with a handler wins over a program label, and
// NONEXISTENT appears when neither runs.
void run_named(Calculator& c) {
  const FunctionEntry* f = find_function(c.st.label_text);
  if (f && f->handler) {
    f->handler(c);
    return;
  }
  if (!run_named_label(c)) show_message(c, MSG_NONEXISTENT);
}

}  // namespace korvane
