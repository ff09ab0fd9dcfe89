// The calculator functions of keystroke programming: R/S, SST, RTN, END,
// STOP, BREAK, PROMPT, PSE, GTO, LBL, COPY, CLP and the directory
// functions. Their rows are in the function table.
#pragma once

#include <span>
#include <string_view>

#include "machine/function_table.h"

namespace korvane {

void R_S(Machine& c, Host& host);
void SST(Machine& c, Host& host);
void END(Machine& c, Host& host);
void STOP(Machine& c, Host& host);
void PROMPT(Machine& c, Host& host);
void GTO(Machine& c, Host& host);
void COPY(Machine& c, Host& host);

}  // namespace korvane
