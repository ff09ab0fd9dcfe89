// The summation statistics: SIGMA+, SIGMA-, CLSIGMA, SIGMAREG, MEAN and SDEV.
#pragma once

namespace korvane {

class Calculator;

void SIGMA_PLUS(Calculator& c);
void SIGMA_MINUS(Calculator& c);
void CL_SIGMA(Calculator& c);
void SIGMA_REG(Calculator& c);
void MEAN(Calculator& c);
void SDEV(Calculator& c);

}  // namespace korvane
