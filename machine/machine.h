// The Machine: all of the calculator's state that a memory set, an undo step
// or a redraw looks at, as one value. A copy is a whole independent snapshot
// and two machines compare with ==. It holds no console, screen, key source
// or callback: the I/O goes through the Host.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "machine/conversion_table.h"
#include "machine/counted.h"
#include "machine/label_catalog.h"
#include "machine/memory_file_state.h"
#include "machine/print_state.h"
#include "machine/program_memory.h"
#include "machine/run_state.h"
#include "machine/settings.h"
#include "machine/shared_bytes.h"
#include "machine/state.h"
#include "machine/user_keys.h"
#include "machine/value_cell.h"
#include "machine/working_options.h"

namespace korvane {

struct Machine {
  CalcState st;
  // The registers and the key assignments count their writes, so that an
  // undo step can tell whether they changed without comparing them.
  Counted<std::vector<ValueCell>> registers;
  Settings settings;
  Counted<UserKeyTable> user_keys;

  ProgramMemory program;
  // A program that is in no file (the text of korvane -e): a subroutine that
  // was called out of it returns to this copy. Never changed once set.
  std::shared_ptr<const ProgramMemory> scratch_program;
  RunState run_state;                  // the return stack and what a run keeps between lines
  Counted<MemoryFileState> data_file;  // the data-file record pointer, the status file's reserved word
  Counted<LabelCatalog> label_catalog;
  Counted<ConversionTable> conversion;  // the table loaded last
  PrintState print_state;               // the printer port chosen and the trace texts

  // The working options, which every part reads and changes, and the image
  // of the options file they are read from and saved through.
  // Read through -> and changed through edit(), which the undo history counts.
  Counted<Directories> dirs;
  Counted<FileNames> file_names;
  Counted<RoleValues> role_values;  // the colour roles
  Counted<OptionsBlock> options_image;
  std::string start_dir;  // ends in '/'

  // The simulated I/O port space of INPORT and OUTPORT (no hardware is
  // touched) and the port PORTSEL selected; copies share it until one writes.
  SharedBytes io_ports{0x10000};
  uint16_t selected_port = 0;

  bool operator==(const Machine&) const = default;

  bool flag(int n) const { return n >= 0 && n < flag::COUNT && st.flags[n] != 0; }
  bool program_mode_screen() const { return flag(flag::PRGM) || flag(flag::STEP_FROM_PRGM); }
};

}  // namespace korvane
