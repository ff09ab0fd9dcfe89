// EXEC and ZENTO: the two functions that start outside programs, with the
// terminal handed over to them by the host.
#include <unistd.h>

#include <filesystem>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "machine/function_binding.h"
#include "machine/host.h"
#include "machine/machine.h"
#include "machine/messages.h"
#include "printing/printer.h"
#include "storage/outside_programs.h"

namespace korvane {
namespace {

constexpr std::string_view EDITOR_NAME = "zento.exe";

std::string working_directory() {
  std::error_code ec;
  std::string dir = std::filesystem::current_path(ec).string();
  return ec ? std::string() : dir;
}

// ALPHA is a command line for /bin/sh, run in the utility directory; running
// it is the job, so ALPHA reaches the shell as it is.
void EXEC(Machine& c, Host& host) {
  c.st.stack_lift = true;
  std::string command = c.st.alpha;
  close_print_file(c, host);  // print-to-file ends before the command runs
  std::string return_dir = working_directory();
  // A command meant for the utility directory never runs anywhere else.
  if (c.dirs->utility.empty() || chdir(c.dirs->utility.c_str()) != 0) return show_message(c, host, MSG_NONEXISTENT);
  bool started;
  {
    // Back to the working directory once the face is drawn again, however
    // the command ends; a directory gone by then leaves it where it is.
    struct ReturnTo {
      std::string dir;
      ~ReturnTo() {
        if (!dir.empty() && chdir(dir.c_str()) != 0) return;
      }
    } back{return_dir};
    started = host.run_outside_program("/bin/sh", {"sh", "-c", command}, true);
  }
  if (!started) show_message(c, host, MSG_NONEXISTENT);
}

// The editor zento.exe with the words of ALPHA as its arguments, started
// without a shell: no character of ALPHA is interpreted.
void ZENTO(Machine& c, Host& host) {
  c.st.stack_lift = true;
  if (c.st.alpha.empty()) return show_message(c, host, MSG_WRONG_PARAMETERS);
  std::string editor = find_program(EDITOR_NAME);
  bool started = false;
  if (!editor.empty()) {
    std::vector<std::string> args = split_words(c.st.alpha);
    args.insert(args.begin(), std::string(EDITOR_NAME));
    // The print file is closed while the editor runs (it may open it) and
    // taken up again afterwards in the same print mode.
    suspend_print_file(c, host);
    started = host.run_outside_program(editor, args, false);
    resume_print_file(c, host);
  }
  if (!started) show_message(c, host, MSG_NONEXISTENT);
}

}  // namespace

// This family's rows of the function table.
namespace {
constexpr FunctionBinding ROWS[] = {
    {"EXEC", EXEC},
    {"ZENTO", ZENTO},
};
}  // namespace

std::span<const FunctionBinding> outside_command_functions() { return ROWS; }

}  // namespace korvane
