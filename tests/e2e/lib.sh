# Shell functions of the end-to-end tests: each case gets a tmux session of its
# own (80 x 25 unless it asks otherwise) with a plain shell in an empty
# directory; keys go in with send-keys, screens come out with capture-pane.
# Sourced by run.sh, which sets E2E_SOCKET, E2E_CONF, E2E_ROOT and BUILD_DIR.
# Every wait is a bounded loop of short sleeps: E2E_TRIES tries 50 ms apart.

E2E_TRIES=${E2E_TRIES:-100}
E2E_PROMPT='e2e> '

tm() { tmux -L "$E2E_SOCKET" -f "$E2E_CONF" "$@"; }

# fail MESSAGE: ends the case, showing the screen as it is.
fail() {
  echo "    FAIL: $*" >&2
  if [ -n "${E2E_SESSION:-}" ]; then
    echo "    screen:" >&2
    capture 2>/dev/null | awk '{ row[NR] = $0 } NF { last = NR } END { for (i = 1; i <= last; i++) print "    | " row[i] }' >&2
  fi
  exit 1
}

# require_program PATH: true when PATH is an executable, else a SKIPPED line.
require_program() {
  if [ -x "$1" ]; then return 0; fi
  echo "SKIPPED ${E2E_FILE:-cases}: $1 is not built"
  return 1
}

# wait_until COMMAND...: retries COMMAND until it succeeds; false after E2E_TRIES.
wait_until() {
  local i
  for ((i = 0; i < E2E_TRIES; i++)); do
    "$@" && return 0
    sleep 0.05
  done
  return 1
}

# ---- Sessions and programs

# start_shell [COLS ROWS]: the case's session, a shell at its prompt. Tones
# ring the bell there (a sound server of the tester's own is left alone); the
# sound cases ask for their private server.
start_shell() {
  local cols=${1:-80} rows=${2:-25}
  tm kill-session -t "$E2E_SESSION" 2>/dev/null
  tm new-session -d -s "$E2E_SESSION" -x "$cols" -y "$rows" -c "$E2E_CASE_DIR" \
    "env -i HOME='$E2E_CASE_DIR' PATH='$PATH' TERM='$E2E_TERM' LANG=C.UTF-8 KORVANE_SOUND=bell PS1='$E2E_PROMPT' bash --norc --noprofile" ||
    fail "tmux could not start a session"
  wait_until screen_contains "${E2E_PROMPT% }" || fail "no shell prompt"
}

# start_app [--size COLS ROWS] PROGRAM ARGS...: runs the program from the
# shell; E2E_APP_PID is its process. The shell notes the terminal modes
# before and after, and the exit status, for expect_terminal_restored.
start_app() {
  local cols=80 rows=25
  if [ "$1" = --size ]; then cols=$2 rows=$3; shift 3; fi
  start_shell "$cols" "$rows"
  local cmd
  printf -v cmd '%q ' "$@"
  rm -f app.pid app.exit stty.before stty.after
  send_line "stty -g >stty.before; sh -c 'echo \$\$ >app.pid; exec \"\$@\"' app $cmd; echo \$? >app.exit; stty -g >stty.after"
  wait_until test -s app.pid || fail "the program did not start: $*"
  E2E_APP_PID=$(cat app.pid)
}

app_running() { kill -0 "$E2E_APP_PID" 2>/dev/null; }

app_ended() { ! app_running; }

# wait_for_exit: the program has ended; E2E_APP_EXIT is its exit status.
wait_for_exit() {
  wait_until app_ended || fail "the program is still running"
  wait_until test -s stty.after || fail "the shell did not go on after the program"
  E2E_APP_EXIT=$(cat app.exit)
}

# ---- Keys

# send KEY...: tmux key names (Enter, Escape, F1, M-F1, C-Left, ...) or text.
send() { tm send-keys -t "$E2E_SESSION" "$@"; }
# send_text TEXT: the characters of TEXT, none taken as a key name.
send_text() { tm send-keys -t "$E2E_SESSION" -l "$1"; }
send_line() { send_text "$1"; send Enter; }
# click ROW COL: a left-button press and release on a text cell (from 0), as
# an xterm reports it: in SGR form when the program asked for that, else in
# the old form (bytes of 32 + button, column and row).
click() {
  local row=$(($1 + 1)) col=$(($2 + 1))
  if [ "$(pane_flag mouse_sgr_flag)" = 1 ]; then
    send_text $'\e'"[<0;$col;${row}M"
    send_text $'\e'"[<0;$col;${row}m"
  else
    tm send-keys -t "$E2E_SESSION" -H 1b 5b 4d 20 "$(printf %x $((32 + col)))" "$(printf %x $((32 + row)))"
    tm send-keys -t "$E2E_SESSION" -H 1b 5b 4d 23 "$(printf %x $((32 + col)))" "$(printf %x $((32 + row)))"
  fi
}

resize() { tm resize-window -t "$E2E_SESSION" -x "$1" -y "$2"; }

# ---- The screen

# capture: the pane's rows, trailing blanks cut.
capture() { tm capture-pane -p -t "$E2E_SESSION" | sed 's/[[:space:]]*$//'; }
# screen_row ROW: one row (from 0).
screen_row() { capture | sed -n "$(($1 + 1))p"; }
# text_at ROW COL LEN: LEN characters of a row from column COL.
text_at() {
  local line
  line=$(screen_row "$1")
  printf '%s' "${line:$2:$3}"
}
pane_flag() { tm display-message -p -t "$E2E_SESSION" "#{$1}"; }

screen_contains() { capture | grep -qF -- "$1"; }
screen_lacks() { ! screen_contains "$1"; }
row_matches() { screen_row "$1" | grep -qE -- "$2"; }
text_at_is() { [ "$(text_at "$1" "$2" "${#3}")" = "$3" ]; }

# wait_for_text TEXT: TEXT shows somewhere on the screen.
wait_for_text() { wait_until screen_contains "$1" || fail "not on the screen: '$1'"; }
expect_screen_contains() { wait_for_text "$1"; }
expect_screen_lacks() { wait_until screen_lacks "$1" || fail "still on the screen: '$1'"; }
# expect_row ROW COL TEXT: the row shows TEXT from column COL.
expect_row() { wait_until text_at_is "$1" "$2" "$3" || fail "row $1 column $2 is not '$3'"; }
# expect_row_matches ROW REGEX: the whole row matches an extended regex.
expect_row_matches() { wait_until row_matches "$1" "$2" || fail "row $1 does not match /$2/"; }
# expect_cursor ROW COL: the terminal's cursor stands there.
cursor_at() { [ "$(pane_flag cursor_y) $(pane_flag cursor_x)" = "$1 $2" ]; }
expect_cursor() {
  wait_until cursor_at "$1" "$2" || fail "the cursor is at row $(pane_flag cursor_y) column $(pane_flag cursor_x), not $1 $2"
}

# expect_terminal_restored: the program has ended and left the terminal as
# it found it: the same terminal modes, and expect_shell_screen.
expect_terminal_restored() {
  wait_for_exit
  expect_same_terminal_modes
  expect_shell_screen
}

expect_same_terminal_modes() {
  cmp -s stty.before stty.after || fail "terminal modes changed: $(cat stty.before) -> $(cat stty.after)"
}

# expect_shell_screen: the shell's own screen (no alternate screen, nothing of
# the program's screen left) with its prompt last, mouse reports and the
# keypad's application mode off, the cursor visible.
expect_shell_screen() {
  wait_until prompt_is_last || fail "no shell prompt after the program"
  [ "$(pane_flag alternate_on)" = 0 ] || fail "still on the alternate screen"
  [ "$(pane_flag mouse_any_flag)" = 0 ] || fail "mouse reports still on"
  [ "$(pane_flag keypad_cursor_flag)" = 0 ] || fail "cursor keys still in application mode"
  [ "$(pane_flag cursor_flag)" = 1 ] || fail "cursor still hidden"
}

prompt_is_last() { [ "$(capture | grep -v '^$' | tail -n 1)" = "${E2E_PROMPT% }" ]; }
