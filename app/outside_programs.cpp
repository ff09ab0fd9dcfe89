// An outside program run with the terminal handed over to it.
#include <string>
#include <string_view>
#include <vector>

#include "app/calculator.h"
#include "app/keyboard.h"
#include "app/redraw.h"
#include "machine/faults.h"
#include "storage/outside_programs.h"

namespace korvane {
namespace {

constexpr std::string_view CONTINUE_NOTICE = "Press the <\\> key to continue";
constexpr int NOTICE_ROW = 24, NOTICE_COL = 25;

// The notice on the calculator's own screen (a console with no terminal to
// hand over), until the backslash key.
void pause_on_screen(Calculator& c) {
  c.screen.write_text(NOTICE_ROW, NOTICE_COL, CONTINUE_NOTICE);
  for (;;) {
    auto e = c.console.wait_event();
    if (!e || e->kind == InputEvent::Kind::Click) continue;
    if (e->kind == InputEvent::Kind::Interrupt || e->key.ch == 0x03) throw Interrupted();
    if (e->key.scan == scan::BACKSLASH) return;
  }
}

// Clears the screen in the Background colour.
void clear_to_background(Calculator& c) {
  c.screen.clear_screen();
  for (int row = 0; row < TextScreen::ROWS; ++row)
    c.screen.fill_attr(row, 0, TextScreen::COLS, c.colours[Role::Background]);
}

// Around an outside program: the lock byte of the start given back and the
// screen cleared; afterwards (however the run ends) the screen cleared, Num
// Lock on again and the face redrawn.
class HandOver {
 public:
  explicit HandOver(Calculator& c) : c_(c) {
    set_lock_byte(c_, c_.saved_lock_byte);
    clear_to_background(c_);
  }
  HandOver(const HandOver&) = delete;
  HandOver& operator=(const HandOver&) = delete;
  ~HandOver() {
    clear_to_background(c_);
    set_lock_byte(c_, LOCK_NUM);
    redraw_screen(c_);
  }

 private:
  Calculator& c_;
};

}  // namespace

bool Calculator::run_outside_program(const std::string& path, const std::vector<std::string>& args, bool pause) {
  HandOver hand_over(*this);
  console.suspend();
  SpawnResult result = spawn_and_wait(path, args, console.deadline());
  if (result == SpawnResult::TimedOut) {
    console.resume();
    throw ScriptTimedOut();
  }
  bool started = result == SpawnResult::Ended;
  bool paused = started && pause && console.pause_after_child(CONTINUE_NOTICE, '\\');
  console.resume();
  if (started && pause && !paused) pause_on_screen(*this);
  return started;
}

}  // namespace korvane
