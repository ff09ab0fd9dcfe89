/*
 * Keeps the process alive when a write exceeds the file-size limit.
 */
#include "text/file_size_limit.h"

#include <csignal>

namespace korvane {

void ignore_file_size_signal() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace korvane
