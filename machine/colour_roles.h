// The sixteen colour roles every screen write takes its attribute from, their
// defaults and the stored role values (monochrome and colour, one byte each).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace korvane {

enum class Role : uint8_t {
  Background,
  CalculatorBorder,
  CalculatorCharacters,
  CalculatorKeys,
  CalculatorKeyPressed,
  FlagOn,
  FlagOff,
  OtherBorders,
  OtherBorderCharacters,
  Annunciators,
  StackRegisters,
  Messages,
  Errors,
  FunctionKeys,
  HighattrBackground,
  HighattrForeground
};
constexpr int ROLE_COUNT = 16;

struct RoleDefault {
  std::string_view menu_text;
  std::string_view screen_label;
  uint8_t mono;
  uint8_t colour;
};

// In menu order (letters A to P).
constexpr std::array<RoleDefault, ROLE_COUNT> ROLE_DEFAULTS = {{
    {"Background", "Background:", 0x00, 0x00},
    {"Calculator Border", "Calculator Border:", 0x07, 0x0B},
    {"Calculator Characters", "Calculator Char:", 0x70, 0x4E},
    {"Calculator Keys", "Calculator Keys:", 0x0F, 0x02},
    {"Calculator Key Pressed", "Calculator Key Hit:", 0x70, 0x4E},
    {"Flag ON", "Flag ON:", 0x0F, 0x0C},
    {"Flag OFF", "Flag OFF:", 0x07, 0x0F},
    {"Other Borders", "Other Borders:", 0x07, 0x0F},
    {"Other Border Characters", "Other Border Chars:", 0x0F, 0x0A},
    {"Annunciators", "Annunciators:", 0x70, 0x05},
    {"Stack/Registers", "Stack/Register Data:", 0x07, 0x0E},
    {"Messages", "Messages:", 0x0F, 0x0F},
    {"Errors", "Errors:", 0x0F, 0x04},
    {"Function Keys", "Function Keys:", 0x0F, 0x0C},
    {"Highattr Background", "Highattr Background:", 0x00, 0x04},
    {"Highattr Foreground", "Highattr Foreground:", 0x70, 0x0E},
}};

// The stored role values: for role k, first the monochrome byte, then the colour byte.
using RoleValues = std::array<uint8_t, 2 * ROLE_COUNT>;
RoleValues default_role_values();

}  // namespace korvane
