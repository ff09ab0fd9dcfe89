// The face key table.
#include "machine/face_keys.h"

namespace korvane {

// Names use byte 0xE4 for Sigma and 0x18 for the up arrow.
const std::array<FaceKeyRecord, FACE_KEY_COUNT> FACE_KEYS = {{
    {11, 'a', 'a', "\xE4+", 'n', 'S', "\xE4-", 'n', 'S', 'A', "a", 'n', 6, 51, 3},
    {12, 'b', 'b', "1/X", 'n', 'S', "Y\x18X", 'n', 'S', 'B', "b", 'n', 6, 57, 3},
    {13, 'c', 'c', "SQRT", 'n', 'S',
     "X\x18"
     "2",
     'n', 'S', 'C', "c", 'n', 6, 63, 3},
    {14, 'd', 'd', "LOG", 'n', 'S', "10\x18X", 'n', 'S', 'D', "d", 'n', 6, 69, 3},
    {15, 'e', 'e', "LN", 'n', 'S', "E\x18X", 'n', 'S', 'E', "e", 'n', 6, 75, 3},
    {21, 'f', 'f', "X<>Y", 'n', 'S', "CL\xE4", 'n', 'S', 'F', "\xE4", 'n', 8, 51, 3},
    {22, 'g', 'g', "RDN", 'n', 'S', "%", 'n', 'S', 'G', "%", 'n', 8, 57, 3},
    {23, 'h', 'h', "SIN", 'n', 'S', "ASIN", 'n', 'S', 'H', "#", 'n', 8, 63, 3},
    {24, 'i', 'i', "COS", 'n', 'S', "ACOS", 'n', 'S', 'I', "<", 'n', 8, 69, 3},
    {25, 'j', 'j', "TAN", 'n', 'S', "ATAN", 'n', 'S', 'J', ">", 'n', 8, 75, 3},
    {32, 'k', 'k', "XEQ", 'y', 'X', "ASN", 'y', ' ', 'K', "APPEND", 'y', 10, 57, 3},
    {33, 'l', 'l', "STO", 'y', 'T', "LBL", 'y', 'L', 'L', "ASTO", 'y', 10, 63, 3},
    {34, 'm', 'm', "RCL", 'y', 'T', "GTO", 'y', 'G', 'M', "ARCL", 'y', 10, 69, 3},
    {35, ';', ';', "SST", 'n', ' ', "~", 'n', ' ', ' ', "BST", 'y', 10, 75, 3},
    {41, 0x0D, 'n', "ENTER\x18", 'n', 'S', "CAT", 'y', ' ', 'N', "\x18", 'n', 12, 52, 7},
    {42, 'o', 'o', "CHS", 'n', 'S', "ISG", 'y', 'T', 'O', "\x7F", 'n', 12, 63, 3},
    {43, 'p', 'p', "EEX", 'n', ' ', "RTN", 'n', 'S', 'P', "$", 'n', 12, 69, 3},
    {44, 0x08, 0x08, "\x17", 'n', ' ', "CLX", 'n', 'S', 0x17, "CLA", 'y', 12, 75, 3},
    {51, 'q', '-', "-", 'n', 'S', "X=Y?", 'n', 'S', 'Q', "-", 'n', 14, 51, 5},
    {52, '7', 'r', "7", 'n', ' ', "SF", 'y', 'T', 'R', "7", 'n', 14, 59, 3},
    {53, '8', 's', "8", 'n', ' ', "CF", 'y', 'T', 'S', "8", 'n', 14, 66, 3},
    {54, '9', 't', "9", 'n', ' ', "FS?", 'y', 'T', 'T', "9", 'n', 14, 74, 3},
    {61, 'u', '+', "+", 'n', 'S', "X<=Y?", 'n', 'S', 'U', "+", 'n', 16, 51, 5},
    {62, '4', 'v', "4", 'n', ' ', "BEEP", 'n', 'S', 'V', "4", 'n', 16, 59, 3},
    {63, '5', 'w', "5", 'n', ' ', "P-R", 'n', 'S', 'W', "5", 'n', 16, 66, 3},
    {64, '6', 'x', "6", 'n', ' ', "R-P", 'n', 'S', 'X', "6", 'n', 16, 74, 3},
    {71, 'y', '*', "*", 'n', 'S', "X>Y?", 'n', 'S', 'Y', "*", 'n', 18, 51, 5},
    {72, '1', 'z', "1", 'n', ' ', "FIX", 'y', 'T', 'Z', "1", 'n', 18, 59, 3},
    {73, '2', '=', "2", 'n', ' ', "SCI", 'y', 'T', '=', "2", 'n', 18, 66, 3},
    {74, '3', '?', "3", 'n', ' ', "ENG", 'y', 'T', '?', "3", 'n', 18, 74, 3},
    {81, ':', '/', "/", 'n', 'S', "X=0?", 'n', 'S', ':', "/", 'n', 20, 51, 5},
    {82, '0', ' ', "0", 'n', ' ', "PI", 'n', 'S', ' ', "0", 'n', 20, 59, 3},
    {83, ',', ',', ".", 'n', ' ', "LASTX", 'n', 'S', ',', ".", 'n', 20, 66, 3},
    {84, '\\', '\\', "R/S", 'n', ' ', "VIEW", 'y', 'T', '$', "AVIEW", 'y', 20, 73, 5},
}};

// Works in two steps: the R/S record is tested against rs_key and its own pc_key2, then the other
// records are scanned in face order. The result is an index into FACE_KEYS, not the row and column
// code: '7' gives 19, whose code is 52. ch is compared as it stands, so an upper-case 'Q' finds
// nothing unless rs_key is 'Q'.
int find_face_key(uint8_t ch, uint8_t rs_key) {
  // The R/S key is looked at first: its first PC key is the configured
  // character, which may also belong to another key (/S65 makes 'A' the R/S
  // key). Keys arrive with letters in lower case.
  const FaceKeyRecord& rs = FACE_KEYS[RS_KEY_INDEX];
  // rs_key is compared both as given and folded, because a configured 'A' arrives from the
  // keyboard as 'a'. With rs_key 'A', 'a' returns 33 here and no longer reaches record 0, whose
  // two characters are both 'a'. The backslash in pc_key2 presses R/S whatever rs_key is.
  if (ch == rs_key || ch == fold_letter(rs_key) || ch == rs.pc_key2) return RS_KEY_INDEX;
  for (int i = 0; i < FACE_KEY_COUNT; ++i) {
    const FaceKeyRecord& k = FACE_KEYS[i];
    // rs_key stands in for the R/S record's pc_key1, so the scan passes that record over. No
    // character belongs to two of the other records, so their order does not affect the result; a
    // new row that repeated a character would lose to the earlier one.
    if (i != RS_KEY_INDEX && (ch == k.pc_key1 || ch == k.pc_key2)) return i;
  }
  // The same value as SHIFT_KEY_INDEX, so test for it before indexing FACE_KEYS.
  return -1;
}

}  // namespace korvane
