// Program memory: the line list, its arenas, and the operations that edit it.
#include "machine/program_memory.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "machine/state.h"

namespace korvane {
namespace {

void set_current(ProgramMemory& pm, CalcState& st, ProgramLine* line, int number) {
  pm.current = line;
  st.current_line = number;
}

// The new line takes its links before where->next is overwritten, since that pointer is the only
// way to the rest. The sentinel works as where too, so neither end is a special case.
void link_after(ProgramLine* where, ProgramLine* line) {
  line->prev = where;
  line->next = where->next;
  where->next->prev = line;
  where->next = line;
}

// A fresh record holding a copy of the text; nullptr when the arenas are full.
ProgramLine* make_line(ProgramMemory& pm, char kind, std::string_view text) {
  // After an arena reset this may be a used record, so it is overwritten with a default line
  // below, which also empties the old line's decoded cache.
  ProgramLine* line = pm.records.take(1, false);
  if (!line) return nullptr;
  const char* stored = arena_store(pm.texts, text);
  if (!stored) return nullptr;  // the record is abandoned, as deleted lines are
  *line = ProgramLine{};
  line->kind = kind;
  line->text = stored;
  line->text_length = static_cast<uint16_t>(text.size());
  return line;
}

}  // namespace

ProgramMemory::ProgramMemory() { sentinel.next = sentinel.prev = &sentinel; }

ProgramMemory::ProgramMemory(const ProgramMemory& other)
    : count(other.count),
      name(other.name),
      shown_label(other.shown_label),
      block_begin_number(other.block_begin_number),
      block_end_number(other.block_end_number),
      records(other.records),
      texts(other.texts),
      comments(other.comments) {
  // Turns a pointer into the other memory into the matching one here. The sentinel is a member,
  // outside the arena blocks, so translate() could not map it.
  auto mine = [&](const ProgramLine* line) -> ProgramLine* {
    if (!line) return nullptr;
    if (line == &other.sentinel) return &sentinel;
    return records.translate(const_cast<ProgramLine*>(line), other.records);
  };
  sentinel.next = sentinel.prev = &sentinel;
  // The copied records still link into the other memory's blocks, so the walk follows the original
  // list and rewrites each copy on the way.
  for (const ProgramLine* line = other.first(); line != &other.sentinel; line = line->next) {
    ProgramLine* copy = mine(line);
    copy->prev = mine(line->prev);
    copy->next = mine(line->next);
    copy->text = texts.translate(line->text, other.texts);
    if (line->comment) copy->comment = comments.translate(line->comment, other.comments);
  }
  if (other.count > 0) {
    sentinel.next = mine(other.sentinel.next);
    sentinel.prev = mine(other.sentinel.prev);
  }
  current = mine(other.current);
  block_begin = mine(other.block_begin);
  block_end = mine(other.block_end);
}

ProgramMemory& ProgramMemory::operator=(const ProgramMemory& other) {
  if (this != &other) {
    // The copy constructor leaves edits at its initial 0. Carrying the old count on plus one, 7
    // becoming 8, makes the assignment itself count as a change.
    uint64_t own_edits = edits;
    this->~ProgramMemory();
    new (this) ProgramMemory(other);
    edits = own_edits + 1;
  }
  return *this;
}

int ProgramMemory::line_number_of(const ProgramLine* line) const {
  int n = 1;
  for (const ProgramLine* l = first(); l != &sentinel; l = l->next, ++n)
    if (l == line) return n;
  // Also reached for nullptr and for a line no longer linked in.
  return 0;
}

bool ProgramMemory::operator==(const ProgramMemory& other) const {
  if (count != other.count || name != other.name || shown_label != other.shown_label ||
      block_begin_number != other.block_begin_number || block_end_number != other.block_end_number ||
      line_number_of(current) != other.line_number_of(other.current) ||
      line_number_of(block_begin) != other.line_number_of(other.block_begin) ||
      line_number_of(block_end) != other.line_number_of(other.block_end))
    return false;
  const ProgramLine* b = other.first();
  // Only a is tested for the end; the equal counts checked above keep b in step with it.
  for (const ProgramLine* a = first(); a != &sentinel; a = a->next, b = b->next)
    if (a->kind != b->kind || a->text_view() != b->text_view() || a->comment_view() != b->comment_view() ||
        (a->comment == nullptr) != (b->comment == nullptr))
      return false;
  return true;
}

const char* arena_store(ProgramArena<char>& arena, std::string_view s) {
  // One more for the terminator, and strictly_more wants room beyond that: a 9-character text
  // needs 10 places, and with exactly 10 left it goes to the next block.
  char* place = arena.take(s.size() + 1, true);
  if (!place) return nullptr;
  std::memcpy(place, s.data(), s.size());
  place[s.size()] = '\0';
  return place;
}

std::string label_line_text(char kind, std::string_view command) {
  if (kind != line_kind::GLOBAL_LABEL && kind != line_kind::GTO && kind != line_kind::XEQ) return std::string(command);
  // Cuts after the first blank only, so "XEQ IND 05" gives "IND 05"; a command without a blank is
  // kept whole.
  size_t blank = command.find(' ');
  return std::string(blank == std::string_view::npos ? command : command.substr(blank + 1));
}

LineEdit insert_keyed_line(ProgramMemory& pm, CalcState& st, bool after, char kind, std::string_view text) {
  if (kind == line_kind::GLOBAL_LABEL && st.flags[flag::LOCAL_LABEL]) {
    st.flags[flag::LOCAL_LABEL] = 0;
    kind = line_kind::LOCAL_LABEL;
  }
  if (text.empty() || kind == ' ') return LineEdit::Ignored;
  // text_length is 16 bits wide.
  text = text.substr(0, UINT16_MAX);
  // Past the last line (a false test on END steps there) a line goes in
  // front of END: nothing is ever recorded after the last line.
  if (pm.count > 0 && pm.current == &pm.sentinel && st.current_line > pm.count) {
    set_current(pm, st, pm.last(), pm.count);
  }
  int number = st.current_line;
  bool allowed = after ? number < pm.count : (number > 1 || kind == line_kind::GLOBAL_LABEL);
  if (!allowed) return LineEdit::Refused;
  ProgramLine* line = make_line(pm, kind, text);
  if (!line) return LineEdit::NoMemory;
  if (after) {
    link_after(pm.current, line);
    set_current(pm, st, line, number + 1);
  } else {
    link_after(pm.current->prev, line);
    st.current_line = number + 1;
  }
  ++pm.count;
  ++pm.edits;
  st.flags[flag::PROGRAM_MODIFIED] = 1;
  return LineEdit::Done;
}

void go_to_line(ProgramMemory& pm, CalcState& st, int n) {
  if (pm.count == 0) return set_current(pm, st, &pm.sentinel, 0);
  if (n > pm.count) return set_current(pm, st, &pm.sentinel, pm.count + 1);
  n = std::max(n, 1);
  // The skip of a test and the step back of an error move by one line.
  int from = st.current_line;
  if (pm.current != &pm.sentinel && from >= 1) {
    if (n == from) return;
    if (n == from + 1) return set_current(pm, st, pm.current->next, n);
    if (n == from - 1) return set_current(pm, st, pm.current->prev, n);
  }
  ProgramLine* line = pm.first();
  for (int i = 1; i < n; ++i) line = line->next;
  set_current(pm, st, line, n);
}

bool delete_current_line(ProgramMemory& pm, CalcState& st) {
  int number = st.current_line;
  if (!(number > 1 && number < pm.count)) return false;
  ProgramLine* line = pm.current;
  line->prev->next = line->next;
  line->next->prev = line->prev;
  // The marks on the deleted line go with it; a begin still awaiting its end
  // is no longer awaited.
  if (pm.block_begin == line) {
    pm.block_begin = nullptr;
    pm.block_begin_number = 0;
    st.flags[flag::BLOCK_END_AWAITED] = 0;
  }
  if (pm.block_end == line) {
    pm.block_end = nullptr;
    pm.block_end_number = 0;
  }
  // The following line inherits the number, so current_line stays. It is a real line, as the last
  // one is never deleted.
  pm.current = line->next;
  --pm.count;
  ++pm.edits;
  st.flags[flag::PROGRAM_MODIFIED] = 1;
  return true;
}

void remove_block(ProgramMemory& pm, CalcState& st) {
  ProgramLine* before = pm.block_begin->prev;
  ProgramLine* after = pm.block_end->next;
  // The taken-out lines keep their own links, so Bins can walk them.
  before->next = after;
  after->prev = before;
  pm.current = before;
  st.current_line = pm.block_begin_number - 1;
  pm.count -= pm.block_end_number - pm.block_begin_number + 1;
  ++pm.edits;
}

bool append_program_line(ProgramMemory& pm, CalcState& st, std::string_view text, char kind) {
  ProgramLine* line = make_line(pm, kind, text.substr(0, UINT16_MAX));
  if (!line) return false;
  link_after(pm.current, line);
  set_current(pm, st, line, st.current_line + 1);
  ++pm.count;
  ++pm.edits;
  return true;
}

bool set_line_comment(ProgramMemory& pm, ProgramLine& line, std::string_view text) {
  text = text.substr(0, UINT16_MAX);
  ++pm.edits;
  if (text.empty()) {
    line.comment = nullptr;
    line.comment_length = 0;
    return true;
  }
  const char* stored = arena_store(pm.comments, text);
  // When the arena is full the line keeps its earlier comment.
  if (!stored) return false;
  line.comment = stored;
  line.comment_length = static_cast<uint16_t>(text.size());
  return true;
}

std::string line_display_text(const ProgramLine& line) {
  std::string_view prefix;
  // Puts back what label_line_text cut off: an X line "IND 05" shows as "XEQ IND 05". Kinds
  // without a case show their bare text.
  switch (line.kind) {
    case line_kind::ALPHA: prefix = "\""; break;
    case line_kind::ALPHA_APPEND: prefix = "\"\xC3 "; break;
    case line_kind::GLOBAL_LABEL: prefix = "#LBL^ "; break;
    case line_kind::LOCAL_LABEL: prefix = "#LBL "; break;
    case line_kind::GTO: prefix = "GTO "; break;
    case line_kind::XEQ: prefix = "XEQ "; break;
    case line_kind::COMMENT: prefix = "COMMENT LINE"; break;  // before its text, a blank
    case line_kind::CONVERSION: prefix = "CONVERSION: "; break;
    case line_kind::CONVERT_FROM: prefix = "CONVERT FROM: "; break;
    case line_kind::CONVERT_TO: prefix = "CONVERT TO: "; break;
    default: break;
  }
  return std::string(prefix) + std::string(line.text_view());
}

void reset_program_memory(ProgramMemory& pm, CalcState& st) {
  // The label index stamps its build with this count. The arenas reuse the same blocks, so a new
  // program could match the old one in first line, line count and records taken; this number still
  // tells them apart.
  ++pm.resets;
  ++pm.edits;
  pm.records.reset();
  pm.texts.reset();
  pm.comments.reset();
  pm.sentinel.next = pm.sentinel.prev = &pm.sentinel;
  pm.count = 0;
  set_current(pm, st, &pm.sentinel, 0);
  pm.block_begin = pm.block_end = nullptr;
  pm.block_begin_number = pm.block_end_number = 0;
  pm.name.clear();
  pm.shown_label.clear();
  st.flags[flag::PROGRAM_MODIFIED] = 0;
}

}  // namespace korvane
