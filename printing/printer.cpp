// The output path: the printer test, the senders, the destinations, the trace
// line and the printouts of values and the stack.
#include "printing/printer.h"

#include <array>
#include <chrono>
#include <cstdlib>
#include <string>

#include "calc/display.h"
#include "machine/faults.h"
#include "machine/host.h"
#include "machine/machine.h"
#include "machine/messages.h"
#include "machine/stack.h"
#include "storage/directories.h"
#include "storage/printer_ports.h"
#include "text/cp437.h"

namespace korvane {
namespace {

constexpr int TRACE_COLUMN = 26;       // the width of the input and function columns
constexpr int MAN_RESULT_COLUMN = 52;  // where MAN mode prints a message
constexpr int BUSY_NOTICE_MS = 1000;   // a printer that takes no byte for this long is said to be busy

// The environment variable that names the printer of port 0, 1 or 2.
std::string port_spec(int port) {
  std::string name = "KORVANE_LPT" + std::to_string(port + 1);
  const char* value = std::getenv(name.c_str());
  return value ? value : "";
}

std::string print_file_path(const Machine& c) { return c.dirs->print + c.file_names->print; }

// What the printer ports get: code page 437 as it is, or with
// KORVANE_PRINT_ENCODING=utf-8 its UTF-8 form for print systems that read it.
bool ports_take_utf8() {
  const char* value = std::getenv("KORVANE_PRINT_ENCODING");
  std::string_view encoding = value ? value : "";
  return encoding == "utf-8" || encoding == "UTF-8" || encoding == "utf8" || encoding == "UTF8";
}

// The bytes a port gets for a character. In UTF-8 every byte is the glyph
// the screen shows for it but NUL, TAB, LF, FF and CR, which stay controls.
std::string port_bytes(const PrintState& p, uint8_t ch) {
  bool control = ch == 0 || ch == '\t' || ch == '\n' || ch == FORM_FEED || ch == '\r';
  if (!p.utf8 || control || (ch >= 0x20 && ch < 0x7F)) return std::string(1, static_cast<char>(ch));
  std::string bytes;
  append_utf8(bytes, cp437_to_unicode(ch));
  return bytes;
}

// A printer command that ended with a failing status says so once on the
// prompt line (after a system menu, once the face is back), and the port
// reads as absent from then on.
void report_failed_command(Machine& c, Host& host) {
  if (host.menu_shown()) return;
  std::optional<int> status = host.printers().printer.take_failed_exit();
  if (!status) return;
  c.st.flags[flag::PRINTER_PRESENT] = 0;
  host.show_prompt_line("Printer failed (exit " + std::to_string(*status) + ")");
}

// While one byte waits for a printer that takes none, the prompt line says
// so after a second, and is given back as it was once the wait ends,
// however it ends.
class BusyNotice {
 public:
  explicit BusyNotice(Host& host) : host_(host) {}
  ~BusyNotice() {
    if (shown_) host_.end_notice();
  }
  BusyNotice(const BusyNotice&) = delete;
  BusyNotice& operator=(const BusyNotice&) = delete;

  void waited(int ms) {
    if (shown_ || ms < BUSY_NOTICE_MS || host_.menu_shown()) return;
    host_.show_notice("Printer busy, Ctrl+C stops");
    shown_ = true;
  }

 private:
  Host& host_;
  bool shown_ = false;
};

// A port closed when printing was switched off opens again when printing is
// on; while it is off it answers as it did.
uint8_t port_status(Machine& c, Host& host) {
  PrinterPort& p = host.printers().printer;
  if (p.state() == PrinterPort::State::Closed && !p.spec().empty()) {
    if (!c.flag(flag::PRINT_ENABLE)) return printer_status::READY;
    p.open(std::string(p.spec()));
  }
  return p.status();
}

// The paper's title names where its lines come from now.
void name_paper_source(Machine& c, Host& host) {
  PrinterDevices& d = host.printers();
  if (c.flag(flag::PRINT_TO_FILE)) d.paper.source = d.file.path();
  else if (d.printer.spec().empty()) d.paper.source = c.print_state.device_name + " (no printer)";
  else d.paper.source = c.print_state.device_name + " " + d.printer.spec();
}

std::string fix_15(const Machine& c, double v) { return format_number(v, 15, DisplayFormat::Fix, format_marks(c.st)); }

}  // namespace

WaitIndicator::WaitIndicator(Host& host) : host_(host), shown_(!host.menu_shown()) {
  if (shown_) host_.show_wait(true);
}

WaitIndicator::~WaitIndicator() {
  if (shown_) host_.show_wait(false);
}

bool printer_ready(Machine& c, Host& host) {
  report_failed_command(c, host);
  if (c.flag(flag::PRINT_TO_FILE)) return true;
  if (status_is_error(port_status(c, host))) {
    c.st.flags[flag::PRINTER_PRESENT] = 0;
    return false;
  }
  c.st.flags[flag::PRINTER_PRESENT] = 1;
  return c.flag(flag::PRINT_ENABLE);
}

bool print_char(Machine& c, Host& host, uint8_t ch) {
  PrinterDevices& d = host.printers();
  if (c.flag(flag::PRINT_TO_FILE)) {
    if (!d.file.put(ch)) return false;
    d.paper.put(ch);  // what went out is on the paper
    return true;
  }
  bool sent = true;
  {
    BusyNotice notice(host);
    auto while_busy = [&](int waited_ms) {
      host.check_interrupt();
      notice.waited(waited_ms);
    };
    for (char byte : port_bytes(c.print_state, ch)) {
      if (!(sent = d.printer.send(static_cast<uint8_t>(byte), while_busy))) break;
    }
  }
  report_failed_command(c, host);
  if (sent) {
    d.paper.put(ch);  // what went out is on the paper
    return true;
  }
  c.st.flags[flag::PRINTER_PRESENT] = 0;
  return false;
}

bool print_mapped(Machine& c, Host& host, uint8_t ch) {
  switch (ch) {
    case 0x18: ch = '^'; break;
    case 0xC3: ch = '@'; break;
    case 0x7F: ch = '<'; break;
    default: break;
  }
  return print_char(c, host, ch);
}

bool print_text(Machine& c, Host& host, std::string_view text) {
  int column = 0;
  for (char ch : text) {
    if (ch == '\t') {
      ++column;
      for (; column % 8 != 0; ++column) {
        if (!print_char(c, host, ' ')) return false;
      }
      continue;
    }
    if (!print_mapped(c, host, static_cast<uint8_t>(ch))) return false;
    ++column;
  }
  return true;
}

bool print_newline(Machine& c, Host& host) { return print_char(c, host, '\r') && print_char(c, host, '\n'); }

bool print_line(Machine& c, Host& host, std::string_view text) {
  return print_text(c, host, text) && print_newline(c, host);
}

bool print_blanks(Machine& c, Host& host, int n) {
  for (int i = 0; i < n; ++i) {
    if (!print_char(c, host, ' ')) return false;
  }
  return true;
}

bool select_printer(Machine& c, Host& host) {
  PrintState& p = c.print_state;
  if (p.port < 0 || p.port > 2) p.port = 0;
  p.device_name = "LPT" + std::to_string(p.port + 1);
  p.utf8 = ports_take_utf8();
  std::string spec = port_spec(p.port);
  // The same printer stays open: a command's job goes on until its form feed.
  if (host.printers().printer.state() != PrinterPort::State::Open || host.printers().printer.spec() != spec)
    host.printers().printer.open(spec);
  name_paper_source(c, host);
  return printer_ready(c, host);
}

void print_on_off(Machine& c, Host& host) {
  if (c.flag(flag::PRINT_ENABLE)) {
    c.st.flags[flag::PRINT_ENABLE] = 0;
    close_print_file(c, host);
    host.printers().printer.close();  // the printer's job ends here
    return;
  }
  c.st.flags[flag::PRINT_ENABLE] = 1;
  if (printer_ready(c, host)) {
    print_char(c, host, FORM_FEED);
    print_line(c, host, "Quellmark Calc Co.");
  }
}

void print_to_file_toggle(Machine& c, Host& host) {
  if (c.flag(flag::PRINT_TO_FILE)) return close_print_file(c, host);
  std::string directory = c.dirs->print;
  if (!check_directory(host, directory) || !host.printers().file.open(print_file_path(c), false)) {
    show_message(c, host, MSG_DISK_ERROR);
    return;
  }
  c.st.flags[flag::PRINT_TO_FILE] = c.st.flags[flag::PRINTER_PRESENT] = c.st.flags[flag::PRINT_ENABLE] = 1;
  name_paper_source(c, host);
}

void close_print_file(Machine& c, Host& host) {
  c.st.flags[flag::PRINT_TO_FILE] = 0;
  host.printers().file.close();
  name_paper_source(c, host);
}

void suspend_print_file(Machine& c, Host& host) {
  if (c.flag(flag::PRINT_TO_FILE)) host.printers().file.close();
}

void resume_print_file(Machine& c, Host& host) {
  if (!c.flag(flag::PRINT_TO_FILE) || host.printers().file.is_open()) return;
  if (host.printers().file.open(host.printers().file.path(), true)) return;
  c.st.flags[flag::PRINT_TO_FILE] = 0;
  show_message(c, host, MSG_DISK_ERROR);
}

void close_printer(Machine& c, Host& host) {
  close_print_file(c, host);
  host.printers().printer.shut_down();
}

void print_trace_header(Machine& c, Host& host) {
  if (!printer_ready(c, host)) return;
  print_line(c, host, "Num/Alpha Input          Key/Function             Result/Output");
  print_line(c, host, std::string(63, '-'));
}

void print_trace_line(Machine& c, Host& host) {
  PrintState& p = c.print_state;
  bool ready = printer_ready(c, host);
  if (ready && (!p.trace_input.empty() || !p.trace_function.empty() || !p.trace_result.empty())) {
    WaitIndicator wait(host);
    auto column = [&](const std::string& text) {
      return print_text(c, host, text) && print_blanks(c, host, TRACE_COLUMN - static_cast<int>(text.size()));
    };
    if (c.flag(flag::TRACE_MODE) || c.flag(flag::NORM_MODE)) {
      bool printed = column(p.trace_input) && column(p.trace_function) && print_line(c, host, p.trace_result);
      // TRACE with NORM also set: the stack after each operation that changed it.
      if (printed && c.flag(flag::TRACE_MODE) && c.flag(flag::NORM_MODE) && c.flag(flag::X_CHANGED)) {
        c.st.flags[flag::X_CHANGED] = 0;
        print_stack(c, host);
      }
    } else if (!p.trace_result.empty()) {
      if (print_blanks(c, host, MAN_RESULT_COLUMN)) print_line(c, host, p.trace_result);
    }
  }
  p.trace_input.clear();
  p.trace_function.clear();
  p.trace_result.clear();
}

void print_value_line(Machine& c, Host& host, std::string_view label, const ValueCell& value) {
  std::string line(label);
  if (value.is_alpha()) line += value.text();
  else line += prepare_padded_text(fix_15(c, value.value()), 15, c.flag(flag::GROUPING));
  print_line(c, host, line);
}

void print_stack(Machine& c, Host& host) {
  const CalcState& st = c.st;
  if (c.settings.reverse_stack) {
    print_value_line(c, host, "Stack X=", st.x);
    print_value_line(c, host, "Stack Y=", st.y);
    print_value_line(c, host, "Stack Z=", st.z);
    print_value_line(c, host, "Stack T=", st.t);
  } else {
    print_value_line(c, host, "Stack T=", st.t);
    print_value_line(c, host, "Stack Z=", st.z);
    print_value_line(c, host, "Stack Y=", st.y);
    print_value_line(c, host, "Stack X=", st.x);
  }
  print_value_line(c, host, " Last X=", st.last_x);
  print_line(c, host, "Alpha Register=" + st.alpha);
  print_newline(c, host);
}

void print_registers(Machine& c, Host& host, int first, int last) {
  print_line(c, host, "Registers");
  print_line(c, host, "Number  Value");
  // A negative first register (PRREGX of a negative X) starts at 0.
  for (int n = first < 0 ? 0 : first; n <= last && n < c.st.size && n < static_cast<int>(c.registers.size()); ++n) {
    const ValueCell& cell = c.registers[static_cast<size_t>(n)];
    std::string value;
    if (cell.is_alpha()) value = cell.text();
    else if (cell.value() != 0) value = prepare_display_text(fix_15(c, cell.value()), 15, c.flag(flag::GROUPING));
    if (value.empty()) continue;
    std::string number = std::to_string(n);
    if (number.size() < 3) number.insert(0, 3 - number.size(), ' ');
    if (!print_line(c, host, number + "     " + value)) return;
  }
  print_newline(c, host);
}

void print_flags(Machine& c, Host& host) {
  print_line(c, host, "Flags On");
  for (int n = 0; n < flag::SHOWN; ++n) {
    if (c.flag(n) && !print_line(c, host, std::to_string(n))) return;
  }
  print_newline(c, host);
}

}  // namespace korvane
