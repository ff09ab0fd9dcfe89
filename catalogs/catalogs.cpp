// Building and showing the catalogs.
#include "catalogs/catalogs.h"

#include <exception>

#include "app/calculator.h"
#include "calc/display.h"
#include "app/function_table.h"
#include "storage/file_list.h"
#include "storage/label_catalog.h"
#include "machine/program_memory.h"
#include "screen/face.h"
#include "screen/face_chooser.h"
#include "screen/menus.h"
#include "screen/name_list.h"
#include "screen/windows.h"

namespace korvane {
namespace {

constexpr int ARROWS_ROW = 0, ARROWS_COL = 37;
constexpr int LEFT_PART_LAST_COL = 49;

// While a catalog is shown with a mouse present, the arrows box and the
// list's mouse regions are live (flag 30). A catalog left by a fault or an
// interrupt keeps the flag: the keyboard loop's recovery point tidies up.
struct ArrowsBox {
  Calculator& c;
  bool shown;
  int exceptions = std::uncaught_exceptions();
  explicit ArrowsBox(Calculator& calc) : c(calc), shown(calc.flag(flag::MOUSE) && !calc.menu_active) {
    if (!shown) return;
    c.st.flags[flag::CATALOG_SHOWN] = 1;
    draw_window(c, WindowKind::KeyHelp, ARROWS_ROW, ARROWS_COL);
  }
  ~ArrowsBox() {
    if (shown && std::uncaught_exceptions() == exceptions) close_catalog_screen(c);
  }
  ArrowsBox(const ArrowsBox&) = delete;
  ArrowsBox& operator=(const ArrowsBox&) = delete;
};

void add_function_names(std::vector<std::string>& entries, size_t first, size_t end) {
  std::span<const FunctionEntry> table = function_table();
  for (size_t i = first; i < end && i < table.size(); ++i) entries.emplace_back(table[i].name);
}

}  // namespace

void close_catalog_screen(Calculator& c) {
  c.st.flags[flag::CATALOG_SHOWN] = 0;
  c.set_attr(Role::Background);
  for (int row = 0; row < TextScreen::ROWS; ++row) {
    c.screen.fill_chars(row, 0, LEFT_PART_LAST_COL + 1, ' ');
    c.screen.fill_attr(row, 0, LEFT_PART_LAST_COL + 1);
  }
  c.set_default_colour();
  redraw_screen(c);
}

int build_catalog_list(Calculator& c, char mode, std::vector<std::string>& entries) {
  entries.clear();
  switch (mode) {
    case 'r':
      for (const ProgramLine* l = c.program.first(); l != &c.program.sentinel; l = l->next) {
        if (l->kind == line_kind::GLOBAL_LABEL || l->kind == line_kind::LOCAL_LABEL) entries.emplace_back(l->text_view());
      }
      break;
    case 'p': entries = program_catalog_entries(c.label_catalog); break;
    case 'i': add_function_names(entries, 0, main_group_size()); break;
    case 'x': add_function_names(entries, main_group_size(), function_table().size()); break;
    case 'm': return list_files(c, "*.M??", c.dirs.memory, false, entries);
    case 'c': return list_files(c, "*.CNV", c.dirs.conversion, false, entries);
    // Every name: "*.*" means every file on the system the catalog comes
    // from, whether its name has an extension or not.
    case 'a': return list_files(c, "*", c.dirs.utility, true, entries);
    default: break;
  }
  return static_cast<int>(entries.size());
}

int show_catalog(Calculator& c, char mode, char caller) {
  ArrowsBox arrows(c);
  if (caller == 'o') clear_work_area(c);
  std::vector<std::string> entries;
  int count = build_catalog_list(c, mode, entries);
  if (count < 0) return -1;
  if (count == 0) {
    confirm_box(c, "No Files!");
    return -1;
  }
  if (caller == 'o') {
    list_names(c, entries, mode);
    return 0;
  }
  // The conversion dialog uses the face next: it is left as it is.
  return face_chooser(c, entries, !c.flag(flag::WINDOW_OPEN));
}

bool choose_program_label(Calculator& c, std::string& name) {
  if (show_catalog(c, 'p', 'c') < 0) return false;
  name = c.st.label_text;
  return !name.empty();
}

}  // namespace korvane
