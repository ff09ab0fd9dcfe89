// The conditional functions (comparisons, flag tests, ISG, DSE) and SF, CF.
#pragma once

namespace korvane {

class Calculator;

// The answer of every test: true carries on, false skips the next line; from
// the keyboard the answer is a message.
void test_result(Calculator& c, bool condition);
// The following program line becomes current; from the keyboard with message 10.
void skip_next_line(Calculator& c);

void X_EQ_Y(Calculator& c);
void X_NE_Y(Calculator& c);
void X_LT_Y(Calculator& c);
void X_LE_Y(Calculator& c);
void X_GT_Y(Calculator& c);
void X_EQ_0(Calculator& c);
void X_NE_0(Calculator& c);
void X_LT_0(Calculator& c);
void X_LE_0(Calculator& c);
void X_GT_0(Calculator& c);
void FS(Calculator& c);   // FS?
void FC(Calculator& c);   // FC?
void FS_C(Calculator& c); // FS?C
void FC_C(Calculator& c); // FC?C
void SF(Calculator& c);
void CF(Calculator& c);
void ISG(Calculator& c);
void DSE(Calculator& c);

}  // namespace korvane
