// The Host: the one interface through which calculator code asks for I/O.
// A function family changes the Machine it is handed and asks the Host to
// show, ask, sound, wait or redraw; it never sees the console or the cells.
// The screen layer implements it over the terminal and headless consoles.
#pragma once

#include <cstdint>
#include <ctime>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "machine/prompt_tables.h"
#include "machine/state.h"
#include "names/pc_keys.h"

namespace korvane {

struct PrinterDevices;
class FunctionTable;

// The lists a catalog shows. Their letters are the system menu's catalog
// choices in lower case.
enum class CatalogMode : char {
  ProgramLabels = 'r',  // the labels of the program in memory
  AllLabels = 'p',      // the global labels of all program files, by file
  Functions = 'i',      // the main group of function names
  Interface = 'x',      // the interface group
  MemoryFiles = 'm',
  ConversionTables = 'c',
  UtilityFiles = 'a',  // every file and subdirectory of the utility directory
};

// Where a catalog is shown: on the face, to choose from, or as pages of names
// (the system menu).
enum class CatalogView : char { Chooser = 'c', Pages = 'o' };

// The function-key line at the bottom of the screen.
enum class FunctionKeyLine { Calculator, ProgramEditor, Directories };

// What ended a wait for a key.
enum class WaitEnd : uint8_t { TimedOut, Key, Interrupt, Other };
struct WaitedKey {
  WaitEnd end = WaitEnd::TimedOut;
  PcKey key;  // for Key
};

class Host {
 public:
  virtual ~Host() = default;

  // The functions by name: what XEQ, the runner and the catalogs look up.
  virtual const FunctionTable& functions() const = 0;

  // Messages and questions. confirm_box shows text in a message box until a
  // key dismisses it: true for Y or Enter.
  virtual bool confirm_box(std::string_view text) = 0;
  virtual void show_message_box(std::string_view text, bool on) = 0;
  // Lets the user pick one of entries on the face; -1 when none was picked.
  virtual int face_chooser(const std::vector<std::string>& entries, bool restore) = 0;
  virtual void show_face_list(const std::vector<std::string>& entries) = 0;
  virtual void list_names(const std::vector<std::string>& entries, CatalogMode mode) = 0;

  // Sound, the clock and waits (18.2 ticks a second).
  virtual void tone(int frequency, int ticks) = 0;
  virtual uint32_t ticks() = 0;
  virtual void wait_ticks(int n) = 0;
  virtual std::tm local_time() = 0;

  // The parts of the screen that show the machine, redrawn on request.
  virtual void show_x() = 0;
  virtual void draw_display(std::string_view text) = 0;       // the display line as text
  virtual void draw_entry(std::string_view text) = 0;         // a number being keyed, the cursor after it
  virtual void write_prompt_text(std::string_view text) = 0;  // text over the start of the prompt line
  virtual void show_cursor(bool shown) = 0;
  virtual void mark_key_pressed(int face_key_index) = 0;  // highlighted at the next redraw
  // The program editor's listing on the left side, or that side blanked.
  virtual void draw_program_listing() = 0;
  virtual void blank_left_side(int top, int bottom) = 0;
  // A catalog's arrows box, and the catalog's part of the screen given back.
  virtual void show_arrows_box() = 0;
  virtual void close_catalog_screen() = 0;
  // The whole screen again; its left side (stack, registers, flags) again,
  // as it is, or blanked first.
  virtual void redraw_screen() = 0;
  virtual void redraw_calculator_side() = 0;
  virtual void restore_left_side() = 0;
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
  // A notice on the prompt line, shown at once during a long wait, and the
  // prompt line given back as it was before the notice.
  virtual void show_notice(std::string_view text) = 0;
  virtual void end_notice() = 0;
  // The colour roles of the machine changed: the screen takes its attributes anew.
  virtual void apply_colours() = 0;
  // True while a system menu owns the screen (the machine's parts are not shown).
  virtual bool menu_shown() const = 0;
  // The Wait and File indicators.
  virtual void show_wait(bool on) = 0;
  virtual void show_file(bool on) = 0;

  // The keyboard: the next key as the calculator's one-byte code, and the
  // lock byte (Num, Caps, Scroll Lock), answering the byte it replaced.
  virtual uint8_t read_key() = 0;
  // A key waited for on the clock (timeout_ticks, negative for ever), or
  // looked for without waiting: what ended the wait, and the PC key.
  virtual WaitedKey wait_key(int timeout_ticks) = 0;
  virtual WaitedKey poll_key() = 0;
  // True, once, when Ctrl+C has arrived (the keys before it stay queued).
  virtual bool interrupt_pending() = 0;
  // Between the turns of a long wait: Ctrl+C abandons what is running (the
  // Interrupted fault), and the time limit of a headless run ends it.
  virtual void check_interrupt() = 0;
  virtual uint8_t set_lock_byte(uint8_t value) = 0;

  // The argument prompts of the keyboard loop: each asks on the prompt line
  // and fills the machine's argument fields; false when it was abandoned.
  virtual bool ask_argument(std::span<const PromptRecord> table, uint8_t key) = 0;
  virtual bool ask_register_argument(const PromptRecord& record) = 0;
  virtual bool ask_label_argument(const PromptRecord& record) = 0;
  virtual bool ask_face_key_argument(uint8_t typed, bool shifted) = 0;
  virtual bool ask_alpha_register_argument(char letter) = 0;
  virtual bool ask_by_name_argument(uint8_t prompt_code) = 0;

  // Runs an outside program with the terminal handed over, then draws the
  // face again; with pause, waits for the backslash key after it. False when
  // it could not be started.
  virtual bool run_outside_program(const std::string& path, const std::vector<std::string>& args, bool pause) = 0;

  // OFF: the orderly exit (AUTOEND, the save question), which ends the run.
  virtual void exit_calculator() = 0;

  // The printer test of the printing functions: a print file, or a printer
  // that answers, with printing on (flag 55 follows the answer).
  virtual bool printer_ready() = 0;

  // The printer devices, and the trace line printing adds after a message.
  virtual PrinterDevices& printers() = 0;
  virtual void print_trace_line() = 0;
};

}  // namespace korvane
