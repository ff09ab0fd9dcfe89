// Program memory: the one program in memory, a list of lines each with a
// one-character kind, an instruction text and an optional comment, drawn
// from three arenas of large blocks.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "machine/label_index.h"
#include "machine/state.h"

namespace korvane {

class Host;
struct Machine;

// The kind characters of program lines; the same characters begin the lines
// of a program file.
namespace line_kind {
constexpr char FUNCTION = 'S', FUNCTION_ARG = 'T', NUMBER = 'N', ALPHA = 'A', ALPHA_APPEND = '@', GLOBAL_LABEL = 'L',
               LOCAL_LABEL = 'M', GTO = 'G', XEQ = 'X', COMMENT = ';', CONVERSION = 'C', CONVERT_FROM = 'F',
               CONVERT_TO = 'D';
}  // namespace line_kind

constexpr int ARENA_SLOTS = 30;
constexpr size_t RECORDS_PER_BLOCK = 500;
constexpr size_t TEXT_BLOCK_BYTES = 5000;
constexpr size_t COMMENT_BLOCK_BYTES = 10000;

// What the runner learnt from a line's text the first time it ran; the text
// never changes after insertion, so the cache stays true for the record.
struct LineCache {
  bool operator==(const LineCache&) const = default;

  uint8_t state = 0;  // 0 not decoded; the runner owns the other values
  void (*handler)(Machine&, Host&) = nullptr;
  int argument = 0;
  bool indirect = false;
  bool stack_argument = false;
  char stack_letter = 0;
  double number = 0;
  // A GTO or XEQ line naming its label: where the jump from line jump_from
  // landed, while the label index is the build jump_build.
  uint64_t jump_build = 0;
  int jump_from = 0;
  int jump_number = 0;
  ProgramLine* jump_target = nullptr;
};

struct ProgramLine {
  ProgramLine* next = nullptr;
  ProgramLine* prev = nullptr;
  char kind = 0;
  const char* text = "";  // in the text arena, NUL-terminated
  uint16_t text_length = 0;
  const char* comment = nullptr;  // in the comment arena, or none
  uint16_t comment_length = 0;
  LineCache cache;

  std::string_view text_view() const { return {text, text_length}; }
  std::string_view comment_view() const { return comment ? std::string_view(comment, comment_length) : ""; }
};

// Blocks of T obtained one at a time into ARENA_SLOTS slots; the blocks stay
// after a reset and are used again.
template <typename T>
class ProgramArena {
 public:
  explicit ProgramArena(size_t block_size) : block_size_(block_size) { slots_[0] = std::make_unique<T[]>(block_size_); }
  // Room for n contiguous items, or nullptr when every slot is full.
  T* take(size_t n, bool strictly_more) {
    if (n > block_size_) return nullptr;
    size_t left = block_size_ - position_;
    if (strictly_more ? left <= n : left < n) {
      if (slot_ + 1 >= ARENA_SLOTS) return nullptr;
      ++slot_;
      if (!slots_[slot_]) slots_[slot_] = std::make_unique<T[]>(block_size_);
      position_ = 0;
    }
    T* place = &slots_[slot_][position_];
    position_ += n;
    return place;
  }
  void reset() {
    slot_ = 0;
    position_ = 0;
  }
  // A copy of the blocks and the place in them: items keep their offsets, so
  // a pointer into the other arena becomes one into this by translate().
  ProgramArena(const ProgramArena& other)
      : block_size_(other.block_size_), slot_(other.slot_), position_(other.position_) {
    for (size_t i = 0; i < slots_.size(); ++i) {
      if (!other.slots_[i]) continue;
      slots_[i] = std::make_unique<T[]>(block_size_);
      std::copy(other.slots_[i].get(), other.slots_[i].get() + block_size_, slots_[i].get());
    }
  }
  ProgramArena& operator=(const ProgramArena&) = delete;
  // Where an item of `from` (whose blocks this arena copied) lies here;
  // a pointer into none of its blocks is given back as it is.
  template <typename P>
  P* translate(P* item, const ProgramArena& from) const {
    for (size_t i = 0; i < slots_.size(); ++i) {
      const T* block = from.slots_[i].get();
      if (block && item >= block && item < block + block_size_) return slots_[i].get() + (item - block);
    }
    return item;
  }
  // How many items have been taken since the last reset.
  size_t taken() const { return static_cast<size_t>(slot_) * block_size_ + position_; }
  int blocks_obtained() const {
    int n = 0;
    for (const auto& s : slots_) n += s != nullptr;
    return n;
  }

 private:
  std::array<std::unique_ptr<T[]>, ARENA_SLOTS> slots_;
  size_t block_size_;
  int slot_ = 0;
  size_t position_ = 0;
};

struct ProgramMemory {
  ProgramMemory();
  // A copy is a whole independent program memory: the same lines, current
  // line, block marks and arena fill, in blocks of its own.
  ProgramMemory(const ProgramMemory& other);
  ProgramMemory& operator=(const ProgramMemory& other);
  // The same lines (kind, text, comment), name, label, current line and block.
  bool operator==(const ProgramMemory& other) const;

  ProgramLine sentinel;
  ProgramLine* current = &sentinel;  // its number is CalcState::current_line
  int count = 0;
  std::string name;         // up to 8 characters; empty: no program loaded
  std::string shown_label;  // up to 13 characters
  ProgramLine* block_begin = nullptr;
  ProgramLine* block_end = nullptr;
  int block_begin_number = 0;
  int block_end_number = 0;
  ProgramArena<ProgramLine> records{RECORDS_PER_BLOCK};
  ProgramArena<char> texts{TEXT_BLOCK_BYTES};
  ProgramArena<char> comments{COMMENT_BLOCK_BYTES};
  uint32_t resets = 0;  // how often the arenas were given back, for the label index
  // Counts every change of the lines (kinds, texts, comments, order) since
  // this program memory was made, an assignment among them: the undo history
  // keeps a program again only when it moved.
  uint64_t edits = 0;
  LabelIndex labels;  // derived from the lines: not copied, not compared

  int line_number_of(const ProgramLine* line) const;  // 0 for the sentinel or none

  ProgramLine* first() const { return sentinel.next; }
  ProgramLine* last() const { return sentinel.prev; }
  bool empty() const { return count == 0; }
};

inline LabelIndex::Stamp LabelIndex::stamp_of(const ProgramMemory& pm) {
  return {pm.resets, pm.records.taken(), pm.count, pm.first()};
}

[[gnu::always_inline]] inline uint64_t LabelIndex::current_build(const ProgramMemory& pm) {
  if (!built_ || !(stamp_ == stamp_of(pm))) build(pm);
  return build_;
}

// Copies a string with its terminator into an arena; nullptr when no space.
const char* arena_store(ProgramArena<char>& arena, std::string_view s);

// What an edit of program memory came to.
enum class LineEdit : uint8_t {
  Done,
  Ignored,   // an empty text, or a function never recorded
  Refused,   // not at this place: in front of line 1, or behind the last line
  NoMemory,  // the arenas are full
};
// Inserts a keyed line of the given kind in front of the current line (or
// behind it when after, as with /A); a global label keyed while flag 89 is
// set becomes a local one.
LineEdit insert_keyed_line(ProgramMemory& pm, CalcState& st, bool after, char kind, std::string_view text);
// The text a completed prompt records: label lines hold the label alone
// (LBL AB is the L line AB, XEQ IND 05 the X line IND 05).
std::string label_line_text(char kind, std::string_view command);
// Makes line n current (clamped to the program).
void go_to_line(ProgramMemory& pm, CalcState& st, int n);
// Makes the next line current (the sentinel after the last line; line 1
// when the sentinel stands before it). Inline: the runner steps every line.
inline void advance_line(ProgramMemory& pm, CalcState& st) {
  // The sentinel numbered 0 stands before line 1 (an END on line 1 steps back
  // there); numbered count + 1 it stands after the last line.
  if (pm.current == &pm.sentinel && (st.current_line != 0 || pm.count == 0)) return;
  pm.current = pm.current->next;
  ++st.current_line;
}
// Unlinks the current line; false (nothing changed) for line 1 and the last line.
bool delete_current_line(ProgramMemory& pm, CalcState& st);
// Takes the lines from the block's begin to its end out of the program;
// the line before the block becomes current. Both marks must be lines of it.
void remove_block(ProgramMemory& pm, CalcState& st);
// Adds a line after the current one and makes it current (loading).
bool append_program_line(ProgramMemory& pm, CalcState& st, std::string_view text, char kind);
// Stores a comment copy, or unlinks the comment when the text is empty.
bool set_line_comment(ProgramMemory& pm, ProgramLine& line, std::string_view text);
// The line as every listing shows it: its kind's prefix and its text.
std::string line_display_text(const ProgramLine& line);
// Empties program memory without asking.
void reset_program_memory(ProgramMemory& pm, CalcState& st);

}  // namespace korvane
