// Scan codes of the US PC keyboard.
#include "names/pc_keys.h"

namespace korvane {

char letter_of_alt_scan(uint8_t scan_code) {
  for (int row = 0; row < 3; ++row) {
    int i = scan_code - detail::LETTER_ROW_START[row];
    if (i >= 0 && i < static_cast<int>(detail::LETTER_ROWS[row].size())) return detail::LETTER_ROWS[row][i];
  }
  return 0;
}

}  // namespace korvane
