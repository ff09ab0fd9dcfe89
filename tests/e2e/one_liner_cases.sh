# End-to-end cases of one-liners (korvane -e, -f) run from a shell as a script
# runs them: the README's examples, no terminal, a reader that has gone, an
# interrupt, endless input on standard input and from a FIFO.

KORVANE="$BUILD_DIR/korvane"
require_program "$KORVANE" || return 0
SOURCE_DIR=$(cd "$E2E_DIR/../.." && pwd)

# The demo start directory in the case's own directory.
copy_demo() { cp -R "$SOURCE_DIR/share/demo/." .; }

# Every "$ command" line of the first block of the README's "From the shell"
# section, run in the demo start directory with korvane on the PATH; what it
# prints (standard error too) must be the lines below it.
case_readme_examples_answer_as_shown() {
  copy_demo
  local block examples=0 command="" expected="" line
  block=$(awk '/^## From the shell/ { on = 1; next } on && /^## / { exit }
               on && /^```/ { if (inside) exit; inside = 1; next } inside' "$SOURCE_DIR/README.md")
  check_example() {
    [ -n "$command" ] || return 0
    local got
    got=$(PATH="$BUILD_DIR:$PATH" sh -c "$command" 2>&1)
    [ "$got" = "${expected%$'\n'}" ] || fail "README example: $command
      printed: $got
      README:  ${expected%$'\n'}"
    examples=$((examples + 1))
  }
  while IFS= read -r line; do
    if [ "${line#\$ }" != "$line" ]; then
      check_example
      command=${line#\$ } expected=""
    else
      expected+="$line"$'\n'
    fi
  done <<<"$block"
  check_example
  [ "$examples" -eq 5 ] || fail "the README shows $examples examples, not five"
}

# No terminal and no start directory yet: the one made on first use is
# mentioned on standard error once, since there is no title screen.
case_no_terminal_is_needed() {
  mkdir elsewhere && cd elsewhere || fail "no directory"
  local got
  got=$(env -i PATH=/usr/bin:/bin HOME="$PWD" "$KORVANE" --raw -e '5; XEQ "FACT"' </dev/null 2>&1)
  [ "$got" = "korvane: Start directory made: ~/.local/share/korvane/
120" ] || fail "first call without a terminal: $got"
  got=$(env -i PATH=/usr/bin:/bin HOME="$PWD" "$KORVANE" -e '2; 3; +' </dev/null 2>&1)
  [ "$got" = "5.0" ] || fail "second call without a terminal: $got"
}

# A reader that has closed the pipe before the answer comes: no SIGPIPE death,
# no message, status 0.
case_a_closed_standard_output_is_no_error() {
  python3 - "$KORVANE" <<'EOF' || fail "the closed pipe was taken for a failure"
import os, subprocess, sys
read_end, write_end = os.pipe()
os.close(read_end)
run = subprocess.run([sys.argv[1], "-e", "2; 3; +"], stdout=write_end, stderr=subprocess.PIPE)
sys.exit(0 if run.returncode == 0 and run.stderr == b"" else 1)
EOF
}

case_an_interrupt_ends_an_endless_run_with_130() {
  "$KORVANE" -e 'LBL 01; 1; +; GTO 01' >out 2>err &
  local pid=$! status
  sleep 0.5
  kill -INT "$pid"
  wait "$pid"
  status=$?
  [ "$status" = 130 ] || fail "exit status $status after SIGINT"
  [ ! -s out ] || fail "an interrupted run printed an answer: $(cat out)"
}

# 100 MB of instructions: reading stops once program memory is full, so the
# memory stays small and the writer is told by SIGPIPE.
case_a_hundred_megabytes_on_standard_input() {
  local status
  yes 1 | head -c 100000000 | "$KORVANE" -f - >out 2>err
  status=${PIPESTATUS[2]}
  [ "$status" = 1 ] || fail "exit status $status"
  [ "$(cat err)" = "korvane: line 15001: NO MORE MEMORY!" ] || fail "message: $(cat err)"
  # One line of 100 MB is refused at its 80th character.
  head -c 100000000 /dev/zero | tr '\0' 1 | "$KORVANE" -f - >out 2>err
  status=${PIPESTATUS[2]}
  [ "$status" = 2 ] || fail "exit status $status for one endless line"
  grep -q "longer than 79 characters" err || fail "message: $(cat err)"
}

case_a_fifo_that_never_ends() {
  mkfifo endless silent
  yes 1 >endless &
  local writer=$! status
  "$KORVANE" -f endless >out 2>err
  status=$?
  kill "$writer" 2>/dev/null  # had korvane never opened the FIFO, yes would wait for ever
  wait "$writer" 2>/dev/null
  [ "$status" = 1 ] || fail "exit status $status for an endless FIFO"
  grep -q "NO MORE MEMORY!" err || fail "message: $(cat err)"
  # A FIFO nobody writes: the time limit ends the wait for its text.
  "$KORVANE" --timeout 0.5 -f silent >out 2>err
  status=$?
  [ "$status" = 3 ] || fail "exit status $status for a silent FIFO"
  grep -q "time limit ran out while reading" err || fail "message: $(cat err)"
}
