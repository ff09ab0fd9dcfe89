// Code page 437, the character set of every screen cell, file and printer text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace korvane {

// The Unicode code point of a code page 437 byte, with 0x00-0x1F shown as their
// PC glyphs (0x00 as a blank) and 0x7F as the house glyph.
char32_t cp437_to_unicode(uint8_t byte);

// Appends the UTF-8 form of a code point.
void append_utf8(std::string& out, char32_t cp);

// Code page 437 text to UTF-8.
std::string cp437_to_utf8(std::string_view text);

// UTF-8 text to code page 437; characters without a byte become '?'.
std::string utf8_to_cp437(std::string_view text);

// An ASCII stand-in for a byte, for terminals without Unicode.
char cp437_ascii_fallback(uint8_t byte);

}  // namespace korvane
