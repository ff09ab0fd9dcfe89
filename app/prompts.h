// Argument entry: the register and label prompts of the face keys, of the
// shifted ALPHA keys and of functions called by name.
#pragma once

#include <cstdint>
#include <span>

#include "machine/prompt_tables.h"

namespace korvane {

class Calculator;

// Finds the record of key in a prompt table and asks its argument. False when
// the key has no record or the prompt was cancelled; on success the command
// text holds the completed prompt ("STO 05", "ST+ IND 12", "XEQ ABC").
bool ask_argument(Calculator& c, std::span<const PromptRecord> table, uint8_t key);
// The two prompt routines.
bool ask_register_argument(Calculator& c, const PromptRecord& record);
bool ask_label_argument(Calculator& c, const PromptRecord& record);

// Asks the argument of the face key pressed with PC character `typed`, using
// the CALC prompt table (or the shifted one).
bool ask_face_key_argument(Calculator& c, uint8_t typed, bool shifted);
// ASTO ('l') and ARCL ('m') from the shifted ALPHA keyboard.
bool ask_alpha_register_argument(Calculator& c, char letter);
// A function called by name with prompt code 'l', 'm', '3' or 1 to 16.
bool ask_by_name_argument(Calculator& c, uint8_t prompt_code);

}  // namespace korvane
