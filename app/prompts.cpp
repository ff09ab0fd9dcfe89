// Argument prompts: digits into the '_' places, IND through F10, stack letters
// through '.', the STO arithmetic operators, and alpha labels through F9.
#include "app/prompts.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/calculator.h"
#include "app/function_table.h"
#include "app/keyboard.h"
#include "calc/display.h"
#include "machine/face_keys.h"
#include "machine/key_codes.h"
#include "machine/messages.h"
#include "names/tones.h"
#include "screen/face.h"

namespace korvane {
namespace {

constexpr size_t LABEL_MAX = 7;
constexpr int GTO_LINE_DIGITS = 3;
constexpr int INDIRECT_DIGITS = 2;
constexpr std::string_view STACK_LETTERS = "xyztlmnop";
// The XEQ, STO and RCL keys: their shifted ALPHA legends are functions.
constexpr int XEQ_KEY = 10, STO_KEY = 11, RCL_KEY = 12;

bool is_digit(uint8_t k) { return k >= '0' && k <= '9'; }

// A key of an argument prompt; a paste meanwhile is typed as `as` says.
uint8_t read_prompt_key(Calculator& c, PasteKeys as) {
  struct Context {
    Calculator& c;
    PasteKeys before;
    ~Context() { c.paste_keys = before; }
  } context{c, std::exchange(c.paste_keys, as)};
  return read_key(c);
}

// What a paste typed into a prompt leaves once the prompt has its argument
// is dropped: it never becomes keys of the calculator.
struct PasteLeftovers {
  Calculator& c;
  ~PasteLeftovers() { c.pasted_keys.clear(); }
};

void reset_argument_fields(Calculator& c) {
  c.st.argument = 0;
  c.st.indirect = false;
  c.st.stack_argument = false;
  c.st.stack_letter = 0;
  c.st.sto_operator = 0;
}

// A prompt asks with the unshifted keyboard.
void drop_pending_shift(Calculator& c) {
  if (c.flag(flag::SHIFT) && is_shifted(c.st.keyboard_mode)) set_keyboard_mode(c, unshifted(c.st.keyboard_mode));
}

// The name of a prompt text: the words before its digit places ("STO",
// "Convert From").
std::string prompt_name(std::string_view text) {
  std::string_view head = text.substr(0, text.find('_'));
  while (!head.empty() && head.back() == ' ') head.remove_suffix(1);
  return std::string(head);
}

bool cancel(Calculator& c) {
  reset_argument_fields(c);
  c.st.flags[flag::SKIP_SHOW_X] = 0;
  show_x(c, c);
  return false;
}

// Reads count digits into the places after head, the first key being `first`.
// Backspace takes a digit back; with none left the answer is nullopt.
std::optional<int> read_digits(Calculator& c, std::string& text, const std::string& head, int count, uint8_t first) {
  text = head + std::string(static_cast<size_t>(count), '_');
  std::string digits;
  uint8_t k = first;
  for (;;) {
    if (k == key::BACKSPACE) {
      if (digits.empty()) return std::nullopt;
      digits.pop_back();
      text[head.size() + digits.size()] = '_';
    } else if (is_digit(k)) {
      text[head.size() + digits.size()] = static_cast<char>(k);
      digits += static_cast<char>(k);
    } else {
      show_message(c, c, MSG_NUMBER_INPUT_ONLY);
    }
    show_prompt(c, text);
    if (digits.size() == static_cast<size_t>(count)) return std::stoi(digits);
    k = read_prompt_key(c, PasteKeys::Digits);
  }
}

// '.' at a prompt: the argument is one of the stack letters.
bool ask_stack_letter(Calculator& c, const std::string& head) {
  std::string text = head + "STK _";
  show_prompt(c, text);
  for (;;) {
    uint8_t k = read_key(c);
    if (k == key::BACKSPACE) return cancel(c);
    char letter = static_cast<char>(k >= 'A' && k <= 'Z' ? k - 'A' + 'a' : k);
    if (k == 0 || STACK_LETTERS.find(letter) == std::string_view::npos) continue;
    c.st.stack_argument = true;
    c.st.stack_letter = letter;
    text.back() = static_cast<char>(letter - 'a' + 'A');
    show_prompt(c, text);
    c.st.command_text = text;
    return true;
  }
}

// The alpha label after F9: keyed in ALPHA mode (F10 toggles the shifted
// legends) until F9 or Enter. nullopt when Backspace removed everything.
std::optional<std::string> read_alpha_label(Calculator& c, const std::string& name) {
  std::string label;
  set_keyboard_mode(c, KeyboardMode::Alpha);
  auto show = [&] { show_prompt(c, name + " " + label + "_"); };
  show();
  for (;;) {
    uint8_t k = read_prompt_key(c, PasteKeys::NameChars);
    if (k == key::F9 || k == key::ENTER) return label;
    if (k == key::F10) {
      set_keyboard_mode(c, shift_toggled(c.st.keyboard_mode));
      continue;
    }
    if (k == key::BACKSPACE) {
      if (label.empty()) return std::nullopt;
      label.pop_back();
      show();
      continue;
    }
    if (k == ';' || k == fold_letter(c.settings.rs_key) || label.size() >= LABEL_MAX) {
      error_tone(c.console);
      continue;
    }
    char ch;
    if (c.st.keyboard_mode == KeyboardMode::AlphaShifted) {
      int index = find_face_key(k, c.settings.rs_key);
      if (index < 0 || index == XEQ_KEY || index == STO_KEY || index == RCL_KEY) {
        error_tone(c.console);
        continue;
      }
      ch = FACE_KEYS[static_cast<size_t>(index)].shifted_alpha[0];
    } else {
      if (k < 0x20 || k >= 0x80) {
        error_tone(c.console);
        continue;
      }
      ch = static_cast<char>(k >= 'a' && k <= 'z' ? k - 'a' + 'A' : k);
    }
    label += ch;
    show();
  }
}

// The ASN key prompt: the key to assign (F10 first for a shifted assignment).
bool ask_assign_key(Calculator& c, const std::string& text) {
  set_keyboard_mode(c, KeyboardMode::User);
  show_prompt(c, text + "  _");
  uint8_t k = read_key(c);
  c.st.assign_shifted = false;
  if (k == key::F10) {
    set_keyboard_mode(c, KeyboardMode::UserShifted);
    c.st.assign_shifted = true;
    k = read_key(c);
  }
  if (k == key::BACKSPACE) return false;
  c.st.sto_operator = static_cast<char>(k);
  c.st.flags[flag::ASSIGN_PENDING] = 1;
  return true;
}

bool is_local_letter(const std::string& label) {
  if (label.size() != 1) return false;
  char ch = label[0];
  return (ch >= 'A' && ch <= 'J') || (ch >= 'a' && ch <= 'e');
}

}  // namespace

bool ask_register_argument(Calculator& c, const PromptRecord& record) {
  if (c.flag(flag::RUNNING)) return true;  // the program line holds the argument
  drop_pending_shift(c);
  reset_argument_fields(c);
  PasteLeftovers leftovers{c};
  std::string name = prompt_name(record.text);
  std::string text(record.text);
  show_prompt(c, text);
  uint8_t k = read_prompt_key(c, PasteKeys::Digits);
  const FunctionEntry* f = find_function(name);
  if (f && f->has(trait::TAKES_STORE_OPERATOR) && (k == '+' || k == '-' || k == '*' || k == '/')) {
    name[2] = static_cast<char>(k);
    c.st.sto_operator = static_cast<char>(k);
    text[2] = static_cast<char>(k);
    show_prompt(c, text);
    k = read_prompt_key(c, PasteKeys::Digits);
  }
  if (k == key::F10) {
    c.st.indirect = true;
    text = name + " IND __";
    show_prompt(c, text);
    k = read_prompt_key(c, PasteKeys::Digits);
  }
  std::string head = name + (c.st.indirect ? " IND " : " ");
  while (!is_digit(k) && !(k >= 0x80 && k != key::F10)) {
    if (k == key::BACKSPACE) return cancel(c);
    if (k == '.') return ask_stack_letter(c, head);
    k = read_prompt_key(c, PasteKeys::Digits);
  }
  int count = c.st.indirect ? INDIRECT_DIGITS : c.st.digit_override ? c.st.digit_override : record.digits;
  std::optional<int> value = read_digits(c, text, head, count, k);
  if (!value) return cancel(c);
  c.st.argument = *value;
  c.st.command_text = text;
  return true;
}

bool ask_label_argument(Calculator& c, const PromptRecord& record) {
  drop_pending_shift(c);
  reset_argument_fields(c);
  c.st.digit_override = 0;
  c.st.flags[flag::LOCAL_LABEL] = 0;
  PasteLeftovers leftovers{c};
  std::string name = prompt_name(record.text);
  std::string text(record.text);
  const FunctionEntry* f = find_function(name);
  auto has = [f](uint16_t t) { return f && f->has(t); };
  bool completed = false;
  show_prompt(c, text);
  while (!completed) {
    uint8_t k = read_prompt_key(c, PasteKeys::Name);
    if (has(trait::TAKES_LINE_NUMBER) && k == '.' && !c.flag(flag::PRGM)) {
      set_keyboard_mode(c, KeyboardMode::Calc);
      show_prompt(c, "GTO .___");
      std::optional<int> line = read_digits(c, text, "GTO .", GTO_LINE_DIGITS, read_prompt_key(c, PasteKeys::Digits));
      if (!line) return cancel(c);
      c.st.argument = *line;
      c.st.label_text.clear();  // an empty label is GTO . nnn
      completed = true;
    } else if (is_digit(k)) {
      std::optional<int> value = read_digits(c, text, name + " ", 2, k);
      if (!value) return cancel(c);
      c.st.label_text = std::to_string(*value);
      if (*value < 10) c.st.label_text.insert(0, 1, '0');
      c.st.flags[flag::LOCAL_LABEL] = 1;
      c.st.argument = 0;
      completed = true;
    } else if (k == key::F10) {
      c.st.indirect = true;
      show_prompt(c, name + " IND __");
      std::optional<int> value =
          read_digits(c, text, name + " IND ", INDIRECT_DIGITS, read_prompt_key(c, PasteKeys::Digits));
      if (!value) return cancel(c);
      c.st.argument = *value;
      completed = true;
    } else if (k == '.') {
      if (!ask_stack_letter(c, name + " ")) return false;
      text = c.st.command_text;
      completed = true;
    } else if (k == key::F9) {
      KeyboardMode mode = c.st.keyboard_mode;
      std::optional<std::string> label = read_alpha_label(c, name);
      text = name + " " + label.value_or("");
      // ASN takes an empty name too (it gives the key back its default), and
      // so do EDIT, COPY and PRP (they open the program catalog's chooser).
      bool assigned = label && (has(trait::ASSIGNS_KEY) ? ask_assign_key(c, text)
                                                        : has(trait::EMPTY_NAME_ALLOWED) || !label->empty());
      set_keyboard_mode(c, mode);
      if (!assigned) return cancel(c);
      c.st.label_text = *label;
      if (has(trait::DEFINES_LABEL) && is_local_letter(*label)) c.st.flags[flag::LOCAL_LABEL] = 1;
      completed = true;
    } else if (k == key::BACKSPACE) {
      return cancel(c);
    } else if (k >= 0x80) {
      error_tone(c.console);
      return cancel(c);
    }
  }
  if (has(trait::SEEKS_LABEL)) c.st.flags[flag::LABEL_PENDING] = 1;
  c.st.command_text = text;
  return true;
}

bool ask_argument(Calculator& c, std::span<const PromptRecord> table, uint8_t key) {
  for (const PromptRecord& record : table) {
    if (record.key != key) continue;
    return record.kind == PromptKind::Register ? ask_register_argument(c, record) : ask_label_argument(c, record);
  }
  return false;
}

bool ask_face_key_argument(Calculator& c, uint8_t typed, bool shifted) {
  if (shifted) return ask_argument(c, SHIFTED_PROMPTS, typed);
  return ask_argument(c, CALC_PROMPTS, typed);
}

bool ask_alpha_register_argument(Calculator& c, char letter) {
  return ask_argument(c, BY_NAME_PROMPTS, static_cast<uint8_t>(letter));
}

bool ask_by_name_argument(Calculator& c, uint8_t prompt_code) { return ask_argument(c, BY_NAME_PROMPTS, prompt_code); }

}  // namespace korvane
