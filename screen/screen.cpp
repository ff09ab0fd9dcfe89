// The Host over the screen: each request is drawn by the screen function of
// the same name.
#include "screen/screen.h"

#include "screen/colours.h"

#include "screen/face.h"
#include "screen/face_chooser.h"
#include "screen/menus.h"
#include "screen/name_list.h"
#include "screen/windows.h"

namespace korvane {

bool Screen::confirm_box(std::string_view text) { return korvane::confirm_box(*this, text); }
void Screen::show_message_box(std::string_view text, bool on) { korvane::show_message_box(*this, text, on); }
int Screen::face_chooser(const std::vector<std::string>& entries, bool restore) {
  return korvane::face_chooser(*this, entries, restore);
}
void Screen::show_face_list(const std::vector<std::string>& entries) { korvane::show_face_list(*this, entries); }
void Screen::list_names(const std::vector<std::string>& entries, char mode) { korvane::list_names(*this, entries, mode); }
void Screen::show_alpha_display(std::string_view text) { korvane::show_alpha_display(*this, text); }
void Screen::show_prompt_line(std::string_view text) { korvane::show_prompt_line(*this, text); }
void Screen::show_stack_window() { korvane::show_stack_window(*this); }
void Screen::show_register_window(int n) { korvane::show_register_window(*this, n); }
void Screen::mark_register_window_for_redraw() { korvane::mark_register_window_for_redraw(*this); }
void Screen::draw_flag_cell(int n) { korvane::draw_flag_cell(*this, n); }
void Screen::draw_flag_cells() { korvane::draw_flag_cells(*this); }
void Screen::show_mode_annunciators() { korvane::show_mode_annunciators(*this); }
void Screen::show_angle_annunciator() { korvane::show_angle_annunciator(*this); }
void Screen::show_base_annunciator() { korvane::show_base_annunciator(*this); }
void Screen::refresh_lock_indicators() { korvane::refresh_lock_indicators(*this); }
void Screen::draw_key_legends(KeyboardMode mode) { korvane::draw_key_legends(*this, mode); }
KeyboardMode Screen::set_keyboard_mode(KeyboardMode mode) { return korvane::set_keyboard_mode(*this, mode); }
void Screen::restore_face() { korvane::restore_face(*this); }
void Screen::show_function_key_line(FunctionKeyLine line) { korvane::show_function_key_line(*this, line); }
void Screen::clear_work_area() { korvane::clear_work_area(*this); }
void Screen::clear_prompt_line() { clear_display_line(screen, PROMPT_ROW); }
void Screen::apply_colours() {
  colours = korvane::apply_colours(machine.role_values, console.has_colour(), machine.settings.fixed_mono);
}
void Screen::show_wait(bool on) { korvane::show_wait(*this, on); }
void Screen::show_file(bool on) { korvane::show_file(*this, on); }

}  // namespace korvane
