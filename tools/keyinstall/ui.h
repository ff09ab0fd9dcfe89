// What keyinstall's screens work with: the console and the attributes, one
// set for colour displays and one for monochrome ones.
#pragma once

#include <cstdint>

#include "console/console.h"

namespace korvane::keyinstall {

struct Palette {
  uint8_t normal;
  uint8_t title;
  uint8_t changed;
  uint8_t prompt;
  uint8_t conflict;
};

constexpr Palette COLOUR_PALETTE{7, 14, 15, 30, 79};
constexpr Palette MONOCHROME_PALETTE{7, 15, 15, 112, 112};

struct Ui {
  Console& console;
  Palette palette;
  // The console changes the lock byte without an event (the terminal's F12),
  // so a key entry field looks at it a few times a second while it waits.
  bool watch_lock = false;

  Ui(Console& on, bool watch)
      : console(on), palette(on.has_colour() ? COLOUR_PALETTE : MONOCHROME_PALETTE), watch_lock(watch) {}
  TextScreen& screen() const { return console.screen(); }
};

}  // namespace korvane::keyinstall
