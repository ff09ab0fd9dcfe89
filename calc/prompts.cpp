// Argument prompts.
#include "calc/prompts.h"

#include "calc/calculator.h"

namespace korvane {

// Sounds a tone and returns false for either prompt, whatever character or shift state is passed
// in.
bool ask_face_key_argument(Calculator& c, uint8_t typed, bool shifted) {
  (void)typed;
  (void)shifted;
  c.console.tone(475, 4);
  return false;
}

bool ask_alpha_register_argument(Calculator& c, char letter) {
  (void)letter;
  c.console.tone(475, 4);
  return false;
}

}  // namespace korvane
