// The program runner: runs program lines from program memory, the return
// stack, the label searches and the entries the keyboard calls (R/S, SST,
// XEQ of a label, the USER-mode local label keys).
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "machine/host.h"

namespace korvane {

class Host;
struct Machine;
struct CalcState;
struct ProgramMemory;

// The keyboard is polled for the stop key once every this many lines: the
// poll costs nothing measurable and the stop key still answers at once. The
// terminal console looks at the terminal at most every millisecond; the
// headless one gives a poll only keys that a {wait N} placed in the run.
constexpr unsigned POLL_LINES = 1024;
// Lines that read or write files take milliseconds each, so the run also
// looks at the clock every CLOCK_LINES lines and polls once POLL_INTERVAL
// has passed since the last poll: Ctrl+C, the stop key and a time limit
// answer within a tenth of a second whatever the lines do.
constexpr unsigned CLOCK_LINES = 16;
constexpr std::chrono::milliseconds POLL_INTERVAL{20};

// A key that came while a program runs or waits: Ctrl+C abandons it (throws
// Interrupted); the stop key (the backslash key, by its scan code, whatever
// character /S gave the R/S key) halts a running program and answers true;
// every other key is lost.
bool answer_run_key(Machine& c, Host& host, const WaitedKey& e);

// Runs the local or global program label named by the label text (XEQ by
// name after the function table found nothing); in PRGM mode records the XEQ
// line instead. False when no such label exists; the caller shows the message.
bool run_named_label(Machine& c, Host& host);

// Clears halt, end and return-pending, goes to line 1, empties the return stack.
void reset_to_top(Machine& c, Host& host);
// R/S: starts or resumes the run.
void start_run(Machine& c, Host& host);
// The run loop: executes lines until a halt or the end.
void run_program(Machine& c, Host& host);
// SST: executes the current line alone.
void single_step(Machine& c, Host& host);
// The R/S key outside PRGM mode.
void run_or_stop(Machine& c, Host& host);
// A USER-mode top key: runs local label A-J or a-e; false (and nothing
// changed) when the loaded program has no such label.
bool run_local_label(Machine& c, Host& host, char label);
// A fresh run, with an empty return stack, from the current line, which
// find_local_label has just made the label.
void run_from_label(Machine& c, Host& host);
// AUTORUN at start-up, AUTOEND at the end: loads NAME.PGM of the start
// directory and runs it; nothing when there is no such file.
void run_start_file(Machine& c, Host& host, std::string_view name);

// Searches the loaded program from the current line down, then from line 1;
// the last line is never compared. On success the label line is current.
bool find_local_label(ProgramMemory& pm, CalcState& st, std::string_view name);
// find_local_label, then the program files; "NONEXISTENT! " and the run
// ended when neither has the label.
bool find_label(Machine& c, Host& host, std::string_view name);
// Splits a 'T' line into the argument fields; answers the function name.
std::string_view parse_argument_words(CalcState& st, std::string_view text);
// The indirect argument of the argument fields as a line holds it: IND 05,
// IND STK X.
std::string indirect_label_text(const CalcState& st);
// The label of a 'G' or 'X' line, through IND when it says so; false (after
// "NONEXISTENT! ") when an indirect value names no label.
bool parse_label_argument(Machine& c, Host& host, std::string_view text, std::string& label);
// The current line's number, a blank and its display text, e.g. "12 STO 01".
std::string line_status_text(const ProgramMemory& pm, const CalcState& st);
// Calls a function by name; "NONEXISTENT! " for an unknown name.
void call_function_by_name(Machine& c, Host& host, std::string_view name);

}  // namespace korvane
