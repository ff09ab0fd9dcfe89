// The program-control functions.
#include "program/program_functions.h"

#include <array>
#include <span>

#include "calc/display.h"
#include "catalogs/catalogs.h"
#include "machine/function_binding.h"
#include "machine/host.h"
#include "machine/machine.h"
#include "machine/messages.h"
#include "machine/program_memory.h"
#include "machine/stack.h"
#include "names/tones.h"
#include "program/entry_mode.h"
#include "program/runner.h"
#include "storage/directories.h"
#include "storage/program_file.h"

namespace korvane {
namespace {

// The short pause of STOP, RTN and PSE, with the Wait indicator on.
void pause_with_wait(Host& host) {
  host.show_wait(true);
  host.wait_ticks(4);
  host.show_wait(false);
}

void halt_here(Machine& c, Host& host) {
  c.st.flags[flag::HALT] = 1;
  host.show_prompt_line(line_status_text(c.program, c.st));
  error_tone(host);
  pause_with_wait(host);
  host.clear_prompt_line();
  host.show_x();
}

// RTN and END: return from a subroutine, else halt (RTN) or end (END).
void return_or_stop(Machine& c, Host& host, bool is_end) {
  ProgramMemory& pm = c.program;
  RunState& run = c.run_state;
  c.st.stack_lift = true;
  c.st.flags[run_flag::LINE_SET] = 1;
  if (run.top == 0) c.st.flags[run_flag::RETURN_PENDING] = 0;
  if (c.flag(run_flag::RETURN_PENDING)) {
    const ReturnEntry& e = (*run.returns)[static_cast<size_t>(--run.top)];
    std::string caller(e.program.data());
    // The entry keeps the first 9 characters of a longer file's name.
    std::string_view in_memory = std::string_view(pm.name).substr(0, e.program.size() - 1);
    bool in_no_file = c.scratch_program && caller == c.scratch_program->name;
    if (caller != in_memory && in_no_file) c.program = *c.scratch_program;  // copied back, not loaded
    else if (caller != in_memory && !load_program_by_label(c, host, caller)) c.st.flags[run_flag::ENDED] = 1;
    if (e.line <= pm.count) go_to_line(c.program, c.st, e.line);
    else show_message(c, host, MSG_LINE_MISSING);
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
  host.show_prompt_line("Done!                       ");
  refusal_tone(host);
  pause_with_wait(host);
  host.clear_prompt_line();
  if (!c.flag(flag::SKIP_SHOW_X)) host.show_x();
}

}  // namespace

void R_S(Machine& c, Host& host) { run_or_stop(c, host); }
void SST(Machine& c, Host& host) { single_step(c, host); }
static void RTN(Machine& c, Host& host) { return_or_stop(c, host, false); }
void END(Machine& c, Host& host) { return_or_stop(c, host, true); }

void STOP(Machine& c, Host& host) {
  c.st.stack_lift = true;
  halt_here(c, host);
}

static void BREAK(Machine& c, Host& host) { halt_here(c, host); }

void PROMPT(Machine& c, Host& host) {
  c.st.stack_lift = true;
  host.show_alpha_display(c.st.alpha);
  c.st.flags[flag::SKIP_SHOW_X] = 1;
  if (c.flag(flag::SINGLE_STEP)) return;
  host.show_prompt_line("Press R/S to continue!      ");
  c.st.flags[flag::MESSAGE_SHOWN] = 1;
  // In NORM and TRACE the prompt is printed now, as the result of its trace
  // line (so it is printed once, not again when the run ends).
  if (c.flag(flag::TRACE_MODE) || c.flag(flag::NORM_MODE)) {
    c.print_state.trace_result = c.st.alpha;
    host.print_trace_line();
  }
  c.st.flags[flag::HALT] = 1;
  host.show_mode_annunciators();
}

static void PSE(Machine& c, Host& host) {
  c.st.stack_lift = true;
  host.show_x();
  pause_with_wait(host);
}

// From the keyboard: GTO with a label (typed, or IND and the register that
// holds it), or GTO . nnn with a line number in the argument when no label
// was typed.
void GTO(Machine& c, Host& host) {
  std::string label = c.st.label_text;
  if (c.st.indirect && !parse_label_argument(c, host, indirect_label_text(c.st), label))
    return host.show_mode_annunciators();
  if (!label.empty()) {
    c.st.flags[flag::LABEL_PENDING] = 0;
    if (find_local_label(c.program, c.st, label)) {
    } else if (load_program_by_label(c, host, label)) {
      c.st.flags[flag::HALT] = c.st.flags[run_flag::ENDED] = c.st.flags[run_flag::RETURN_PENDING] = 0;
      c.run_state.top = 0;
    } else {
      c.st.flags[flag::HALT] = 1;
      show_message(c, host, MSG_NONEXISTENT);
    }
  } else if (!c.program.name.empty() && c.st.argument <= c.program.count) {
    c.st.flags[flag::HALT] = c.st.flags[run_flag::ENDED] = 0;
    go_to_line(c.program, c.st, c.st.argument);
  } else {
    c.st.flags[flag::HALT] = 1;
    show_message(c, host, MSG_NONEXISTENT);
  }
  host.show_mode_annunciators();
}

// A label acts only as a program line: keyed outside PRGM mode, LBL does
// nothing once its argument is complete.
static void LBL(Machine&, Host&) {}

void COPY(Machine& c, Host& host) {
  std::string label = c.st.label_text;
  if (label.empty() && !choose_program_label(c, host, label)) return;
  if (!load_program_by_label(c, host, label)) return;
  reset_to_top(c, host);
  host.show_prompt_line(line_status_text(c.program, c.st));
}

static void CLP(Machine& c, Host& host) { clear_program_memory(c, host); }

// This family's rows of the function table.
namespace {
constexpr FunctionBinding ROWS[] = {
    {"BREAK", BREAK},   {"CLP", CLP}, {"COPY", COPY}, {"END", END}, {"GTO", GTO}, {"LBL", LBL},
    {"PROMPT", PROMPT}, {"PSE", PSE}, {"R/S", R_S},   {"RTN", RTN}, {"SST", SST}, {"STOP", STOP},
};
}  // namespace

std::span<const FunctionBinding> program_functions() { return ROWS; }

}  // namespace korvane
