// Extended key names and the readable form of key sequences.
#include "tools/keyinstall/key_text.h"

#include <cstdint>

#include "tools/keyinstall/control_keys.h"

namespace korvane::keyinstall {
namespace {

// Spells out the bytes of a stored key sequence as text for the screen. A sparse list of scan
// codes and names is spread at compile time over a 256-entry table, so a lookup is a plain index
// by scan code. key_text walks the sequence once: a 0 announces an extended key and makes it take
// the next byte as an index into that table, while other bytes are spelled by their own value.
struct NamedScan {
  uint8_t scan;
  std::string_view name;
};

constexpr NamedScan NAMED_SCANS[] = {
    {1, "AltEsc"},     {3, "Ctrl@"},     {14, "AltBks"},   {15, "ShiftTab"}, {16, "AltQ"},      {17, "AltW"},
    {18, "AltE"},      {19, "AltR"},     {20, "AltT"},     {21, "AltY"},     {22, "AltU"},      {23, "AltI"},
    {24, "AltO"},      {25, "AltP"},     {26, "Alt["},     {28, "AltEnter"}, {30, "AltA"},      {31, "AltS"},
    {32, "AltD"},      {33, "AltF"},     {34, "AltG"},     {35, "AltH"},     {36, "AltJ"},      {37, "AltK"},
    {38, "AltL"},      {39, "Alt;"},     {40, "Alt'"},     {41, "Alt`"},     {44, "AltZ"},      {45, "AltX"},
    {46, "AltC"},      {47, "AltV"},     {48, "AltB"},     {49, "AltN"},     {50, "AltM"},      {51, "Alt,"},
    {52, "Alt."},      {59, "F1"},       {60, "F2"},       {61, "F3"},       {62, "F4"},        {63, "F5"},
    {64, "F6"},        {65, "F7"},       {66, "F8"},       {67, "F9"},       {68, "F10"},       {71, "Home"},
    {72, "Up"},        {73, "PgUp"},     {74, "AltMin"},   {75, "Lft"},      {76, "Ctr"},       {77, "Rgt"},
    {78, "AltPls"},    {79, "End"},      {80, "Dn"},       {81, "PgDn"},     {82, "Ins"},       {83, "Del"},
    {84, "ShiftF1"},   {85, "ShiftF2"},  {86, "ShiftF3"},  {87, "ShiftF4"},  {88, "ShiftF5"},   {89, "ShiftF6"},
    {90, "ShiftF7"},   {91, "ShiftF8"},  {92, "ShiftF9"},  {93, "ShiftF10"}, {94, "CtrlF1"},    {95, "CtrlF2"},
    {96, "CtrlF3"},    {97, "CtrlF4"},   {98, "CtrlF5"},   {99, "CtrlF6"},   {100, "CtrlF7"},   {101, "CtrlF8"},
    {102, "CtrlF9"},   {103, "CtrlF10"}, {104, "AltF1"},   {105, "AltF2"},   {106, "AltF3"},    {107, "AltF4"},
    {108, "AltF5"},    {109, "AltF6"},   {110, "AltF7"},   {111, "AltF8"},   {112, "AltF9"},    {113, "AltF10"},
    {114, "CtrlPrt"},  {115, "CtrlLft"}, {116, "CtrlRgt"}, {117, "CtrlEnd"}, {118, "CtrlPgDn"}, {119, "CtrlHome"},
    {120, "Alt1"},     {121, "Alt2"},    {122, "Alt3"},    {123, "Alt4"},    {124, "Alt5"},     {125, "Alt6"},
    {126, "Alt7"},     {127, "Alt8"},    {128, "Alt9"},    {129, "Alt0"},    {130, "Alt-"},     {131, "Alt="},
    {132, "CtrlPgUp"}, {141, "CtrlUp"},  {142, "CtrlMin"}, {143, "CtrlCtr"}, {144, "CtrlPls"},  {145, "CtrlDn"},
    {146, "CtrlIns"},  {147, "CtrlDel"}, {148, "CtrlTab"}, {151, "AltHome"}, {152, "AltUp"},    {153, "AltPgUp"},
    {155, "AltLft"},   {156, "AltCtr"},  {157, "AltRgt"},  {159, "AltEnd"},  {160, "AltDn"},    {161, "AltPgDn"},
    {162, "AltIns"},   {163, "AltDel"},  {165, "AltTab"},  {177, "Ctrl="},   {178, "Ctrl'"},    {179, "Ctrl`"},
    {180, "Ctrl,"},    {181, "Ctrl/"},   {184, "Ctrl0"},   {185, "Ctrl1"},   {186, "Ctrl;"},    {187, "Ctrl3"},
    {188, "Ctrl4"},    {189, "Ctrl5"},   {190, "Ctrl."},   {191, "Ctrl7"},   {192, "Ctrl8"},    {193, "Ctrl9"},
};

}  // namespace

// The header's extern declaration gives this table external linkage; constexpr alone would keep it
// local to this source file.
constexpr std::array<std::string_view, 256> KEY_NAMES = [] {
  std::array<std::string_view, 256> names{};
  // The fill has to come before the loop, or it would wipe out the names. A uint8_t scan code
  // cannot index past the 256 entries.
  names.fill("?");
  for (const NamedScan& named : NAMED_SCANS) names[named.scan] = named.name;
  return names;
}();

// The bytes 0 59 11 65 give "<F1><CtrlK>A", and an empty sequence gives an empty string.
std::string key_text(const KeySequence& sequence) {
  std::string text;
  for (size_t i = 0; i < sequence.size(); ++i) {
    uint8_t byte = sequence[i];
    if (byte == 0) {
      if (i + 1 < sequence.size()) {
        text += '<';
        // The increment uses up the scan code too. Without it, 0 59 would show as "<F1>;" because
        // 59 is also the character ';'.
        text += KEY_NAMES[sequence[++i]];
        text += '>';
      } else {
        // A 0 in last place has no scan code after it, so there is nothing to look up.
        text += "<Null>";
      }
    } else if (byte == control_key::ESCAPE) {
      text += "<Esc>";
    } else if (byte == control_key::DELETE) {
      text += "<CtrlBks>";
    } else if (byte < 32) {
      // Adding 64 turns a control code into its letter: 11 becomes 75, 'K'. Escape is below 32 as
      // well, so its own test must stay ahead of this one.
      text += "<Ctrl";
      text += static_cast<char>(byte + 64);
      text += '>';
    } else {
      text += static_cast<char>(byte);
    }
  }
  return text;
}

}  // namespace korvane::keyinstall
