// The bracketed-paste collector.
#include "screen/console/paste_collector.h"

namespace korvane {
namespace {

void append_utf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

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
