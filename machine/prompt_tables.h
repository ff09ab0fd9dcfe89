// The three argument prompt tables: the CALC face keys, the shifted face keys,
// and the functions called by name (and the shifted ALPHA keys).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace korvane {

enum class PromptKind : uint8_t { Register, Label };

struct PromptRecord {
  uint8_t key;     // the PC character or the prompt code it is found by
  uint8_t digits;  // digits asked: 1 or 2
  PromptKind kind;
  std::string_view text;  // each '_' a digit place (code page 437)
};

inline constexpr std::array<PromptRecord, 3> CALC_PROMPTS = {{
    {'k', 2, PromptKind::Label, "XEQ __"},
    {'l', 2, PromptKind::Register, "STO __"},
    {'m', 2, PromptKind::Register, "RCL __"},
}};

inline constexpr std::array<PromptRecord, 12> SHIFTED_PROMPTS = {{
    {'k', 2, PromptKind::Label, "ASN __"},
    {'l', 2, PromptKind::Label, "LBL __"},
    {'n', 1, PromptKind::Register, "CATALOG _"},
    {'r', 2, PromptKind::Register, "SF __"},
    {'s', 2, PromptKind::Register, "CF __"},
    {'t', 2, PromptKind::Register, "FS? __"},
    {'z', 2, PromptKind::Register, "FIX __"},
    {'=', 2, PromptKind::Register, "SCI __"},
    {'?', 2, PromptKind::Register, "ENG __"},
    {'\\', 2, PromptKind::Register, "VIEW __"},
    {'o', 2, PromptKind::Register, "ISG __"},
    {'m', 2, PromptKind::Label, "GTO __"},
}};

// Keys 1 to 16 are the prompt codes of the function table; '3' is LPT#'s.
inline constexpr std::array<PromptRecord, 19> BY_NAME_PROMPTS = {{
    {'l', 2, PromptKind::Register, "ASTO __"},  {'m', 2, PromptKind::Register, "ARCL __"},
    {1, 2, PromptKind::Register, "DSE __"},     {2, 2, PromptKind::Register, "FC? __"},
    {3, 2, PromptKind::Register, "FC?C __"},    {4, 2, PromptKind::Register, "FS?C __"},
    {5, 1, PromptKind::Register, "TONE _"},     {6, 2, PromptKind::Register, "X<> __"},
    {7, 2, PromptKind::Register, "\xE4REG __"}, {8, 1, PromptKind::Register, "<< _"},
    {9, 1, PromptKind::Register, ">> _"},       {10, 2, PromptKind::Label, "COPY __"},
    {11, 2, PromptKind::Register, "ST+ __"},    {12, 2, PromptKind::Register, "ST- __"},
    {13, 2, PromptKind::Register, "ST* __"},    {14, 2, PromptKind::Register, "ST/ __"},
    {15, 2, PromptKind::Label, "PRP __"},       {16, 2, PromptKind::Label, "EDIT __"},
    {'3', 1, PromptKind::Register, "LPT# _"},
}};

}  // namespace korvane
