// Classifies program lines: label, flag, register and ordinary lines, the tests
// that guard the line after them, and the GTO and RTN lines that end a block.
#include "tools/tallygrid/collector.h"

#include <algorithm>
#include <array>
#include <string>

namespace tallygrid {

namespace {

constexpr std::string_view WHITE_SPACE = " \t\r\n";

struct KindType {
  char kind;
  std::string_view type;
};

// Reference types of label lines and ordinary lines; other kinds use the kind character.
constexpr std::array<KindType, 8> KIND_TYPES = {{
    {'L', "LBL"},
    {'M', "LBL"},
    {'G', "GTO"},
    {'X', "XEQ"},
    {'N', "Number"},
    {'A', "Alpha"},
    {'S', "Func"},
    {'@', "Append"},
}};

// T lines whose argument is a display digit count or a tone, not a register.
constexpr std::array<std::string_view, 4> NON_REGISTER_PREFIXES = {"ENG", "FIX", "SCI", "TON"};
constexpr std::array<std::string_view, 4> FLAG_PREFIXES = {"CF", "SF", "FS?", "FC?"};
// Flag functions that change a flag (the tests FS? and FC? only read it).
constexpr std::array<std::string_view, 4> FLAG_CHANGERS = {"SF", "CF", "FS?C", "FC?C"};
constexpr std::array<std::string_view, 3> ANGLE_MODES = {"DEG", "RAD", "GRAD"};

constexpr int PRINTER_FLAG = 21;
constexpr int USER_MODE_FLAG = 27;
constexpr int FIX_SCI_FLAG = 40;
constexpr int ANGLE_FLAG_A = 42;
constexpr int ANGLE_FLAG_B = 43;

template <std::size_t N>
bool is_one_of(std::string_view text, const std::array<std::string_view, N>& names) {
  return std::find(names.begin(), names.end(), text) != names.end();
}

template <std::size_t N>
bool starts_with_one_of(std::string_view text, const std::array<std::string_view, N>& prefixes) {
  return std::any_of(prefixes.begin(), prefixes.end(),
                     [text](std::string_view prefix) { return text.starts_with(prefix); });
}

std::string_view trim_right(std::string_view text) {
  const std::size_t last = text.find_last_not_of(WHITE_SPACE);
  return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

std::string kind_type(char kind) {
  for (const KindType& entry : KIND_TYPES) {
    if (entry.kind == kind) return std::string(entry.type);
  }
  return std::string(1, kind);
}

bool is_label_kind(char kind) { return kind == 'L' || kind == 'M' || kind == 'G' || kind == 'X'; }

// A function with its argument: "STO 05", "STO IND 05", "STO STK X", "SF 01".
struct Argument {
  std::string type;       // "STO" or "STO IND"
  std::string_view name;  // "05" or "STK X"
};

// The function name up to the first blank, and the rest as the argument.
Argument split_at_blank(std::string_view text) {
  const std::size_t blank = text.find(' ');
  if (blank == std::string_view::npos) return Argument{std::string(text), {}};
  return Argument{std::string(text.substr(0, blank)), text.substr(blank + 1)};
}

// A register argument: an indirect one keeps its word IND in the type.
Argument split_register_argument(std::string_view text) {
  Argument argument = split_at_blank(text);
  if (argument.name.starts_with('I')) {
    // IND stays in the type; the register is the rest after it.
    const std::size_t word_end = argument.name.find(' ');
    argument.type += ' ';
    argument.type += argument.name.substr(0, word_end);
    argument.name = word_end == std::string_view::npos ? std::string_view() : argument.name.substr(word_end + 1);
  }
  return argument;
}

// The decimal value a flag name starts with, 0 when it starts with none.
int flag_number(std::string_view name) {
  constexpr int CEILING = 1000000;  // far above every flag; keeps long digit runs in range
  std::size_t at = name.find_first_not_of(' ');
  int value = 0;
  for (; at < name.size() && name[at] >= '0' && name[at] <= '9'; ++at) {
    value = std::min(value * 10 + (name[at] - '0'), CEILING);
  }
  return value;
}

}  // namespace

LineResult Collector::add_line(std::string_view line) {
  const char kind = line.empty() ? '\0' : line.front();
  const std::string_view text = trim_right(line.empty() ? line : line.substr(1));
  ++xref_.line_count;
  makes_next_conditional_ = false;

  LineResult result = LineResult::ADDED;
  if (xref_.line_count == 1) {
    // Line 1 names the program, whatever its label kind.
    if (!is_label_kind(kind)) return LineResult::NOT_A_LABEL;
    xref_.labels.add(text, 1, "LBL");
    const bool conditional = link(ListedLine{1, "LBL", std::string(text)});
    if (kind == 'G') end_block_unless(conditional);
  } else if (is_label_kind(kind)) {
    result = add_label_line(kind, text);
  } else if (kind == 'T' && !starts_with_one_of(text, NON_REGISTER_PREFIXES)) {
    result = add_argument_line(text);
  } else {
    if (kind == 'T' && (text.starts_with("FIX") || text.starts_with("SCI"))) {
      xref_.marks.fix_sci = true;
    }
    result = add_ordinary_line(kind, text);
  }
  next_is_conditional_ = makes_next_conditional_;
  return result;
}

LineResult Collector::add_label_line(char kind, std::string_view text) {
  const int line = xref_.line_count;
  bool conditional = false;
  if (text.starts_with("IND ")) {
    // GTO IND 05: the label is read from a register.
    const std::string type = std::string(1, kind) + "IND";
    const std::string_view name = text.substr(4);
    if (!xref_.registers.add(name, line, type)) return LineResult::TABLE_FULL;
    conditional = link(ListedLine{line, type, std::string(name)});
  } else {
    const std::string type = kind_type(kind);
    if (!xref_.labels.add(text, line, type)) return LineResult::TABLE_FULL;
    conditional = link(ListedLine{line, type, std::string(text)});
  }
  if (kind == 'G') end_block_unless(conditional);
  return LineResult::ADDED;
}

LineResult Collector::add_argument_line(std::string_view text) {
  return starts_with_one_of(text, FLAG_PREFIXES) ? add_flag_line(text) : add_register_line(text);
}

LineResult Collector::add_flag_line(std::string_view text) {
  // SF IND 05 names the flag "IND 05", whose number (0) marks nothing.
  const Argument argument = split_at_blank(text);
  if (!xref_.flags.add(argument.name, xref_.line_count, argument.type)) {
    return LineResult::TABLE_FULL;
  }
  const std::string& function = argument.type;
  const int flag = flag_number(argument.name);
  SummaryMarks& marks = xref_.marks;
  marks.printer_usage = marks.printer_usage || flag == PRINTER_FLAG;
  marks.user_mode = marks.user_mode || flag == USER_MODE_FLAG;
  marks.fix_sci = marks.fix_sci || flag == FIX_SCI_FLAG;
  marks.angular_mode =
      marks.angular_mode || ((flag == ANGLE_FLAG_A || flag == ANGLE_FLAG_B) && is_one_of(function, FLAG_CHANGERS));
  makes_next_conditional_ = function.starts_with("FS?") || function.starts_with("FC?");
  link(ListedLine{xref_.line_count, argument.type, std::string(argument.name)});
  return LineResult::ADDED;
}

LineResult Collector::add_register_line(std::string_view text) {
  const Argument argument = split_register_argument(text);
  if (!xref_.registers.add(argument.name, xref_.line_count, argument.type)) {
    return LineResult::TABLE_FULL;
  }
  // Only the direct forms count as tests: the type "ISG IND" does not.
  makes_next_conditional_ = argument.type == "DSE" || argument.type == "ISG";
  link(ListedLine{xref_.line_count, argument.type, std::string(argument.name)});
  return LineResult::ADDED;
}

LineResult Collector::add_ordinary_line(char kind, std::string_view text) {
  if (kind == 'S') {
    makes_next_conditional_ = text.find('?') != std::string_view::npos;
    xref_.marks.angular_mode = xref_.marks.angular_mode || is_one_of(text, ANGLE_MODES);
  }
  const bool conditional = link(ListedLine{xref_.line_count, kind_type(kind), std::string(text)});
  if (text == "RTN") end_block_unless(conditional);
  return LineResult::ADDED;
}

bool Collector::link(ListedLine listed) {
  if (!block_open_) {
    xref_.blocks.push_back(Block{ListedRow{std::move(listed), std::nullopt}});
    block_open_ = true;
    next_is_conditional_ = false;
    return false;
  }
  Block& block = xref_.blocks.back();
  if (next_is_conditional_) {
    next_is_conditional_ = false;
    ListedRow& current = block.back();
    if (!current.alternative) {
      current.alternative = std::move(listed);
    } else {
      // The test was itself an alternative; the line it guards gets its own row.
      block.push_back(ListedRow{std::move(listed), std::nullopt});
    }
    return true;
  }
  block.push_back(ListedRow{std::move(listed), std::nullopt});
  return false;
}

void Collector::end_block_unless(bool conditional) {
  if (!conditional) block_open_ = false;
}

}  // namespace tallygrid
