// Undo and redo: the steps the text went through, each the edits of one
// command or of one run of typed characters on one line, and where the
// cursor stood before and after it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "tools/zento/text.h"

namespace korvane::zento {

struct Step {
  std::vector<Edit> edits;
  Position cursor_before;
  Position cursor_after;
  bool typing = false;  // a run of typed characters, which the next one on its line joins
  uint64_t serial = 0;  // names the text as this step leaves it
};

class History {
 public:
  // The steps kept; the oldest goes when one more is made.
  static constexpr size_t LIMIT = 1000;

  // A step just made: the steps undone before it can no longer be redone. A
  // typed step joins the typed step before it when join_typing is true and
  // both are on one line.
  void record(Step step, bool join_typing);

  // Takes the text back through the last step done (forward through the
  // first step undone) and answers where the cursor goes; false when there is
  // none. The edits are replayed without being recorded.
  bool undo(Text& text, Position& cursor);
  bool redo(Text& text, Position& cursor);

  // Names the text as it stands in the history: equal when the same steps
  // are done (the text as saved, say, after an undo and a redo).
  uint64_t state() const { return done_ > 0 ? steps_[done_ - 1].serial : base_serial_; }

  size_t undo_count() const { return done_; }
  size_t redo_count() const { return steps_.size() - done_; }
  // The bytes the steps hold that the text does not (what undo costs in memory).
  size_t held_bytes() const;

 private:
  std::deque<Step> steps_;
  size_t done_ = 0;  // steps_[0, done_) are done, the rest undone
  uint64_t last_serial_ = 0;
  uint64_t base_serial_ = 0;  // the state before the first step kept
};

}  // namespace korvane::zento
