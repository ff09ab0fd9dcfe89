// Opening a file to read it, without ever blocking on what is not a file: a
// FIFO named like a program file would hold open() until a writer came, a
// device can be endless. Every file the calculator and its tools read by name
// is opened here.
#pragma once

#include <cstdio>
#include <string>

namespace korvane {

// Opens path read-only when it is a regular file: the open does not wait (it
// is non-blocking until the type is known), a FIFO, device or directory is
// closed again unread. -1 with errno set (EINVAL for what is not a file).
int open_regular_fd(const std::string& path);
// The same as a stdio stream in binary mode; nullptr when refused.
std::FILE* open_regular_file(const std::string& path);

}  // namespace korvane
