// The program runner: the run loop, execution by line kind, the label
// searches, the return stack and the run entries of the keyboard.
#include "program/runner.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <exception>
#include <optional>

#include "calc/display.h"
#include "calc/entry.h"
#include "calc/functions_alpha.h"
#include "catalogs/conversion.h"
#include "machine/faults.h"
#include "machine/function_table.h"
#include "machine/host.h"
#include "machine/key_codes.h"
#include "machine/machine.h"
#include "machine/messages.h"
#include "machine/stack.h"
#include "names/tones.h"
#include "program/program_functions.h"
#include "storage/directories.h"
#include "storage/program_file.h"
#include "text/regular_file.h"
#include "text/short_text.h"

namespace korvane {
namespace {

// A call past the return stack is answered with the conversion-table message.
constexpr MessageNumber MSG_RETURN_STACK_FULL = MSG_CONVERSION_TABLE_ERROR;

// What a line's cache holds once decoded.
enum CacheState : uint8_t { UNDECODED = 0, DECODED = 1 };

bool is_blank(char ch) { return ch == ' ' || ch == '\t'; }

std::string_view next_word(std::string_view& rest) {
  size_t start = 0;
  while (start < rest.size() && is_blank(rest[start])) ++start;
  size_t end = start;
  while (end < rest.size() && !is_blank(rest[end])) ++end;
  std::string_view word = rest.substr(start, end - start);
  rest.remove_prefix(end);
  return word;
}

// The integer value of a word's leading digits (and sign), as the argument
// fields take it.
int integer_value(std::string_view word) {
  int value = 0;
  std::from_chars(word.data(), word.data() + word.size(), value);
  return value;
}

Handler lookup_handler(Host& host, std::string_view name) {
  const FunctionEntry* f = host.functions().find(name);
  return f ? f->handler : nullptr;
}

// A number line's value as keyed: a mantissa may be left out before E.
double number_value(std::string_view text) {
  std::string keyed;
  size_t e = text.find_first_of("Ee");
  if (e == 0 || (e == 1 && text[0] == '-')) {
    keyed.append(text.substr(0, e));
    keyed.push_back('1');
    keyed.append(text.substr(e));
  } else {
    keyed.append(text);
  }
  double v = 0;
  std::from_chars(keyed.data(), keyed.data() + keyed.size(), v);
  return v;
}

void set_argument_fields(Machine& c, Host&, const LineCache& cache) {
  c.st.indirect = cache.indirect;
  c.st.stack_argument = cache.stack_argument;
  c.st.stack_letter = cache.stack_letter;
  c.st.argument = cache.argument;
  c.st.sto_operator = 0;
}

// The handler of a function line whose name no function has.
void unknown_function(Machine& c, Host& host) { show_message(c, host, MSG_NONEXISTENT); }

// The first run of a function line finds its handler and its argument.
[[gnu::noinline]] void decode_function_line(Machine& c, Host& host, ProgramLine& line) {
  LineCache& cache = line.cache;
  std::string_view name = line.text_view();
  if (line.kind == line_kind::FUNCTION_ARG) {
    name = parse_argument_words(c.st, name);
    cache.indirect = c.st.indirect;
    cache.stack_argument = c.st.stack_argument;
    cache.stack_letter = c.st.stack_letter;
    cache.argument = c.st.argument;
  }
  cache.handler = lookup_handler(host, name);
  if (!cache.handler) cache.handler = unknown_function;
  cache.state = DECODED;
}

void run_function_line(Machine& c, Host& host, ProgramLine& line) {
  LineCache& cache = line.cache;
  if (cache.state == UNDECODED) decode_function_line(c, host, line);
  if (line.kind == line_kind::FUNCTION_ARG) set_argument_fields(c, host, cache);
  cache.handler(c, host);
}

void run_number_line(Machine& c, Host&, ProgramLine& line) {
  LineCache& cache = line.cache;
  if (cache.state == UNDECODED) {
    cache.number = number_value(line.text_view());
    cache.state = DECODED;
  }
  push_value(c.st, cache.number);
}

// A subroutine call: the return entry, then the label. False when the stack
// is full: the call clears program memory so that the run stops.
bool push_return(Machine& c, Host& host) {
  RunState& run = c.run_state;
  if (run.top >= RETURN_STACK_DEPTH) {
    show_message(c, host, MSG_RETURN_STACK_FULL);
    clear_program_memory(c, host);
    return false;
  }
  c.st.flags[run_flag::RETURN_PENDING] = 1;
  ReturnEntry& e = run.returns[run.top++];
  e.line = static_cast<int16_t>(std::min(c.st.current_line + 1, 32767));
  e.program.fill(0);
  std::memcpy(e.program.data(), c.program.name.data(), std::min(c.program.name.size(), e.program.size() - 1));
  return true;
}

void run_label_line(Machine& c, const ProgramLine& line) {
  c.st.stack_lift = true;
  if (!same_short_text(c.program.shown_label, line.text_view())) c.program.shown_label = line.text_view();
}

// A GTO or XEQ line whose jump is not known yet, or that names its label
// IND: the label is looked for, and a label named in the line is kept
// with where the jump landed.
[[gnu::noinline]] void look_up_jump(Machine& c, Host& host, ProgramLine& line, uint64_t build) {
  std::string_view text = line.text_view();
  if (text.substr(0, 4) == "IND ") {
    std::string label;
    if (parse_label_argument(c, host, text, label)) find_label(c, host, label);
    return;
  }
  ProgramMemory& pm = c.program;
  std::string_view label = text.substr(0, text.find(' '));
  int from = c.st.current_line;
  bool from_this_line = pm.current == &line;
  if (!find_local_label(pm, c.st, label)) {
    find_label(c, host, label);
    return;
  }
  if (from_this_line) {
    line.cache = {.jump_build = build, .jump_from = from, .jump_number = c.st.current_line, .jump_target = pm.current};
  }
}

// A GTO or XEQ line. A label named in the line is looked up once for as long
// as the lines stay as they are (the index's build); IND names it anew each time.
// Always inline, with the build's check: the jump back of every loop.
[[gnu::always_inline]] inline void go_to_label_of(Machine& c, Host& host, ProgramLine& line) {
  ProgramMemory& pm = c.program;
  const LineCache& cache = line.cache;
  uint64_t build = pm.labels.current_build(pm);
  if (cache.jump_build != build || cache.jump_from != c.st.current_line || pm.current != &line) {
    return look_up_jump(c, host, line, build);
  }
  pm.current = cache.jump_target;
  c.st.current_line = cache.jump_number;
  c.st.flags[flag::HALT] = 0;
  c.st.flags[run_flag::ENDED] = 0;
  c.st.stack_lift = true;
}

// Executes one line; false when the line set the next line itself.
bool execute_line(Machine& c, Host& host, ProgramLine& line) {
  switch (line.kind) {
    case line_kind::COMMENT: return true;
    case line_kind::ALPHA_APPEND: append_to_alpha(c, host, line.text_view()); return true;
    case line_kind::ALPHA:
      c.st.alpha = line.text_view().substr(0, CalcState::ALPHA_MAX);
      c.st.stack_lift = true;
      return true;
    case line_kind::CONVERSION:
    case line_kind::CONVERT_FROM:
    case line_kind::CONVERT_TO: run_conversion_line(c, host, line.kind, line.text_view()); return true;
    case line_kind::GTO:
      c.st.stack_lift = true;
      go_to_label_of(c, host, line);
      return false;
    case line_kind::GLOBAL_LABEL:
    case line_kind::LOCAL_LABEL: run_label_line(c, line); return true;
    case line_kind::NUMBER: run_number_line(c, host, line); return true;
    case line_kind::FUNCTION:
    case line_kind::FUNCTION_ARG: run_function_line(c, host, line); return true;
    case line_kind::XEQ:
      if (push_return(c, host)) go_to_label_of(c, host, line);
      return c.flag(flag::SINGLE_STEP);
    default:
      error_tone(host);
      c.st.flags[flag::HALT] = 1;
      return true;
  }
}

// After a traced line: numbers, functions and conversions give X's display
// text as the result; then the line is printed.
void trace_line_result(Machine& c, Host& host, char kind) {
  switch (kind) {
    case line_kind::NUMBER:
    case line_kind::FUNCTION:
    case line_kind::FUNCTION_ARG:
    case line_kind::CONVERT_TO: trace_hook(c.print_state, c.st, x_display_text(c.st)); break;
    default: break;
  }
  host.print_trace_line();
}

// The coarse monotonic clock (a few milliseconds fine): read in a few
// nanoseconds, where the precise one takes twenty, a cost a loop of fast
// lines would feel.
std::chrono::nanoseconds coarse_now() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
  return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

// Once CLOCK_LINES more lines have run: true when POLL_LINES lines have, or
// when POLL_INTERVAL has passed since the last poll.
[[gnu::noinline]] bool poll_due_by_clock(RunState& run) {
  bool due = run.lines_since_poll >= POLL_LINES;
  std::chrono::nanoseconds now = coarse_now();
  if (!due && now - run.last_poll < POLL_INTERVAL) return false;
  run.lines_since_poll = 0;
  run.last_poll = now;
  return true;
}

// Counts a line run: true when the keyboard is to be polled, after
// POLL_LINES lines or once POLL_INTERVAL has passed. The count reaches
// POLL_LINES only on a multiple of CLOCK_LINES, so the lines between two
// looks at the clock cost one test.
static_assert(POLL_LINES % CLOCK_LINES == 0);
inline bool poll_due(RunState& run) {
  ++run.lines_since_poll;
  return run.lines_since_poll % CLOCK_LINES == 0 && poll_due_by_clock(run);
}

// Between lines: the stop key halts the run, Ctrl+C abandons it, every
// other key is lost; Alt+U and Alt+E sound the error tone (no undo in a run).
void poll_stop_key(Machine& c, Host& host) { answer_run_key(c, host, host.poll_key()); }

// TRACE prints every line with the result it left.
bool tracing(const Machine& c) { return c.flag(flag::TRACE_MODE) && c.flag(flag::PRINT_ENABLE); }

// Nothing asks for more than running the next line: no TRACE, no single
// step, no next line set by the line before.
bool quiet(const Machine& c) { return !tracing(c) && !c.flag(flag::SINGLE_STEP) && !c.flag(run_flag::LINE_SET); }

// Whether a line has set one of the flags the loop looks at after it (or
// TRACE, even with printing off): one test of them all, false in the common run.
bool look_needed(const CalcState& st) {
  const auto& f = st.flags;
  return (f[flag::HALT] | f[run_flag::ENDED] | f[run_flag::LINE_SET] | f[flag::SINGLE_STEP] | f[flag::TRACE_MODE]) != 0;
}

// The end of every line: the next line unless the line set it, the stop
// after a single step, the poll. False when the run stops here.
bool finish_line(Machine& c, Host& host, bool advance) {
  if (advance) {
    if (c.flag(run_flag::LINE_SET)) c.st.flags[run_flag::LINE_SET] = 0;
    else advance_line(c.program, c.st);
  }
  if (c.flag(flag::SINGLE_STEP)) {
    c.st.flags[flag::SINGLE_STEP] = 0;
    return false;
  }
  if (poll_due(c.run_state)) {
    if (!c.flag(flag::HALT) && !c.flag(run_flag::ENDED)) poll_stop_key(c, host);
  }
  return true;
}

// One line with everything the run loop looks at: TRACE and single step.
// False when the run stops.
bool run_checked_line(Machine& c, Host& host) {
  ProgramLine* line = c.program.current;
  if (line == &c.program.sentinel) {  // past the last line: nothing more to run
    c.st.flags[run_flag::ENDED] = 1;
    return false;
  }
  bool traced = tracing(c);
  if (traced) c.print_state.trace_function = line_status_text(c.program, c.st);
  char kind = line->kind;
  bool advance = execute_line(c, host, *line);
  // A message or a VIEW of the line has printed its trace line already.
  if (traced && !c.print_state.trace_function.empty()) trace_line_result(c, host, kind);
  return finish_line(c, host, advance);
}

// Lines while neither TRACE nor single step is on, the common run. A label
// or number line calls no handler, so nothing the loop looks at can change
// on it: only after a line that called one does the loop look again at
// halt, end and quiet(). Returns true after a line that needs a look or
// after a poll, false when the run stops.
bool run_quiet_lines(Machine& c, Host& host) {
  ProgramMemory& pm = c.program;
  CalcState& st = c.st;
  // The current line and its number: program memory always holds them too,
  // for the handlers, but the loop steps on from its own copy instead of
  // waiting each line to read back what it has just written there.
  ProgramLine* line = pm.current;
  int number = st.current_line;
  for (;;) {
    bool advance = true;
    switch (line->kind) {
      case line_kind::GLOBAL_LABEL:
      case line_kind::LOCAL_LABEL: run_label_line(c, *line); break;
      case line_kind::NUMBER: run_number_line(c, host, *line); break;
      case line_kind::FUNCTION:
      case line_kind::FUNCTION_ARG: run_function_line(c, host, *line); goto handler_called;
      case line_kind::GTO:
        st.stack_lift = true;
        go_to_label_of(c, host, *line);
        advance = false;
        goto handler_called;
      default:
        if (line == &pm.sentinel) return run_checked_line(c, host);
        advance = execute_line(c, host, *line);
        goto handler_called;
    }
    // The label or number line is not the sentinel and stays current.
    line = line->next;
    pm.current = line;
    st.current_line = ++number;
    if (poll_due(c.run_state)) {
      poll_stop_key(c, host);
      return true;
    }
    continue;
  handler_called:
    // None of the flags the loop looks at is set: the next line, the poll.
    if (look_needed(st)) return finish_line(c, host, advance);
    if (advance && pm.current == line && st.current_line == number) {
      line = line->next;  // still this line, which is no sentinel
      pm.current = line;
      st.current_line = ++number;
    } else {  // a jump or a skip: on from where it went
      if (advance) advance_line(pm, st);
      line = pm.current;
      number = st.current_line;
    }
    if (poll_due(c.run_state)) {
      poll_stop_key(c, host);
      return true;
    }
  }
}

// One level of run_program: counts the levels (R/S, SST or XEQ executed as
// a program line runs a loop inside the loop) and, however the loop is left
// (an interrupt unwinds it), clears single step and gives the level that
// started it back its running flag. A run abandoned by an interrupt or a
// fault takes its "Executing program!" away, as a stop does.
struct RunLevel {
  Machine& c;
  Host& host;
  uint8_t was_running;
  int exceptions_before = std::uncaught_exceptions();
  RunLevel(Machine& machine, Host& h) : c(machine), host(h), was_running(machine.st.flags[flag::RUNNING]) {
    ++c.run_state.levels;
  }
  ~RunLevel() {
    --c.run_state.levels;
    c.st.flags[flag::RUNNING] = was_running;
    c.st.flags[flag::SINGLE_STEP] = 0;
    if (c.run_state.levels == 0 && std::uncaught_exceptions() > exceptions_before) host.clear_prompt_line();
  }
};

// Two digits, or one letter A to J or a to e.
bool is_local_label_name(std::string_view name) {
  auto digit = [](char ch) { return ch >= '0' && ch <= '9'; };
  if (name.size() == 2) return digit(name[0]) && digit(name[1]);
  return name.size() == 1 && ((name[0] >= 'A' && name[0] <= 'J') || (name[0] >= 'a' && name[0] <= 'e'));
}

void clear_run_flags(Machine& c, Host&) {
  c.st.flags[flag::HALT] = 0;
  c.st.flags[run_flag::ENDED] = 0;
  c.st.flags[run_flag::RETURN_PENDING] = 0;
}

}  // namespace

// The text of an indirect label argument as a line holds it: IND 05, IND STK X.
std::string indirect_label_text(const CalcState& st) {
  if (st.stack_argument) {
    return std::string("IND STK ") + static_cast<char>(std::toupper(static_cast<unsigned char>(st.stack_letter)));
  }
  char digits[16];
  std::snprintf(digits, sizeof digits, "IND %02d", st.argument);
  return digits;
}

void reset_to_top(Machine& c, Host& host) {
  clear_run_flags(c, host);
  go_to_line(c.program, c.st, 1);
  c.run_state.top = 0;
  c.run_state.returns[0] = ReturnEntry{};
}

std::string line_status_text(const ProgramMemory& pm, const CalcState& st) {
  if (pm.current == &pm.sentinel) return std::to_string(st.current_line);
  return std::to_string(st.current_line) + " " + line_display_text(*pm.current);
}

void start_run(Machine& c, Host& host) {
  c.st.stack_lift = true;
  c.st.flags[flag::MESSAGE_SHOWN] = 0;
  if (c.program.name.empty()) {
    // No program yet: ask for a label as COPY does and copy its program in.
    const FunctionEntry* copy = host.functions().find("COPY");
    if (!copy || !host.ask_by_name_argument(copy->prompt)) return;
    COPY(c, host);
    if (c.program.name.empty()) return;
  } else if (c.flag(run_flag::ENDED) || c.st.current_line > c.program.count) {
    reset_to_top(c, host);
  } else {
    c.st.flags[flag::HALT] = 0;
  }
  host.show_prompt_line("Executing program!          ");
  run_program(c, host);
}

// Aligned to a cache line so that the loop's place in the lines does not move
// with the code around it (its speed did, by a sixth).
[[gnu::aligned(64)]] void run_program(Machine& c, Host& host) {
  // A program that runs itself from its own lines would nest without end:
  // past the depth of the return stack it is answered as a call past the
  // return stack is.
  if (c.run_state.levels >= RETURN_STACK_DEPTH) {
    show_message(c, host, MSG_RETURN_STACK_FULL);
    clear_program_memory(c, host);
    return;
  }
  RunLevel level{c, host};
  // TRACE: the key that started the run gets its line before the program's.
  if (!level.was_running && c.flag(flag::TRACE_MODE) && c.flag(flag::PRINT_ENABLE) &&
      !c.print_state.trace_function.empty()) {
    host.print_trace_line();
  }
  c.st.flags[flag::RUNNING] = 1;
  host.show_mode_annunciators();
  while (!c.flag(flag::HALT) && !c.flag(run_flag::ENDED)) {
    bool run_on = quiet(c) ? run_quiet_lines(c, host) : run_checked_line(c, host);
    if (!run_on) break;
  }
  c.st.flags[flag::RUNNING] = level.was_running;
  host.show_mode_annunciators();
}

void single_step(Machine& c, Host& host) {
  if (c.program.name.empty() && c.program.empty()) return show_message(c, host, MSG_NONEXISTENT);
  if (c.flag(flag::PRGM)) {
    c.st.flags[flag::PRGM] = 0;
    c.st.flags[flag::STEP_FROM_PRGM] = 1;
  }
  if (c.flag(run_flag::ENDED) || c.st.current_line >= c.program.count) reset_to_top(c, host);
  host.show_prompt_line(line_status_text(c.program, c.st));
  c.st.flags[flag::SINGLE_STEP] = 1;
  c.st.flags[flag::HALT] = 0;
  run_program(c, host);
  c.st.flags[flag::SKIP_SHOW_X] = 0;
  if (c.flag(flag::STEP_FROM_PRGM)) {
    c.st.flags[flag::PRGM] = 1;
    c.st.flags[flag::STEP_FROM_PRGM] = 0;
  }
  host.show_x();
}

void run_or_stop(Machine& c, Host& host) {
  // R/S from the keyboard: its own trace line comes before the program's.
  if (!c.flag(flag::RUNNING)) host.print_trace_line();
  start_run(c, host);
}

void run_from_label(Machine& c, Host& host) {
  clear_run_flags(c, host);
  c.run_state.top = 0;
  run_program(c, host);
}

bool run_local_label(Machine& c, Host& host, char label) {
  // A program without the label keeps its pointer and its return stack.
  if (!find_local_label(c.program, c.st, std::string(1, label))) return false;
  run_from_label(c, host);
  return true;
}

bool answer_run_key(Machine& c, Host& host, const WaitedKey& e) {
  if (e.end == WaitEnd::Interrupt || (e.end == WaitEnd::Key && e.key.ch == 0x03)) throw Interrupted();
  // No paper view and no undo while a program runs or waits.
  if (e.end == WaitEnd::Key) {
    uint8_t k = key::internal_code(e.key);
    if (e.key == extended_key(alt_letter_scan('p')) || k == key::ALT_U || k == key::ALT_E) {
      error_tone(host);
      return false;
    }
  }
  if (e.end != WaitEnd::Key || e.key.scan != scan::BACKSLASH) return false;
  if (c.flag(flag::RUNNING)) STOP(c, host);
  return true;
}

bool run_named_label(Machine& c, Host& host) {
  // run_named has cleared the run flags and the return stack and marks the
  // call with flag 59.
  std::string name = c.st.label_text;
  // A label named by a register or a stack cell (IND 05, a stack letter).
  bool indirect = c.st.indirect || c.st.stack_argument;
  if (c.flag(flag::PRGM)) {
    record_line(c, host, line_kind::XEQ, indirect ? indirect_label_text(c.st) : name);
    return true;
  }
  // A local label typed at the prompt (two digits, a letter, or IND) names
  // only a label of the loaded program.
  bool local_form = c.flag(flag::LABEL_PENDING) && (indirect || is_local_label_name(name));
  c.st.flags[flag::LABEL_PENDING] = 0;
  if (local_form) {
    if (indirect && !parse_label_argument(c, host, indirect_label_text(c.st), name)) return true;
    if (!find_local_label(c.program, c.st, name)) return false;
    clear_run_flags(c, host);
    run_program(c, host);
    return true;
  }
  if (find_local_label(c.program, c.st, name)) {
    run_program(c, host);
    return true;
  }
  if (!load_program_by_label(c, host, name)) return false;
  clear_run_flags(c, host);
  c.run_state.top = 0;
  start_run(c, host);
  return true;
}

void run_start_file(Machine& c, Host& host, std::string_view name) {
  std::string path = find_file_any_case(c.start_dir, std::string(name) + ".PGM");
  std::FILE* f = open_regular_file(path);
  if (!f) return;
  c.st.flags[flag::PROGRAM_MODIFIED] = 0;
  reset_program_memory(c.program, c.st);
  if (!load_program_file(c, host, f)) return;
  c.program.name = c.program.shown_label = name;
  start_run(c, host);
}

bool find_local_label(ProgramMemory& pm, CalcState& st, std::string_view name) {
  // From the current line to the line before the last, then from the top.
  int from = pm.current == &pm.sentinel ? 0 : st.current_line;
  LabelIndex::Place place = pm.labels.find(pm, from, name);
  if (!place.line) return false;
  pm.current = place.line;
  st.current_line = place.number;
  st.flags[flag::HALT] = 0;
  st.flags[run_flag::ENDED] = 0;
  st.stack_lift = true;
  return true;
}

bool find_label(Machine& c, Host& host, std::string_view name) {
  if (find_local_label(c.program, c.st, name) || load_program_by_label(c, host, name)) return true;
  c.st.flags[run_flag::ENDED] = 1;
  show_message(c, host, MSG_NONEXISTENT);
  return false;
}

std::string_view parse_argument_words(CalcState& st, std::string_view text) {
  std::string_view rest = text;
  std::string_view name = next_word(rest);
  std::string_view word = next_word(rest);
  st.indirect = word == "IND";
  if (st.indirect) word = next_word(rest);
  st.sto_operator = 0;
  if (word == "STK") {
    std::string_view letter = next_word(rest);
    st.stack_argument = true;
    st.stack_letter = letter.empty() ? 0 : static_cast<char>(std::tolower(static_cast<unsigned char>(letter[0])));
  } else {
    st.stack_argument = false;
    st.stack_letter = 0;
    st.argument = integer_value(word);
  }
  return name;
}

bool parse_label_argument(Machine& c, Host& host, std::string_view text, std::string& label) {
  if (text.substr(0, 4) != "IND ") {
    label = text.substr(0, text.find(' '));
    return true;
  }
  std::string_view rest = text.substr(4);
  const ValueCell* cell = nullptr;
  if (rest.substr(0, 4) == "STK " && rest.size() > 4) {
    char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(rest[4])));
    if (std::strchr("lmnoptxyz", letter)) cell = stack_cell(c.st, letter);
  } else if (!rest.empty() && std::isdigit(static_cast<unsigned char>(rest[0]))) {
    size_t n = static_cast<size_t>(integer_value(rest));
    if (n < c.registers.size()) cell = &c.registers[n];
  }
  if (cell && cell->is_alpha()) {
    label = cell->text();
    return true;
  }
  if (cell) {
    double v = cell->value();
    if (v > -100 && v < 100) {
      char digits[8];
      std::snprintf(digits, sizeof digits, "%02d", static_cast<int>(integer_part(v)));
      label = digits;
      if (label.size() <= 2) return true;  // "-5" is a label, "-10" is not
    }
  }
  show_message(c, host, MSG_NONEXISTENT);
  return false;
}

void call_function_by_name(Machine& c, Host& host, std::string_view name) {
  if (Handler h = lookup_handler(host, name)) return h(c, host);
  show_message(c, host, MSG_NONEXISTENT);
}

}  // namespace korvane
