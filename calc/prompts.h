// Argument prompts of the face keys and of functions called by name.
#pragma once

#include <cstdint>

namespace korvane {

class Calculator;

// Asks the argument of the face key pressed with PC character `typed`, using
// the CALC prompt table (or the shifted one). False when the character has no
// prompt entry or the prompt was cancelled.
bool ask_face_key_argument(Calculator& c, uint8_t typed, bool shifted);
// ASTO ('l') and ARCL ('m') from the shifted ALPHA keyboard.
bool ask_alpha_register_argument(Calculator& c, char letter);

}  // namespace korvane
