// The print functions: ALPHA, X, the stack, registers and flags, blank
// characters and line ends, the printing modes MAN, NORM and TRACE, the port
// (LPT#) and the program listing (PRP).
#include <cstdio>
#include <span>
#include <string>

#include "calc/arguments.h"
#include "calc/display.h"
#include "catalogs/catalogs.h"
#include "machine/faults.h"
#include "machine/function_binding.h"
#include "machine/host.h"
#include "machine/machine.h"
#include "machine/messages.h"
#include "machine/program_memory.h"
#include "machine/stack.h"
#include "names/pc_keys.h"
#include "printing/printer.h"
#include "storage/program_file.h"

namespace korvane {
namespace {

constexpr int SKPCHR_MOST = 83;  // the blanks SKPCHR's buffer holds

// Every print function enables stack lift, then prints only to a printer
// that is ready.
bool start_printing(Machine& c, Host& host) {
  c.st.stack_lift = true;
  return printer_ready(c, host);
}

// The integer part of X as an int within the given bounds.
int x_integer(const Machine& c, int lowest, int highest) {
  double v = integer_part(c.st.x.value());
  return v < lowest ? lowest : v > highest ? highest : static_cast<int>(v);
}

void ACA(Machine& c, Host& host) {
  if (start_printing(c, host)) print_text(c, host, c.st.alpha);
}

void ACCHR(Machine& c, Host& host) {
  c.st.stack_lift = true;
  if (!require_number_x(c, host) || !printer_ready(c, host)) return;
  // The code's low byte, as a character variable keeps it; code 0 prints nothing.
  auto code = static_cast<uint8_t>(x_integer(c, -32768, 32767) & 0xFF);
  if (code != 0) print_text(c, host, std::string(1, static_cast<char>(code)));
}

void ACX(Machine& c, Host& host) {
  if (!start_printing(c, host)) return;
  print_text(c, host, c.st.x.is_alpha() ? c.st.x.text() : format_in_display(c.st, c.st.x.value()));
}

void ADV(Machine& c, Host& host) {
  if (start_printing(c, host)) print_newline(c, host);
}

void LPT_NUMBER(Machine& c, Host& host) {
  int port = limit_argument(c, host, 0, 2);
  finish_argument(c.st);
  c.print_state.port = port;
  select_printer(c, host);
}

void set_print_mode(Machine& c, Host& host, bool trace, bool norm) {
  c.st.stack_lift = true;
  c.st.flags[flag::PRINT_ENABLE] = 1;
  c.st.flags[flag::TRACE_MODE] = trace ? 1 : 0;
  c.st.flags[flag::NORM_MODE] = norm ? 1 : 0;
  print_trace_header(c, host);
}

void MAN(Machine& c, Host& host) { set_print_mode(c, host, false, false); }
void NORM(Machine& c, Host& host) { set_print_mode(c, host, false, true); }
void TRACE(Machine& c, Host& host) { set_print_mode(c, host, true, false); }

void PRA(Machine& c, Host& host) {
  if (start_printing(c, host)) print_line(c, host, c.st.alpha);
}

// A carriage return alone; a print file drops it.
void PRBUF(Machine& c, Host& host) {
  if (start_printing(c, host)) print_char(c, host, '\r');
}

void PRFLAG(Machine& c, Host& host) {
  if (start_printing(c, host)) print_flags(c, host);
}

void PRREG(Machine& c, Host& host) {
  if (start_printing(c, host)) print_registers(c, host, 0, c.st.size - 1);
}

// X = first.last: 5.012 prints registers 5 to 12.
void PRREGX(Machine& c, Host& host) {
  c.st.stack_lift = true;
  if (!require_number_x(c, host) || !printer_ready(c, host)) return;
  double x = c.st.x.value();
  double fraction = x - integer_part(x);
  double last = integer_part((fraction + 0.0001) * 1000);
  print_registers(c, host, x_integer(c, -1, 32767), static_cast<int>(last));
}

void PRSTK(Machine& c, Host& host) {
  if (start_printing(c, host)) print_stack(c, host);
}

void PRX(Machine& c, Host& host) {
  if (start_printing(c, host)) print_value_line(c, host, "Stack X=", c.st.x);
}

void SKPCHR(Machine& c, Host& host) {
  c.st.stack_lift = true;
  if (!require_number_x(c, host) || !printer_ready(c, host)) return;
  print_blanks(c, host, x_integer(c, 0, SKPCHR_MOST));
}

// The listing's heading: the name line, the date and time, an empty line.
void print_listing_heading(Machine& c, Host& host) {
  std::tm t = host.local_time();
  char when[64];
  std::snprintf(when, sizeof when, "Date: %02d/%02d/%02d , Time: %02d:%02d:%02d", t.tm_mon + 1, t.tm_mday,
                (t.tm_year + 1900) % 100, t.tm_hour, t.tm_min, t.tm_sec);
  print_line(c, host, "KORVANE PROGRAM LISTING");
  print_line(c, host, when);
  print_newline(c, host);
}

// The stop key between lines (the backslash key, whatever /S made the R/S
// key); Ctrl+C abandons the listing as any function.
bool stop_key_pressed(Host& host) {
  WaitedKey e = host.poll_key();
  if (e.end == WaitEnd::Interrupt) throw Interrupted();
  return e.end == WaitEnd::Key && e.key.scan == scan::BACKSLASH;
}

// The lines from the current one to the end of program memory; the stop
// key ends the listing after the line it came during.
void print_program_lines(Machine& c, Host& host) {
  for (const ProgramLine* line = c.program.current; line != &c.program.sentinel; line = line->next) {
    std::string text = line_display_text(*line);
    bool sent = line->comment ? print_text(c, host, text) && print_text(c, host, "\t; ") &&
                                    print_line(c, host, line->comment_view())
                              : print_line(c, host, text);
    if (!sent || stop_key_pressed(host)) break;
  }
}

// PRP: the program that holds the pending label, or one chosen from the
// program catalog, or (nothing chosen) the program in memory, listed from
// its current line.
void PRP(Machine& c, Host& host) {
  c.st.stack_lift = true;
  WaitIndicator wait(host);
  if (!printer_ready(c, host)) return;
  std::string label = c.st.label_text;
  if (label.empty() && choose_program_label(c, host, label)) c.program.name.clear();
  if (!label.empty() && !load_program_by_label(c, host, label)) {
    // A name that names no program lists nothing (not the program in memory).
    show_message(c, host, MSG_NONEXISTENT);
    return;
  }
  if (c.program.name.empty()) return;
  host.show_message_box("Printing PGM Listing", true);
  struct BoxShown {
    Host& host;
    ~BoxShown() { host.show_message_box("", false); }
  } box{host};
  print_listing_heading(c, host);
  print_program_lines(c, host);
  print_char(c, host, FORM_FEED);
}

// This family's rows of the function table.
constexpr FunctionBinding ROWS[] = {
    {"ACA", ACA},     {"ACCHR", ACCHR},   {"ACX", ACX},     {"ADV", ADV},     {"LPT#", LPT_NUMBER}, {"MAN", MAN},
    {"NORM", NORM},   {"TRACE", TRACE},   {"PRA", PRA},     {"PRBUF", PRBUF}, {"PRFLAG", PRFLAG},   {"PRP", PRP},
    {"PRREG", PRREG}, {"PRREGX", PRREGX}, {"PRSTK", PRSTK}, {"PRX", PRX},     {"SKPCHR", SKPCHR},
};

}  // namespace

void dump_memory_to_printer(Machine& c, Host& host) {
  PRFLAG(c, host);
  PRSTK(c, host);
  PRREG(c, host);
}

std::span<const FunctionBinding> print_functions() { return ROWS; }

}  // namespace korvane
