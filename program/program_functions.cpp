// The program-control functions.
#include "program/program_functions.h"

#include <array>
#include <span>

#include "app/calculator.h"
#include "calc/display.h"
#include "machine/function_binding.h"
#include "machine/messages.h"
#include "catalogs/catalogs.h"
#include "storage/directories.h"
#include "printing/printer.h"
#include "program/entry_mode.h"
#include "storage/program_file.h"
#include "machine/program_memory.h"
#include "program/runner.h"
#include "console/tones.h"
#include "screen/face.h"

namespace korvane {
namespace {

// The short pause of STOP, RTN and PSE, with the Wait indicator on.
void pause_with_wait(Calculator& c) {
  show_wait(c, true);
  c.console.wait_ticks(4);
  show_wait(c, false);
}

void halt_here(Calculator& c) {
  c.st.flags[flag::HALT] = 1;
  show_prompt_line(c, line_status_text(c.program, c.st));
  error_tone(c.console);
  pause_with_wait(c);
  clear_display_line(c.screen, PROMPT_ROW);
  show_x(c);
}

// RTN and END: return from a subroutine, else halt (RTN) or end (END).
void return_or_stop(Calculator& c, bool is_end) {
  ProgramMemory& pm = c.program;
  RunState& run = c.run;
  c.st.stack_lift = true;
  c.st.flags[run_flag::LINE_SET] = 1;
  if (run.top == 0) c.st.flags[run_flag::RETURN_PENDING] = 0;
  if (c.flag(run_flag::RETURN_PENDING)) {
    const ReturnEntry& e = run.returns[--run.top];
    std::string caller(e.program.data());
    // The entry keeps the first 9 characters of a longer file's name.
    std::string_view in_memory = std::string_view(pm.name).substr(0, e.program.size() - 1);
    bool in_no_file = c.scratch_program && caller == c.scratch_program->name;
    if (caller != in_memory && in_no_file) c.program = *c.scratch_program;  // copied back, not loaded
    else if (caller != in_memory && !load_program_by_label(c, caller)) c.st.flags[run_flag::ENDED] = 1;
    if (e.line <= pm.count) go_to_line(c.program, c.st, e.line);
    else show_message(c, MSG_LINE_MISSING);
    return;
  }
  if (is_end) {
    c.st.flags[run_flag::ENDED] = 1;
    if (pm.current != &pm.sentinel) {
      pm.current = pm.current->prev;
      --c.st.current_line;
    }
  } else {
    c.st.flags[flag::HALT] = 1;
  }
  c.st.flags[run_flag::LINE_SET] = 0;
  show_prompt_line(c, "Done!                       ");
  refusal_tone(c.console);
  pause_with_wait(c);
  clear_display_line(c.screen, PROMPT_ROW);
  if (!c.flag(flag::SKIP_SHOW_X)) show_x(c);
}

}  // namespace

void R_S(Calculator& c) { run_or_stop(c); }
void SST(Calculator& c) { single_step(c); }
static void RTN(Calculator& c) { return_or_stop(c, false); }
void END(Calculator& c) { return_or_stop(c, true); }

void STOP(Calculator& c) {
  c.st.stack_lift = true;
  halt_here(c);
}

static void BREAK(Calculator& c) { halt_here(c); }

void PROMPT(Calculator& c) {
  c.st.stack_lift = true;
  show_alpha_display(c, c.st.alpha);
  c.st.flags[flag::SKIP_SHOW_X] = 1;
  if (c.flag(flag::SINGLE_STEP)) return;
  show_prompt_line(c, "Press R/S to continue!      ");
  c.st.flags[flag::MESSAGE_SHOWN] = 1;
  // In NORM and TRACE the prompt is printed now, as the result of its trace
  // line (so it is printed once, not again when the run ends).
  if (c.flag(flag::TRACE_MODE) || c.flag(flag::NORM_MODE)) {
    c.print.trace_result = c.st.alpha;
    print_trace_line(c);
  }
  c.st.flags[flag::HALT] = 1;
  show_mode_annunciators(c);
}

static void PSE(Calculator& c) {
  c.st.stack_lift = true;
  show_x(c);
  pause_with_wait(c);
}

// From the keyboard: GTO with a label (typed, or IND and the register that
// holds it), or GTO . nnn with a line number in the argument when no label
// was typed.
void GTO(Calculator& c) {
  std::string label = c.st.label_text;
  if (c.st.indirect && !parse_label_argument(c, indirect_label_text(c.st), label)) return show_mode_annunciators(c);
  if (!label.empty()) {
    c.st.flags[flag::LABEL_PENDING] = 0;
    if (find_local_label(c.program, c.st, label)) {
    } else if (load_program_by_label(c, label)) {
      c.st.flags[flag::HALT] = c.st.flags[run_flag::ENDED] = c.st.flags[run_flag::RETURN_PENDING] = 0;
      c.run.top = 0;
    } else {
      c.st.flags[flag::HALT] = 1;
      show_message(c, MSG_NONEXISTENT);
    }
  } else if (!c.program.name.empty() && c.st.argument <= c.program.count) {
    c.st.flags[flag::HALT] = c.st.flags[run_flag::ENDED] = 0;
    go_to_line(c.program, c.st, c.st.argument);
  } else {
    c.st.flags[flag::HALT] = 1;
    show_message(c, MSG_NONEXISTENT);
  }
  show_mode_annunciators(c);
}

// A label acts only as a program line: keyed outside PRGM mode, LBL does
// nothing once its argument is complete.
static void LBL(Calculator&) {}

void COPY(Calculator& c) {
  std::string label = c.st.label_text;
  if (label.empty() && !choose_program_label(c, label)) return;
  if (!load_program_by_label(c, label)) return;
  reset_to_top(c);
  show_prompt_line(c, line_status_text(c.program, c.st));
}

static void CLP(Calculator& c) { clear_program_memory(c); }

// This family's rows of the function table.
namespace {
constexpr FunctionBinding ROWS[] = {
    {"BREAK", BREAK}, {"CLP", CLP}, {"COPY", COPY}, {"END", END}, {"GTO", GTO}, {"LBL", LBL},
    {"PROMPT", PROMPT}, {"PSE", PSE}, {"R/S", R_S}, {"RTN", RTN}, {"SST", SST}, {"STOP", STOP},
};
}  // namespace

std::span<const FunctionBinding> program_functions() { return ROWS; }

}  // namespace korvane
