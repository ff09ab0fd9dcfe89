// The print functions: ALPHA, X, the stack, registers and flags, blank
// characters and line ends, the printing modes MAN, NORM and TRACE, the port
// (LPT#) and the program listing (PRP).
#include <cstdio>
#include <span>
#include <string>

#include "calc/arguments.h"
#include "app/calculator.h"
#include "calc/display.h"
#include "machine/faults.h"
#include "machine/function_binding.h"
#include "machine/messages.h"
#include "machine/stack.h"
#include "catalogs/catalogs.h"
#include "printing/printer.h"
#include "storage/program_file.h"
#include "machine/program_memory.h"
#include "names/pc_keys.h"
#include "screen/windows.h"

namespace korvane {
namespace {

constexpr int SKPCHR_MOST = 83;  // the blanks SKPCHR's buffer holds

// Every print function enables stack lift, then prints only to a printer
// that is ready.
bool start_printing(Calculator& c) {
  c.st.stack_lift = true;
  return printer_ready(c);
}

// The integer part of X as an int within the given bounds.
int x_integer(const Calculator& c, int lowest, int highest) {
  double v = integer_part(c.st.x.value());
  return v < lowest ? lowest : v > highest ? highest : static_cast<int>(v);
}

void ACA(Calculator& c) {
  if (start_printing(c)) print_text(c, c.st.alpha);
}

void ACCHR(Calculator& c) {
  c.st.stack_lift = true;
  if (!require_number_x(c) || !printer_ready(c)) return;
  // The code's low byte, as a character variable keeps it; code 0 prints nothing.
  auto code = static_cast<uint8_t>(x_integer(c, -32768, 32767) & 0xFF);
  if (code != 0) print_text(c, std::string(1, static_cast<char>(code)));
}

void ACX(Calculator& c) {
  if (!start_printing(c)) return;
  print_text(c, c.st.x.is_alpha() ? c.st.x.text() : format_in_display(c.st, c.st.x.value()));
}

void ADV(Calculator& c) {
  if (start_printing(c)) print_newline(c);
}

void LPT_NUMBER(Calculator& c) {
  int port = limit_argument(c, 0, 2);
  finish_argument(c.st);
  c.print.port = port;
  select_printer(c);
}

void set_print_mode(Calculator& c, bool trace, bool norm) {
  c.st.stack_lift = true;
  c.st.flags[flag::PRINT_ENABLE] = 1;
  c.st.flags[flag::TRACE_MODE] = trace ? 1 : 0;
  c.st.flags[flag::NORM_MODE] = norm ? 1 : 0;
  print_trace_header(c);
}

void MAN(Calculator& c) { set_print_mode(c, false, false); }
void NORM(Calculator& c) { set_print_mode(c, false, true); }
void TRACE(Calculator& c) { set_print_mode(c, true, false); }

void PRA(Calculator& c) {
  if (start_printing(c)) print_line(c, c.st.alpha);
}

// A carriage return alone; a print file drops it.
void PRBUF(Calculator& c) {
  if (start_printing(c)) print_char(c, '\r');
}

void PRFLAG(Calculator& c) {
  if (start_printing(c)) print_flags(c);
}

void PRREG(Calculator& c) {
  if (start_printing(c)) print_registers(c, 0, c.st.size - 1);
}

// X = first.last: 5.012 prints registers 5 to 12.
void PRREGX(Calculator& c) {
  c.st.stack_lift = true;
  if (!require_number_x(c) || !printer_ready(c)) return;
  double x = c.st.x.value();
  double fraction = x - integer_part(x);
  double last = integer_part((fraction + 0.0001) * 1000);
  print_registers(c, x_integer(c, -1, 32767), static_cast<int>(last));
}

void PRSTK(Calculator& c) {
  if (start_printing(c)) print_stack(c);
}

void PRX(Calculator& c) {
  if (start_printing(c)) print_value_line(c, "Stack X=", c.st.x);
}

void SKPCHR(Calculator& c) {
  c.st.stack_lift = true;
  if (!require_number_x(c) || !printer_ready(c)) return;
  print_blanks(c, x_integer(c, 0, SKPCHR_MOST));
}

// The listing's heading: the name line, the date and time, an empty line.
void print_listing_heading(Calculator& c) {
  std::tm t = c.console.local_time();
  char when[64];
  std::snprintf(when, sizeof when, "Date: %02d/%02d/%02d , Time: %02d:%02d:%02d", t.tm_mon + 1, t.tm_mday,
                (t.tm_year + 1900) % 100, t.tm_hour, t.tm_min, t.tm_sec);
  print_line(c, "KORVANE PROGRAM LISTING");
  print_line(c, when);
  print_newline(c);
}

// The stop key between lines (the backslash key, whatever /S made the R/S
// key); Ctrl+C abandons the listing as any function.
bool stop_key_pressed(Calculator& c) {
  std::optional<InputEvent> e = c.console.poll_event();
  if (e && e->kind == InputEvent::Kind::Interrupt) throw Interrupted();
  return e && e->kind == InputEvent::Kind::Key && e->key.scan == scan::BACKSLASH;
}

// The lines from the current one to the end of program memory; the stop
// key ends the listing after the line it came during.
void print_program_lines(Calculator& c) {
  for (const ProgramLine* line = c.program.current; line != &c.program.sentinel; line = line->next) {
    std::string text = line_display_text(*line);
    bool sent = line->comment ? print_text(c, text) && print_text(c, "\t; ") && print_line(c, line->comment_view())
                              : print_line(c, text);
    if (!sent || stop_key_pressed(c)) break;
  }
}

// PRP: the program that holds the pending label, or one chosen from the
// program catalog, or (nothing chosen) the program in memory, listed from
// its current line.
void PRP(Calculator& c) {
  c.st.stack_lift = true;
  WaitIndicator wait(c);
  if (!printer_ready(c)) return;
  std::string label = c.st.label_text;
  if (label.empty() && choose_program_label(c, label)) c.program.name.clear();
  if (!label.empty() && !load_program_by_label(c, label)) {
    // A name that names no program lists nothing (not the program in memory).
    show_message(c, MSG_NONEXISTENT);
    return;
  }
  if (c.program.name.empty()) return;
  show_message_box(c, "Printing PGM Listing", true);
  struct BoxShown {
    Calculator& c;
    ~BoxShown() { show_message_box(c, "", false); }
  } box{c};
  print_listing_heading(c);
  print_program_lines(c);
  print_char(c, FORM_FEED);
}

// This family's rows of the function table.
constexpr FunctionBinding ROWS[] = {
    {"ACA", ACA},       {"ACCHR", ACCHR}, {"ACX", ACX},       {"ADV", ADV},       {"LPT#", LPT_NUMBER},
    {"MAN", MAN},       {"NORM", NORM},   {"TRACE", TRACE},   {"PRA", PRA},       {"PRBUF", PRBUF},
    {"PRFLAG", PRFLAG}, {"PRP", PRP},     {"PRREG", PRREG},   {"PRREGX", PRREGX}, {"PRSTK", PRSTK},
    {"PRX", PRX},       {"SKPCHR", SKPCHR},
};

}  // namespace

void dump_memory_to_printer(Calculator& c) {
  PRFLAG(c);
  PRSTK(c);
  PRREG(c);
}

std::span<const FunctionBinding> print_functions() { return ROWS; }

}  // namespace korvane
