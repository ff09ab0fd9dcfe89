// The undo history: the Machine as it stood before each of the last commands
// keyed, and the states undone since, for redo. It does no I/O: the keyboard
// loop says when a command ran and shows what a restore changed.
//
// A step keeps the stack state and the print state whole (they change with
// nearly every command) and shares the registers, program memory, port space
// and the rest of the Machine with the step before it while they are equal,
// so a step that changed only the stack costs a few hundred bytes. Whether
// a counted part (machine/counted.h) or the program lines changed is told by
// its count of writes first, so most steps compare none of them.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <vector>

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

  bool started() const { return tip_ != nullptr; }
  // Begins the history at the machine as it stands, with no steps.
  void start(const Machine& m);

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

  size_t back_count() const { return back_.size(); }
  size_t forward_count() const { return forward_.size(); }
  // The bytes the kept states hold, each shared part counted once.
  size_t bytes() const;

 private:
  struct Parts;
  struct Snapshot;
  struct Keyed;  // the stack and print state before an entry began
  using SnapshotPtr = std::unique_ptr<Snapshot>;

  SnapshotPtr capture(const Machine& m, bool* changed);
  void trim();
  // An entry's state no step holds any more is kept to be filled again: an
  // entry begins with nearly every number keyed.
  void release_entry(Snapshot& s);
  void release(std::shared_ptr<Keyed> k);
  // The tip onto one list, the last of the other as the tip, restored into m.
  template <class Onto, class From>
  bool step(Onto& onto, From& from, Machine& m);

  // The machine as the last command left it, or as the last pass that may
  // run a command began. Its stack and print state are behind the machine's
  // after a pass (keying needs no copy per key); its parts never are.
  SnapshotPtr tip_;
  bool tip_behind_ = false;
  std::deque<SnapshotPtr> back_;      // oldest first
  std::vector<SnapshotPtr> forward_;  // the next redo last
  SnapshotPtr spare_;                 // a dropped step, filled again by the next capture
  std::shared_ptr<Keyed> spare_keyed_;
  std::shared_ptr<Keyed> entry_key_;  // the state before a key that is to begin an entry
};

}  // namespace korvane
