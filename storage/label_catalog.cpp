// The global label catalog.
#include "storage/label_catalog.h"

#include <limits>

#include "machine/host.h"
#include "machine/machine.h"
#include "machine/messages.h"
#include "machine/stack.h"
#include "storage/directories.h"
#include "storage/file_list.h"
#include "storage/program_file.h"

namespace korvane {
namespace {

// The label of a global label line: its first word after the kind (blanks
// and tabs before it skipped), cut at a comment, so the catalog finds what
// the reader will load.
std::string label_of(std::string_view piece) {
  piece.remove_prefix(1);
  size_t start = piece.find_first_not_of(" \t");
  if (start == std::string_view::npos) return {};
  piece.remove_prefix(start);
  return std::string(piece.substr(0, piece.find_first_of(" \t\r\n;")));
}

}  // namespace

void build_label_catalog(Machine& c, Host& host) {
  free_label_catalog(c.label_catalog.edit());
  std::vector<std::string> files;
  if (list_files(host, "*.PGM", c.dirs->program, false, files) < 0) return;
  // What the calculator is doing, in the prompt line while the files are read.
  host.show_prompt_line("Building CATALOG2");
  auto fail = [&c, &host] {
    free_label_catalog(c.label_catalog.edit());
    host.clear_prompt_line();
    show_message(c, host, MSG_CAT2_CREATE);
  };
  std::string piece;
  for (const std::string& file : files) {
    std::FILE* f = open_program_file(c, host, "", c.dirs->program, file);
    if (!f) return fail();
    PieceReader reader(f);
    int line = 0;
    while (reader.next(piece) && line < std::numeric_limits<int16_t>::max()) {
      if (piece[0] == '\n') continue;  // the reader skips a line end alone too
      ++line;
      if (piece[0] == 'L')
        c.label_catalog.edit().entries.push_back({file, label_of(piece), static_cast<int16_t>(line)});
    }
    std::fclose(f);
    if (reader.failed()) return fail();
  }
  host.clear_prompt_line();
}

void free_label_catalog(LabelCatalog& catalog) { catalog.entries.clear(); }

const LabelEntry* find_catalog_label(const LabelCatalog& catalog, std::string_view label) {
  for (const LabelEntry& e : catalog.entries) {
    if (e.label == label) return &e;
  }
  return nullptr;
}

std::vector<std::string> program_catalog_entries(const LabelCatalog& catalog) {
  std::vector<std::string> entries;
  const std::string* file = nullptr;
  for (const LabelEntry& e : catalog.entries) {
    if (e.label.empty()) continue;
    if (file && *file != e.file) entries.push_back("********");
    file = &e.file;
    entries.push_back(e.label);
  }
  return entries;
}

}  // namespace korvane
