// The Host: the one interface through which calculator code asks for I/O.
// A function family changes the Machine it is handed and asks the Host to
// show, ask, sound, wait or redraw; it never sees the console or the cells.
// The screen layer implements it over the terminal and headless consoles.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "machine/state.h"

namespace korvane {

struct PrinterDevices;

// The function-key line at the bottom of the screen.
enum class FunctionKeyLine { Calculator, ProgramEditor, Directories };

class Host {
 public:
  virtual ~Host() = default;

  // Messages and questions. confirm_box shows text in a message box until a
  // key dismisses it: true for Y or Enter.
  virtual bool confirm_box(std::string_view text) = 0;
  virtual void show_message_box(std::string_view text, bool on) = 0;
  // Lets the user pick one of entries on the face; -1 when none was picked.
  virtual int face_chooser(const std::vector<std::string>& entries, bool restore) = 0;
  virtual void show_face_list(const std::vector<std::string>& entries) = 0;
  virtual void list_names(const std::vector<std::string>& entries, char mode) = 0;

  // Sound, the clock and waits (18.2 ticks a second).
  virtual void tone(int frequency, int ticks) = 0;
  virtual uint32_t ticks() = 0;
  virtual void wait_ticks(int n) = 0;
  virtual std::tm local_time() = 0;

  // The parts of the screen that show the machine, redrawn on request.
  virtual void show_x() = 0;
  virtual void show_alpha_display(std::string_view text) = 0;
  virtual void show_prompt_line(std::string_view text) = 0;
  virtual void show_stack_window() = 0;
  virtual void show_register_window(int n) = 0;
  virtual void mark_register_window_for_redraw() = 0;
  virtual void draw_flag_cell(int n) = 0;
  virtual void draw_flag_cells() = 0;
  virtual void show_mode_annunciators() = 0;
  virtual void show_angle_annunciator() = 0;
  virtual void show_base_annunciator() = 0;
  virtual void refresh_lock_indicators() = 0;
  virtual void draw_key_legends(KeyboardMode mode) = 0;
  virtual KeyboardMode set_keyboard_mode(KeyboardMode mode) = 0;
  virtual void restore_face() = 0;
  virtual void show_function_key_line(FunctionKeyLine line) = 0;
  virtual void clear_work_area() = 0;
  virtual void clear_prompt_line() = 0;
  // The colour roles of the machine changed: the screen takes its attributes anew.
  virtual void apply_colours() = 0;
  // True while a system menu owns the screen (the machine's parts are not shown).
  virtual bool menu_shown() const = 0;
  // The Wait and File indicators.
  virtual void show_wait(bool on) = 0;
  virtual void show_file(bool on) = 0;

  // The printer devices, and the trace line printing adds after a message.
  virtual PrinterDevices& printers() = 0;
  virtual void print_trace_line() = 0;
};

}  // namespace korvane
