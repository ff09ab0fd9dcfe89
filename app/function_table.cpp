// The list of the function families, in the order their rows are joined: the
// one place that knows them all.
#include "app/function_table.h"

namespace korvane {

// Joins the function families into the one table that names are looked up in. Each family is a
// function, defined elsewhere, that returns a span of its bindings; FAMILIES lists them,
// function_table builds the table from that list on its first call, and find_function searches the
// same table. A new family needs a declaration here and a place in FAMILIES: with the declaration
// alone its functions are never found.
std::span<const FunctionBinding> math_functions();
std::span<const FunctionBinding> test_functions();
std::span<const FunctionBinding> stack_functions();
std::span<const FunctionBinding> alpha_functions();
std::span<const FunctionBinding> display_functions();
std::span<const FunctionBinding> statistics_functions();
std::span<const FunctionBinding> entry_functions();
std::span<const FunctionBinding> user_key_functions();
std::span<const FunctionBinding> run_named_functions();
std::span<const FunctionBinding> startup_functions();
std::span<const FunctionBinding> program_functions();
std::span<const FunctionBinding> program_entry_functions();
std::span<const FunctionBinding> directory_functions();
std::span<const FunctionBinding> catalog_functions();
std::span<const FunctionBinding> memory_functions();
std::span<const FunctionBinding> interface_functions();
std::span<const FunctionBinding> extended_functions();
std::span<const FunctionBinding> outside_command_functions();
std::span<const FunctionBinding> date_functions();
std::span<const FunctionBinding> print_functions();
std::span<const FunctionBinding> not_implemented_functions();

namespace {

// Holds the functions themselves, not their rows, so nothing is called while the program is still
// initialising its globals.
constexpr FunctionFamily FAMILIES[] = {
    math_functions,      test_functions,     stack_functions,
    alpha_functions,     display_functions,  statistics_functions,
    entry_functions,     user_key_functions, run_named_functions,
    startup_functions,   program_functions,  program_entry_functions,
    directory_functions, catalog_functions,  memory_functions,
    interface_functions, extended_functions, outside_command_functions,
    date_functions,      print_functions,    not_implemented_functions,
};

}  // namespace

// The static is built once, even if threads race to the first call, and lasts until the program
// ends, so callers may keep the reference.
const FunctionTable& function_table() {
  static const FunctionTable table(FAMILIES);
  return table;
}

const FunctionEntry* find_function(std::string_view name) { return function_table().find(name); }

}  // namespace korvane
