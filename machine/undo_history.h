// The undo history: the Machine as it stood before each of the last commands
// keyed, and the states undone since, for redo. It does no I/O: the keyboard
// loop says when a command ran and shows what a restore changed.
//
// A step keeps the stack state and the print state as a small image of its
// own (machine/step_image.h: they change with nearly every command) and
// shares the registers, program memory, port space and the rest of the
// Machine with the step before it while they are equal, so a step that
// changed only the stack costs a few hundred bytes. Whether a counted part
// (machine/counted.h) or the program lines changed is told by its count of
// writes first, so most steps compare none of them.
#pragma once

#include <array>
#include <cstddef>
#include <memory>

#include "machine/machine.h"

namespace korvane {

class UndoHistory {
 public:
  static constexpr size_t MAX_STEPS = 100;
  // The bytes the steps may hold. At SIZE 500 with a 1,000-line program a
  // hundred steps that each changed the program, the ports and the registers
  // hold some 11 MB; a larger machine keeps fewer steps.
  static constexpr size_t MAX_BYTES = 16'000'000;

  UndoHistory();
  ~UndoHistory();
  UndoHistory(const UndoHistory&) = delete;
  UndoHistory& operator=(const UndoHistory&) = delete;

  bool started() const { return count_ > 0; }
  // Begins the history at the machine as it stands, with no steps. Cold:
  // it runs once, and kept apart it leaves the passes' own code small.
  [[gnu::cold]] void start(const Machine& m);

  // A pass of the keyboard loop that may run a command begins: the state it
  // starts from is taken, to become the step when a command changes it.
  // A pass that only goes on keying need not say so.
  void before_pass(const Machine& m);
  // The same for a pass whose key is to begin a number or a text: the state
  // is kept for drop_entry instead, and for the step should it run a command.
  void before_entry_key(const Machine& m);
  // A number or a text is being keyed, or only a mode changed: no step; the
  // next command's step holds it. When an entry begins, the state before it
  // is kept for drop_entry.
  void follow_keying(const Machine& m);
  // A command has run: when it changed the machine, the state before_pass
  // took becomes a step and the redo list is emptied. (Without before_pass,
  // the step is the state taken last, a little further back.)
  void record_command(const Machine& m);

  // Puts the entry being keyed away, as if it had never been keyed; false
  // when the state before it is not known.
  bool drop_entry(Machine& m);
  // Restores the state before the last command (undo) or the one undone
  // last (redo); false, with nothing changed, when there is none.
  bool undo(Machine& m);
  bool redo(Machine& m);

  size_t back_count() const { return back_; }
  size_t forward_count() const { return count_ == 0 ? 0 : count_ - back_ - 1; }
  // The bytes the kept states hold, each shared part counted once.
  size_t bytes() const;

 private:
  struct Parts;
  struct Counts;
  struct Snapshot;
  struct Keyed;  // the stack and print state before an entry began
  using SnapshotPtr = std::unique_ptr<Snapshot>;

  // The states, oldest first, in a ring: the steps back, the tip, the steps
  // undone that redo takes again; and always one place more, where the next
  // state is taken before it is known to be a step.
  static constexpr size_t SLOTS = MAX_STEPS + 2;

  Snapshot& at(size_t i) const;  // the i-th state kept, from the oldest
  Snapshot& tip() const { return at(back_); }
  SnapshotPtr& free_slot();
  // Takes the machine into s, sharing the tip's parts where they did not
  // change; true when it differs from the tip (there is one).
  bool capture(Snapshot& s, const Machine& m);
  void forget(Snapshot& s);  // a state no longer kept lets go of what it shares
  // The rare paths are cold, kept apart from the code every command runs.
  [[gnu::cold]] void drop_forward();  // the steps undone, when a new command comes
  void drop_oldest();
  [[gnu::noinline]] void trim();  // steps beyond the bytes allowed, after a part changed
  [[gnu::cold]] static std::shared_ptr<Keyed> new_keyed();
  // An entry's state no step holds any more is kept to be filled again: an
  // entry begins with nearly every number keyed.
  void release_entry(Snapshot& s);
  void release(std::shared_ptr<Keyed> k);
  // Undo or redo: the tip moved to the state kept at place to, restored into m.
  void move_tip(size_t to, Machine& m);

  std::array<SnapshotPtr, SLOTS> ring_;
  size_t first_ = 0;  // where the oldest state is in the ring
  size_t back_ = 0;   // the steps back: the tip is the state kept at this place
  size_t count_ = 0;  // the states kept
  // The tip is the machine as the last command left it, or as the last pass
  // that may run a command began. Its stack and print state are behind the
  // machine's after a pass (keying needs no copy per key); its parts never are.
  bool tip_behind_ = false;
  std::unique_ptr<Counts> tip_counts_;  // what the machine's parts had been through when the tip took them
  std::shared_ptr<Keyed> spare_keyed_;
  std::shared_ptr<Keyed> entry_key_;  // the state before a key that is to begin an entry
};

}  // namespace korvane
