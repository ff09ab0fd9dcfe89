// The bracketed-paste collector.
#include "screen/console/paste_collector.h"

#include "screen/console/cp437.h"

namespace korvane {

void PasteCollector::begin(Clock::time_point now) {
  active_ = true;
  refused_ = false;
  text_.clear();
  last_ = now;
}

void PasteCollector::add_char(uint32_t code_point, Clock::time_point now) {
  last_ = now;
  if (refused_) return;
  // An escape is the start of a sequence the paste must not smuggle in.
  if (code_point == 0x1B) {
    refused_ = true;
    return;
  }
  append_utf8(text_, code_point);
  if (text_.size() > PASTE_LIMIT) refused_ = true;  // memory stays flat however long it goes on
  if (refused_) text_.clear();
}

void PasteCollector::add_key(Clock::time_point now) {
  last_ = now;
  refused_ = true;
  text_.clear();
}

InputEvent PasteCollector::end() {
  InputEvent event = InputEvent::paste(refused_ ? std::string() : std::move(text_), refused_);
  active_ = false;
  refused_ = false;
  text_.clear();
  return event;
}

std::optional<InputEvent> PasteCollector::expire(Clock::time_point now) {
  if (!active_ || now - last_ < QUIET_LIMIT) return std::nullopt;
  refused_ = true;
  return end();
}

std::optional<PasteCollector::Clock::time_point> PasteCollector::deadline() const {
  if (!active_) return std::nullopt;
  return last_ + QUIET_LIMIT;
}

}  // namespace korvane
