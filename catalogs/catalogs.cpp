// Building and showing the catalogs.
#include "catalogs/catalogs.h"

#include <exception>

#include "calc/display.h"
#include "machine/function_table.h"
#include "machine/host.h"
#include "machine/machine.h"
#include "machine/messages.h"
#include "machine/program_memory.h"
#include "machine/stack.h"
#include "storage/file_list.h"
#include "storage/label_catalog.h"

namespace korvane {
namespace {

// While a catalog is shown with a mouse present, the arrows box and the
// list's mouse regions are live (flag 30). A catalog left by a fault or an
// interrupt keeps the flag: the keyboard loop's recovery point tidies up.
struct ArrowsBox {
  Machine& c;
  Host& host;
  bool shown;
  int exceptions = std::uncaught_exceptions();
  ArrowsBox(Machine& machine, Host& h) : c(machine), host(h), shown(machine.flag(flag::MOUSE) && !h.menu_shown()) {
    if (!shown) return;
    c.st.flags[flag::CATALOG_SHOWN] = 1;
    host.show_arrows_box();
  }
  ~ArrowsBox() {
    if (shown && std::uncaught_exceptions() == exceptions) close_catalog_screen(c, host);
  }
  ArrowsBox(const ArrowsBox&) = delete;
  ArrowsBox& operator=(const ArrowsBox&) = delete;
};

void add_function_names(const FunctionTable& functions, std::vector<std::string>& entries, size_t first, size_t end) {
  std::span<const FunctionEntry> table = functions.rows();
  for (size_t i = first; i < end && i < table.size(); ++i) entries.emplace_back(table[i].name);
}

}  // namespace

void close_catalog_screen(Machine& c, Host& host) {
  c.st.flags[flag::CATALOG_SHOWN] = 0;
  host.close_catalog_screen();
}

int build_catalog_list(Machine& c, Host& host, CatalogMode mode, std::vector<std::string>& entries) {
  entries.clear();
  switch (mode) {
    case CatalogMode::ProgramLabels:
      for (const ProgramLine* l = c.program.first(); l != &c.program.sentinel; l = l->next) {
        if (l->kind == line_kind::GLOBAL_LABEL || l->kind == line_kind::LOCAL_LABEL)
          entries.emplace_back(l->text_view());
      }
      break;
    case CatalogMode::AllLabels: entries = program_catalog_entries(c.label_catalog); break;
    case CatalogMode::Functions:
      add_function_names(host.functions(), entries, 0, host.functions().main_group_size());
      break;
    case CatalogMode::Interface:
      add_function_names(host.functions(), entries, host.functions().main_group_size(), host.functions().rows().size());
      break;
    case CatalogMode::MemoryFiles: return list_files(host, "*.M??", c.dirs->memory, false, entries);
    case CatalogMode::ConversionTables: return list_files(host, "*.CNV", c.dirs->conversion, false, entries);
    // Every name: "*.*" means every file on the system the catalog comes
    // from, whether its name has an extension or not.
    case CatalogMode::UtilityFiles: return list_files(host, "*", c.dirs->utility, true, entries);
  }
  return static_cast<int>(entries.size());
}

int show_catalog(Machine& c, Host& host, CatalogMode mode, CatalogView view) {
  ArrowsBox arrows(c, host);
  if (view == CatalogView::Pages) host.clear_work_area();
  std::vector<std::string> entries;
  int count = build_catalog_list(c, host, mode, entries);
  if (count < 0) return -1;
  if (count == 0) {
    host.confirm_box("No Files!");
    return -1;
  }
  if (view == CatalogView::Pages) {
    host.list_names(entries, mode);
    return 0;
  }
  // The conversion dialog uses the face next: it is left as it is.
  return host.face_chooser(entries, !c.flag(flag::WINDOW_OPEN));
}

bool choose_program_label(Machine& c, Host& host, std::string& name) {
  if (show_catalog(c, host, CatalogMode::AllLabels, CatalogView::Chooser) < 0) return false;
  name = c.st.label_text;
  return !name.empty();
}

}  // namespace korvane
