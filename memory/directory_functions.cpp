// DIRCNV, DIRPGM, DIRMEM, DIRPRT and DIRUTL: ALPHA becomes the directory;
// a new program directory rebuilds the label catalog.
#include "memory/directory_functions.h"

#include <span>
#include <string>

#include "app/calculator.h"
#include "machine/function_binding.h"
#include "storage/directories.h"
#include "storage/label_catalog.h"

namespace korvane {
namespace {

void set_from_alpha(Calculator& c, std::string& directory) {
  directory = with_trailing_slash(c.st.alpha);
  c.st.stack_lift = true;
}

}  // namespace

void DIRCNV(Calculator& c) { set_from_alpha(c, c.dirs.conversion); }
void DIRPGM(Calculator& c) {
  set_from_alpha(c, c.dirs.program);
  build_label_catalog(c);
}
void DIRMEM(Calculator& c) { set_from_alpha(c, c.dirs.memory); }
void DIRPRT(Calculator& c) { set_from_alpha(c, c.dirs.print); }
void DIRUTL(Calculator& c) { set_from_alpha(c, c.dirs.utility); }

namespace {

// This family's rows of the function table.
constexpr FunctionBinding ROWS[] = {
    {"DIRCNV", DIRCNV}, {"DIRUTL", DIRUTL}, {"DIRMEM", DIRMEM}, {"DIRPGM", DIRPGM},
    {"DIRPRT", DIRPRT},
};

}  // namespace

std::span<const FunctionBinding> directory_functions() { return ROWS; }

}  // namespace korvane
