// The screen of one run: the cells and the console they are shown on, the
// colours, the widgets' key source and what the windows remember between
// draws, with the machine they draw. It is the Host over a console: the
// function families ask it to show, ask, sound and wait.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/key_source.h"
#include "machine/face_keys.h"
#include "machine/host.h"
#include "machine/machine.h"
#include "screen/colours.h"
#include "screen/redraw_cache.h"
#include "screen/window_state.h"

namespace korvane {

class Screen : public Host {
 public:
  Screen(Machine& drawn, Console& shown_on) : machine(drawn), console(shown_on), screen(shown_on.screen()) {}
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  Machine& machine;  // what the screen shows
  Console& console;
  TextScreen& screen;
  // The widgets' key source: the keyboard's key reader.
  std::unique_ptr<KeySource> keys;
  ScreenColours colours;  // the screen attributes the roles give

  // The key-press highlight marks of the face keys, in face order.
  std::array<bool, FACE_KEY_COUNT> key_was_highlighted{};
  std::array<bool, FACE_KEY_COUNT> key_is_pressed{};

  WindowState windows;       // what the left-side windows remember between draws
  RedrawCache drawn_lines;   // the window lines' texts by what they were drawn from
  bool menu_active = false;  // a system menu owns the screen
  std::function<void(std::string_view, bool)> field_paste;  // the text field being edited takes a paste
  uint8_t shown_lock_byte = 0xFF;  // the lock state the indicators last showed

  void set_attr(Role r) { screen.attr = colours[r]; }
  void set_default_colour() { screen.attr = colours.default_colour; }

  // The Host over this screen and its console.
  bool confirm_box(std::string_view text) override;
  void show_message_box(std::string_view text, bool on) override;
  int face_chooser(const std::vector<std::string>& entries, bool restore) override;
  void show_face_list(const std::vector<std::string>& entries) override;
  void list_names(const std::vector<std::string>& entries, char mode) override;
  void tone(int frequency, int ticks) override { console.tone(frequency, ticks); }
  uint32_t ticks() override { return console.ticks(); }
  void wait_ticks(int n) override { console.wait_ticks(n); }
  std::tm local_time() override { return console.local_time(); }
  void show_alpha_display(std::string_view text) override;
  void show_prompt_line(std::string_view text) override;
  void show_stack_window() override;
  void show_register_window(int n) override;
  void mark_register_window_for_redraw() override;
  void draw_flag_cell(int n) override;
  void draw_flag_cells() override;
  void show_mode_annunciators() override;
  void show_angle_annunciator() override;
  void show_base_annunciator() override;
  void refresh_lock_indicators() override;
  void draw_key_legends(KeyboardMode mode) override;
  KeyboardMode set_keyboard_mode(KeyboardMode mode) override;
  void restore_face() override;
  void show_function_key_line(FunctionKeyLine line) override;
  void clear_work_area() override;
  void clear_prompt_line() override;
  void apply_colours() override;
  bool menu_shown() const override { return menu_active; }
  void show_wait(bool on) override;
  void show_file(bool on) override;
};

}  // namespace korvane
