// DIRCNV, DIRPGM, DIRMEM, DIRPRT and DIRUTL: ALPHA becomes the directory;
// a new program directory rebuilds the label catalog.
#include "memory/directory_functions.h"

#include <span>
#include <string>

#include "machine/function_binding.h"
#include "machine/host.h"
#include "machine/machine.h"
#include "machine/messages.h"
#include "machine/stack.h"
#include "storage/directories.h"
#include "storage/label_catalog.h"

namespace korvane {
namespace {

void set_from_alpha(Machine& c, Host&, std::string& directory) {
  directory = with_trailing_slash(c.st.alpha);
  c.st.stack_lift = true;
}

}  // namespace

void DIRCNV(Machine& c, Host& host) { set_from_alpha(c, host, c.dirs.edit().conversion); }
void DIRPGM(Machine& c, Host& host) {
  set_from_alpha(c, host, c.dirs.edit().program);
  build_label_catalog(c, host);
}
void DIRMEM(Machine& c, Host& host) { set_from_alpha(c, host, c.dirs.edit().memory); }
void DIRPRT(Machine& c, Host& host) { set_from_alpha(c, host, c.dirs.edit().print); }
void DIRUTL(Machine& c, Host& host) { set_from_alpha(c, host, c.dirs.edit().utility); }

namespace {

// This family's rows of the function table.
constexpr FunctionBinding ROWS[] = {
    {"DIRCNV", DIRCNV}, {"DIRUTL", DIRUTL}, {"DIRMEM", DIRMEM}, {"DIRPGM", DIRPGM}, {"DIRPRT", DIRPRT},
};

}  // namespace

std::span<const FunctionBinding> directory_functions() { return ROWS; }

}  // namespace korvane
