// The label lines of program memory by name, so that a jump to a local
// label costs the same however far the label is. It is derived data: built
// from the lines when first asked after an edit, never copied with a
// program memory and never compared.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace korvane {

struct ProgramLine;
struct ProgramMemory;

class LabelIndex {
 public:
  LabelIndex() = default;
  // A copy of a program memory builds its own index from its own lines.
  LabelIndex(const LabelIndex&) {}
  LabelIndex& operator=(const LabelIndex&) {
    built_ = false;
    return *this;
  }

  struct Place {
    int number = 0;
    ProgramLine* line = nullptr;
  };
  // Brings the index up to the lines; the number of this build of it, which
  // no other build of any index ever has, so that what was learnt from it
  // (where a GTO line jumps) is known to still hold while it is the same.
  // (Inline, in program_memory.h: every GTO line asks.)
  uint64_t current_build(const ProgramMemory& pm);
  // The label line a search from line `from` finds: the first one named
  // `name` from `from` to the line before the last, then from the top; with
  // from 0 only from the top. Number 0 when there is none.
  Place find(const ProgramMemory& pm, int from, std::string_view name);

 private:
  // What the lines looked like when the index was built. Every inserted
  // line takes a new record and every removal lowers the count, and only a
  // reset gives records back, so any edit changes one of these.
  struct Stamp {
    uint32_t resets = 0;
    size_t records_taken = 0;
    int count = 0;
    ProgramLine* first = nullptr;
    bool operator==(const Stamp&) const = default;
  };
  static Stamp stamp_of(const ProgramMemory& pm);
  void build(const ProgramMemory& pm);

  bool built_ = false;
  uint64_t build_ = 0;
  Stamp stamp_;
  std::map<std::string, std::vector<Place>, std::less<>> places_;  // by line number
};

}  // namespace korvane
