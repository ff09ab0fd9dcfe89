// StepImage: the stack state and the print state as an undo step keeps them,
// the two that change with nearly every command. A step writes its image
// into memory it last touched a hundred steps before, so the image is kept
// small: the plain values as one block of bytes, and the ten texts one after
// another in the image itself while they fit, as nearly all do (a number
// keyed, a command's name, the port "LPT1"). Taking an image allocates
// nothing, calls nothing and branches on no text's length.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "machine/print_state.h"
#include "machine/state.h"

namespace korvane {

class StepImage {
 public:
  void take(const CalcState& st, const PrintState& print) {
    values_ = st;
    port_ = print.port;
    utf8_ = print.utf8;
    // One pass puts each short text in its block while the blocks fit in
    // inline_; a text of BLOCK characters or more, or one that would begin
    // past INLINE, sends them all to spilled_.
    size_t at = 0;
    bool fits = true;
    uint32_t* length = lengths_.data();
    each_text(
        st, print, [&](const std::string& s) __attribute__((always_inline)) {
          *length++ = static_cast<uint32_t>(s.size());
          fits = fits && s.size() < BLOCK && STRINGS_HOLD_A_BLOCK && at <= INLINE;
          if (fits) std::memcpy(inline_ + at, s.data(), BLOCK);
          at += s.size();
        });
    spilled_texts_ = !fits;
    if (spilled_texts_) spill(st, print, at);
  }

  bool same_as(const CalcState& st, const PrintState& print) const {
    if (std::memcmp(&values_, static_cast<const CalcValues*>(&st), sizeof values_) != 0 || port_ != print.port ||
        utf8_ != print.utf8)
      return false;
    const char* at = chars();
    const uint32_t* length = lengths_.data();
    bool same = true;
    each_text(
        st, print, [&](const std::string& s) __attribute__((always_inline)) {
          same = same && s.size() == *length && std::memcmp(s.data(), at, s.size()) == 0;
          at += *length++;
        });
    return same;
  }

  void restore(CalcState& st, PrintState& print) const {
    static_cast<CalcValues&>(st) = values_;
    print.port = port_;
    print.utf8 = utf8_;
    const char* at = chars();
    const uint32_t* length = lengths_.data();
    each_text(st, print, [&](std::string& s) {
      s.assign(at, *length);
      at += *length++;
    });
  }

  bool entry_active() const { return values_.entry_active; }
  // The heap bytes beyond the image itself.
  size_t spilled_bytes() const { return spilled_.capacity(); }

 private:
  static constexpr size_t TEXTS = 10;
  static_assert(sizeof(CalcState) == (sizeof(CalcValues) + 7) / 8 * 8 + 6 * sizeof(std::string),
                "a new text of the stack state needs its place in each_text");
  // The characters the texts of one image may take inline together.
  static constexpr size_t INLINE = 96;
  static constexpr size_t BLOCK = 16;  // a short text's copy, its terminating NUL among it

  // The ten texts in their order in the image, named one by one so that
  // each is reached at its fixed place (inlined, with take's and same_as's
  // work on each: they run with every command).
  template <class Stack, class Print, class F>
  [[gnu::always_inline]] static void each_text(Stack& st, Print& print, F&& f) {
    f(st.alpha);
    f(st.entry_text);
    f(st.last_entry_text);
    f(st.label_text);
    f(st.command_text);
    f(st.message_text);
    f(print.device_name);
    f(print.trace_input);
    f(print.trace_function);
    f(print.trace_result);
  }

  // A short text goes as one block of a fixed size: a string's buffer holds
  // at least BLOCK characters (every string's capacity is at least an empty
  // one's), and what is copied past the text's end is overwritten by the
  // next text or lies beyond them all.
  static inline const bool STRINGS_HOLD_A_BLOCK = std::string().capacity() >= BLOCK - 1;

  // The texts of the rare image whose texts do not fit inline_.
  [[gnu::noinline, gnu::cold]] void spill(const CalcState& st, const PrintState& print, size_t total) {
    spilled_.resize(total);
    char* to = spilled_.data();
    each_text(st, print, [&](const std::string& s) {
      std::memcpy(to, s.data(), s.size());
      to += s.size();
    });
  }

  const char* chars() const { return spilled_texts_ ? spilled_.data() : inline_; }

  CalcValues values_;
  bool utf8_ = false;
  bool spilled_texts_ = false;  // the texts are in spilled_
  int port_ = 0;
  std::array<uint32_t, TEXTS> lengths_{};
  char inline_[INLINE + BLOCK]{};
  std::string spilled_;  // the texts, when they do not fit inline_
};

}  // namespace korvane
