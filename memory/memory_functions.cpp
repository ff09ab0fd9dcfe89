// The memory-set and data-file functions: WRTS, READS, WRTK, READK, WRTR,
// READR, WRTA and READA move the whole memory to the disk and back; CREATE,
// SEEKR, WRTRX and READRX use a register file as records behind a pointer;
// PSIZE and SIZE? set and tell the register count.
#include "memory/memory_sets.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <new>
#include <optional>

#include "calc/display.h"
#include "machine/host.h"
#include "machine/machine.h"
#include "machine/messages.h"
#include "machine/stack.h"
#include "printing/printer.h"
#include "storage/directories.h"
#include "storage/key_file.h"
#include "storage/program_file.h"
#include "storage/register_file.h"
#include "storage/status_file.h"
#include "text/piece_reader.h"
#include "text/replace_file.h"

namespace korvane {
namespace {

constexpr std::string_view STATUS_EXT = ".MST", KEYS_EXT = ".MKY", REGISTERS_EXT = ".MRG", TEMPORARY_EXT = ".TMP";
constexpr std::string_view MENU_SET = "KORVANE";
constexpr std::string_view LINE_END = "\r\n";  // text mode on the disk
constexpr size_t SET_NAME_CHARS = 7;
constexpr int FEWEST_TO_RESIZE = 20;       // PSIZE leaves counts up to this alone
constexpr int LARGEST_SIZE = 32767;        // SIZE is a signed 16-bit count
constexpr int LARGEST_RECORD = 32767;      // and so is the record pointer
constexpr double RANGE_ROUNDING = 0.0001;  // so that a typed 1.010 gives eee = 10

// One memory-set operation's way of reporting: the calculator functions show
// the numbered messages; the session set at start and exit stays quiet and
// only answers whether everything worked.
struct SetAccess {
  Machine& c;
  Host& host;
  bool quiet = false;
  bool ok = true;
  // The memory directory was found missing (its box shown once): the rest of
  // a WRTA or READA does nothing.
  bool directory_missing = false;

  // message 0: the failure has no message of its own.
  void fail(int message) {
    ok = false;
    if (message != 0 && !quiet) show_message(c, host, message);
  }
};

bool program_running(const Machine& c) { return c.flag(flag::RUNNING); }

// The set name from ALPHA, kept as the set last used; message 4 when ALPHA gives none.
bool set_name_from_alpha(Machine& c, Host& host) {
  std::string name = set_name_of(c.st.alpha);
  if (name.empty()) {
    show_message(c, host, MSG_NONEXISTENT);
    return false;
  }
  c.file_names.edit().memory = std::move(name);
  return true;
}

// The checks of the memory directory, then the path of the set's file with
// that extension; "" when the directory cannot be used.
std::string memory_path(SetAccess& a, std::string_view extension) {
  std::string& dir = a.c.dirs.edit().memory;
  bool ready = dir.size() < 2 || dir[1] != ':' || check_floppy_ready(dir[0]);
  if (!ready || (!a.quiet && !check_directory(a.host, dir))) {
    if (!ready) a.fail(MSG_DISK_ERROR);
    a.directory_missing = true;
    return "";
  }
  return find_file_any_case(dir, a.c.file_names->memory + std::string(extension));
}

// The temporary file of a register-file rewrite.
std::string temporary_path(const Machine& c) {
  return c.dirs->memory + c.file_names->memory + std::string(TEMPORARY_EXT);
}

bool file_exists(const std::string& path) { return !path.empty() && ::access(path.c_str(), F_OK) == 0; }

// The lines of an old register file, read in pieces while a new one is made.
class OldLines {
 public:
  explicit OldLines(std::FILE* f) : file_(f), reader_(f, PieceRules{REGISTER_LINE_CHARS}) {}
  OldLines(const OldLines&) = delete;
  OldLines& operator=(const OldLines&) = delete;
  ~OldLines() {
    if (file_) std::fclose(file_);
  }
  bool next(std::string& line) { return file_ && reader_.next(line); }
  bool failed() const { return file_ && reader_.failed(); }

  // Copies up to count lines unchanged (a line longer than a piece counts
  // as several, as every reader of the file sees it); the number copied.
  int copy(std::string& out, int count) {
    int copied = 0;
    std::string line;
    while (copied < count && next(line)) {
      if (line.ends_with('\n')) line.replace(line.size() - 1, 1, LINE_END);
      out += line;
      ++copied;
    }
    return copied;
  }
  void copy_rest(std::string& out) { copy(out, INT_MAX); }
  void skip() {
    std::string line;
    next(line);
  }

 private:
  std::FILE* file_;
  PieceReader reader_;
};

void append_register(const Machine& c, std::string& out, size_t r) {
  out += register_line(c.registers[r], format_marks(c.st));
  out += LINE_END;
}

// A WRTRX that stops before its rewrite leaves NAME.TMP, as the rewrite
// begins with it, empty; the register file is untouched.
void leave_empty_temporary(const Machine& c) {
  int fd = ::open(temporary_path(c).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd >= 0) ::close(fd);
}

// Rewrites the register file at path, open as old (nullptr: an empty one),
// through NAME.TMP: edit makes the new text from the old lines (false: it
// has reported why it stopped), the lines it leaves are copied unchanged. A temporary that cannot be made is
// no message; a failed read or write is message 17, and NAME.TMP stays.
template <class Edit>
void rewrite_register_file(SetAccess& a, const std::string& path, std::FILE* old, Edit edit) {
  OldLines lines(old);
  std::string text;
  try {
    if (!edit(lines, text)) return;
    lines.copy_rest(text);
  } catch (const std::bad_alloc&) {
    return a.fail(MSG_DISK_ERROR);  // a register file too large to rewrite
  }
  if (lines.failed()) return a.fail(MSG_DISK_ERROR);
  ReplaceResult result = replace_file_through(path, temporary_path(a.c), text);
  if (result == ReplaceResult::CannotCreate) a.fail(0);
  if (result == ReplaceResult::WriteFailed) a.fail(MSG_DISK_ERROR);
}

// WRTS: the status file, written whole beside the old one and renamed over it.
void write_status(SetAccess& a) {
  if (a.directory_missing) return;
  a.host.show_file(true);
  std::string path = memory_path(a, STATUS_EXT);
  StatusBytes bytes = status_bytes(a.c);
  if (path.empty() || replace_file(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())) !=
                          ReplaceResult::Replaced) {
    a.fail(MSG_DISK_ERROR);
  }
  a.host.show_file(false);
}

// READS: every field the file holds whole, then SIZE by the register-count
// rule, the printer, the screen and the USER keyboard.
void read_status(SetAccess& a) {
  if (a.directory_missing) return;
  Machine& c = a.c;
  Host& host = a.host;
  host.show_file(true);
  std::string path = memory_path(a, STATUS_EXT);
  std::FILE* f = path.empty() ? nullptr : open_regular_file(path);
  std::optional<int16_t> size;
  if (f) {
    StatusBytes bytes{};
    size_t got = std::fread(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    StatusRead read = apply_status_bytes(c, std::span<const uint8_t>(bytes.data(), got));
    size = read.size;
    if (!read.complete) a.fail(MSG_DISK_ERROR);
  } else {
    a.fail(MSG_DISK_ERROR);
  }
  if (size) apply_register_count(c, host, *size);
  select_printer(c, host);  // the port the file names, tested
  host.show_file(false);
  if (!host.menu_shown()) {
    // The face is redrawn in the keyboard mode it has, then follows the
    // file's flag 27 into USER mode or out of it.
    bool user = c.flag(flag::USER_MODE);
    bool user_keyboard = unshifted(c.st.keyboard_mode) == KeyboardMode::User;
    c.st.flags[flag::USER_MODE] = user_keyboard ? 1 : 0;
    host.redraw_screen();
    if (user != user_keyboard) host.set_keyboard_mode(user ? KeyboardMode::User : KeyboardMode::Calc);
  }
}

// WRTK: the key file, written whole beside the old one and renamed over it.
void write_keys(SetAccess& a) {
  if (a.directory_missing) return;
  a.host.show_file(true);
  std::string path = memory_path(a, KEYS_EXT);
  ReplaceResult result = path.empty() ? ReplaceResult::CannotCreate : replace_file(path, key_file_text(a.c.user_keys));
  if (result == ReplaceResult::CannotCreate) a.fail(0);  // a key file that cannot be made is no message
  if (result == ReplaceResult::WriteFailed) a.fail(MSG_DISK_ERROR);
  a.host.show_file(false);
}

// READK: the current names of the USER keys.
void read_keys(SetAccess& a) {
  if (a.directory_missing) return;
  Machine& c = a.c;
  Host& host = a.host;
  host.show_file(true);
  std::string path = memory_path(a, KEYS_EXT);
  std::FILE* f = path.empty() ? nullptr : open_regular_file(path);
  if (!f) {
    a.fail(0);  // no key file: nothing read, no message
  } else {
    bool whole = read_key_file(c.user_keys.edit(), f);
    std::fclose(f);
    if (!whole) a.fail(MSG_DISK_ERROR);
  }
  if (c.flag(flag::USER_MODE)) host.draw_key_legends(c.st.keyboard_mode);
  host.show_file(false);
}

// WRTR: every register over the first SIZE lines of the register file, the
// lines after them kept, through NAME.TMP renamed over NAME.MRG.
void write_registers(SetAccess& a) {
  if (a.directory_missing) return;
  Machine& c = a.c;
  Host& host = a.host;
  host.show_file(true);
  std::string path = memory_path(a, REGISTERS_EXT);
  if (!path.empty()) {
    rewrite_register_file(a, path, open_regular_file(path), [&](OldLines& lines, std::string& text) {
      for (size_t r = 0; r < c.registers.size(); ++r) {
        lines.skip();
        append_register(c, text, r);
      }
      c.data_file.edit().record_pointer = c.st.size;
      return true;
    });
  }
  host.show_file(false);
}

// READR: one line per register from register 0; a short file sets the
// record pointer to the lines it had.
void read_registers(SetAccess& a) {
  if (a.directory_missing) return;
  Machine& c = a.c;
  Host& host = a.host;
  host.show_file(true);
  std::string path = memory_path(a, REGISTERS_EXT);
  std::FILE* f = path.empty() ? nullptr : open_regular_file(path);
  if (!f) {
    a.fail(MSG_MEM_FILE_MISSING);
  } else {
    PieceReader in(f, PieceRules{REGISTER_LINE_CHARS});
    std::string line;
    for (size_t r = 0; r < c.registers.size(); ++r) {
      if (!in.next(line)) {
        c.data_file.edit().record_pointer = static_cast<int16_t>(r);
        if (in.failed()) a.fail(MSG_DISK_ERROR);
        break;
      }
      c.registers[r] = parse_register_line(line);
    }
    std::fclose(f);
  }
  host.show_file(false);
  if (!program_running(c) && !host.menu_shown()) host.show_x();
}

void write_all(SetAccess& a) {
  write_status(a);
  write_keys(a);
  write_registers(a);
}

// The set name is taken once: the status file's ALPHA does not rename the
// set whose keys and registers follow.
void read_all(SetAccess& a) {
  read_status(a);
  read_keys(a);
  read_registers(a);
}

// A calculator function on the set that ALPHA names.
template <class Operation>
void on_set_from_alpha(Machine& c, Host& host, Operation operation) {
  if (!set_name_from_alpha(c, host)) return;
  c.st.stack_lift = true;
  SetAccess a{c, host};
  operation(a);
}

// The set of that name, quietly, with ALPHA and the data-file state left alone.
template <class Operation>
bool on_named_set(Machine& c, Host& host, std::string_view name, Operation operation) {
  MemoryFileState kept = c.data_file;
  std::string kept_name = c.file_names->memory;
  c.file_names.edit().memory = std::string(name);
  SetAccess a{c, host, true};
  operation(a);
  c.file_names.edit().memory = kept_name;
  c.data_file.edit().record_pointer = kept.record_pointer;
  c.data_file.edit().selected_data_file = kept.selected_data_file;
  return a.ok;
}

void WRTS(Machine& c, Host& host) { on_set_from_alpha(c, host, write_status); }
void READS(Machine& c, Host& host) { on_set_from_alpha(c, host, read_status); }
void WRTK(Machine& c, Host& host) { on_set_from_alpha(c, host, write_keys); }
void READK(Machine& c, Host& host) { on_set_from_alpha(c, host, read_keys); }
void WRTR(Machine& c, Host& host) { on_set_from_alpha(c, host, write_registers); }
void READR(Machine& c, Host& host) { on_set_from_alpha(c, host, read_registers); }
void WRTA(Machine& c, Host& host) { on_set_from_alpha(c, host, write_all); }
void READA(Machine& c, Host& host) { on_set_from_alpha(c, host, read_all); }

// A count of lines or records from a number: its integer part, 0 to 32767.
int16_t record_count(double v) {
  return static_cast<int16_t>(std::clamp(integer_part(v), 0.0, static_cast<double>(LARGEST_RECORD)));
}

// The registers bbb to eee that X written bbb.eee names, cut at SIZE - 1.
struct RegisterRange {
  int first = 0;
  int last = -1;  // below first: no register
  int after = 0;  // where WRTRX leaves the record pointer
};

RegisterRange decode_range(double x, int size) {
  double bbb = integer_part(x);
  double eee = integer_part((x - bbb + RANGE_ROUNDING) * 1000);
  RegisterRange range;
  range.first = record_count(bbb);
  if (eee < bbb) {
    range.after = range.first;
  } else if (eee >= size) {
    range.last = size - 1;
    range.after = size;
  } else {
    range.last = static_cast<int>(eee);
    range.after = range.last + 1;
  }
  return range;
}

void CREATE(Machine& c, Host& host) {
  if (!require_number_x(c, host) || !set_name_from_alpha(c, host)) return;
  c.st.stack_lift = true;
  host.show_file(true);
  SetAccess a{c, host};
  std::string path = memory_path(a, REGISTERS_EXT);
  if (path.empty()) {
    // the box has been shown; nothing is made
  } else if (file_exists(path)) {
    show_message(c, host, MSG_FILE_EXISTS);
  } else if (std::FILE* f = std::fopen(path.c_str(), "wbx")) {
    std::string records;
    for (int i = record_count(c.st.x.value()); i > 0; --i) records += "0.0\r\n";
    bool written = std::fwrite(records.data(), 1, records.size(), f) == records.size();
    if (std::fclose(f) != 0 || !written) show_message(c, host, MSG_DISK_ERROR);
  }
  c.data_file.edit().record_pointer = 0;
  host.show_file(false);
}

void SEEKR(Machine& c, Host& host) {
  if (!require_number_x(c, host) || !set_name_from_alpha(c, host)) return;
  c.st.stack_lift = true;
  c.data_file.edit().selected_data_file = c.file_names->memory;
  c.data_file.edit().record_pointer = record_count(c.st.x.value());
}

// WRTRX: registers bbb to eee over the records from the pointer on, through
// NAME.TMP renamed over NAME.MRG.
void write_records(SetAccess& a, const RegisterRange& range) {
  Machine& c = a.c;
  std::string path = memory_path(a, REGISTERS_EXT);
  if (path.empty()) return;
  std::FILE* old = open_regular_file(path);
  if (!old) {
    leave_empty_temporary(c);
    return a.fail(MSG_MEM_FILE_MISSING);
  }
  if (c.file_names->memory != c.data_file->selected_data_file) c.data_file.edit().record_pointer = 0;
  rewrite_register_file(a, path, old, [&](OldLines& lines, std::string& text) {
    if (lines.copy(text, c.data_file->record_pointer) < c.data_file->record_pointer && !lines.failed()) {
      leave_empty_temporary(c);
      a.fail(MSG_DISK_ERROR);  // the pointer lies beyond the end of the file
      return false;
    }
    for (int r = range.first; r <= range.last; ++r) {
      lines.skip();
      append_register(c, text, static_cast<size_t>(r));
    }
    c.data_file.edit().record_pointer = static_cast<int16_t>(range.after);
    return true;
  });
}

void WRTRX(Machine& c, Host& host) {
  if (!require_number_x(c, host)) return;
  RegisterRange range = decode_range(c.st.x.value(), c.st.size);
  if (!set_name_from_alpha(c, host)) return;
  c.st.stack_lift = true;
  host.show_file(true);
  SetAccess a{c, host};
  write_records(a, range);
  host.show_file(false);
}

// READRX: registers bbb to eee from the records from the pointer on, of the
// set last named (ALPHA is not consulted).
void READRX(Machine& c, Host& host) {
  if (!require_number_x(c, host)) return;
  RegisterRange range = decode_range(c.st.x.value(), c.st.size);
  c.st.stack_lift = true;
  host.show_file(true);
  SetAccess a{c, host};
  std::string path = memory_path(a, REGISTERS_EXT);
  std::FILE* f = path.empty() ? nullptr : open_regular_file(path);
  if (!f) {
    show_message(c, host, MSG_MEM_FILE_MISSING);
  } else {
    if (c.file_names->memory != c.data_file->selected_data_file) c.data_file.edit().record_pointer = 0;
    PieceReader in(f, PieceRules{REGISTER_LINE_CHARS});
    std::string line;
    int skipped = 0;
    while (skipped < c.data_file->record_pointer && in.next(line)) ++skipped;
    int r = range.first;
    if (skipped < c.data_file->record_pointer) {
      c.data_file.edit().record_pointer = static_cast<int16_t>(skipped);
    } else {
      for (; r <= range.last; ++r) {
        if (!in.next(line)) {
          c.data_file.edit().record_pointer = static_cast<int16_t>(r);
          break;
        }
        c.registers[static_cast<size_t>(r)] = parse_register_line(line);
      }
    }
    if (in.failed()) show_message(c, host, MSG_DISK_ERROR);
    std::fclose(f);
  }
  host.show_file(false);
  if (!program_running(c)) host.show_x();
}

void PSIZE(Machine& c, Host& host) {
  c.st.stack_lift = true;
  if (require_number_x(c, host)) apply_register_count(c, host, c.st.x.value());
}

void SIZE_QUERY(Machine& c, Host&) { result_one(c.st, c.st.size); }

}  // namespace

std::string set_name_of(std::string_view text) {
  std::string name(text.substr(0, SET_NAME_CHARS));
  while (!name.empty() && name.back() == ' ') name.pop_back();
  if (size_t dot = name.find('.'); dot != std::string::npos) name.resize(dot);
  return name;
}

void apply_register_count(Machine& c, Host& host, double count) {
  double n = integer_part(count);
  if (!(n > FEWEST_TO_RESIZE)) return;
  size_t wanted = static_cast<size_t>(std::min(n, static_cast<double>(LARGEST_SIZE)));
  try {
    c.registers.edit().resize(wanted, ValueCell::number(0));
  } catch (const std::bad_alloc&) {
    // The block stays as it was: never fewer registers than before.
  }
  c.st.size = static_cast<int16_t>(c.registers.size());
  c.st.register_index = static_cast<int16_t>(c.st.size - 1);
  if (!program_running(c) && !host.menu_shown()) host.show_x();
}

void dump_memory_to_file(Machine& c, Host& host) {
  c.st.alpha = MENU_SET;
  WRTA(c, host);
}

void restore_memory_from_file(Machine& c, Host& host) {
  c.st.alpha = MENU_SET;
  READA(c, host);
}

void initialize_memory(Machine& c, Host& host) {
  clear_registers(c.registers.edit(), c.st);
  c.st.alpha.clear();
  clear_stack(c.st);
  host.mark_register_window_for_redraw();
}

bool write_memory_set(Machine& c, Host& host, std::string_view name) { return on_named_set(c, host, name, write_all); }

bool read_memory_set(Machine& c, Host& host, std::string_view name) {
  return on_named_set(c, host, name, [](SetAccess& a) {
    // Only the files of the set that exist are read.
    auto exists = [&](std::string_view extension) { return file_exists(memory_path(a, extension)); };
    if (exists(STATUS_EXT)) read_status(a);
    if (exists(KEYS_EXT)) read_keys(a);
    if (exists(REGISTERS_EXT)) read_registers(a);
  });
}

// This family's rows of the function table.
namespace {
constexpr FunctionBinding ROWS[] = {
    {"CREATE", CREATE}, {"PSIZE", PSIZE}, {"READA", READA}, {"READK", READK},      {"READR", READR},
    {"READRX", READRX}, {"READS", READS}, {"SEEKR", SEEKR}, {"SIZE?", SIZE_QUERY}, {"WRTA", WRTA},
    {"WRTK", WRTK},     {"WRTR", WRTR},   {"WRTRX", WRTRX}, {"WRTS", WRTS},
};
}  // namespace

std::span<const FunctionBinding> memory_functions() { return ROWS; }

}  // namespace korvane
