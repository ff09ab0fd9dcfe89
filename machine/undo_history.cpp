// The undo history's steps: captured sharing what did not change, restored
// whole, the oldest dropped beyond the depth or the byte budget.
#include "machine/undo_history.h"

#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace korvane {

// Every member of the Machine has a place in a step below; a new member needs
// one too (in Rest when it seldom changes), and then this size follows.
static_assert(sizeof(Machine) == 8672, "a new Machine member needs its place in the undo steps");

namespace {

// What seldom changes: shared by the steps while it stays equal.
struct Rest {
  Settings settings;
  UserKeyTable user_keys;
  RunState run;
  MemoryFileState memory;
  LabelCatalog label_catalog;
  ConversionTable conversion;
  Directories dirs;
  FileNames file_names;
  RoleValues role_values{};
  OptionsBlock options_image{};
  std::string start_dir;
  uint16_t selected_port = 0;
  std::shared_ptr<const ProgramMemory> scratch_program;
};

Rest rest_of(const Machine& m) {
  return {m.settings,   m.user_keys,   m.run_state,     m.data_file, m.label_catalog, m.conversion,     m.dirs,
          m.file_names, m.role_values, m.options_image, m.start_dir, m.selected_port, m.scratch_program};
}

// Plain data is compared byte for byte: a step restores bytes, not values
// (and one memcmp is quicker than the members one by one).
template <typename T>
bool same_bytes(const T& a, const T& b) {
  static_assert(std::has_unique_object_representations_v<T>, "no padding to compare");
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Assignments are at most 8 characters: a loop beats a call to memcmp.
bool same_name(const std::string& a, const std::string& b) {
  size_t n = a.size();
  if (n != b.size()) return false;
  const char* x = a.data();
  const char* y = b.data();
  for (size_t i = 0; i < n; ++i) {
    if (x[i] != y[i]) return false;
  }
  return true;
}

// The codes and default names of the user keys are fixed at start: only the
// assignments change.
bool same_assignments(const UserKeyTable& a, const UserKeyTable& b) {
  for (size_t i = 0; i < a.size(); ++i) {
    if (!same_name(a[i].name, b[i].name) || !same_name(a[i].shifted_name, b[i].shifted_name)) return false;
  }
  return true;
}

// The factors as bytes: a NaN factor is the same as itself.
bool same_conversion(const ConversionTable& a, const ConversionTable& b) {
  return a.count == b.count && std::memcmp(&a.factors, &b.factors, sizeof a.factors) == 0 && a.names == b.names;
}

// The writes the counted members of the rest had been through when it was kept.
struct RestWrites {
  uint64_t user_keys = 0, data_file = 0, label_catalog = 0, conversion = 0, dirs = 0, file_names = 0, role_values = 0,
           options_image = 0;

  static RestWrites of(const Machine& m) {
    return {m.user_keys.writes(), m.data_file.writes(),  m.label_catalog.writes(), m.conversion.writes(),
            m.dirs.writes(),      m.file_names.writes(), m.role_values.writes(),   m.options_image.writes()};
  }
};

// A counted member is compared only when it was written to since: most
// commands compare none of them.
bool same_rest(const Rest& r, const RestWrites& w, const Machine& m) {
  return r.selected_port == m.selected_port && r.scratch_program == m.scratch_program && r.run == m.run_state &&
         (w.user_keys == m.user_keys.writes() || same_assignments(r.user_keys, m.user_keys)) &&
         (w.data_file == m.data_file.writes() || r.memory == *m.data_file) &&
         (w.label_catalog == m.label_catalog.writes() || r.label_catalog == *m.label_catalog) &&
         (w.conversion == m.conversion.writes() || same_conversion(r.conversion, *m.conversion)) &&
         (w.dirs == m.dirs.writes() || r.dirs == *m.dirs) &&
         (w.file_names == m.file_names.writes() || r.file_names == *m.file_names) &&
         (w.role_values == m.role_values.writes() || r.role_values == m.role_values.all()) &&
         (w.options_image == m.options_image.writes() || same_bytes(r.options_image, *m.options_image));
  // The switches and the start directory are fixed once the calculator has
  // started: kept with the rest, never compared.
}

// Registers are compared byte for byte, as the status files store them.
bool same_cells(const std::vector<ValueCell>& a, const std::vector<ValueCell>& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(ValueCell)) == 0);
}

// Program memory as a step keeps it: the lines packed in one string, and the
// current line and the block marks by their places. A copy of the arenas
// would take whole blocks (some 100 KB for 1,000 lines); this takes the text.
class ProgramImage {
 public:
  explicit ProgramImage(const ProgramMemory& pm)
      : name_(pm.name),
        shown_label_(pm.shown_label),
        block_begin_number_(pm.block_begin_number),
        block_end_number_(pm.block_end_number) {
    lines_.reserve(static_cast<size_t>(pm.count));
    int place = 1;
    for (const ProgramLine* l = pm.first(); l != &pm.sentinel; l = l->next, ++place) {
      note_marks(pm, l, place);
      lines_.push_back(
          {l->kind, l->comment != nullptr, static_cast<uint32_t>(chars_.size()), l->text_length, l->comment_length});
      chars_ += l->text_view();
      chars_ += l->comment_view();
    }
    note_marks(pm, &pm.sentinel, place);
  }

  bool operator==(const ProgramMemory& pm) const {
    if (static_cast<size_t>(pm.count) != lines_.size() || pm.name != name_ || pm.shown_label != shown_label_ ||
        pm.block_begin_number != block_begin_number_ || pm.block_end_number != block_end_number_)
      return false;
    int place = 1;
    const ProgramLine* l = pm.first();
    for (const Line& line : lines_) {
      if (!same_marks(pm, l, place) || l->kind != line.kind || (l->comment != nullptr) != line.has_comment ||
          l->text_view() != text(line) || l->comment_view() != comment(line))
        return false;
      l = l->next;
      ++place;
    }
    return same_marks(pm, &pm.sentinel, place);
  }

  // Builds the program again in pm's own arenas.
  void restore(ProgramMemory& pm, CalcState& st) const {
    reset_program_memory(pm, st);
    ProgramLine* at[3] = {};  // the lines the current pointer and the block marks name
    int place = 1;
    for (const Line& line : lines_) {
      append_program_line(pm, st, text(line), line.kind);
      if (line.has_comment) set_line_comment(pm, *pm.current, comment(line));
      for (int i = 0; i < 3; ++i) {
        if (marks_[i] == place) at[i] = pm.current;
      }
      ++place;
    }
    for (int i = 0; i < 3; ++i) {
      if (marks_[i] == place) at[i] = &pm.sentinel;
    }
    pm.current = at[0] ? at[0] : &pm.sentinel;
    pm.block_begin = at[1];
    pm.block_end = at[2];
    pm.name = name_;
    pm.shown_label = shown_label_;
    pm.block_begin_number = block_begin_number_;
    pm.block_end_number = block_end_number_;
  }

  size_t bytes() const { return sizeof *this + chars_.capacity() + lines_.capacity() * sizeof(Line); }
  const std::string& name() const { return name_; }
  const std::string& shown_label() const { return shown_label_; }
  int block_begin_number() const { return block_begin_number_; }
  int block_end_number() const { return block_end_number_; }

 private:
  struct Line {
    char kind;
    bool has_comment;
    uint32_t at;  // the text, then the comment, in chars_
    uint16_t text_length;
    uint16_t comment_length;
  };

  std::string_view text(const Line& l) const { return std::string_view(chars_).substr(l.at, l.text_length); }
  std::string_view comment(const Line& l) const {
    return std::string_view(chars_).substr(l.at + l.text_length, l.comment_length);
  }
  // Places counted from 1, the sentinel after the last line; 0 names no line.
  void note_marks(const ProgramMemory& pm, const ProgramLine* l, int place) {
    if (pm.current == l) marks_[0] = place;
    if (pm.block_begin == l) marks_[1] = place;
    if (pm.block_end == l) marks_[2] = place;
  }
  bool same_marks(const ProgramMemory& pm, const ProgramLine* l, int place) const {
    return (pm.current == l) == (marks_[0] == place) && (pm.block_begin == l) == (marks_[1] == place) &&
           (pm.block_end == l) == (marks_[2] == place);
  }

  std::string name_, shown_label_;
  int block_begin_number_ = 0, block_end_number_ = 0;
  int marks_[3] = {};  // the current line, the block's begin and end
  std::vector<Line> lines_;
  std::string chars_;
};

}  // namespace

struct UndoHistory::Keyed {
  CalcState st;
  PrintState print;
};

// The parts a step shares with the steps around it while they do not change:
// one pointer per step, so that a step that changed only the stack takes one
// reference, not four.
struct UndoHistory::Parts {
  std::shared_ptr<const std::vector<ValueCell>> registers;
  std::shared_ptr<const ProgramImage> program;
  SharedBytes io_ports;
  std::shared_ptr<const Rest> rest;
};

struct UndoHistory::Snapshot {
  CalcState st;
  PrintState print;
  std::shared_ptr<Keyed> before_entry;  // the state an entry being keyed began from
  std::shared_ptr<const Parts> parts;

  // What the machine's parts had been through when they were taken: equal
  // counts mean the parts are still the ones kept, with nothing to compare.
  // The lines and marks are compared as pointers only while no line changed.
  uint64_t register_writes = 0, program_edits = 0;
  RestWrites rest_writes;
  const ProgramLine* current = nullptr;
  const ProgramLine* block_begin = nullptr;
  const ProgramLine* block_end = nullptr;

  void note_counts(const Machine& m) {
    register_writes = m.registers.writes();
    rest_writes = RestWrites::of(m);
    program_edits = m.program.edits;
    current = m.program.current;
    block_begin = m.program.block_begin;
    block_end = m.program.block_end;
  }

  bool same_program_place(const ProgramMemory& pm) const {
    const ProgramImage* program = parts->program.get();
    return program_edits == pm.edits && current == pm.current && block_begin == pm.block_begin &&
           block_end == pm.block_end && pm.block_begin_number == program->block_begin_number() &&
           pm.block_end_number == program->block_end_number() && pm.name == program->name() &&
           pm.shown_label == program->shown_label();
  }

  void restore(Machine& m) const {
    parts->program->restore(m.program, m.st);  // before the stack state, which it touches
    m.st = st;
    m.print_state = print;
    m.registers = *parts->registers;
    m.io_ports = parts->io_ports;
    const Rest& r = *parts->rest;
    m.settings = r.settings;
    m.user_keys = r.user_keys;
    m.run_state = r.run;
    m.data_file = r.memory;
    m.label_catalog = r.label_catalog;
    m.conversion = r.conversion;
    m.dirs = r.dirs;
    m.file_names = r.file_names;
    m.role_values = r.role_values;
    m.options_image = r.options_image;
    m.start_dir = r.start_dir;
    m.selected_port = r.selected_port;
    m.scratch_program = r.scratch_program;
  }
};

UndoHistory::UndoHistory() = default;
UndoHistory::~UndoHistory() = default;

UndoHistory::SnapshotPtr UndoHistory::capture(const Machine& m, bool* changed) {
  // The oldest step dropped lends its strings: a step then allocates nothing.
  SnapshotPtr s = spare_ ? std::move(spare_) : std::make_unique<Snapshot>();
  release_entry(*s);
  const Snapshot* t = tip_.get();
  auto registers = [&] { return std::make_shared<const std::vector<ValueCell>>(m.registers.all()); };
  auto program = [&] { return std::make_shared<const ProgramImage>(m.program); };
  auto rest = [&] { return std::make_shared<const Rest>(rest_of(m)); };
  s->note_counts(m);
  if (!t) {
    s->st = m.st;
    s->print = m.print_state;
    s->parts = std::make_shared<const Parts>(Parts{registers(), program(), m.io_ports, rest()});
    *changed = true;
    return s;
  }
  // The stack state is taken by the next pass that may run a command.
  bool diff = !(m.st == t->st) || !(m.print_state == t->print);
  const Parts& kept = *t->parts;
  bool same_registers = t->register_writes == m.registers.writes() || same_cells(m.registers.all(), *kept.registers);
  bool same_program = t->same_program_place(m.program) || *kept.program == m.program;
  bool same_ports = m.io_ports.shares_with(kept.io_ports) || m.io_ports == kept.io_ports;
  bool same_others = same_rest(*kept.rest, t->rest_writes, m);
  if (same_registers && same_program && same_ports && same_others) {
    s->parts = t->parts;
  } else {
    s->parts = std::make_shared<const Parts>(
        Parts{same_registers ? kept.registers : registers(), same_program ? kept.program : program(),
              same_ports ? kept.io_ports : m.io_ports, same_others ? kept.rest : rest()});
    diff = true;
  }
  *changed = diff;
  return s;
}

void UndoHistory::start(const Machine& m) {
  back_.clear();
  forward_.clear();
  tip_.reset();
  bool changed = false;
  tip_ = capture(m, &changed);
  tip_behind_ = false;
}

void UndoHistory::before_pass(const Machine& m) {
  if (!tip_) return start(m);
  if (!tip_behind_) return;
  tip_->st = m.st;
  if (!(tip_->print == m.print_state)) tip_->print = m.print_state;  // the trace is empty between keys
  tip_behind_ = false;
}

void UndoHistory::before_entry_key(const Machine& m) {
  if (!tip_) return start(m);
  if (!entry_key_) entry_key_ = spare_keyed_ ? std::move(spare_keyed_) : std::make_shared<Keyed>();
  entry_key_->st = m.st;
  if (!(entry_key_->print == m.print_state)) entry_key_->print = m.print_state;
}

void UndoHistory::follow_keying(const Machine& m) {
  if (!tip_) return start(m);
  // The state this pass began from is in the tip or, for a key that began
  // an entry, in entry_key_; a pass that goes on with an entry left neither.
  std::shared_ptr<Keyed> began = std::move(entry_key_);
  if (!m.st.entry_active) {
    release_entry(*tip_);
  } else if (began && !began->st.entry_active) {
    tip_->before_entry = std::move(began);
  } else if (!tip_behind_ && !tip_->st.entry_active) {
    std::shared_ptr<Keyed> k = spare_keyed_ ? std::move(spare_keyed_) : std::make_shared<Keyed>();
    k->st = tip_->st;
    k->print = tip_->print;
    tip_->before_entry = std::move(k);
  }
  if (began) release(std::move(began));
  tip_behind_ = true;
}

void UndoHistory::record_command(const Machine& m) {
  if (!tip_) return start(m);
  if (entry_key_) {  // the key was to begin an entry and ran a command: its state is the step's
    tip_->st = entry_key_->st;
    tip_->print = entry_key_->print;
    tip_behind_ = false;
    release(std::move(entry_key_));
  }
  bool changed = false;
  SnapshotPtr next = capture(m, &changed);
  if (!changed) {
    spare_ = std::move(next);
    return;
  }
  // A command that leaves an entry going (a text appended to) keeps where it began.
  if (m.st.entry_active) next->before_entry = tip_->before_entry;
  bool new_part = next->parts != tip_->parts;
  back_.push_back(std::move(tip_));
  tip_ = std::move(next);
  tip_behind_ = true;
  forward_.clear();
  while (back_.size() > MAX_STEPS) {
    spare_ = std::move(back_.front());
    back_.pop_front();
  }
  if (new_part) trim();
}

void UndoHistory::release_entry(Snapshot& s) { release(std::move(s.before_entry)); }

void UndoHistory::release(std::shared_ptr<Keyed> k) {
  if (k && k.use_count() == 1) spare_keyed_ = std::move(k);
}

void UndoHistory::trim() {
  while (!back_.empty() && bytes() > MAX_BYTES) back_.pop_front();
}

bool UndoHistory::drop_entry(Machine& m) {
  release(std::move(entry_key_));
  if (!tip_ || !tip_->before_entry) return false;
  m.st = tip_->before_entry->st;
  m.print_state = tip_->before_entry->print;
  tip_->st = m.st;
  tip_->print = m.print_state;
  tip_behind_ = false;
  release_entry(*tip_);
  return true;
}

template <class Onto, class From>
bool UndoHistory::step(Onto& onto, From& from, Machine& m) {
  release(std::move(entry_key_));
  if (from.empty()) return false;
  before_pass(m);  // the state left goes onto the other list whole
  onto.push_back(std::move(tip_));
  tip_ = std::move(from.back());
  from.pop_back();
  tip_->restore(m);
  tip_->note_counts(m);
  return true;
}

bool UndoHistory::undo(Machine& m) { return step(forward_, back_, m); }
bool UndoHistory::redo(Machine& m) { return step(back_, forward_, m); }

size_t UndoHistory::bytes() const {
  // The states in the order they were taken; a part is shared only with its
  // neighbours, so one is counted where it differs from the state before.
  std::vector<const Snapshot*> order;
  for (const SnapshotPtr& s : back_) order.push_back(s.get());
  if (tip_) order.push_back(tip_.get());
  for (auto s = forward_.rbegin(); s != forward_.rend(); ++s) order.push_back(s->get());
  size_t total = 0;
  const Snapshot* before = nullptr;
  for (const Snapshot* s : order) {
    total += sizeof(Snapshot) + (s->before_entry ? sizeof(Keyed) : 0);
    const Parts& p = *s->parts;
    const Parts* b = before ? before->parts.get() : nullptr;
    before = s;
    if (b == &p) continue;
    total += sizeof(Parts);
    if (!b || p.registers != b->registers) {
      total += sizeof(std::vector<ValueCell>) + p.registers->capacity() * sizeof(ValueCell);
    }
    if (!b || p.program != b->program) total += p.program->bytes();
    if (!b || !p.io_ports.shares_with(b->io_ports)) total += p.io_ports.size();
    if (!b || p.rest != b->rest) total += sizeof(Rest) + p.rest->label_catalog.entries.capacity() * sizeof(LabelEntry);
  }
  return total;
}

}  // namespace korvane
