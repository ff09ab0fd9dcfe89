// The Host over the screen: each request is drawn by the screen function of
// the same name.
#include "screen/screen.h"

#include <chrono>
#include <optional>

#include "machine/faults.h"
#include "screen/colours.h"

#include "screen/face.h"
#include "screen/face_chooser.h"
#include "screen/menus.h"
#include "screen/name_list.h"
#include "screen/windows.h"

namespace korvane {
namespace {

// Where a catalog puts its arrows box, and the last column it uses left of the face.
constexpr int ARROWS_ROW = 0, ARROWS_COL = 37;
constexpr int CATALOG_LAST_COL = 49;

}  // namespace

bool Screen::confirm_box(std::string_view text) { return korvane::confirm_box(*this, text); }
void Screen::show_message_box(std::string_view text, bool on) { korvane::show_message_box(*this, text, on); }
int Screen::face_chooser(const std::vector<std::string>& entries, bool restore) {
  return korvane::face_chooser(*this, entries, restore);
}
void Screen::show_face_list(const std::vector<std::string>& entries) { korvane::show_face_list(*this, entries); }
void Screen::list_names(const std::vector<std::string>& entries, CatalogMode mode) {
  korvane::list_names(*this, entries, mode);
}
void Screen::draw_display(std::string_view text) {
  clear_display_line(screen, DISPLAY_ROW);
  screen.write_chars(DISPLAY_ROW, DISPLAY_COL, text);
  screen.fill_attr(DISPLAY_ROW, DISPLAY_COL, DISPLAY_CELLS, colours[Role::Messages]);
  screen.set_cursor(DISPLAY_ROW, DISPLAY_COL);
}
void Screen::draw_entry(std::string_view text) {
  clear_display_line(screen, DISPLAY_ROW);
  screen.write_chars(DISPLAY_ROW, DISPLAY_COL, text);
  screen.fill_attr(DISPLAY_ROW, DISPLAY_COL, DISPLAY_CELLS, colours[Role::Messages]);
  screen.set_cursor(DISPLAY_ROW, DISPLAY_COL + static_cast<int>(text.size()));
}

void Screen::write_prompt_text(std::string_view text) { screen.write_text(PROMPT_ROW, DISPLAY_COL, text); }

void Screen::show_cursor(bool shown) {
  if (shown) screen.normal_cursor();
  else screen.hide_cursor();
}

// The arrows box of a catalog shown with a mouse present.
void Screen::show_arrows_box() { draw_window(*this, WindowKind::KeyHelp, ARROWS_ROW, ARROWS_COL); }

// A catalog's columns left of the face blanked, then the whole screen again.
void Screen::close_catalog_screen() {
  set_attr(Role::Background);
  for (int row = 0; row < TextScreen::ROWS; ++row) {
    screen.fill_chars(row, 0, CATALOG_LAST_COL + 1, ' ');
    screen.fill_attr(row, 0, CATALOG_LAST_COL + 1);
  }
  set_default_colour();
  redraw_screen();
}

namespace {

WaitedKey waited_key(const std::optional<InputEvent>& e) {
  if (!e) return {};
  switch (e->kind) {
    case InputEvent::Kind::Interrupt: return {WaitEnd::Interrupt, {}};
    case InputEvent::Kind::Key: return {WaitEnd::Key, e->key};
    default: return {WaitEnd::Other, {}};
  }
}

}  // namespace

WaitedKey Screen::wait_key(int timeout_ticks) { return waited_key(console.wait_event(timeout_ticks)); }
WaitedKey Screen::poll_key() { return waited_key(console.poll_event()); }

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
// The other keys typed meanwhile are lost, as keys typed into a running
// program are. The time limit is looked at on every turn: the console
// samples it only now and then, and these turns are far apart.
void Screen::check_interrupt() {
  std::optional<InputEvent> e = console.poll_event();
  if (e && e->kind == InputEvent::Kind::Interrupt) throw Interrupted();
  std::optional<std::chrono::steady_clock::time_point> deadline = console.deadline();
  if (deadline && std::chrono::steady_clock::now() >= *deadline) throw ScriptTimedOut();
}

void Screen::show_notice(std::string_view text) {
  screen.save_cells(PROMPT_ROW, DISPLAY_COL, DISPLAY_CELLS, cells_under_notice.data());
  korvane::show_prompt_line(*this, text);
  console.present();
}

void Screen::end_notice() { screen.restore_cells(PROMPT_ROW, DISPLAY_COL, DISPLAY_CELLS, cells_under_notice.data()); }

void Screen::clear_prompt_line() { clear_display_line(screen, PROMPT_ROW); }
void Screen::apply_colours() {
  colours = korvane::apply_colours(machine.role_values, console.has_colour(), machine.settings.fixed_mono);
}
void Screen::show_wait(bool on) { korvane::show_wait(*this, on); }
void Screen::show_file(bool on) { korvane::show_file(*this, on); }

}  // namespace korvane
