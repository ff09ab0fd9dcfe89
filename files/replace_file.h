// The calculator's whole-file rewrites are the system's one crash-safe
// rewrite, which the tools share from the text library.
#pragma once

#include "text/replace_file.h"
