// The label index: rebuilt from the line list whenever the list has changed
// since it was built.
#include "machine/label_index.h"

#include <algorithm>
#include <atomic>

#include "machine/program_memory.h"

namespace korvane {

namespace {
std::atomic<uint64_t> builds{0};  // of every index, so a build's number is never used again
}  // namespace

void LabelIndex::build(const ProgramMemory& pm) {
  places_.clear();
  int number = 1;
  // The last line (END) is never a jump's target.
  for (ProgramLine* line = pm.first(); line != &pm.sentinel && line != pm.last(); line = line->next, ++number) {
    if (line->kind == line_kind::GLOBAL_LABEL || line->kind == line_kind::LOCAL_LABEL) {
      auto found = places_.find(line->text_view());
      if (found == places_.end()) found = places_.emplace(std::string(line->text_view()), std::vector<Place>{}).first;
      found->second.push_back({number, line});
    }
  }
  stamp_ = stamp_of(pm);
  built_ = true;
  build_ = ++builds;
}

LabelIndex::Place LabelIndex::find(const ProgramMemory& pm, int from, std::string_view name) {
  current_build(pm);
  auto found = places_.find(name);
  if (found == places_.end()) return {};
  const std::vector<Place>& places = found->second;
  if (from > 0) {
    auto after =
        std::lower_bound(places.begin(), places.end(), from, [](const Place& p, int n) { return p.number < n; });
    if (after != places.end()) return *after;
  }
  return places.front();
}

}  // namespace korvane
