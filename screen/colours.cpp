// Colour roles to screen attributes.
#include "screen/colours.h"

namespace korvane {

// Each role has two entries in values, monochrome then colour, so role k is read at 2 * k +
// column.
ScreenColours apply_colours(const RoleValues& values, bool colour_column, bool fixed_mono) {
  ScreenColours c;
  if (fixed_mono) {
    // The fixed monochrome set of the /B switch, in role order.
    constexpr std::array<uint8_t, ROLE_COUNT> fixed = {0x00, 0x07, 0x70, 0x0F, 0x70, 0x0F, 0x07, 0x07,
                                                       0x0F, 0x70, 0x07, 0x0F, 0x0F, 0x0F, 0x00, 0x70};
    c.role = fixed;
    c.highattr = 0x70;
    c.default_colour = 0x0F;
    return c;
  }
  int column = colour_column ? 1 : 0;
  auto value = [&](Role r) { return values[2 * static_cast<int>(r) + column]; };
  uint8_t background = static_cast<uint8_t>(value(Role::Background) * 16);
  // The background fills the high four bits under each role's foreground: background 1 and
  // foreground 14 give 0x1E.
  for (int k = 0; k < ROLE_COUNT; ++k) c.role[k] = static_cast<uint8_t>(values[2 * k + column] | background);
  // The loop also merged Background with itself, turning 1 into 0x11; this puts back the plain
  // 0x10.
  c.role[static_cast<int>(Role::Background)] = background;
  c.highattr = static_cast<uint8_t>(value(Role::HighattrBackground) * 16 + value(Role::HighattrForeground));
  c.default_colour = c[Role::CalculatorKeys];
  return c;
}

}  // namespace korvane
