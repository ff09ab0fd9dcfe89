// Start-up, the keyboard loop with its six keyboard modes, the key reader
// with the mouse map, and the orderly exit.
#pragma once

#include <cstdint>
#include <memory>

#include "console/key_source.h"

namespace korvane {

class Calculator;

// Waits for a PC key or a mouse click and returns its internal key code
// (letters in lower case). Alt+F1 runs the orderly exit; Ctrl+C throws
// Interrupted.
uint8_t read_key(Calculator& c);
// The same key with letters as typed, for the text fields, whose names and
// paths keep their case.
uint8_t read_typed_key(Calculator& c);
// The two readers above as the widgets' key source.
std::unique_ptr<KeySource> keyboard_key_source(Calculator& c);
// The key code of a click on a text cell (0: none). Clicks on the angle and
// base annunciators change the mode at once and give no key.
uint8_t mouse_key(Calculator& c, int row, int col);

// The start-up sequence up to the keyboard loop.
void start_calculator(Calculator& c);
// One pass of the keyboard loop: one key.
void keyboard_pass(Calculator& c);
// The keyboard loop with its recovery point; returns only by ExitRequest.
void keyboard_loop(Calculator& c);
// Runs calculator code outside the keyboard loop (AUTORUN, AUTOEND) with the
// loop's recovery: a floating-point fault or an interrupt ends only that code,
// and the calculator goes on.
void run_with_recovery(Calculator& c, void (*code)(Calculator&));
// The orderly exit; throws ExitRequest. Returns only when the program in
// memory was to be saved and could not be: nothing is lost.
void exit_calculator(Calculator& c);

// Replaces the console's keyboard lock byte unless /N: 0 clears Scroll and Num
// Lock, 0x20 sets Num Lock, any other value is the whole byte. Returns the old byte.
uint8_t set_lock_byte(Calculator& c, uint8_t value);

// The steps the keyboard loop shares with other parts.
bool special_key(Calculator& c, uint8_t key);
void redraw_after_key(Calculator& c);

}  // namespace korvane
