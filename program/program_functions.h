// The calculator functions of keystroke programming: R/S, SST, RTN, END,
// STOP, BREAK, PROMPT, PSE, GTO, LBL, COPY, CLP and the directory
// functions, as rows for the function table.
#pragma once

#include <span>
#include <string_view>

#include "calc/function_table.h"

namespace korvane {

void R_S(Calculator& c);
void SST(Calculator& c);
void RTN(Calculator& c);
void END(Calculator& c);
void STOP(Calculator& c);
void BREAK(Calculator& c);
void PROMPT(Calculator& c);
void PSE(Calculator& c);
void GTO(Calculator& c);
void LBL(Calculator& c);
void COPY(Calculator& c);
void CLP(Calculator& c);

// The rows these handlers belong to (name, handler, prompt, line kind).
std::span<const FunctionEntry> program_function_rows();
// The handler of one of these rows, or nullptr.
Handler find_program_function(std::string_view name);

}  // namespace korvane
