// The calculator functions of keystroke programming: R/S, SST, RTN, END,
// STOP, BREAK, PROMPT, PSE, GTO, LBL, COPY, CLP and the directory
// functions. Their rows are in the function table.
#pragma once

#include <span>
#include <string_view>

#include "app/function_table.h"

namespace korvane {

void R_S(Calculator& c);
void SST(Calculator& c);
void END(Calculator& c);
void STOP(Calculator& c);
void PROMPT(Calculator& c);
void GTO(Calculator& c);
void COPY(Calculator& c);

}  // namespace korvane
