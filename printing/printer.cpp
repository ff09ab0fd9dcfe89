// The output path: the printer test, the senders, the destinations, the trace
// line and the printouts of values and the stack.
#include "printing/printer.h"

#include <chrono>
#include <cstdlib>
#include <string>

#include "app/calculator.h"
#include "calc/display.h"
#include "machine/faults.h"
#include "machine/messages.h"
#include "storage/directories.h"
#include "screen/face.h"

namespace korvane {
namespace {

constexpr int TRACE_COLUMN = 26;        // the width of the input and function columns
constexpr int MAN_RESULT_COLUMN = 52;   // where MAN mode prints a message

// The environment variable that names the printer of port 0, 1 or 2.
std::string port_spec(int port) {
  std::string name = "KORVANE_LPT" + std::to_string(port + 1);
  const char* value = std::getenv(name.c_str());
  return value ? value : "";
}

std::string print_file_path(const Calculator& c) { return c.dirs.print + c.file_names.print; }

// A port closed when printing was switched off opens again when printing is
// on; while it is off it answers as it did.
uint8_t port_status(Calculator& c) {
  PrinterPort& p = c.printers().printer;
  if (p.state() == PrinterPort::State::Closed && !p.spec().empty()) {
    if (!c.flag(flag::PRINT_ENABLE)) return printer_status::READY;
    p.open(std::string(p.spec()));
  }
  return p.status();
}

// While a busy printer is waited for, Ctrl+C abandons the function as it
// abandons any other; the other keys typed meanwhile are lost, as keys
// typed into a running program are. The time limit of a headless run is
// looked at on every turn: the console samples it only now and then, and
// these turns are far apart.
void look_for_interrupt(Calculator& c) {
  std::optional<InputEvent> e = c.console.poll_event();
  if (e && e->kind == InputEvent::Kind::Interrupt) throw Interrupted();
  std::optional<std::chrono::steady_clock::time_point> deadline = c.console.deadline();
  if (deadline && std::chrono::steady_clock::now() >= *deadline) throw ScriptTimedOut();
}

// The paper's title names where its lines come from now.
void name_paper_source(Calculator& c) {
  PrinterDevices& d = c.printers();
  if (c.flag(flag::PRINT_TO_FILE)) d.paper.source = d.file.path();
  else if (d.printer.spec().empty()) d.paper.source = c.print.device_name + " (no printer)";
  else d.paper.source = c.print.device_name + " " + d.printer.spec();
}

std::string fix_15(const Calculator& c, double v) { return format_number(v, 15, DisplayFormat::Fix, format_marks(c.st)); }

}  // namespace

WaitIndicator::WaitIndicator(Calculator& c) : c_(c), shown_(!c.menu_active) {
  if (shown_) show_wait(c_, true);
}

WaitIndicator::~WaitIndicator() {
  if (shown_) show_wait(c_, false);
}

bool printer_ready(Calculator& c) {
  if (c.flag(flag::PRINT_TO_FILE)) return true;
  if (status_is_error(port_status(c))) {
    c.st.flags[flag::PRINTER_PRESENT] = 0;
    return false;
  }
  c.st.flags[flag::PRINTER_PRESENT] = 1;
  return c.flag(flag::PRINT_ENABLE);
}

bool print_char(Calculator& c, uint8_t ch) {
  PrinterDevices& d = c.printers();
  if (c.flag(flag::PRINT_TO_FILE)) {
    if (!d.file.put(ch)) return false;
  } else if (!d.printer.send(ch, [&c] { look_for_interrupt(c); })) {
    c.st.flags[flag::PRINTER_PRESENT] = 0;
    return false;
  }
  d.paper.put(ch);  // what went out is on the paper
  return true;
}

bool print_mapped(Calculator& c, uint8_t ch) {
  switch (ch) {
    case 0x18: ch = '^'; break;
    case 0xC3: ch = '@'; break;
    case 0x7F: ch = '<'; break;
    default: break;
  }
  return print_char(c, ch);
}

bool print_text(Calculator& c, std::string_view text) {
  int column = 0;
  for (char ch : text) {
    if (ch == '\t') {
      ++column;
      for (; column % 8 != 0; ++column) {
        if (!print_char(c, ' ')) return false;
      }
      continue;
    }
    if (!print_mapped(c, static_cast<uint8_t>(ch))) return false;
    ++column;
  }
  return true;
}

bool print_newline(Calculator& c) { return print_char(c, '\r') && print_char(c, '\n'); }

bool print_line(Calculator& c, std::string_view text) { return print_text(c, text) && print_newline(c); }

bool print_blanks(Calculator& c, int n) {
  for (int i = 0; i < n; ++i) {
    if (!print_char(c, ' ')) return false;
  }
  return true;
}

bool select_printer(Calculator& c) {
  PrintState& p = c.print;
  if (p.port < 0 || p.port > 2) p.port = 0;
  p.device_name = "LPT" + std::to_string(p.port + 1);
  std::string spec = port_spec(p.port);
  // The same printer stays open, so a command gets one job for the session.
  if (c.printers().printer.state() != PrinterPort::State::Open || c.printers().printer.spec() != spec) c.printers().printer.open(spec);
  name_paper_source(c);
  return printer_ready(c);
}

void print_on_off(Calculator& c) {
  if (c.flag(flag::PRINT_ENABLE)) {
    c.st.flags[flag::PRINT_ENABLE] = 0;
    close_print_file(c);
    c.printers().printer.close();  // the printer's job ends here
    return;
  }
  c.st.flags[flag::PRINT_ENABLE] = 1;
  if (printer_ready(c)) {
    print_char(c, FORM_FEED);
    print_line(c, "Quellmark Calc Co.");
  }
}

void print_to_file_toggle(Calculator& c) {
  if (c.flag(flag::PRINT_TO_FILE)) return close_print_file(c);
  std::string directory = c.dirs.print;
  if (!check_directory(c, directory) || !c.printers().file.open(print_file_path(c), false)) {
    show_message(c, MSG_DISK_ERROR);
    return;
  }
  c.st.flags[flag::PRINT_TO_FILE] = c.st.flags[flag::PRINTER_PRESENT] = c.st.flags[flag::PRINT_ENABLE] = 1;
  name_paper_source(c);
}

void close_print_file(Calculator& c) {
  c.st.flags[flag::PRINT_TO_FILE] = 0;
  c.printers().file.close();
  name_paper_source(c);
}

void suspend_print_file(Calculator& c) {
  if (c.flag(flag::PRINT_TO_FILE)) c.printers().file.close();
}

void resume_print_file(Calculator& c) {
  if (!c.flag(flag::PRINT_TO_FILE) || c.printers().file.is_open()) return;
  if (c.printers().file.open(c.printers().file.path(), true)) return;
  c.st.flags[flag::PRINT_TO_FILE] = 0;
  show_message(c, MSG_DISK_ERROR);
}

void close_printer(Calculator& c) {
  close_print_file(c);
  c.printers().printer.close();
}

void print_trace_header(Calculator& c) {
  if (!printer_ready(c)) return;
  print_line(c, "Num/Alpha Input          Key/Function             Result/Output");
  print_line(c, std::string(63, '-'));
}

void print_trace_line(Calculator& c) {
  PrintState& p = c.print;
  bool ready = printer_ready(c);
  if (ready && (!p.trace_input.empty() || !p.trace_function.empty() || !p.trace_result.empty())) {
    WaitIndicator wait(c);
    auto column = [&](const std::string& text) {
      return print_text(c, text) && print_blanks(c, TRACE_COLUMN - static_cast<int>(text.size()));
    };
    if (c.flag(flag::TRACE_MODE) || c.flag(flag::NORM_MODE)) {
      bool printed = column(p.trace_input) && column(p.trace_function) && print_line(c, p.trace_result);
      // TRACE with NORM also set: the stack after each operation that changed it.
      if (printed && c.flag(flag::TRACE_MODE) && c.flag(flag::NORM_MODE) && c.flag(flag::X_CHANGED)) {
        c.st.flags[flag::X_CHANGED] = 0;
        print_stack(c);
      }
    } else if (!p.trace_result.empty()) {
      if (print_blanks(c, MAN_RESULT_COLUMN)) print_line(c, p.trace_result);
    }
  }
  p.trace_input.clear();
  p.trace_function.clear();
  p.trace_result.clear();
}

void print_value_line(Calculator& c, std::string_view label, const ValueCell& value) {
  std::string line(label);
  if (value.is_alpha()) line += value.text();
  else line += prepare_padded_text(fix_15(c, value.value()), 15, c.flag(flag::GROUPING));
  print_line(c, line);
}

void print_stack(Calculator& c) {
  const CalcState& st = c.st;
  if (c.settings.reverse_stack) {
    print_value_line(c, "Stack X=", st.x);
    print_value_line(c, "Stack Y=", st.y);
    print_value_line(c, "Stack Z=", st.z);
    print_value_line(c, "Stack T=", st.t);
  } else {
    print_value_line(c, "Stack T=", st.t);
    print_value_line(c, "Stack Z=", st.z);
    print_value_line(c, "Stack Y=", st.y);
    print_value_line(c, "Stack X=", st.x);
  }
  print_value_line(c, " Last X=", st.last_x);
  print_line(c, "Alpha Register=" + st.alpha);
  print_newline(c);
}

void print_registers(Calculator& c, int first, int last) {
  print_line(c, "Registers");
  print_line(c, "Number  Value");
  // A negative first register (PRREGX of a negative X) starts at 0.
  for (int n = first < 0 ? 0 : first; n <= last && n < c.st.size && n < static_cast<int>(c.registers.size()); ++n) {
    const ValueCell& cell = c.registers[static_cast<size_t>(n)];
    std::string value;
    if (cell.is_alpha()) value = cell.text();
    else if (cell.value() != 0) value = prepare_display_text(fix_15(c, cell.value()), 15, c.flag(flag::GROUPING));
    if (value.empty()) continue;
    std::string number = std::to_string(n);
    if (number.size() < 3) number.insert(0, 3 - number.size(), ' ');
    if (!print_line(c, number + "     " + value)) return;
  }
  print_newline(c);
}

void print_flags(Calculator& c) {
  print_line(c, "Flags On");
  for (int n = 0; n < flag::SHOWN; ++n) {
    if (c.flag(n) && !print_line(c, std::to_string(n))) return;
  }
  print_newline(c);
}

}  // namespace korvane
