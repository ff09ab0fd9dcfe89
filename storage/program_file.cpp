// The program file reader and writer.
#include "storage/program_file.h"
#include "storage/label_catalog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "machine/host.h"
#include "machine/machine.h"
#include "machine/messages.h"
#include "machine/program_memory.h"
#include "machine/stack.h"
#include "storage/directories.h"
#include "text/regular_file.h"
#include "text/replace_file.h"

namespace korvane {
namespace {

// Reads program files into program memory and writes them back. Both load functions open the file
// first, then reset program memory, then hand the file to load_program_file, so a file that cannot
// be opened leaves the loaded lines in place. Each line's first character is its kind, and a ';'
// starts its comment. Loading appends line by line and leaves through finish_load, while saving
// builds the whole text before replacing the file.
constexpr std::string_view END_COMMENT = "END Statement added by the Program Editor";

bool is_white(char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n'; }

std::string_view trim_right(std::string_view s) {
  while (!s.empty() && is_white(s.back())) s.remove_suffix(1);
  return s;
}

// Alpha lines keep their trailing blanks: the text is cut at the first
// character of the trailing white-space run that is not a blank.
std::string_view trim_alpha(std::string_view s) {
  size_t run = s.size();
  while (run > 0 && is_white(s[run - 1])) --run;
  // The tab that save_program_file puts before a comment marks where an alpha text ends: for "ABC
  // \t", run stops at 3 and cut at 5, which keeps both blanks and drops the tab.
  size_t cut = run;
  while (cut < s.size() && s[cut] == ' ') ++cut;
  return s.substr(0, cut);
}

// Ends a load: closes the file and takes the message box and indicator away.
bool finish_load(Machine& c, Host& host, std::FILE* f, bool ok) {
  std::fclose(f);
  // A failed load leaves no half-read program behind.
  if (!ok) {
    clear_program_memory(c, host);
  }
  host.show_file(false);
  host.show_message_box("", false);
  // Appending has moved the current line to the end of the program.
  if (ok) go_to_line(c.program, c.st, 1);
  return ok;
}

}  // namespace

std::FILE* open_program_file(Machine& c, Host& host, std::string_view extension, const std::string& directory,
                             std::string_view name, bool report_missing) {
  // A second character ':' means a drive letter, so "A:/PGM/" has drive 'A' checked before the
  // path is searched.
  if (!directory.empty() && directory.size() > 1 && directory[1] == ':' && !check_floppy_ready(directory[0])) {
    show_message(c, host, MSG_DISK_ERROR);
    return nullptr;
  }
  std::string path = find_file_any_case(directory, std::string(name) + std::string(extension));
  std::FILE* f = open_regular_file(path);
  if (!f && report_missing && !c.flag(flag::PRGM)) show_message(c, host, MSG_NONEXISTENT);
  return f;
}

// Takes over f: every return goes through finish_load, which closes it. Lines are added to what
// program memory holds, so callers reset it first.
bool load_program_file(Machine& c, Host& host, std::FILE* f) {
  host.show_message_box("Reading PGM File", true);
  host.show_file(true);
  PieceReader reader(f);
  std::string piece;
  while (reader.next(piece)) {
    char kind = piece[0];
    if (kind == '\n') continue;  // a line end alone is no line
    std::string_view all = piece, instruction, comment;
    if (kind == line_kind::COMMENT) {
      comment = all.substr(1);
    } else if (size_t semi = all.find(';'); semi != std::string_view::npos) {
      instruction = all.substr(0, semi);
      comment = all.substr(semi + 1);
    } else {
      instruction = all;
    }
    comment = trim_right(comment);
    // Counted before trimming, so the kind character and trailing white space count towards the
    // limit.
    if (instruction.size() > INSTRUCTION_CHARS) {
      host.confirm_box("Line too long!");
      return finish_load(c, host, f, false);
    }
    // A comment line has a single blank as its text.
    std::string text = " ";
    if (kind != line_kind::COMMENT) {
      bool alpha = kind == line_kind::ALPHA || kind == line_kind::ALPHA_APPEND;
      text = std::string(alpha ? trim_alpha(instruction) : trim_right(instruction));
      if (size_t up = text.find('^'); up != std::string::npos) text[up] = '\x18';
      // The kind character is passed separately, so it is cut from the text.
      text.erase(0, 1);
    }
    // The appended line becomes the current one, which is where its comment is attached.
    if (!append_program_line(c.program, c.st, text, kind) ||
        (!comment.empty() && !set_line_comment(c.program, *c.program.current, comment))) {
      show_message(c, host, MSG_NO_MORE_MEMORY);
      return finish_load(c, host, f, false);
    }
  }
  // The loop also stops on a read error, which only this check tells from the end of the file.
  if (reader.failed()) {
    show_message(c, host, MSG_DISK_ERROR);
    return finish_load(c, host, f, false);
  }
  if (!end_program(c)) {
    show_message(c, host, MSG_NO_MORE_MEMORY);
    return finish_load(c, host, f, false);
  }
  return finish_load(c, host, f, true);
}

// Makes sure the program ends with END. A last line that already reads END is left alone;
// otherwise the last line is made current first, so that the new END follows it. An empty file
// thus loads as a single END line.
bool end_program(Machine& c) {
  if (c.program.count > 0 && c.program.last()->text_view() == "END") return true;
  go_to_line(c.program, c.st, c.program.count);
  return append_program_line(c.program, c.st, "END", line_kind::FUNCTION) &&
         set_line_comment(c.program, *c.program.current, END_COMMENT);
}

bool save_program_file(Machine& c, Host& host) {
  ProgramMemory& pm = c.program;
  host.show_file(true);
  std::string name = pm.name;
  // A global label on the first line overrides the stored name: a program named "ABC" that begins
  // with label "XYZ" is saved as XYZ.PGM.
  if (!pm.empty() && pm.first()->kind == line_kind::GLOBAL_LABEL) name = std::string(pm.first()->text_view());
  pm.shown_label = name;
  // The name comes from the file's own first line: it may only name a file
  // of the program directory, and a control character (a file with CR line
  // ends reads as one line) names none.
  bool file_name = !name.empty() && std::none_of(name.begin(), name.end(), [](char ch) {
    // Unsigned, so that bytes from 0x80 up do not compare as negative and count as control
    // characters.
    auto byte = static_cast<unsigned char>(ch);
    return ch == '/' || byte < 0x20 || byte == 0x7F;
  });
  // A save that fails says so, in program mode too, and the program stays
  // marked as changed: the exit still asks to save it.
  if (!file_name) {
    show_message(c, host, MSG_NONEXISTENT);
    host.show_file(false);
    return false;
  }
  std::string out;
  // The list ends at the sentinel, not at a null pointer.
  for (const ProgramLine* line = pm.first(); line != &pm.sentinel; line = line->next) {
    // A comment line without a comment goes out as its kind and blank text; loading trims that
    // blank away and attaches no comment.
    if (line->kind == line_kind::COMMENT && line->comment) {
      out += ';';
      out += line->comment_view();
    } else {
      out += line->kind;
      out += line->text_view();
      if (line->comment) {
        out += "\t;";
        out += line->comment_view();
      }
    }
    out += "\r\n";
  }
  ReplaceResult result = replace_file(find_file_any_case(c.dirs->program, name + ".PGM"), out);
  bool ok = result == ReplaceResult::Replaced;
  if (ok) c.st.flags[flag::PROGRAM_MODIFIED] = 0;
  if (result == ReplaceResult::CannotCreate) show_message(c, host, MSG_NONEXISTENT);
  if (result == ReplaceResult::WriteFailed) show_message(c, host, MSG_DISK_ERROR);
  host.show_file(false);
  return ok;
}

void clear_program_memory(Machine& c, Host& host) {
  // Asked before the reset, since the save writes from the lines the reset drops.
  if (c.flag(flag::PROGRAM_MODIFIED) && host.confirm_box("SAVE PROGRAM? (Y/N)")) save_program_file(c, host);
  reset_program_memory(c.program, c.st);
}

bool program_file_exists(Machine& c, const std::string& name) {
  struct stat info {};
  // lstat does not follow links, so a symbolic link counts as existing even when its target is
  // gone.
  return ::lstat(find_file_any_case(c.dirs->program, name + ".PGM").c_str(), &info) == 0;
}

bool load_program_by_file_name(Machine& c, Host& host, const std::string& name) {
  std::FILE* f = open_program_file(c, host, ".PGM", c.dirs->program, name);
  if (!f) return false;
  reset_program_memory(c.program, c.st);
  if (!load_program_file(c, host, f)) return false;
  c.program.name = name;
  c.program.shown_label = name;
  return true;
}

bool load_program_by_label(Machine& c, Host& host, std::string_view label) {
  const LabelEntry* entry = find_catalog_label(c.label_catalog, label);
  if (!entry) return false;
  if (c.flag(flag::PROGRAM_MODIFIED) && host.confirm_box("SAVE PROGRAM? (Y/N)")) save_program_file(c, host);
  c.st.flags[flag::PROGRAM_MODIFIED] = 0;
  std::string file = entry->file;  // the catalog may be rebuilt below
  // Copied so that the label outlasts whatever the view points into once memory is reset and
  // reloaded.
  std::string shown(label);
  int line = entry->line;
  // The extension is empty because the catalog's file name is used as it stands.
  std::FILE* f = open_program_file(c, host, "", c.dirs->program, file);
  if (!f) return false;
  reset_program_memory(c.program, c.st);
  if (!load_program_file(c, host, f)) return false;
  // "ABC.PGM" gives "ABC"; a name without a dot is kept whole.
  c.program.name = file.substr(0, file.find('.'));
  c.program.shown_label = shown;
  go_to_line(c.program, c.st, line);
  return true;
}

}  // namespace korvane
