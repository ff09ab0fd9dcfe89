// The XEQ-by-name dispatcher: face key names (unshifted, then shifted) with
// their face prompts, then the function table with the by-name prompts, then
// the program labels.
#include "program/run_named.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "calc/entry.h"
#include "machine/face_keys.h"
#include "machine/function_binding.h"
#include "machine/function_table.h"
#include "machine/host.h"
#include "machine/machine.h"
#include "machine/messages.h"
#include "machine/program_memory.h"
#include "machine/run_state.h"
#include "machine/stack.h"
#include "program/runner.h"

namespace korvane {
namespace {

struct FaceName {
  const FaceKeyRecord* key;
  bool shifted;
};

// A face key whose function has this name; the number-entry keys have none.
std::optional<FaceName> find_face_name(std::string_view name) {
  for (const FaceKeyRecord& k : FACE_KEYS) {
    if (!k.keys_number() && k.name == name) return FaceName{&k, false};
  }
  for (const FaceKeyRecord& k : FACE_KEYS) {
    if (k.shifted_name == name) return FaceName{&k, true};
  }
  return std::nullopt;
}

// Records the function in PRGM mode, else runs it. The name was a function,
// so no label argument is pending any more.
void run_or_record(Machine& c, Host& host, const FunctionEntry& f, char kind) {
  c.st.flags[flag::LABEL_PENDING] = 0;
  if (c.flag(flag::PRGM)) {
    if (kind != ' ') return record_line(c, host, kind, label_line_text(kind, c.st.command_text));
    // Of the functions never recorded only SST and CAT act there; R/S, ASN,
    // CLP, COPY, EDIT, EEX, PRP and READSUB do nothing.
    if (!f.has(trait::ACTS_IN_PROGRAM_MODE)) return;
  }
  c.print_state.trace_function = c.st.command_text;
  f.handler(c, host);
}

// R/S and SST (the USER keys' defaults) continue a halted run where it
// stands, as their own keys do; emptying its return stack would lose it.
bool continues_run(Host& host, std::string_view name) {
  const FunctionEntry* f = host.functions().find(name);
  return f && f->has(trait::CONTINUES_RUN);
}

// Every other XEQ by name starts afresh: no halt, end or return pending, an
// empty return stack. Flag 59 is set while the call lasts.
struct NamedCall {
  Machine& c;
  Host& host;
  NamedCall(Machine& machine, Host& h) : c(machine), host(h) {
    if (!continues_run(host, c.st.label_text)) {
      c.st.flags[flag::HALT] = 0;
      c.st.flags[run_flag::ENDED] = 0;
      c.st.flags[run_flag::RETURN_PENDING] = 0;
      c.run_state.top = 0;
    }
    c.st.flags[flag::XEQ_PENDING] = 1;
  }
  ~NamedCall() { c.st.flags[flag::XEQ_PENDING] = 0; }
  NamedCall(const NamedCall&) = delete;
  NamedCall& operator=(const NamedCall&) = delete;
};

}  // namespace

void run_named(Machine& c, Host& host) {
  NamedCall call(c, host);
  // An indirect label (XEQ IND 05, XEQ IND ST X) names a label by the
  // register or stack cell: the name left by an earlier XEQ is not it.
  if (c.flag(flag::LABEL_PENDING) && (c.st.indirect || c.st.stack_argument)) {
    if (!run_named_label(c, host)) show_message(c, host, MSG_NONEXISTENT);
    return;
  }
  // The XEQ key in PRGM mode comes without a name: ask for it.
  if (c.st.label_text.empty() && !host.ask_face_key_argument('k', false)) return;
  const std::string name = c.st.label_text;
  if (std::optional<FaceName> face = find_face_name(name)) {
    const FaceKeyRecord& k = *face->key;
    if (const FunctionEntry* f = host.functions().find(name)) {
      char prompts = face->shifted ? k.shifted_prompts : k.prompts;
      if (prompts == 'y') {
        if (!host.ask_face_key_argument(k.pc_key2, face->shifted)) return;
      } else {
        c.st.command_text = name;
      }
      return run_or_record(c, host, *f, face->shifted ? k.shifted_kind : k.kind);
    }
  }
  if (const FunctionEntry* f = host.functions().find(name)) {
    if (f->prompt != 'n' && f->prompt != 'y') {
      if (!host.ask_by_name_argument(f->prompt)) return;
    } else {
      c.st.command_text = name;
    }
    return run_or_record(c, host, *f, f->kind);
  }
  if (!run_named_label(c, host)) show_message(c, host, MSG_NONEXISTENT);
}

void XEQ(Machine& c, Host& host) { run_named(c, host); }

// This family's rows of the function table.
namespace {
constexpr FunctionBinding ROWS[] = {
    {"XEQ", XEQ},
};
}  // namespace

std::span<const FunctionBinding> run_named_functions() { return ROWS; }

}  // namespace korvane
