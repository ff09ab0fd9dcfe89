#!/usr/bin/env bash
# End-to-end tests: runs the real programs in tmux, as a person would.
#
#   run.sh BUILD_DIR            (E2E_ONLY=REGEX: only the cases it matches)
#
# Every tests/e2e/NAME_cases.sh is one program's cases: it is sourced in a
# subshell of its own after lib.sh, skips itself (require_program ... ||
# return 0) when its program is not in BUILD_DIR, and defines one function
# case_WHAT per case. Each case runs in a subshell in an empty directory of
# its own, with a tmux session named after it; a case fails by calling fail
# (every expect_... does). The tmux server has a socket of its own, so runs
# in parallel do not meet, and it is killed on every exit.
set -u

if [ $# -ne 1 ] || [ ! -d "$1" ]; then
  echo "usage: run.sh BUILD_DIR" >&2
  exit 2
fi
BUILD_DIR=$(cd "$1" && pwd)
E2E_DIR=$(cd "$(dirname "$0")" && pwd)

if ! command -v tmux >/dev/null 2>&1; then
  echo "SKIPPED: tmux is not installed; the end-to-end tests need it"
  exit 0
fi

export LC_ALL=C.UTF-8
unset TMUX  # run from inside tmux too: our server is a separate one
E2E_TERM=${E2E_TERM:-xterm-256color}
E2E_SOCKET="korvane-e2e-$$"
E2E_ROOT=$(mktemp -d "${TMPDIR:-/tmp}/korvane-e2e.XXXXXX") || exit 1
E2E_CONF="$E2E_ROOT/tmux.conf"
cleanup() {
  tmux -L "$E2E_SOCKET" kill-server >/dev/null 2>&1
  rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$E2E_SOCKET"
  rm -rf "$E2E_ROOT"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

cat >"$E2E_CONF" <<EOF
set -g status off
set -g default-terminal "$E2E_TERM"
set -g history-limit 0
set -g remain-on-exit off
EOF
# The server lives for the whole run; its first session only keeps it up.
tmux -L "$E2E_SOCKET" -f "$E2E_CONF" new-session -d -s e2e-keeper -x 80 -y 25 "sleep 100000" ||
  { echo "FAIL: tmux cannot start a server"; exit 1; }

source "$E2E_DIR/lib.sh"

results="$E2E_ROOT/results"
: >"$results"

# run_cases FILE: every case of one file.
run_cases() {
  E2E_FILE=$(basename "$1" .sh)
  source "$1" || return 0
  local name
  for name in $(declare -F | awk '$3 ~ /^case_/ { print $3 }'); do
    # E2E_ONLY=REGEX runs the cases whose names match it, for a quick look.
    [[ -n "${E2E_ONLY:-}" && ! $name =~ $E2E_ONLY ]] && continue
    E2E_SESSION="${E2E_FILE}-${name#case_}"
    E2E_CASE_DIR="$E2E_ROOT/$E2E_SESSION"
    # A start directory as the calculator expects one: its program, conversion
    # and memory folders exist.
    mkdir -p "$E2E_CASE_DIR/PGM" "$E2E_CASE_DIR/CNV" "$E2E_CASE_DIR/MEM"
    if (cd "$E2E_CASE_DIR" && "$name"); then
      echo "PASS $E2E_SESSION" | tee -a "$results"
    else
      echo "FAIL $E2E_SESSION" | tee -a "$results"
    fi
    tm kill-session -t "$E2E_SESSION" >/dev/null 2>&1
  done
}

shopt -s nullglob
for file in "$E2E_DIR"/*_cases.sh; do
  (run_cases "$file")
done

passed=$(grep -c '^PASS' "$results")
failed=$(grep -c '^FAIL' "$results")
echo "e2e: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
