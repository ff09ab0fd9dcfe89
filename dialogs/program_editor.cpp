// The program editor: the listing, the status window and the Alt-key commands.
#include "dialogs/program_editor.h"

#include <array>
#include <string>
#include <string_view>

#include "calc/entry.h"
#include "machine/faults.h"
#include "machine/key_codes.h"
#include "machine/machine.h"
#include "machine/messages.h"
#include "machine/program_memory.h"
#include "names/tones.h"
#include "screen/face.h"
#include "screen/field_editor.h"
#include "screen/screen.h"
#include "screen/windows.h"
#include "storage/label_catalog.h"
#include "storage/program_file.h"

namespace korvane {
namespace {

constexpr int LEFT_SIDE_LAST_COL = 46;
constexpr int LISTING_FIRST_ROW = 1, LISTING_CELLS = 43, TEXT_COL = 9, TEXT_CELLS = 35;
constexpr int NUMBER_COL = 3, MARK_COL = 1, HIGHLIGHT_CELLS = 41;
constexpr int STATUS_ROW = 20, DIALOG_ROW = 21, FIELD_ROW = 22, FIELD_COL = 7;
constexpr int COMMENT_CELLS = 37, SEARCH_CELLS = 24;
// The longest line text a program file gives back as written: the kind
// character, the text and the tab before a comment (or the line end) fill
// the instruction part.
constexpr size_t LINE_TEXT_MAX = INSTRUCTION_CHARS - 2;
constexpr uint8_t BLOCK_BEGIN_GLYPH = 0x1F, BLOCK_END_GLYPH = 0x1E;
constexpr uint8_t ALT_F4 = key::ALT_F3 + 1, ALT_F5 = key::ALT_F3 + 2, ALT_F6 = key::ALT_F3 + 3,
                  ALT_F7 = key::ALT_F3 + 4, ALT_F8 = key::ALT_F3 + 5, ALT_F9 = key::ALT_F3 + 6;

// A status window field: blanks over the old value, then the new one.
struct StatusField {
  int row, col, blanks;
};
constexpr StatusField LABEL_FIELD{21, 7, 9}, RETURN_FIELD{21, 27, 18}, CURRENT_FIELD{22, 14, 10},
    COUNT_FIELD{22, 35, 10};

// Replacement keywords that make the new line a function line with argument.
constexpr std::array<std::string_view, 27> ARGUMENT_KEYWORDS = {
    "STO",  "SF",   "CF",   "FS?",     "FIX", "SCI", "ENG",  "VIEW", "ISG", "ASTO", "ARCL", "DSE",  "FC?", "FC?C",
    "FS?C", "TONE", "X<> ", "\xE4REG", "<<",  ">>",  "COPY", "ST+",  "ST-", "ST*",  "ST/",  "LPT#", "RCL"};

bool in_program_mode(const Screen& c) { return c.machine.flag(flag::PRGM); }

void trim_trailing_blanks(std::string& s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
}

// The number of a line in the program, 0 when it is not linked in (a block
// taken out by Bdel).
int line_number(const ProgramMemory& pm, const ProgramLine* line) {
  int n = 1;
  for (const ProgramLine* p = pm.first(); p != &pm.sentinel; p = p->next, ++n) {
    if (p == line) return n;
  }
  return 0;
}

// Brings the mark numbers up to date after lines were added or removed above
// them; a begin whose line was deleted no longer awaits its end. Answers
// whether both marked lines are in the program.
bool settle_block_marks(Screen& c) {
  ProgramMemory& pm = c.machine.program;
  if (!pm.block_begin) c.machine.st.flags[flag::BLOCK_END_AWAITED] = 0;
  int begin = pm.block_begin ? line_number(pm, pm.block_begin) : 0;
  int end = pm.block_end ? line_number(pm, pm.block_end) : 0;
  if (begin) pm.block_begin_number = begin;
  if (end) pm.block_end_number = end;
  return begin && end;
}

bool end_awaited(const Screen& c) { return c.machine.flag(flag::BLOCK_END_AWAITED); }

void write_number(Screen& c, int row, int col, int n) { c.screen.write_text(row, col, std::to_string(n)); }

void show_status_field(Screen& c, const StatusField& field, std::string_view value) {
  c.screen.fill_chars(field.row, field.col, field.blanks, ' ');
  c.screen.write_text(field.row, field.col, value.substr(0, static_cast<size_t>(field.blanks)));
}

// "Prev. Pgm:": the entry at the top index when it holds a return line (a
// popped entry stays in place), else the entry below it; blank when neither.
std::string return_target(const Screen& c) {
  const RunState& run = c.machine.run_state;
  const ReturnEntry* entry = nullptr;
  if (run.top < RETURN_STACK_DEPTH && run.returns[static_cast<size_t>(run.top)].line != 0) {
    entry = &run.returns[static_cast<size_t>(run.top)];
  } else if (run.top > 0) {
    entry = &run.returns[static_cast<size_t>(run.top - 1)];
  }
  if (!entry) return "";
  return std::string(entry->program.data()) + " (" + std::to_string(entry->line) + ")";
}

void draw_status(Screen& c) {
  c.set_attr(Role::StackRegisters);
  show_status_field(c, LABEL_FIELD, c.machine.program.shown_label);
  show_status_field(c, RETURN_FIELD, return_target(c));
  show_status_field(c, CURRENT_FIELD, std::to_string(c.machine.st.current_line));
  show_status_field(c, COUNT_FIELD, std::to_string(c.machine.program.count));
  c.set_default_colour();
}

void draw_listing_line(Screen& c, int row, int number, const ProgramLine& line) {
  const ProgramMemory& pm = c.machine.program;
  c.set_attr(Role::Messages);
  char mark = ' ';
  if (&line == pm.block_begin) mark = static_cast<char>(BLOCK_BEGIN_GLYPH);
  else if (&line == pm.block_end) mark = static_cast<char>(BLOCK_END_GLYPH);
  c.screen.write_text(row, MARK_COL, std::string_view(&mark, 1));
  c.set_attr(Role::StackRegisters);
  write_number(c, row, NUMBER_COL, number);
  std::string text = line_display_text(line);
  if (line.comment) {
    text += " ;";
    text += line.comment_view();
  }
  // Cut to the blanked cells so that nothing reaches the scroll bar.
  c.screen.write_text(row, TEXT_COL, std::string_view(text).substr(0, TEXT_CELLS));
}

// Puts a copy of the line in at the current line under the insertion rules;
// false when the rules refuse it. A copy that cannot be stored is skipped.
// `comment_lost` tells that the copy is in but its comment could not be stored.
bool insert_copy(Screen& c, const ProgramLine& line, bool& comment_lost) {
  ProgramMemory& pm = c.machine.program;
  int number = c.machine.st.current_line;
  bool after = c.machine.settings.append_after;
  bool allowed = after ? number < pm.count : (number > 1 || line.kind == line_kind::GLOBAL_LABEL);
  if (!allowed) return false;
  int count = pm.count;
  record_line(c.machine, c, line.kind, line.text_view());
  if (pm.count == count) return true;  // no room for the record or its text
  ProgramLine* copy = after ? pm.current : pm.current->prev;
  if (line.comment && !set_line_comment(c.machine.program, *copy, line.comment_view())) comment_lost = true;
  return true;
}

// The kind of line a replacement text makes, and for labels, GTO and XEQ the
// position of the keyword it was found by (npos otherwise).
struct ReplacementKind {
  char kind;
  size_t keyword_at;
};

ReplacementKind replacement_kind(std::string_view replacement, char found_kind) {
  struct Keyword {
    std::string_view text;
    char kind;
  };
  constexpr Keyword LABEL_KEYWORDS[] = {{"GTO", line_kind::GTO},
                                        {"LBL^", line_kind::GLOBAL_LABEL},
                                        {"LBL", line_kind::LOCAL_LABEL},
                                        {"XEQ", line_kind::XEQ}};
  for (const Keyword& k : LABEL_KEYWORDS) {
    size_t at = replacement.find(k.text);
    if (at != std::string_view::npos) return {k.kind, at};
  }
  for (std::string_view k : ARGUMENT_KEYWORDS) {
    if (replacement.find(k) != std::string_view::npos) return {line_kind::FUNCTION_ARG, std::string_view::npos};
  }
  return {found_kind, std::string_view::npos};
}

// The text of the replaced line, or empty when the replacement cannot make
// one: a keyword without a label after it, or a pattern that stands only in
// the display prefix of the found line.
std::string replaced_text(const ProgramLine& found, std::string_view pattern, std::string_view replacement,
                          const ReplacementKind& kind) {
  if (kind.keyword_at != std::string_view::npos) {
    // "GTO 05" gives 05, "LBL^ABC" gives ABC: the part after the keyword's
    // first four characters; the three-letter keywords need a blank there.
    size_t after = kind.keyword_at + 4;
    if (after > replacement.size()) return "";
    bool caret = kind.kind == line_kind::GLOBAL_LABEL;
    if (!caret && replacement[after - 1] != ' ') return "";
    std::string_view label = replacement.substr(after);
    while (!label.empty() && label.front() == ' ') label.remove_prefix(1);
    return std::string(label);
  }
  std::string text(found.text_view());
  size_t at = text.find(pattern);
  if (at == std::string::npos) return "";
  text.replace(at, pattern.size(), replacement);
  return text;
}

// Step 8 of a replacement: the new line goes in right after the found line
// with its comment, then the found line is deleted, so the new line is current.
void replace_current_line(Screen& c, char kind, const std::string& text) {
  ProgramMemory& pm = c.machine.program;
  int number = c.machine.st.current_line;
  std::string comment(pm.current->comment_view());
  if (!append_program_line(c.machine.program, c.machine.st, text, kind))
    return show_message(c.machine, c, MSG_NO_MORE_MEMORY);
  if (!comment.empty() && !set_line_comment(c.machine.program, *pm.current, comment)) {
    // Keep the found line rather than lose its comment.
    if (!delete_current_line(c.machine.program, c.machine.st)) refusal_tone(c.console);
    go_to_line(c.machine.program, c.machine.st, number);
    return show_message(c.machine, c, MSG_NO_MORE_MEMORY);
  }
  go_to_line(c.machine.program, c.machine.st, number);
  if (!delete_current_line(c.machine.program, c.machine.st)) refusal_tone(c.console);
}

// The end of Cmt, Srch and Rpl: the Program Status window and the editor's
// function-key line come back.
void restore_status_window(Screen& c) {
  blank_left_side(c, STATUS_ROW, 23);
  draw_window(c, WindowKind::ProgramStatus, STATUS_ROW, 0);
  show_function_key_line(c, FunctionKeyLine::ProgramEditor);
  draw_program_listing(c);
}

// Cmt, Srch and Rpl own rows 20 to 24 while they run. However they end, an
// interrupt included, the comment editor flag is cleared and the Program
// Status window and the editor's function-key line come back.
template <class Body>
void run_dialog(Screen& c, Body body) {
  auto finish = [&] {
    c.machine.st.flags[flag::COMMENT_EDITOR] = 0;
    restore_status_window(c);
  };
  try {
    body();
  } catch (const Interrupted&) {
    finish();
    throw;
  }
  finish();
}

// Edits a dialog text at (22, 7); false when Esc ended the editing.
bool edit_dialog_text(Screen& c, int width, FieldKind kind, std::string& text) {
  std::string field = text;
  if (edit_field(c, FIELD_ROW, FIELD_COL, width, kind, field) == FIELD_ESCAPE) return false;
  trim_trailing_blanks(field);
  text = field;
  return true;
}

// The comment editor's move after a field ended with `exit`.
void move_after_comment(Screen& c, int exit) {
  int n = c.machine.st.current_line, count = c.machine.program.count;
  switch (exit) {
    case FIELD_ENTER:
    case FIELD_DOWN: n = n < count ? n + 1 : n; break;
    case FIELD_UP: n = n > 1 ? n - 1 : n; break;
    case FIELD_PGUP: n = n <= LISTING_ROWS ? 1 : n - LISTING_ROWS; break;
    case FIELD_PGDN: n = n + LISTING_ROWS > count ? count : n + LISTING_ROWS; break;
    default: return;
  }
  go_to_line(c.machine.program, c.machine.st, n);
}

}  // namespace

void blank_left_side(Screen& c, int top, int bottom) {
  for (int row = top; row <= bottom; ++row) {
    c.screen.fill_chars(row, 0, LEFT_SIDE_LAST_COL + 1, ' ');
    c.screen.fill_attr(row, 0, LEFT_SIDE_LAST_COL + 1, c.colours[Role::Background]);
  }
}

void draw_program_listing(Screen& c) {
  if (!c.machine.program_mode_screen()) return;  // the stack windows own the left side
  const ProgramMemory& pm = c.machine.program;
  TextScreen& s = c.screen;
  int current = c.machine.st.current_line;
  int first_number = current - (CURRENT_ROW - LISTING_FIRST_ROW);
  int row = LISTING_FIRST_ROW;
  if (first_number < 1) {
    for (int r = LISTING_FIRST_ROW; r <= CURRENT_ROW; ++r) s.fill_chars(r, 1, LISTING_CELLS, ' ');
    row = CURRENT_ROW + 1 - current;
    first_number = 1;
  }
  // Walk back from the current line (or the sentinel after the last) to the first shown.
  const ProgramLine* line = pm.current;
  int number = current;
  if (pm.empty()) {
    line = &pm.sentinel;
    number = 1;
  }
  while (number > first_number) {
    line = line->prev;
    --number;
  }
  for (; number <= current + CURRENT_ROW && row <= LISTING_FIRST_ROW + LISTING_ROWS - 1; ++number, ++row) {
    s.fill_chars(row, 1, LISTING_CELLS, ' ');
    if (number > pm.count || line == &pm.sentinel) continue;
    draw_listing_line(c, row, number, *line);
    line = line->next;
  }
  s.fill_attr(CURRENT_ROW, NUMBER_COL, HIGHLIGHT_CELLS, c.colours.highattr);
  c.set_default_colour();
  if (!c.machine.flag(flag::COMMENT_EDITOR)) draw_status(c);
}

void move_in_program(Screen& c, uint8_t k) {
  settle_block_marks(c);
  int current = c.machine.st.current_line, count = c.machine.program.count;
  bool awaited = end_awaited(c);
  int begin = c.machine.program.block_begin_number;
  int target = current;
  bool refused = false;
  switch (k) {
    case key::HOME:
      if (awaited) refused = true;
      else target = 1;
      break;
    case key::END: target = count; break;
    case key::UP:
      if (current <= 1) break;
      if (awaited && begin >= current) refused = true;
      else target = current - 1;
      break;
    case key::DOWN:
      if (current < count) target = current + 1;
      break;
    case key::PGUP:
      if (current > LISTING_ROWS) {
        target = current - LISTING_ROWS;
        if (awaited && target < begin) refused = true;
      } else if (!awaited) {
        target = 1;
      }
      break;
    case key::PGDN: target = current < count - LISTING_ROWS ? current + LISTING_ROWS : count; break;
    default: return;
  }
  if (refused) {
    error_tone(c.console);
    return;
  }
  if (target != current) go_to_line(c.machine.program, c.machine.st, target);
  draw_program_listing(c);
}

void mark_block_begin(Screen& c) {
  if (!in_program_mode(c)) return;
  settle_block_marks(c);
  ProgramMemory& pm = c.machine.program;
  int current = c.machine.st.current_line;
  if (!(current > 1 && current < pm.count)) return refusal_tone(c.console);
  pm.block_end = nullptr;
  pm.block_end_number = 0;
  if (end_awaited(c)) {
    pm.block_begin = nullptr;
    pm.block_begin_number = 0;
    c.machine.st.flags[flag::BLOCK_END_AWAITED] = 0;
  } else {
    pm.block_begin = pm.current;
    pm.block_begin_number = current;
    c.machine.st.flags[flag::BLOCK_END_AWAITED] = 1;
  }
  draw_program_listing(c);
}

void mark_block_end(Screen& c) {
  if (!in_program_mode(c)) return;
  settle_block_marks(c);
  ProgramMemory& pm = c.machine.program;
  int current = c.machine.st.current_line;
  // The comment editor's moves may have left the current line above the begin.
  if (!end_awaited(c) || !(current > 1 && current < pm.count) || current < pm.block_begin_number) {
    return refusal_tone(c.console);
  }
  pm.block_end = pm.current;
  pm.block_end_number = current;
  c.machine.st.flags[flag::BLOCK_END_AWAITED] = 0;
  draw_program_listing(c);
}

void delete_block(Screen& c) {
  if (!in_program_mode(c)) return;
  bool in_program = settle_block_marks(c);
  ProgramMemory& pm = c.machine.program;
  // A block already taken out has nothing left to delete.
  if (end_awaited(c) || !pm.block_begin || !pm.block_end || !in_program) return refusal_tone(c.console);
  if (confirm_box(c, "DELETE BLOCK? (Y/N)")) {
    c.machine.st.flags[flag::PROGRAM_MODIFIED] = 1;
    remove_block(pm, c.machine.st);
  }
  draw_program_listing(c);
}

void insert_block(Screen& c) {
  if (!in_program_mode(c)) return refusal_tone(c.console);
  bool in_program = settle_block_marks(c);
  ProgramMemory& pm = c.machine.program;
  if (end_awaited(c) || !pm.block_begin || !pm.block_end) return refusal_tone(c.console);
  int current = c.machine.st.current_line;
  if (in_program && current >= pm.block_begin_number && current <= pm.block_end_number) return refusal_tone(c.console);
  c.machine.st.flags[flag::LOCAL_LABEL] = 0;  // a pending label prompt must not turn copied L lines into M
  for (const ProgramLine* line = pm.block_begin; line != &pm.sentinel; line = line->next) {
    if (!line->text_view().empty() && line->kind != ' ') {
      bool comment_lost = false;
      if (!insert_copy(c, *line, comment_lost)) {
        refusal_tone(c.console);
        break;
      }
      if (comment_lost) {
        show_message(c.machine, c, MSG_NO_MORE_MEMORY);
        break;
      }
    }
    if (line == pm.block_end) break;
  }
  draw_program_listing(c);
}

void save_from_editor(Screen& c) {
  if (c.machine.program.empty()) return;  // nothing to write, and no file is replaced by nothing
  save_program_file(c.machine, c);
  build_label_catalog(c.machine, c);
  draw_program_listing(c);
}

void edit_comments(Screen& c) {
  if (!in_program_mode(c)) return;
  c.machine.st.flags[flag::COMMENT_EDITOR] = 1;
  blank_left_side(c, STATUS_ROW, 23);
  draw_window(c, WindowKind::CommentEditor, DIALOG_ROW, 0);
  show_function_key_line(c, FunctionKeyLine::Directories);
  run_dialog(c, [&] {
    ProgramMemory& pm = c.machine.program;
    if (pm.current == &pm.sentinel && !pm.empty()) go_to_line(c.machine.program, c.machine.st, pm.count);
    while (pm.current != &pm.sentinel) {
      c.set_attr(Role::StackRegisters);
      c.screen.fill_chars(FIELD_ROW, 2, 5, ' ');
      write_number(c, FIELD_ROW, 2, c.machine.st.current_line);
      c.set_default_colour();
      std::string old(pm.current->comment_view());
      std::string text = old;
      int exit = edit_field(c, FIELD_ROW, FIELD_COL, COMMENT_CELLS, FIELD_AS_TYPED, text);
      trim_trailing_blanks(text);
      c.machine.st.flags[flag::PROGRAM_MODIFIED] = 1;
      if ((!old.empty() || !text.empty()) && !set_line_comment(c.machine.program, *pm.current, text)) {
        return show_message(c.machine, c, MSG_NO_MORE_MEMORY);
      }
      move_after_comment(c, exit);
      draw_program_listing(c);
      if (exit == FIELD_ESCAPE) return;
    }
  });
}

void search_program(Screen& c, bool replace) {
  if (!in_program_mode(c)) return;
  blank_left_side(c, STATUS_ROW, 23);
  c.screen.fill_chars(24, 0, TextScreen::COLS, ' ');
  c.screen.fill_attr(24, 0, TextScreen::COLS, c.colours[Role::Background]);
  draw_window(c, WindowKind::SearchFor, DIALOG_ROW, 0);
  run_dialog(c, [&] {
    ProgramMemory& pm = c.machine.program;
    std::string& pattern = c.windows.search_pattern;
    if (!edit_dialog_text(c, SEARCH_CELLS, FIELD_UPPER, pattern) || pattern.empty()) return;
    // The walk starts after the current line and never looks at the last line.
    const ProgramLine* found = nullptr;
    int number = c.machine.st.current_line + 1;
    if (pm.current != &pm.sentinel && c.machine.st.current_line >= 1) {
      for (const ProgramLine* line = pm.current->next; number < pm.count; line = line->next, ++number) {
        if (line_display_text(*line).find(pattern) != std::string::npos) {
          found = line;
          break;
        }
      }
    }
    if (!found) return show_message(c.machine, c, MSG_SEARCH_NOT_FOUND);
    go_to_line(c.machine.program, c.machine.st, number);
    if (!replace) return;
    std::string& replacement = c.windows.replacement;
    draw_window(c, WindowKind::ReplaceWith, DIALOG_ROW, 0);
    FieldKind kind = found->kind == line_kind::NUMBER ? FIELD_NUMBER : FIELD_UPPER;
    if (!edit_dialog_text(c, SEARCH_CELLS, kind, replacement)) return;
    ReplacementKind new_kind = replacement_kind(replacement, found->kind);
    std::string text = replaced_text(*found, pattern, replacement, new_kind);
    if (text.empty()) return show_message(c.machine, c, MSG_SEARCH_NOT_FOUND);
    if (text.size() > LINE_TEXT_MAX) return refusal_tone(c.console);  // the saved file could not be read again
    replace_current_line(c, new_kind.kind, text);
  });
}

void editor_key(Screen& c, uint8_t k) {
  switch (k) {
    case key::ALT_F3: delete_block(c); break;
    case ALT_F4: insert_block(c); break;
    case ALT_F5: mark_block_end(c); break;
    case ALT_F6: mark_block_begin(c); break;
    case ALT_F7: save_from_editor(c); break;
    case ALT_F8: edit_comments(c); break;
    case ALT_F9: search_program(c, true); break;
    case key::ALT_F10: search_program(c, false); break;
    default: break;
  }
}

}  // namespace korvane
