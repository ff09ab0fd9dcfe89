// The sixteen colour roles every screen write takes its attribute from, their
// defaults, and how the stored role values become screen attributes.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "machine/colour_roles.h"

namespace korvane {

// The attributes the screen uses, derived from the role values.
struct ScreenColours {
  std::array<uint8_t, ROLE_COUNT> role{};
  uint8_t highattr = 0x70;
  uint8_t default_colour = 0x0F;  // the Calculator Keys attribute

  uint8_t operator[](Role r) const { return role[static_cast<int>(r)]; }
};

// colour_column: the display has colours; fixed_mono: the /B set is used
// whatever the roles say.
ScreenColours apply_colours(const RoleValues& values, bool colour_column, bool fixed_mono);

}  // namespace korvane
