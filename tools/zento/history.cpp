// Recording steps and replaying their edits backwards and forwards.
#include "tools/zento/history.h"

#include <utility>

namespace korvane::zento {
namespace {

// An edit undone: the text gives back what it inserted, takes back what it erased.
void take_back(Text& text, Edit& edit) {
  if (edit.insertion) {
    edit.piece = text.erase(edit.from, edit.to);
  } else {
    text.insert(edit.from, edit.piece);
    Piece().swap(edit.piece);  // the text holds these lines again
  }
}

// An edit done again.
void do_again(Text& text, Edit& edit) {
  if (edit.insertion) {
    text.insert(edit.from, edit.piece);
    Piece().swap(edit.piece);
  } else {
    edit.piece = text.erase(edit.from, edit.to);
  }
}

// Adds an edit to a step's; a character typed right after the last one
// widens that insertion, so a long run of typing costs one edit.
void append_edit(std::vector<Edit>& edits, Edit edit) {
  if (!edits.empty()) {
    Edit& last = edits.back();
    if (last.insertion && edit.insertion && last.to == edit.from && edit.from.line == edit.to.line) {
      last.to = edit.to;
      return;
    }
  }
  edits.push_back(std::move(edit));
}

}  // namespace

void History::record(Step step, bool join_typing) {
  steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(done_), steps_.end());
  if (join_typing && step.typing && !steps_.empty()) {
    Step& last = steps_.back();
    if (last.typing && last.cursor_after.line == step.cursor_before.line) {
      for (Edit& edit : step.edits) append_edit(last.edits, std::move(edit));
      last.cursor_after = step.cursor_after;
      last.serial = ++last_serial_;
      return;
    }
  }
  step.serial = ++last_serial_;
  steps_.push_back(std::move(step));
  if (steps_.size() > LIMIT) {
    base_serial_ = steps_.front().serial;
    steps_.pop_front();
  }
  done_ = steps_.size();
}

bool History::undo(Text& text, Position& cursor) {
  if (done_ == 0) return false;
  Step& step = steps_[--done_];
  for (auto edit = step.edits.rbegin(); edit != step.edits.rend(); ++edit) take_back(text, *edit);
  cursor = step.cursor_before;
  return true;
}

bool History::redo(Text& text, Position& cursor) {
  if (done_ == steps_.size()) return false;
  Step& step = steps_[done_++];
  for (Edit& edit : step.edits) do_again(text, edit);
  cursor = step.cursor_after;
  return true;
}

size_t History::held_bytes() const {
  size_t bytes = 0;
  for (const Step& step : steps_) {
    for (const Edit& edit : step.edits) {
      for (const Line& line : edit.piece) bytes += line.bytes.size();
    }
  }
  return bytes;
}

}  // namespace korvane::zento
