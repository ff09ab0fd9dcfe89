// Program entry mode (PRGM): F7 in and out, the "EDIT __" question for the
// program to edit, and the new program of a label and END.
#pragma once

namespace korvane {

class Host;
struct Machine;

// F7: leaves PRGM mode, or switches the number base to 10 and enters it.
void program_mode_key(Machine& c, Host& host);

}  // namespace korvane
