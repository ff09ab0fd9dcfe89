// The two faults that unwind to the keyboard loop's recovery point, and the
// request that ends the calculator. Every other failure is a numbered message.
#pragma once

#include <exception>

namespace korvane {

// A result that is not finite: message 29, X becomes 0.
struct FloatingPointFault : std::exception {
  const char* what() const noexcept override { return "floating point fault"; }
};

// Ctrl+C: the current function or program is abandoned.
struct Interrupted : std::exception {
  const char* what() const noexcept override { return "interrupted"; }
};

// The orderly exit has run; the process ends with this status.
struct ExitRequest : std::exception {
  explicit ExitRequest(int s) : status(s) {}
  int status;
  const char* what() const noexcept override { return "exit"; }
};

}  // namespace korvane
