// The calculator face on the right third of the screen: frame, key legends of
// the keyboard modes, annunciators, indicators, the function-key line, the
// banner and the keyboard-mode change.
#pragma once

#include <string>
#include <string_view>

#include "console/text_screen.h"
#include "machine/host.h"
#include "machine/state.h"

namespace korvane {

class Screen;

// Screen positions of the face's lines.
constexpr int FACE_ROW = 0, FACE_COL = 49;
constexpr int DISPLAY_ROW = 1, DISPLAY_COL = 51, DISPLAY_CELLS = 28;
constexpr int PROMPT_ROW = 3;
constexpr int ANNUNCIATOR_ROW = 4;

void show_banner(Screen& c, int row);
void restore_face(Screen& c);
// Changes the keyboard mode (1-8, 7 PRGM, 8 shift only); returns the current mode.
KeyboardMode set_keyboard_mode(Screen& c, KeyboardMode mode);
void draw_key_legends(Screen& c, KeyboardMode mode);
void draw_face_frame(Screen& c);
void flash_keys(Screen& c);
void show_mode_annunciators(Screen& c);
void show_angle_annunciator(Screen& c);
void show_base_annunciator(Screen& c);
void show_indicators(Screen& c);
void show_wait(Screen& c, bool on);
void show_file(Screen& c, bool on);
void show_function_key_line(Screen& c, FunctionKeyLine line);
void clear_display_line(TextScreen& screen, int row);
// The prompt line in the "Messages" colour.
void show_prompt_line(Screen& c, std::string_view text);
// Shows an argument prompt such as "STO __"; returns the index of the first '_'.
int show_prompt(Screen& c, std::string_view text);
void show_alpha_display(Screen& c, std::string_view text);
// Redraws the Caps and Num indicators when the lock byte changed.
void refresh_lock_indicators(Screen& c);

// The legend text of a key row (6, 8, ... 20) in a keyboard state (3-6), as
// code page 437 bytes with 0x01 before each key letter.
std::string_view key_legend(int row, KeyboardMode mode);

}  // namespace korvane
