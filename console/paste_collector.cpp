// The bracketed-paste collector.
#include "console/paste_collector.h"

#include "text/cp437.h"

namespace korvane {

void PasteCollector::begin(Clock::time_point now) {
  // A start marker inside a paste, or on the heels of one, is pasted text.
  if (active()) {
    refuse(now);
    stage_ = Stage::Text;
    return;
  }
  stage_ = Stage::Text;
  refused_ = false;
  text_.clear();
  last_ = now;
}

void PasteCollector::refuse(Clock::time_point now) {
  last_ = now;
  refused_ = true;
  text_.clear();  // memory stays flat however long it goes on
}

void PasteCollector::add_char(uint32_t code_point, Clock::time_point now) {
  // An escape is the start of a sequence the paste must not smuggle in.
  if (stage_ == Stage::Tail || code_point == 0x1B) return refuse(now);
  last_ = now;
  if (refused_) return;
  append_utf8(text_, code_point);
  if (text_.size() > PASTE_LIMIT) refuse(now);
}

void PasteCollector::add_key(Clock::time_point now) { refuse(now); }

void PasteCollector::end(Clock::time_point now) {
  if (stage_ == Stage::Tail) return refuse(now);  // a second end marker came with the paste
  stage_ = Stage::Tail;
  last_ = now;
}

std::optional<InputEvent> PasteCollector::expire(Clock::time_point now) {
  if (!active() || now - last_ < limit()) return std::nullopt;
  if (stage_ == Stage::Text) refused_ = true;  // the end marker never came
  InputEvent event = InputEvent::paste(refused_ ? std::string() : std::move(text_), refused_);
  stage_ = Stage::Idle;
  refused_ = false;
  text_.clear();
  return event;
}

std::optional<PasteCollector::Clock::time_point> PasteCollector::deadline() const {
  if (!active()) return std::nullopt;
  return last_ + limit();
}

}  // namespace korvane
