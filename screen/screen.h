// The screen of one run: the cells and the console they are shown on, the
// colours, the widgets' key source and what the windows remember between
// draws, with the machine they draw. It is the Host over a console: the
// function families ask it to show, ask, sound and wait.
#pragma once

#include <array>
#include <cstdint>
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
#include "machine/paper.h"
#include "screen/colours.h"
#include "screen/paper_view.h"
#include "screen/redraw_cache.h"
#include "screen/window_state.h"

namespace korvane {

class Screen : public Host {
 public:
  // The console paints the side area through this screen for as long as the
  // screen lives (either may be destroyed first, so the painter holds the
  // screen weakly).
  Screen(Machine& drawn, Console& shown_on) : machine(drawn), console(shown_on), screen(shown_on.screen()) {
    console.set_side_painter([alive = std::weak_ptr<Screen*>(alive_)](bool resized) {
      if (std::shared_ptr<Screen*> s = alive.lock()) paint_paper_beside(**s, resized);
    });
  }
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

  WindowState windows;                                      // what the left-side windows remember between draws
  RedrawCache drawn_lines;                                  // the window lines' texts by what they were drawn from
  bool menu_active = false;                                 // a system menu owns the screen
  std::function<void(std::string_view, bool)> field_paste;  // the text field being edited takes a paste
  uint8_t shown_lock_byte = 0xFF;                           // the lock state the indicators last showed
  std::array<Cell, 28> cells_under_notice{};                // the prompt line a notice covers

  // The print-out, which the owner keeps beside the printer devices (it is
  // output, not machine state), and what the side area last showed of it.
  const Paper* paper = nullptr;
  uint64_t paper_bytes_shown = UINT64_MAX;
  uint8_t paper_attr_shown = 0;
  std::string paper_title_shown;

  void set_attr(Role r) { screen.attr = colours[r]; }
  void set_default_colour() { screen.attr = colours.default_colour; }

  // The Host over this screen and its console.
  bool confirm_box(std::string_view text) override;
  void show_message_box(std::string_view text, bool on) override;
  int face_chooser(const std::vector<std::string>& entries, bool restore) override;
  void show_face_list(const std::vector<std::string>& entries) override;
  void list_names(const std::vector<std::string>& entries, CatalogMode mode) override;
  void tone(int frequency, int ticks) override { console.tone(frequency, ticks); }
  uint32_t ticks() override { return console.ticks(); }
  void wait_ticks(int n) override { console.wait_ticks(n); }
  std::tm local_time() override { return console.local_time(); }
  void draw_display(std::string_view text) override;
  void draw_entry(std::string_view text) override;
  void write_prompt_text(std::string_view text) override;
  void show_cursor(bool shown) override;
  void mark_key_pressed(int face_key_index) override { key_is_pressed[static_cast<size_t>(face_key_index)] = true; }
  void show_arrows_box() override;
  void close_catalog_screen() override;
  WaitedKey wait_key(int timeout_ticks) override;
  WaitedKey poll_key() override;
  bool interrupt_pending() override { return console.interrupt_pending(); }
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
  void show_notice(std::string_view text) override;
  void end_notice() override;
  void apply_colours() override;
  bool menu_shown() const override { return menu_active; }
  void check_interrupt() override;
  void show_wait(bool on) override;
  void show_file(bool on) override;

 private:
  std::shared_ptr<Screen*> alive_ = std::make_shared<Screen*>(this);
};

}  // namespace korvane
