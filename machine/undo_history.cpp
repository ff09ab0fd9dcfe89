// The undo history's steps: captured sharing what did not change, restored
// whole, the oldest dropped beyond the depth or the byte budget.
#include "machine/undo_history.h"

#include "machine/step_image.h"
#include "text/short_text.h"

#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace korvane {

// Every member of the Machine has a place in a step below; a new member needs
// one too (in Rest when it seldom changes), and then this size follows.
static_assert(sizeof(Machine) == 8656, "a new Machine member needs its place in the undo steps");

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

// The codes and default names of the user keys are fixed at start: only the
// assignments change.
bool same_assignments(const UserKeyTable& a, const UserKeyTable& b) {
  for (size_t i = 0; i < a.size(); ++i) {
    if (!same_short_text(a[i].name, b[i].name) || !same_short_text(a[i].shifted_name, b[i].shifted_name)) return false;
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
           options_image = 0, returns = 0;

  static RestWrites of(const Machine& m) {
    return {m.user_keys.writes(),   m.data_file.writes(),     m.label_catalog.writes(),
            m.conversion.writes(),  m.dirs.writes(),          m.file_names.writes(),
            m.role_values.writes(), m.options_image.writes(), m.run_state.returns.writes()};
  }
  bool operator==(const RestWrites&) const = default;
};

// The rest's plain values, compared on every step.
bool same_rest_values(const Rest& r, const Machine& m) {
  return r.selected_port == m.selected_port && r.scratch_program == m.scratch_program && r.run.same_values(m.run_state);
}

// A counted member is compared only when it was written to since: most
// commands compare none of them.
bool same_rest(const Rest& r, const RestWrites& w, const Machine& m) {
  return same_rest_values(r, m) && (w.returns == m.run_state.returns.writes() || r.run.same_returns(m.run_state)) &&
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
  StepImage state;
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

// What the machine's parts had been through when the tip took them: equal
// counts mean the parts are still the ones kept, with nothing to compare.
// The lines and marks are compared as pointers only while no line changed.
struct UndoHistory::Counts {
  uint64_t registers = 0, program_edits = 0;
  RestWrites rest;
  const ProgramLine* current = nullptr;
  const ProgramLine* block_begin = nullptr;
  const ProgramLine* block_end = nullptr;

  static Counts of(const Machine& m) {
    return {m.registers.writes(), m.program.edits,       RestWrites::of(m),
            m.program.current,    m.program.block_begin, m.program.block_end};
  }
  bool operator==(const Counts&) const = default;
};

struct UndoHistory::Snapshot {
  StepImage state;                      // the stack and print state
  std::shared_ptr<Keyed> before_entry;  // the state an entry being keyed began from
  std::shared_ptr<const Parts> parts;

  // What the counts do not tell of program memory.
  bool same_program_names(const ProgramMemory& pm) const {
    const ProgramImage* program = parts->program.get();
    return pm.block_begin_number == program->block_begin_number() &&
           pm.block_end_number == program->block_end_number() && same_short_text(pm.name, program->name()) &&
           same_short_text(pm.shown_label, program->shown_label());
  }
  bool same_program_place(const Counts& counts, const ProgramMemory& pm) const {
    return counts.program_edits == pm.edits && counts.current == pm.current && counts.block_begin == pm.block_begin &&
           counts.block_end == pm.block_end && same_program_names(pm);
  }

  // No part written to since these parts were taken at the counts kept, told
  // by the counts now: what nearly every command finds.
  bool parts_unwritten(const Counts& kept, const Counts& now, const Machine& m) const {
    return now == kept && m.io_ports.shares_with(parts->io_ports) && same_program_names(m.program) &&
           same_rest_values(*parts->rest, m);
  }

  // The parts as the machine holds them now, each one shared with this
  // state's while it is still equal. Out of line: it compares and copies
  // whole parts, which few commands need (but not cold, which would build a
  // recorded PRGM line's program image at half the speed).
  [[gnu::noinline]] std::shared_ptr<const Parts> parts_now(const Counts& counts, const Machine& m) const {
    const Parts& kept = *parts;
    bool same_registers = counts.registers == m.registers.writes() || same_cells(m.registers.all(), *kept.registers);
    bool same_program = same_program_place(counts, m.program) || *kept.program == m.program;
    bool same_ports = m.io_ports.shares_with(kept.io_ports) || m.io_ports == kept.io_ports;
    bool same_others = same_rest(*kept.rest, counts.rest, m);
    if (same_registers && same_program && same_ports && same_others) return parts;
    return std::make_shared<const Parts>(Parts{
        same_registers ? kept.registers : std::make_shared<const std::vector<ValueCell>>(m.registers.all()),
        same_program ? kept.program : std::make_shared<const ProgramImage>(m.program),
        same_ports ? kept.io_ports : m.io_ports, same_others ? kept.rest : std::make_shared<const Rest>(rest_of(m))});
  }

  void restore(Machine& m) const {
    parts->program->restore(m.program, m.st);  // before the stack state, which it touches
    state.restore(m.st, m.print_state);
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

UndoHistory::UndoHistory() : tip_counts_(std::make_unique<Counts>()) {}
UndoHistory::~UndoHistory() = default;

UndoHistory::Snapshot& UndoHistory::at(size_t i) const { return *ring_[(first_ + i) % SLOTS]; }

UndoHistory::SnapshotPtr& UndoHistory::free_slot() {
  // A state dropped or undone for good lends its strings: a step then
  // allocates nothing.
  SnapshotPtr& slot = ring_[(first_ + count_) % SLOTS];
  if (!slot) slot = std::make_unique<Snapshot>();
  return slot;
}

bool UndoHistory::capture(Snapshot& s, const Machine& m) {
  release_entry(s);
  Counts now = Counts::of(m);
  // The stack state is taken by the next pass that may run a command.
  const Snapshot& t = tip();
  if (!t.parts_unwritten(*tip_counts_, now, m)) s.parts = t.parts_now(*tip_counts_, m);
  else if (s.parts != t.parts) s.parts = t.parts;  // a place reused holds these parts as often as not
  // The parts are the machine's as it is now, whether a step is taken or not.
  *tip_counts_ = now;
  return s.parts != t.parts || !t.state.same_as(m.st, m.print_state);
}

void UndoHistory::forget(Snapshot& s) {
  release_entry(s);
  s.parts.reset();
}

void UndoHistory::start(const Machine& m) {
  for (size_t i = 0; i < count_; ++i) forget(at(i));
  release(std::move(entry_key_));
  first_ = back_ = count_ = 0;
  Snapshot& s = *free_slot();
  release_entry(s);
  s.state.take(m.st, m.print_state);
  s.parts = std::make_shared<const Parts>(Parts{std::make_shared<const std::vector<ValueCell>>(m.registers.all()),
                                                std::make_shared<const ProgramImage>(m.program), m.io_ports,
                                                std::make_shared<const Rest>(rest_of(m))});
  *tip_counts_ = Counts::of(m);
  count_ = 1;
  tip_behind_ = false;
}

void UndoHistory::before_pass(const Machine& m) {
  if (!started()) return start(m);
  if (!tip_behind_) return;
  tip().state.take(m.st, m.print_state);
  tip_behind_ = false;
}

void UndoHistory::before_entry_key(const Machine& m) {
  if (!started()) return start(m);
  if (!entry_key_) entry_key_ = spare_keyed_ ? std::move(spare_keyed_) : new_keyed();
  entry_key_->state.take(m.st, m.print_state);
}

void UndoHistory::follow_keying(const Machine& m) {
  if (!started()) return start(m);
  // The state this pass began from is in the tip or, for a key that began
  // an entry, in entry_key_; a pass that goes on with an entry left neither.
  std::shared_ptr<Keyed> began = std::move(entry_key_);
  Snapshot& t = tip();
  if (!m.st.entry_active) {
    release_entry(t);
  } else if (began && !began->state.entry_active()) {
    t.before_entry = std::move(began);
  } else if (!tip_behind_ && !t.state.entry_active()) {
    std::shared_ptr<Keyed> k = spare_keyed_ ? std::move(spare_keyed_) : new_keyed();
    k->state = t.state;
    t.before_entry = std::move(k);
  }
  if (began) release(std::move(began));
  tip_behind_ = true;
}

void UndoHistory::record_command(const Machine& m) {
  if (!started()) return start(m);
  if (entry_key_) {  // the key was to begin an entry and ran a command: its state is the step's
    tip().state = entry_key_->state;
    tip_behind_ = false;
    release(std::move(entry_key_));
  }
  SnapshotPtr& slot = free_slot();
  if (!capture(*slot, m)) return;
  Snapshot& t = tip();
  // A command that leaves an entry going (a text appended to) keeps where it began.
  if (m.st.entry_active) slot->before_entry = t.before_entry;
  bool new_part = slot->parts != t.parts;
  if (back_ + 1 < count_) drop_forward();  // the new state follows the tip
  std::swap(slot, ring_[(first_ + back_ + 1) % SLOTS]);
  count_ = ++back_ + 1;
  tip_behind_ = true;
  if (back_ > MAX_STEPS) drop_oldest();
  if (new_part) trim();
}

void UndoHistory::drop_forward() {
  for (size_t i = back_ + 1; i < count_; ++i) forget(at(i));
  count_ = back_ + 1;
}

void UndoHistory::drop_oldest() {
  // A full ring's oldest place is the next to be filled, which lets go of
  // what it holds; any other (the byte trim's) lets go now, so that what it
  // shared leaves the heap with it.
  if (count_ < SLOTS) forget(at(0));
  first_ = (first_ + 1) % SLOTS;
  --back_;
  --count_;
}

std::shared_ptr<UndoHistory::Keyed> UndoHistory::new_keyed() { return std::make_shared<Keyed>(); }

void UndoHistory::release_entry(Snapshot& s) { release(std::move(s.before_entry)); }

void UndoHistory::release(std::shared_ptr<Keyed> k) {
  if (k && k.use_count() == 1) spare_keyed_ = std::move(k);
}

void UndoHistory::trim() {
  while (back_ > 0 && bytes() > MAX_BYTES) drop_oldest();
}

bool UndoHistory::drop_entry(Machine& m) {
  release(std::move(entry_key_));
  if (!started() || !tip().before_entry) return false;
  Snapshot& t = tip();
  t.state = t.before_entry->state;
  t.state.restore(m.st, m.print_state);
  tip_behind_ = false;
  release_entry(t);
  return true;
}

void UndoHistory::move_tip(size_t to, Machine& m) {
  before_pass(m);  // the state left is kept whole, for the way back
  back_ = to;
  tip().restore(m);
  *tip_counts_ = Counts::of(m);
}

bool UndoHistory::undo(Machine& m) {
  release(std::move(entry_key_));
  if (!started() || back_ == 0) return false;
  move_tip(back_ - 1, m);
  return true;
}

bool UndoHistory::redo(Machine& m) {
  release(std::move(entry_key_));
  if (!started() || back_ + 1 >= count_) return false;
  move_tip(back_ + 1, m);
  return true;
}

size_t UndoHistory::bytes() const {
  // A part is shared only with its neighbours, so one is counted where it
  // differs from the state before.
  size_t total = 0;
  const Parts* b = nullptr;
  for (size_t i = 0; i < count_; ++i) {
    const Snapshot& s = at(i);
    total += sizeof(Snapshot) + s.state.spilled_bytes();
    if (s.before_entry) total += sizeof(Keyed) + s.before_entry->state.spilled_bytes();
    const Parts& p = *s.parts;
    if (b != &p) {
      total += sizeof(Parts);
      if (!b || p.registers != b->registers) {
        total += sizeof(std::vector<ValueCell>) + p.registers->capacity() * sizeof(ValueCell);
      }
      if (!b || p.program != b->program) total += p.program->bytes();
      if (!b || !p.io_ports.shares_with(b->io_ports)) total += p.io_ports.size();
      if (!b || p.rest != b->rest)
        total += sizeof(Rest) + p.rest->label_catalog.entries.capacity() * sizeof(LabelEntry);
    }
    b = &p;
  }
  return total;
}

}  // namespace korvane
