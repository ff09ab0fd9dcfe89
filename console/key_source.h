// Where the widgets (text fields, lists, menus, questions) take their keys
// from. The calculator's keyboard answers with its key reader, which keeps
// the face, the mouse map, Ctrl+C and Alt+F1 working while a widget waits.
#pragma once

#include <cstdint>

namespace korvane {

class KeySource {
 public:
  virtual ~KeySource() = default;
  // The next key's internal code, letters in lower case.
  virtual uint8_t key() = 0;
  // The same with letters as typed, for names and paths that keep their case.
  virtual uint8_t typed_key() = 0;
};

}  // namespace korvane
