// The whole lineforge program, callable in-process: arguments in, streams out, exit status back.
#pragma once

#include <cstdio>
#include <span>
#include <string>
#include <string_view>

namespace lineforge {

// Runs lineforge: the program file goes to `out` with the usage and error texts; the
// banner, the progress line and warnings go to `err`. Returns the exit status: 0 after a
// translation (and after --help or --version), 1 on failure.
int run_lineforge(std::string_view program_name, std::span<const std::string> arguments, std::FILE* out,
                  std::FILE* err);

}  // namespace lineforge
