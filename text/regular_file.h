// Opening a file to read it. What the calculator finds by itself (catalogs,
// tables, memory files) must be a regular file, opened without ever blocking:
// a FIFO named like a program file would hold open() until a writer came, a
// device can be endless. What the user names on the command line may also be
// a pipe or a device, read as a stream. Every file the calculator and its
// tools read by name is opened here.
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

// Opens a file named on the command line read-only: a regular file, or a
// pipe or character device read as a stream (the open of a named FIFO waits
// for its writer, as for any Unix filter). A directory or anything else is
// refused; -1 with errno set (EISDIR, EINVAL).
int open_named_input_fd(const std::string& path);
// The same as a stdio stream in binary mode; nullptr when refused.
std::FILE* open_named_input_file(const std::string& path);

// Opens a regular file or a pipe read-only and leaves it non-blocking, for a
// reader that waits for its data itself (with a time limit); the open of a
// FIFO does not wait for its writer. A directory, a device or anything else
// is refused; -1 with errno set (EISDIR, EINVAL).
int open_nonblocking_input_fd(const std::string& path);

}  // namespace korvane
