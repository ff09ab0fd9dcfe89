// Where the calculator keeps its files: the start directory, chosen once at
// start-up. Its PGM/, CNV/ and MEM/ folders, KORVANE.OPT, AUTORUN.PGM and the
// print file live there.
#pragma once

#include <optional>
#include <string>

namespace korvane {

// What the choice depends on, gathered once so tests can give their own.
struct StartEnvironment {
  std::optional<std::string> dir_option;     // --dir DIR
  std::optional<std::string> korvane_home;   // $KORVANE_HOME
  std::optional<std::string> xdg_data_home;  // $XDG_DATA_HOME
  std::optional<std::string> home;           // $HOME
  std::string working_dir;
  std::string demo_dir;  // the installed demo start directory, seeded from
};

struct StartDirectory {
  std::string path;    // absolute, ends in '/'; empty on error
  std::string notice;  // one line for the title screen; empty when nothing to say
  std::string error;   // why there is no usable start directory
};

// In this order: --dir; $KORVANE_HOME (either given the PGM/, CNV/ and MEM/
// folders it lacks); the working directory when it holds a PGM folder; $XDG_DATA_HOME/korvane (default
// ~/.local/share/korvane), made on first use with PGM/, CNV/ and MEM/ and seeded from the demo. A directory that exists
// is never seeded, so nothing of the user's is overwritten.
StartDirectory choose_start_directory(const StartEnvironment& env);

// The environment of this process: its variables, working directory and the
// demo installed beside its executable (../share/korvane/demo).
StartEnvironment process_start_environment(std::optional<std::string> dir_option);

}  // namespace korvane
