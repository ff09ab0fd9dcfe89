// Writes past a file-size limit (ulimit -f, a disk quota): by default the
// kernel ends the writer with SIGXFSZ in the middle of a write, its state
// unsaved and its terminal left raw. Every program of the system ignores the
// signal, so that such a write fails with EFBIG and takes the path every
// failed write already has; the programs it starts get the default back.
#pragma once

namespace korvane {

void ignore_file_size_signal();

}  // namespace korvane
